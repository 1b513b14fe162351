/*
 * Reads a TOML form description, from a file or from text, into a DescriptionSource: a header with
 * a byte and three GUIDs, the form record and a list of control records. SourceReader walks the
 * parsed table once and rejects unknown keys at every level. It converts each property through the
 * encoding that format::findProperty gives for the record's class, so only properties the class
 * table lists are accepted. Picture properties load their file from the description's folder and
 * keep its bytes in pictureFiles. Every error, from the parser or from the reader, is thrown as a
 * SourceError shaped "file:line:column: path: problem".
 */
#include "tools/description_source.h"

#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "runtime/format/class_tables.h"

namespace tools {
namespace {

using format::Encoding;
using format::Value;

// Uses toml++'s stream operator for node types to name the type found, e.g. "found string".
std::string typeName(const toml::node& node) {
    std::ostringstream out;
    out << node.type();
    return out.str();
}

// Reads the whole file as raw bytes. Reaching end of file is normal; only bad() after the read
// marks a failure.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// Turns the parsed TOML into a description. Every value is checked against
// its property's encoding; a mistake stops the reading with its place.
class SourceReader {
public:
    // out is held by reference and filled in place, so it must outlive the reader.
    SourceReader(std::string sourceName, std::filesystem::path folder, DescriptionSource& out)
        : sourceName_(std::move(sourceName)), folder_(std::move(folder)), out_(out) {}

    void readDocument(const toml::table& root) {
        // Unknown top-level keys are checked before any section is read. A misspelt key is
        // therefore reported even when a required key is also missing.
        for (auto&& [key, node] : root) {
            const std::string name(key.str());
            if (name != "header" && name != "form" && name != "controls")
                fail(key.source(), name, "unknown key; expected header, form or controls");
        }
        // An empty path leaves the "path: " part out, so a missing section reads
        // "file:line:column: missing key 'header'" at the root's position.
        out_.description.header = readHeader(table(required(root, "header", ""), "header"), "header");
        out_.description.form = readRecord(table(required(root, "form", ""), "form"), "form");
        const auto& controls = array(required(root, "controls", ""), "controls");
        // Each control's path is controls[i], and readRecord appends its name, so errors point at
        // one entry.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const std::string path = "controls[" + std::to_string(i) + "]";
            out_.description.controls.push_back(readRecord(table(controls[i], path), path));
        }
    }

private:
    // Line and column come from toml++'s source region for the node or key concerned.
    [[noreturn]] void fail(const toml::source_region& where, const std::string& path,
                           const std::string& problem) const {
        throw SourceError(sourceName_ + ":" + std::to_string(where.begin.line) + ":" +
                          std::to_string(where.begin.column) + ": " + (path.empty() ? "" : path + ": ") + problem);
    }

    [[noreturn]] void fail(const toml::node& node, const std::string& path, const std::string& problem) const {
        fail(node.source(), path, problem);
    }

    // A missing key has no position of its own, so the containing table's position is reported.
    const toml::node& required(const toml::table& t, std::string_view key, const std::string& path) const {
        const toml::node* node = t.get(key);
        if (!node)
            fail(t, path, "missing key '" + std::string(key) + "'");
        return *node;
    }

    const toml::table& table(const toml::node& node, const std::string& path) const {
        if (!node.is_table())
            fail(node, path, "expected a table, found " + typeName(node));
        return *node.as_table();
    }

    const toml::array& array(const toml::node& node, const std::string& path) const {
        if (!node.is_array())
            fail(node, path, "expected an array, found " + typeName(node));
        return *node.as_array();
    }

    std::string string(const toml::node& node, const std::string& path) const {
        if (!node.is_string())
            fail(node, path, "expected a string, found " + typeName(node));
        return node.as_string()->get();
    }

    // TOML integers are 64-bit. The value is narrowed only after std::in_range confirms it fits T.
    // For example, 300 read as uint8_t fails with "300 is out of range 0 to 255".
    template <class T>
    T integer(const toml::node& node, const std::string& path) const {
        if (!node.is_integer())
            fail(node, path, "expected an integer, found " + typeName(node));
        const std::int64_t value = node.as_integer()->get();
        if (!std::in_range<T>(value)) {
            fail(node, path, std::to_string(value) + " is out of range " +
                                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()));
        }
        return static_cast<T>(value);
    }

    // Requires exactly N elements. Each is checked as integer<T> with its own path, such as
    // path[2], so the message names the element.
    template <class T, std::size_t N>
    std::array<T, N> integers(const toml::node& node, const std::string& path) const {
        const toml::array& list = array(node, path);
        if (list.size() != N)
            fail(node, path, "expected " + std::to_string(N) + " integers, found " + std::to_string(list.size()));
        std::array<T, N> values{};
        for (std::size_t i = 0; i < N; ++i)
            values[i] = integer<T>(list[i], path + "[" + std::to_string(i) + "]");
        return values;
    }

    format::Guid guid(const toml::node& node, const std::string& path) const;
    format::Header readHeader(const toml::table& t, const std::string& path) const;
    format::ObjectRecord readRecord(const toml::table& t, const std::string& path);
    Value readValue(Encoding encoding, const toml::node& node, const std::string& path);
    format::Font font(const toml::node& node, const std::string& path) const;
    std::uint32_t fontSize(const toml::node& node, const std::string& path) const;
    format::Picture picture(const toml::node& node, const std::string& path);

    std::string sourceName_;
    std::filesystem::path folder_;
    DescriptionSource& out_;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in the usual 16-byte layout: the
// first three fields little-endian, the last eight bytes in order.
format::Guid SourceReader::guid(const toml::node& node, const std::string& path) const {
    const std::string text = string(node, path);
    // Unless the text has exactly 38 characters, digits stays empty. shaped is then false, and the
    // && short-circuit skips indexing digits.
    const std::string digits = text.size() == 38 ? text.substr(1, 36) : std::string();
    const bool shaped = text.size() == 38 && text.front() == '{' && text.back() == '}' && digits[8] == '-' &&
                        digits[13] == '-' && digits[18] == '-' && digits[23] == '-';
    std::string hex;
    for (char c : digits) {
        if (c != '-')
            hex += c;
    }
    // Dashes at 8, 13, 18 and 23 of the 36 inner characters, with 32 hex digits in the rest, leave
    // no room for any other character.
    if (!shaped || hex.size() != 32 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(node, path, "expected a GUID such as {8D02408B-B8BE-4295-A976-01298BCE3E57}");
    std::array<std::uint8_t, 16> inOrder{};
    for (std::size_t i = 0; i < 16; ++i)
        inOrder[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    // Reorders the bytes read left to right. Bytes 0 to 3 are reversed, 4 and 5 swapped, 6 and 7
    // swapped, and the last eight kept. For example, text starting {01020304-0506-0708- gives 04
    // 03 02 01 06 05 08 07.
    constexpr std::array<int, 16> layout{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    format::Guid result{};
    for (std::size_t i = 0; i < 16; ++i)
        result[i] = inOrder[layout[i]];
    return result;
}

format::Header SourceReader::readHeader(const toml::table& t, const std::string& path) const {
    for (auto&& [key, node] : t) {
        const std::string name(key.str());
        // Unknown keys are rejected before the four required ones are read, as at the top level.
        if (name != "header_byte" && name != "form_id" && name != "interface_id" && name != "class_id")
            fail(key.source(), path + "." + name,
                 "unknown key; expected header_byte, form_id, interface_id or class_id");
    }
    format::Header header;
    header.headerByte = integer<std::uint8_t>(required(t, "header_byte", path), path + ".header_byte");
    header.formId = guid(required(t, "form_id", path), path + ".form_id");
    header.interfaceId = guid(required(t, "interface_id", path), path + ".interface_id");
    header.classId = guid(required(t, "class_id", path), path + ".class_id");
    return header;
}

format::ObjectRecord SourceReader::readRecord(const toml::table& t, const std::string& where) {
    format::ObjectRecord record;
    record.name = string(required(t, "name", where), where + ".name");
    // From here on, paths carry the record's name, e.g. controls[1] (Timer1).class, so a message
    // names the control.
    const std::string path = where + " (" + record.name + ")";
    const auto& classNode = required(t, "class", path);
    // The class is read before any property, because it decides which property names and encodings
    // are valid.
    const auto controlClass = format::classFromName(string(classNode, path + ".class"));
    if (!controlClass)
        fail(classNode, path + ".class", "unknown class '" + string(classNode, path) + "'");
    record.controlClass = *controlClass;
    record.index = integer<std::uint8_t>(required(t, "index", path), path + ".index");

    // Each property is converted as soon as it is met, in the order the table yields it, so an
    // error points at that entry. name, class and index are handled above and skipped here.
    for (auto&& [key, node] : t) {
        const std::string name(key.str());
        if (name == "name" || name == "class" || name == "index")
            continue;
        const format::PropertySpec* spec = format::findProperty(record.controlClass, name);
        if (!spec) {
            fail(key.source(), path + "." + name,
                 "unknown property of class " + std::string(format::className(record.controlClass)));
        }
        record.properties.push_back({spec->code, readValue(spec->encoding, node, path + "." + name)});
    }
    return record;
}

// Byte takes true or false as 1 or 0, or an integer 0 to 255. A colour is [red, green, blue], each
// 0 to 255, stored with a zero fourth byte. Control rectangles take four 16-bit signed integers
// and client rectangles four 32-bit ones.
Value SourceReader::readValue(Encoding encoding, const toml::node& node, const std::string& path) {
    switch (encoding) {
    case Encoding::Byte:
        if (node.is_boolean())
            return static_cast<std::uint8_t>(node.as_boolean()->get() ? 1 : 0);
        if (!node.is_integer())
            fail(node, path, "expected a Boolean or an integer, found " + typeName(node));
        return integer<std::uint8_t>(node, path);
    case Encoding::U16: return integer<std::uint16_t>(node, path);
    case Encoding::U32: return integer<std::uint32_t>(node, path);
    case Encoding::S32: return integer<std::int32_t>(node, path);
    case Encoding::Colour: {
        const auto [red, green, blue] = integers<std::uint8_t, 3>(node, path);
        return format::Colour{red, green, blue, 0};
    }
    case Encoding::String: return string(node, path);
    case Encoding::ControlRect: {
        const auto [left, top, width, height] = integers<std::int16_t, 4>(node, path);
        return format::ControlRect{left, top, width, height};
    }
    case Encoding::ClientRect: {
        const auto [left, top, width, height] = integers<std::int32_t, 4>(node, path);
        return format::ClientRect{left, top, width, height};
    }
    case Encoding::Font: return font(node, path);
    case Encoding::Picture: return picture(node, path);
    }
    // Reached only for an Encoding value outside the cases above. fail throws, so nothing is
    // returned.
    fail(node, path, "a property of an encoding this reader does not know");
}

// { Name = "宋体", Charset = 134, Weight = 700, Size = 24 }, the size in points.
format::Font SourceReader::font(const toml::node& node, const std::string& path) const {
    // Name, Charset, Weight and Size are all required, and no other key is accepted.
    const toml::table& t = table(node, path);
    for (auto&& [key, value] : t) {
        const std::string name(key.str());
        if (name != "Name" && name != "Charset" && name != "Weight" && name != "Size")
            fail(key.source(), path + "." + name, "unknown key; expected Name, Charset, Weight or Size");
    }
    format::Font font;
    font.face = string(required(t, "Name", path), path + ".Name");
    font.charset = integer<std::uint16_t>(required(t, "Charset", path), path + ".Charset");
    font.weight = integer<std::uint16_t>(required(t, "Weight", path), path + ".Weight");
    font.size = fontSize(required(t, "Size", path), path + ".Size");
    return font;
}

// Points to the stored ten-thousandths of a point.
std::uint32_t SourceReader::fontSize(const toml::node& node, const std::string& path) const {
    if (!node.is_number())
        fail(node, path, "expected a size in points, found " + typeName(node));
    // Integers and floats are both accepted and rounded to the nearest ten-thousandth of a point.
    // For example, 24 gives 240000, 10.5 gives 105000, and 0.00004 rounds to 0 and is refused.
    const double points = node.is_integer() ? static_cast<double>(node.as_integer()->get())
                                            : node.as_floating_point()->get();
    const double stored = std::round(points * 10000.0);
    // The negated range test also refuses NaN. The top value, 4294967295 ten-thousandths, is about
    // 429496.7 points.
    if (!(stored > 0 && stored <= std::numeric_limits<std::uint32_t>::max()))
        fail(node, path, "a font size must be above 0 and at most 429496 points");
    return static_cast<std::uint32_t>(stored);
}

format::Picture SourceReader::picture(const toml::node& node, const std::string& path) {
    // std::filesystem's operator/ joins a relative name to the description's folder, while an
    // absolute name replaces the folder.
    const std::filesystem::path file = folder_ / string(node, path);
    try {
        // An open or read failure is reported at the property's position with the file's own
        // message, which names the path.
        out_.pictureFiles.push_back(readBytes(file));
    } catch (const std::exception& error) {
        fail(node, path, std::string("picture file: ") + error.what());
    }
    const auto& bytes = out_.pictureFiles.back();
    return format::Picture{format::Bytes(bytes.data(), bytes.size())};
}

}  // namespace

DescriptionSource parseDescriptionSource(std::string_view text, const std::filesystem::path& sourcePath) {
    const std::string sourceName = sourcePath.string();
    toml::table root;
    try {
        // A syntax error is reformatted into the same "file:line:column: message" shape as the
        // reader's errors, without a path.
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        const auto& begin = error.source().begin;
        throw SourceError(sourceName + ":" + std::to_string(begin.line) + ":" + std::to_string(begin.column) +
                          ": " + std::string(error.description()));
    }
    DescriptionSource source;
    // Picture names resolve against the directory that holds sourcePath.
    SourceReader(sourceName, sourcePath.parent_path(), source).readDocument(root);
    return source;
}

// Reads bytes rather than text, so the content reaches the parser unchanged. A failure to open or
// read becomes a SourceError carrying the path.
DescriptionSource loadDescriptionSource(const std::filesystem::path& sourcePath) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readBytes(sourcePath);
    } catch (const std::exception& error) {
        throw SourceError(error.what());
    }
    return parseDescriptionSource(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  sourcePath);
}

}  // namespace tools
