// Broken streams: each is refused with a message that names the offset and
// what was expected there.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/format/stream.h"
#include "tests/format/form1_fixture.h"
#include "tests/format/stream_bytes.h"

namespace format {
namespace {

using fixture::ByteVector;

// The small window's stream (see fixture::small): the form's record at 93
// with the caption text at 110 and the icon's block length at 114, Timer1 at
// 132, h at 164 with its font's face length at 212, close list at 218, end of
// form at 219.
ByteVector smallStream() {
    // A four-byte icon gives the icon block length 12 at offset 114 (4 + 8), which the table below
    // relies on.
    static const ByteVector icon{'I', 'C', 'O', '!'};
    return write(fixture::small(icon));
}

// Keeps the form extent in step with a changed length, so that the break
// itself is what the reader finds.
void fixExtent(ByteVector& stream) { fixture::setU32(stream, 89, static_cast<std::uint32_t>(stream.size() - 89)); }

using Change = std::function<void(ByteVector&)>;

// Each builder captures its arguments by value, so the returned Change can be stored in the case
// table and run later.
Change setByte(std::size_t at, std::uint8_t value) {
    return [=](ByteVector& s) { s.at(at) = value; };
}
Change setU32(std::size_t at, std::uint32_t value) {
    return [=](ByteVector& s) { fixture::setU32(s, at, value); };
}
// resize only shortens here; every length used is below the stream's 220 bytes.
Change cutTo(std::size_t length) {
    return [=](ByteVector& s) { s.resize(length); };
}
// Order matters. FontRecordCut first cuts to 205, then sets h's size to 41 (205 − 164) so the
// record ends at the cut, and finally recomputes the extent from the new length.
Change both(Change first, Change second) {
    return [=](ByteVector& s) { first(s); second(s); };
}

struct MalformedCase {
    const char* name;
    Change change;
    const char* message;
};

class MalformedStream : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedStream, IsRefusedWithItsOffset) {
    // Every case starts from a fresh stream, so one change never leaks into another.
    ByteVector stream = smallStream();
    GetParam().change(stream);
    const auto result = read(stream);
    ASSERT_TRUE(std::holds_alternative<ReadError>(result)) << "read";
    EXPECT_EQ(std::get<ReadError>(result).message, GetParam().message);
}

// Offsets come from the small layout. The form record starts at 93, with its name at 100 to 104,
// class at 106, Caption code at 107, length at 108 to 109, text "Hi" at 110 to 111 and NUL at 112.
// The icon block length is at 114, the mark at 118 and the payload length at 122. Timer1 starts at
// 132, and its property codes sit at 147, 152 and 157. h starts at 164, with its index at 168, NUL
// at 172 and class at 173. Setting 109 to 0xFF makes the length 0xFF02, which is 65282.
INSTANTIATE_TEST_SUITE_P(
    SmallWindow, MalformedStream,
    ::testing::Values(
        MalformedCase{"Empty", cutTo(0), "offset 0x0: unexpected end of data while reading the magic (4 bytes)"},
        MalformedCase{"WrongMagic", setByte(2, 0x32), "offset 0x0: expected the magic FF CC 31 00, found FF CC 32 00"},
        MalformedCase{"HeaderCut", cutTo(50),
                      "offset 0x25: unexpected end of data while reading the type identifier (16 bytes)"},
        MalformedCase{"FormExtentCut", cutTo(91),
                      "offset 0x59: unexpected end of data while reading the form extent (4 bytes)"},
        MalformedCase{"FormExtentDisagrees", setU32(89, 132),
                      "offset 0x59: form extent 132 disagrees with the stream length 220: expected 131"},
        MalformedCase{"BytesAfterEndOfForm", [](ByteVector& s) { s.push_back(0x00); s.push_back(0x04); fixExtent(s); },
                      "offset 0xdc: expected the end of the data after the end-of-form byte, found 2 more bytes"},
        MalformedCase{"RecordSizePastTheEnd", setU32(164, 1000),
                      "offset 0xa4: record size 1000 runs past the end of the data at 0xdc"},
        MalformedCase{"RecordSizeDisagrees", setU32(132, 30),
                      "offset 0x84: record size 30 disagrees with the record read, which is 31 bytes long"},
        MalformedCase{"FormIndexNotZero", setByte(97, 1), "offset 0x61: expected the form's record index 0, found 1"},
        MalformedCase{"IndexNotRising", setByte(168, 7),
                      "offset 0xa8: record index 7 does not rise above the previous index 7"},
        MalformedCase{"NoNulAfterName", setByte(172, 'i'), "offset 0xac: expected the NUL after the name, found 0x69"},
        MalformedCase{"FormOfAnotherClass", setByte(106, 0x02),
                      "offset 0x6a: expected the form's class code 0x0D, found 0x02"},
        MalformedCase{"UnknownClass", setByte(173, 0x07), "offset 0xad: unknown class code 0x07"},
        MalformedCase{"ControlOfClassForm", setByte(173, 0x0D), "offset 0xad: a control cannot be of class Form (0x0D)"},
        MalformedCase{"CodeOutsideTheClassTable", setByte(157, 0x09),
                      "offset 0x9d: property code 0x09 is not in the Timer class's table"},
        MalformedCase{"CodeNotRising", setByte(157, 0x07),
                      "offset 0x9d: property code 0x07 does not rise above the previous code 0x07"},
        MalformedCase{"TextNotCodePage936", setByte(111, 0xFF),
                      "offset 0x6f: the text of Caption is not valid code page 936 text"},
        MalformedCase{"TextEndsInsideACharacter", setByte(111, 0x81),
                      "offset 0x6f: the text of Caption is not valid code page 936 text"},
        MalformedCase{"StringLengthPastTheEnd", setByte(109, 0xFF),
                      "offset 0x6e: unexpected end of data while reading the text of Caption (65282 bytes)"},
        MalformedCase{"NoNulAfterText", setByte(112, 'x'),
                      "offset 0x70: expected the NUL after the text of Caption, found 0x78"},
        MalformedCase{"PictureBlockPastTheEnd", setU32(114, 0xFFFFFFF0),
                      "offset 0x72: block length 4294967280 of Icon runs past the end of the data at 0xdc"},
        MalformedCase{"PictureBlockTooShort", setU32(114, 4),
                      "offset 0x72: block length 4 of Icon is too short for its mark and payload length (8 bytes)"},
        MalformedCase{"PictureMarkWrong", setByte(119, 0x75),
                      "offset 0x76: expected the picture mark 6C 74 00 00 of Icon, found 6C 75 00 00"},
        MalformedCase{"PayloadLengthDisagrees", setU32(122, 5),
                      "offset 0x7a: payload length 5 of Icon disagrees with its block length 12: expected 4"},
        MalformedCase{"FaceNamePastTheEnd", setByte(212, 0x10),
                      "offset 0xd5: unexpected end of data while reading the face name of Font (16 bytes)"},
        MalformedCase{"FontRecordCut", both(both(cutTo(205), setU32(164, 41)), fixExtent),
                      "offset 0xca: unexpected end of data while reading the font record of Font (11 bytes)"},
        MalformedCase{"NoOpenList", setByte(131, 0x03), "offset 0x83: expected the open-list byte 0x01, found 0x03"},
        MalformedCase{"WrongStructureByte", setByte(163, 0x05),
                      "offset 0xa3: expected a next-sibling byte 0x03 or the close-list byte 0x02, found 0x05"},
        MalformedCase{"NoEndOfForm", setByte(219, 0x00), "offset 0xdb: expected the end-of-form byte 0x04, found 0x00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The offsets in the case table are only meaningful if this layout holds. This test fails first
// when the fixture's layout changes.
TEST(MalformedStream, SmallStreamLayoutTheTableReliesOn) {
    const ByteVector stream = smallStream();
    ASSERT_EQ(stream.size(), 220u);
    EXPECT_EQ(fixture::recordOffsets(stream), (std::vector<std::size_t>{93, 132, 164}));
    EXPECT_EQ(stream.at(110), 'H');
    EXPECT_EQ(fixture::u32At(stream, 114), 12u);
    EXPECT_EQ(stream.at(212), 4) << "h's face name length";
    EXPECT_TRUE(std::holds_alternative<Description>(read(stream)));
}

// Whatever the cut, with the form extent kept in step or not, the reader
// refuses the stream and stays inside it.
TEST(MalformedStream, EveryCutIsRefused) {
    // Lengths run from 0 to 219, so every proper prefix is tried, including the empty one.
    const ByteVector whole = smallStream();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        ByteVector cut(whole.begin(), whole.begin() + length);
        EXPECT_TRUE(std::holds_alternative<ReadError>(read(cut))) << length;
        // setU32 at 89 writes bytes 89 to 92, so the extent can only be set once the cut keeps at
        // least 93 bytes.
        if (length >= 93) {
            fixExtent(cut);
            EXPECT_TRUE(std::holds_alternative<ReadError>(read(cut))) << length << " with its extent";
        }
    }
}

}  // namespace
}  // namespace format
