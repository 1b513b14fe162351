/*
 * Reads and writes each kind of property value. readValue and writeValue switch on the property's
 * encoding and hand off to a read and write pair for each kind. Readers report a failure through
 * the cursor and return a value that means nothing, while writers throw WriteError naming the
 * field as owner.property. Fixed-size values are cut out of the stream in one piece and split by a
 * sub-cursor over exactly their bytes. Names, strings and font faces all pass through readText and
 * encodeText, which convert between UTF-8 and code page 936.
 */
#include "runtime/format/value_encoding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

#include "runtime/format/code_page.h"

namespace format {
namespace {

// Each encoding has its own alternative of Value, in the same order, so a
// value's index says which encoding it fits.
template <Encoding encoding, class T>
constexpr bool alternativeIs =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(encoding), Value>, T>;
// writeValue compares value.index() with the encoding's number, and readValue's return types pick
// the alternatives. This assert makes any reordering of Encoding or Value fail to compile instead
// of silently mismatching.
static_assert(alternativeIs<Encoding::Byte, std::uint8_t> && alternativeIs<Encoding::U16, std::uint16_t> &&
              alternativeIs<Encoding::U32, std::uint32_t> && alternativeIs<Encoding::S32, std::int32_t> &&
              alternativeIs<Encoding::Colour, Colour> && alternativeIs<Encoding::String, std::string> &&
              alternativeIs<Encoding::ControlRect, ControlRect> &&
              alternativeIs<Encoding::ClientRect, ClientRect> && alternativeIs<Encoding::Font, Font> &&
              alternativeIs<Encoding::Picture, Picture>);

std::string qualified(std::string_view owner, std::string_view property) {
    // Joins record and property with a dot, so messages name the field as owner.property.
    return std::string(owner) + "." + std::string(property);
}

// --- colour: red, green, blue, kind ---

Colour readColour(ByteCursor& cursor, std::string_view property) {
    // Taking the four bytes at once moves the outer cursor past the whole colour, and the part
    // cursor then splits them into fields.
    ByteCursor part(cursor.bytes(4, property));
    return Colour{part.u8("red"), part.u8("green"), part.u8("blue"), part.u8("kind")};
}

void writeColour(ByteWriter& writer, const Colour& colour) {
    writer.u8(colour.red);
    writer.u8(colour.green);
    writer.u8(colour.blue);
    writer.u8(colour.kind);
}

// --- string: u16 length, code page 936 bytes, NUL ---

std::string readString(ByteCursor& cursor, std::string_view property) {
    // The length counts code page 936 bytes and excludes the NUL; it does not count the UTF-8
    // bytes of the decoded text.
    const std::uint16_t length = cursor.u16({"the length", property});
    std::string text = readText(cursor, length, {"the text", property});
    cursor.expect(0, {"the NUL after the text", property});
    return text;
}

void writeString(ByteWriter& writer, const std::string& text, std::string_view owner,
                 std::string_view property) {
    const std::string what = qualified(owner, property);
    // Encoded first so that the limit checks stored bytes. For example, 30000 Chinese characters
    // take 60000 bytes in code page 936 and fit, though their UTF-8 form is 90000 bytes.
    const std::string bytes = encodeText(text, what);
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw WriteError(what + ": a text of " + std::to_string(bytes.size()) +
                         " bytes is longer than the 65535 a string can hold");
    }
    writer.u16(static_cast<std::uint16_t>(bytes.size()));
    writer.bytes(Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    writer.u8(0);
}

// --- control rectangle: four s16; client rectangle: four s32 ---

ControlRect readControlRect(ByteCursor& cursor, std::string_view property) {
    // Four signed 16-bit fields, 8 bytes; the client rectangle below uses four signed 32-bit
    // fields, 16 bytes.
    ByteCursor part(cursor.bytes(8, property));
    return ControlRect{part.s16("left"), part.s16("top"), part.s16("width"), part.s16("height")};
}

void writeControlRect(ByteWriter& writer, const ControlRect& rect) {
    writer.s16(rect.left);
    writer.s16(rect.top);
    writer.s16(rect.width);
    writer.s16(rect.height);
}

ClientRect readClientRect(ByteCursor& cursor, std::string_view property) {
    ByteCursor part(cursor.bytes(16, property));
    return ClientRect{part.s32("left"), part.s32("top"), part.s32("width"), part.s32("height")};
}

void writeClientRect(ByteWriter& writer, const ClientRect& rect) {
    writer.s32(rect.left);
    writer.s32(rect.top);
    writer.s32(rect.width);
    writer.s32(rect.height);
}

// --- font record: version, charset, attributes, weight, size, face length,
// face (no NUL) ---

Font readFont(ByteCursor& cursor, std::string_view property) {
    // 11 fixed bytes: version 1, charset 2, attributes 1, weight 2, size 4 and face length 1. The
    // outer cursor has already moved past them.
    ByteCursor part(cursor.bytes(11, {"the font record", property}));
    Font font;
    font.version = part.u8("version");
    font.charset = part.u16("charset");
    font.attributes = part.u8("attributes");
    font.weight = part.u16("weight");
    font.size = part.u32("size");
    const std::uint8_t faceLength = part.u8("face length");
    // The face follows the 11 bytes, so it is read from the outer cursor, with no NUL after it.
    font.face = readText(cursor, faceLength, {"the face name", property});
    return font;
}

void writeFont(ByteWriter& writer, const Font& font, std::string_view owner, std::string_view property) {
    const std::string what = qualified(owner, property);
    const std::string face = encodeText(font.face, what + " face name");
    // The face length is a single byte, so at most 255 code page 936 bytes fit.
    if (face.size() > std::numeric_limits<std::uint8_t>::max()) {
        throw WriteError(what + ": a face name of " + std::to_string(face.size()) +
                         " bytes is longer than the 255 a font record can hold");
    }
    writer.u8(font.version);
    writer.u16(font.charset);
    writer.u8(font.attributes);
    writer.u16(font.weight);
    writer.u32(font.size);
    writer.u8(static_cast<std::uint8_t>(face.size()));
    writer.bytes(Bytes(reinterpret_cast<const std::uint8_t*>(face.data()), face.size()));
}

// --- picture block: u32 block length L, "lt\0\0", u32 payload length L - 8,
// payload ---

constexpr std::array<std::uint8_t, 4> pictureMark = {0x6C, 0x74, 0x00, 0x00};
// The block length counts these 8 bytes plus the payload, but not the block length field itself. A
// 1000-byte payload gives a block length of 1008.
constexpr std::uint32_t pictureHeaderLength = 8;  // the mark and the payload length

Picture readPicture(ByteCursor& cursor, std::string_view property) {
    const std::size_t blockAt = cursor.offset();
    const std::uint32_t blockLength = cursor.u32({"the block length", property});
    if (cursor.failed()) return {};
    const std::string block = "block length " + std::to_string(blockLength) + " of " + std::string(property);
    // Refusing blocks shorter than 8 keeps blockLength - 8 below from wrapping as an unsigned
    // value.
    if (blockLength < pictureHeaderLength) {
        cursor.fail(blockAt, block + " is too short for its mark and payload length (8 bytes)");
        return {};
    }
    // With blockLength at least 8 and within the remaining bytes, the mark, the payload length and
    // a payload of blockLength - 8 bytes all lie inside the data.
    if (blockLength > cursor.remaining()) {
        cursor.fail(blockAt, block + " runs past the end of the data at " + hexOffset(cursor.size()));
        return {};
    }

    const std::size_t markAt = cursor.offset();
    const Bytes mark = cursor.bytes(4, {"the picture mark", property});
    if (!std::equal(mark.begin(), mark.end(), pictureMark.begin())) {
        cursor.fail(markAt, "expected the picture mark 6C 74 00 00 of " + std::string(property) +
                                ", found " + hexBytes(mark));
        return {};
    }
    const std::size_t payloadLengthAt = cursor.offset();
    const std::uint32_t payloadLength = cursor.u32({"the payload length", property});
    // A block length of 1008 demands a payload length of 1000; any other value is reported at the
    // payload length field.
    if (payloadLength != blockLength - pictureHeaderLength) {
        cursor.fail(payloadLengthAt, "payload length " + std::to_string(payloadLength) + " of " +
                                         std::string(property) + " disagrees with its block length " +
                                         std::to_string(blockLength) + ": expected " +
                                         std::to_string(blockLength - pictureHeaderLength));
        return {};
    }
    return Picture{cursor.bytes(payloadLength, {"the payload", property})};
}

void writePicture(ByteWriter& writer, const Picture& picture, std::string_view owner,
                  std::string_view property) {
    // Compared against the u32 maximum minus 8 so that the block length payloadLength + 8, written
    // next, cannot wrap.
    if (picture.payload.size() > std::numeric_limits<std::uint32_t>::max() - pictureHeaderLength) {
        throw WriteError(qualified(owner, property) + ": a picture of " +
                         std::to_string(picture.payload.size()) + " bytes is too large for a picture block");
    }
    const auto payloadLength = static_cast<std::uint32_t>(picture.payload.size());
    writer.u32(payloadLength + pictureHeaderLength);
    writer.bytes(pictureMark);
    writer.u32(payloadLength);
    writer.bytes(picture.payload);
}

}  // namespace

std::string readText(ByteCursor& cursor, std::size_t length, FieldName what) {
    const std::size_t at = cursor.offset();
    const Bytes bytes = cursor.bytes(length, what);
    if (cursor.failed()) return {};
    auto decoded = decodeCodePage936(bytes);
    if (const auto* invalid = std::get_if<InvalidText>(&decoded)) {
        // Adding the decoder's offset points the error at the bad byte itself. For text starting
        // at 0x40 with a bad byte at offset 2, the error reads offset 0x42.
        cursor.fail(at + invalid->offset, what.text() + " is not valid code page 936 text");
        return {};
    }
    return std::get<std::string>(std::move(decoded));
}

std::string encodeText(std::string_view utf8, std::string_view what) {
    auto bytes = encodeCodePage936(utf8);
    if (!bytes) {
        throw WriteError(std::string(what) +
                         ": the text is not UTF-8 or holds a character code page 936 cannot store");
    }
    return std::move(*bytes);
}

Value readValue(ByteCursor& cursor, const PropertySpec& spec) {
    switch (spec.encoding) {
    // Each reader's return type selects the Value alternative whose index equals the encoding, as
    // the static_assert requires.
    case Encoding::Byte: return cursor.u8(spec.name);
    case Encoding::U16: return cursor.u16(spec.name);
    case Encoding::U32: return cursor.u32(spec.name);
    case Encoding::S32: return cursor.s32(spec.name);
    case Encoding::Colour: return readColour(cursor, spec.name);
    case Encoding::String: return readString(cursor, spec.name);
    case Encoding::ControlRect: return readControlRect(cursor, spec.name);
    case Encoding::ClientRect: return readClientRect(cursor, spec.name);
    case Encoding::Font: return readFont(cursor, spec.name);
    case Encoding::Picture: return readPicture(cursor, spec.name);
    }
    // Reached only for an encoding outside the enumerators. A default Value holds a uint8_t of 0.
    return {};
}

void writeValue(ByteWriter& writer, const PropertySpec& spec, const Value& value, std::string_view owner) {
    // A value of another kind is refused before any byte is written, so std::get below cannot
    // throw.
    if (value.index() != static_cast<std::size_t>(spec.encoding)) {
        throw WriteError(qualified(owner, spec.name) + ": the value is not of the property's kind");
    }
    switch (spec.encoding) {
    case Encoding::Byte: return writer.u8(std::get<std::uint8_t>(value));
    case Encoding::U16: return writer.u16(std::get<std::uint16_t>(value));
    case Encoding::U32: return writer.u32(std::get<std::uint32_t>(value));
    case Encoding::S32: return writer.s32(std::get<std::int32_t>(value));
    case Encoding::Colour: return writeColour(writer, std::get<Colour>(value));
    case Encoding::String: return writeString(writer, std::get<std::string>(value), owner, spec.name);
    case Encoding::ControlRect: return writeControlRect(writer, std::get<ControlRect>(value));
    case Encoding::ClientRect: return writeClientRect(writer, std::get<ClientRect>(value));
    case Encoding::Font: return writeFont(writer, std::get<Font>(value), owner, spec.name);
    case Encoding::Picture: return writePicture(writer, std::get<Picture>(value), owner, spec.name);
    }
}

}  // namespace format
