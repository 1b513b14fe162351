// Reads back the compiled Windows resources: one icon group naming icon
// image 30001, that image equal to the window icon's, and the version block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Standard Windows resource type numbers. 0x0804 is the language identifier for Chinese (PRC).
constexpr std::uint16_t RT_ICON = 3;
constexpr std::uint16_t RT_GROUP_ICON = 14;
constexpr std::uint16_t RT_VERSION = 16;
constexpr std::uint16_t ChinesePrc = 0x0804;

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector, which the
// tests then see as no resources.
Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Little-endian value of `width` bytes, built from the highest byte down. For example, bytes 0xBD
// 0x04 with width 2 give 0x04BD.
std::uint32_t le(const Bytes& b, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | b.at(at + i);
    return value;
}

struct Resource {
    std::uint16_t type;
    std::uint16_t name;
    std::uint16_t language;
    Bytes data;
};

// A .res file is a run of entries: data size, header size, type and name
// (numeric here: 0xFFFF then the id), then version fields and the language;
// header and data are each padded to four bytes.
std::vector<Resource> parseResources(const Bytes& file) {
    std::vector<Resource> resources;
    std::size_t at = 0;
    // 32 bytes is the header of an entry with a numeric type and name: two sizes, type, name, data
    // version, memory flags, language, version and characteristics.
    while (at + 32 <= file.size()) {
        const std::uint32_t dataSize = le(file, at, 4);
        const std::uint32_t headerSize = le(file, at + 4, 4);
        EXPECT_EQ(le(file, at + 8, 2), 0xFFFFu) << "resource type is not numeric";
        EXPECT_EQ(le(file, at + 12, 2), 0xFFFFu) << "resource name is not numeric";
        // The type id is at 10 and the name id at 14, each after its 0xFFFF marker. The language
        // is at 22, after the 4-byte data version and the 2-byte memory flags.
        Resource r{static_cast<std::uint16_t>(le(file, at + 10, 2)),
                   static_cast<std::uint16_t>(le(file, at + 14, 2)),
                   static_cast<std::uint16_t>(le(file, at + 22, 2)), {}};
        const std::size_t dataAt = at + headerSize;
        r.data.assign(file.begin() + dataAt, file.begin() + dataAt + dataSize);
        if (dataSize > 0) resources.push_back(std::move(r));  // the empty first entry marks the format
        // Rounds up to the next multiple of four. For example, an entry ending at 53 makes the
        // next one start at 56.
        at = (dataAt + dataSize + 3) & ~std::size_t{3};
    }
    return resources;
}

const Resource* findResource(const std::vector<Resource>& all, std::uint16_t type, std::uint16_t name) {
    for (const Resource& r : all)
        if (r.type == type && r.name == name) return &r;
    return nullptr;
}

// The ASCII text is widened to UTF-16LE by following each byte with a zero, matching how the
// version block stores its strings.
bool containsUtf16(const Bytes& data, const std::string& ascii) {
    Bytes wide;
    for (char c : ascii) wide.insert(wide.end(), {static_cast<std::uint8_t>(c), 0});
    return std::search(data.begin(), data.end(), wide.begin(), wide.end()) != data.end();
}

class WindowsResources : public ::testing::Test {
protected:
    // The file is parsed afresh for each test.
    std::vector<Resource> resources = parseResources(readFile(RESOURCES_FILE));
};

TEST_F(WindowsResources, OneIconGroupNamesTheWindowIconsImage) {
    int groups = 0, images = 0;
    for (const Resource& r : resources) {
        groups += r.type == RT_GROUP_ICON;
        images += r.type == RT_ICON;
        EXPECT_EQ(r.language, ChinesePrc);
    }
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(images, 1);

    const Resource* group = findResource(resources, RT_GROUP_ICON, 1);
    ASSERT_NE(group, nullptr);
    // An icon group is a 6-byte header (reserved, type, count) followed by one 14-byte entry per
    // image: 6 + 14 = 20 for one image.
    ASSERT_EQ(group->data.size(), 20u);
    EXPECT_EQ(le(group->data, 2, 2), 1u);   // an icon group
    EXPECT_EQ(le(group->data, 4, 2), 1u);   // one entry
    EXPECT_EQ(group->data[6], 32);          // width
    EXPECT_EQ(group->data[7], 32);          // height
    EXPECT_EQ(le(group->data, 10, 2), 1u);  // planes
    // Bit count 32, then the image's size in bytes, then the id of the RT_ICON resource holding
    // it.
    EXPECT_EQ(le(group->data, 12, 2), 32u);
    EXPECT_EQ(le(group->data, 14, 4), 4264u);
    EXPECT_EQ(le(group->data, 18, 2), 30001u);

    const Resource* image = findResource(resources, RT_ICON, 30001);
    ASSERT_NE(image, nullptr);
    const Bytes icon = readFile(WINDOW_ICON_FILE);
    // An .ico file with one image has a 6-byte header and a 16-byte directory entry (22 bytes),
    // followed by the image itself. Only that image is stored as the RT_ICON resource.
    ASSERT_EQ(icon.size(), 22u + 4264u);
    EXPECT_EQ(image->data, Bytes(icon.begin() + 22, icon.end()));
}

TEST_F(WindowsResources, VersionBlockCarriesVersionAndProductName) {
    const Resource* version = findResource(resources, RT_VERSION, 1);
    ASSERT_NE(version, nullptr);
    const Bytes& v = version->data;

    // The fixed version information starts with the signature 0xFEEF04BD, stored little-endian.
    // The version fields follow the signature and the structure version.
    const Bytes signature{0xBD, 0x04, 0xEF, 0xFE};
    const auto fixed = std::search(v.begin(), v.end(), signature.begin(), signature.end());
    ASSERT_NE(fixed, v.end());
    const std::size_t at = fixed - v.begin();
    // Each version is two 32-bit words of two 16-bit parts each: 0x00020001 is 2.1 and 0x00000007
    // is 0.7.
    EXPECT_EQ(le(v, at + 8, 4), 0x00020001u);   // file version 2.1
    EXPECT_EQ(le(v, at + 12, 4), 0x00000007u);  // .0.7
    EXPECT_EQ(le(v, at + 16, 4), 0x00020001u);  // product version 2.1
    EXPECT_EQ(le(v, at + 20, 4), 0x00000007u);  // .0.7

    // "080403a8" names the string table for language 0x0804 and code page 0x03A8, which is 936.
    for (const char* text : {"080403a8", "FileVersion", "ProductVersion", "2.01.0007", "ProductName", "Zorvatel"})
        EXPECT_TRUE(containsUtf16(v, text)) << text;

    const Bytes translation{0x04, 0x08, 0xA8, 0x03};  // 2052, code page 936
    EXPECT_NE(std::search(v.begin(), v.end(), translation.begin(), translation.end()), v.end());
}

}  // namespace
