// The code page 936 codec: Chinese text both ways, and where a text stops
// being valid.
#include <gtest/gtest.h>

#include "runtime/format/code_page.h"

namespace format {
namespace {

// Copies the characters as bytes, so escaped high bytes keep their values.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CodePage936, DecodesAndEncodesChineseText) {
    const auto gbk = bytesOf("\xBF\xAA\xCA\xBC/\xCD\xA3\xD6\xB9");
    const auto decoded = decodeCodePage936(gbk);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_EQ(std::get<std::string>(decoded), "开始/停止");
    // Encoding returns the bytes as a std::string, so the round trip is checked against the very
    // input that was decoded.
    EXPECT_EQ(encodeCodePage936("开始/停止"), std::string(gbk.begin(), gbk.end()));
}

TEST(CodePage936, AsciiPassesThrough) {
    EXPECT_EQ(std::get<std::string>(decodeCodePage936(bytesOf("   Zorvatel"))), "   Zorvatel");
    // The empty string encodes to an empty string, not to nullopt.
    EXPECT_EQ(encodeCodePage936(""), "");
}

struct InvalidCase {
    const char* name;
    std::string_view bytes;
    std::size_t offset;
};

class InvalidCodePage936 : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidCodePage936, NamesTheFirstBadByte) {
    const auto decoded = decodeCodePage936(bytesOf(GetParam().bytes));
    ASSERT_TRUE(std::holds_alternative<InvalidText>(decoded));
    EXPECT_EQ(std::get<InvalidText>(decoded).offset, GetParam().offset);
}

// The offset is where the bad sequence starts: after two accepted bytes in CutAfterLeadByte, and
// at the lead byte, not the bad trail byte, in BadTrailByte.
INSTANTIATE_TEST_SUITE_P(Decoding, InvalidCodePage936,
                         ::testing::Values(InvalidCase{"NoSuchLeadByte", "ab\xFF", 2},
                                           InvalidCase{"CutAfterLeadByte", "\xCB\xCE\xCC", 2},
                                           InvalidCase{"BadTrailByte", "\xCB\x7F", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage936, RefusesWhatItCannotEncode) {
    EXPECT_EQ(encodeCodePage936("\U0001F600"), std::nullopt) << "no bytes for an emoji";
    // A lone C3 byte starts a two-byte UTF-8 sequence with nothing after it; the whole text is
    // refused, not encoded in part.
    EXPECT_EQ(encodeCodePage936("a\xC3"), std::nullopt) << "not UTF-8";
}

}  // namespace
}  // namespace format
