// The countdown window's stream, byte for byte where its values fix the bytes.
#include <gtest/gtest.h>

#include "runtime/format/stream.h"
#include "tests/format/form1_fixture.h"
#include "tests/format/stream_bytes.h"

namespace format {
namespace {

using fixture::ByteVector;
using fixture::findAll;

// Each test gets its own fixture, so `stream` is written afresh per test. The tiny icon and
// picture keep the stream small enough that a searched byte run is expected to occur only once.
class Form1Stream : public ::testing::Test {
protected:
    // The icon and picture bytes have to be found whole in the stream, twice each (see
    // ElevenFontRecordsAndEachPictureInFullTwice), so they are kept short and distinct from the
    // rest of the stream.
    const ByteVector icon{0x00, 0x00, 0x01, 0x00, 0x01, 0x00};
    const ByteVector picture{'G', 'I', 'F', '8', '9', 'a', 0x3B};
    // Members are initialised in declaration order, so `icon` and `picture` exist before form1()
    // takes views into them; declaring `stream` above them would hand it unbuilt buffers.
    const ByteVector stream = write(fixture::form1(icon, picture));

    // The one place `bytes` stands in the stream; fails the test otherwise.
    std::size_t findOnce(const ByteVector& bytes) const {
        // findAll reports overlapping matches as well, so a pattern that repeats inside itself
        // still counts as more than one place.
        const auto found = findAll(stream, bytes);
        EXPECT_EQ(found.size(), 1u);
        // After a failed expectation this returns 0, so the calling test keeps running with the
        // failure already recorded.
        return found.empty() ? 0 : found.front();
    }
};

TEST_F(Form1Stream, RecordOfH) {
    // The record size counts its own four bytes and the closing 0xFF: 54 here, the length of the
    // whole table.
    const ByteVector h = {
        0x36, 0x00, 0x00, 0x00,                          // record size 54
        0x0B,                                            // index 11
        0x01, 0x00, 0x68, 0x00,                          // "h" and its NUL
        0x02,                                            // TextBox
        0x02, 0xC0, 0xC0, 0xFF, 0x00,                    // BackColor
        0x03, 0x00, 0x00, 0x00, 0x00,                    // ForeColor black, stored
        0x04, 0xB0, 0x04, 0xA8, 0x0C, 0x9F, 0x06, 0x47, 0x04,  // Rect
        0x0B, 0x01, 0x00, 0x30, 0x00,                    // Text "0"
        0x12, 0x03, 0x00,                                // TabIndex 3
        0x2E, 0x01, 0x86, 0x00, 0x00, 0xBC, 0x02, 0x80, 0xA9, 0x03, 0x00,
        0x04, 0xCB, 0xCE, 0xCC, 0xE5,                    // Font: 24 pt bold 宋体
        0xFF,
    };
    // A table that miscounts its own bytes would make the searches below test the wrong thing, so
    // this stops the test first.
    ASSERT_EQ(h.size(), 54u);
    const std::size_t at = findOnce(h);
    // Structure bytes sit directly between records, so the bytes just outside a record are those
    // of its neighbours.
    EXPECT_EQ(stream.at(at - 1), 0x03) << "a next-sibling byte after m";
    EXPECT_EQ(stream.at(at + h.size()), 0x03) << "a next-sibling byte before Image1";
}

TEST_F(Form1Stream, RecordOfTimer1) {
    // 4 (size) + 1 (index) + 2 + 6 (name) + 1 (NUL) + 1 (class 0x0B) + 3 × 5 (code and four
    // little-endian bytes) + 1 (0xFF) = 31. For example, 0x80 0x43 0x00 0x00 is 0x4380 = 17280.
    const ByteVector timer1 = {
        0x1F, 0x00, 0x00, 0x00, 0x07, 0x06, 0x00, 'T', 'i', 'm', 'e', 'r', '1', 0x00, 0x0B,
        0x03, 0xE8, 0x03, 0x00, 0x00,  // Interval 1000
        0x07, 0x80, 0x43, 0x00, 0x00,  // Left 17280
        0x08, 0x00, 0x1E, 0x00, 0x00,  // Top 7680
        0xFF,
    };
    ASSERT_EQ(timer1.size(), 31u);
    const std::size_t at = findOnce(timer1);
    EXPECT_EQ(stream.at(at - 1), 0x03);
    EXPECT_EQ(stream.at(at + timer1.size()), 0x03);
}

TEST_F(Form1Stream, CaptionOfCommand1InCodePage936) {
    // Code 0x01, a two-byte little-endian length of 9, the nine stored bytes, then the NUL; the
    // length counts stored bytes, not characters.
    findOnce({0x01, 0x09, 0x00, 0xBF, 0xAA, 0xCA, 0xBC, 0x2F, 0xCD, 0xA3, 0xD6, 0xB9, 0x00});
}

TEST_F(Form1Stream, NegativeRectangleOfImage1) {
    const std::size_t at = findOnce({0x03, 0xC0, 0xF4, 0x08, 0xE9, 0x48, 0x3F, 0x1A, 0x4F});
    // The pattern is nine bytes long, so `at + 9` is the byte just after the rectangle.
    EXPECT_EQ(stream.at(at + 9), 0xFF) << "the rectangle is Image1's last property";
}

TEST_F(Form1Stream, Text2GoesFromItsRectangleStraightToItsTabIndex) {
    // An empty Text is not stored (see RecordsAnswerByPropertyName), so no 0x0B entry sits between
    // Rect (0x04) and TabIndex (0x12), unlike in h.
    findOnce({0x04, 0x70, 0x08, 0x28, 0x05, 0x7F, 0x08, 0x47, 0x04, 0x12, 0x08, 0x00});
}

TEST_F(Form1Stream, HeaderAndFormExtent) {
    EXPECT_EQ(ByteVector(stream.begin(), stream.begin() + 5), (ByteVector{0xFF, 0xCC, 0x31, 0x00, 0x10}));
    // Bytes 53 to 88 are 36 zeros. The extent at 89 counts from its own first byte to the end of
    // the stream.
    EXPECT_EQ(ByteVector(stream.begin() + 53, stream.begin() + 89), ByteVector(36, 0x00));
    EXPECT_EQ(fixture::u32At(stream, 89), stream.size() - 89);
    EXPECT_EQ(stream.back(), 0x04);
}

TEST_F(Form1Stream, FormRecordStartsWithItsNameCaptionAndBackColor) {
    const ByteVector start = {0x00, 0x05, 0x00, 'F', 'o', 'r', 'm', '1', 0x00, 0x0D,
                              0x01, 0x08, 0x00, 'Z', 'o', 'r', 'v', 'a', 't', 'e', 'l', 0x00,
                              0x03, 0xFF, 0xFF, 0x80, 0x00};
    // Offset 97 is just past the form record's size field: index 0, name length 5, "Form1", NUL,
    // class 0x0D, then Caption (0x01, length 8) and BackColor (0x03 and four bytes).
    EXPECT_EQ(ByteVector(stream.begin() + 97, stream.begin() + 97 + start.size()), start);
}

// Sixteen records are the form and fifteen controls. Sixteen bytes follow the records and one
// final byte ends the form: open-list after the form, next-sibling between controls, close-list
// after the last control, then end-of-form.
TEST_F(Form1Stream, SeventeenStructureBytesBetweenSixteenRecords) {
    const auto records = fixture::recordOffsets(stream);
    ASSERT_EQ(records.size(), 16u);
    ByteVector structure;
    for (std::size_t at : records) structure.push_back(stream.at(at + fixture::u32At(stream, at)));
    structure.push_back(stream.back());
    ByteVector expected(17, 0x03);
    expected.front() = 0x01;
    expected.at(15) = 0x02;
    expected.back() = 0x04;
    EXPECT_EQ(structure, expected);
    // The last record is followed only by the close-list byte and the end-of-form byte.
    EXPECT_EQ(records.back() + fixture::u32At(stream, records.back()) + 2, stream.size());
}

TEST_F(Form1Stream, ElevenFontRecordsAndEachPictureInFullTwice) {
    // The face bytes stand once in each Font property. Each picture is stored twice: the icon as
    // the form's Icon and MouseIcon, the picture for Command1 and Image1.
    EXPECT_EQ(findAll(stream, {0x04, 0xCB, 0xCE, 0xCC, 0xE5}).size(), 11u);
    EXPECT_EQ(findAll(stream, icon).size(), 2u);
    EXPECT_EQ(findAll(stream, picture).size(), 2u);
}

// Records and picture blocks of the real picture's size need full 32-bit
// lengths.
TEST(LargeRecords, PictureRecordsLongerThan65535Bytes) {
    ByteVector icon(4286, 0x11);
    ByteVector picture(679199, 0x22);
    picture.back() = 0x3B;
    const Description description = fixture::form1(icon, picture);
    const ByteVector stream = write(description);

    const auto records = fixture::recordOffsets(stream);
    ASSERT_EQ(records.size(), 16u);
    EXPECT_EQ(fixture::u32At(stream, records[0]), 8669u) << "Form1";
    EXPECT_EQ(fixture::u32At(stream, records[7]), 679262u) << "Command1";
    EXPECT_EQ(fixture::u32At(stream, records[11]), 679237u) << "Image1";
    // Image1's picture block follows its class code.
    EXPECT_EQ(fixture::u32At(stream, records[11] + 4 + 1 + 2 + 6 + 1 + 1 + 1), 679207u);

    // The read description holds views into `stream`, so the comparison has to happen while
    // `stream` is alive.
    const auto read = format::read(stream);
    ASSERT_TRUE(std::holds_alternative<Description>(read)) << std::get<ReadError>(read).message;
    EXPECT_EQ(std::get<Description>(read), description);
}

}  // namespace
}  // namespace format
