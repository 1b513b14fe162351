// The committed icon and picture: make_assets draws them again byte for
// byte, and their layout is what the window and the description rely on.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both directories are preprocessor definitions that the build supplies; the second holds what
// make_assets writes.
const std::string committedDir = ZORVATEL_ASSETS_DIR;
const std::string generatedDir = GENERATED_ASSETS_DIR;

// Yields an empty vector when the file cannot be opened, because the stream iterator then starts
// at its end.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads width bytes from offset, least significant first, by walking down from the top byte and
// shifting each one in: bytes 28 00 00 00 at width 4 give 0x28, that is 40. at() throws where the
// field runs past the end.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes.at(offset + i);
    return value;
}

// ------------------------------------------------------------ regenerated

class Regenerated : public testing::TestWithParam<const char*> {};

TEST_P(Regenerated, EqualsTheCommittedFile) {
    const auto committed = readFile(committedDir + "/" + GetParam());
    const auto generated = readFile(generatedDir + "/" + GetParam());
    // Without this guard, two missing files would compare equal as two empty vectors.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(committed == generated) << GetParam() << " differs from what make_assets draws";
}

INSTANTIATE_TEST_SUITE_P(Assets, Regenerated, testing::Values("zorvatel.ico", "picture.gif"),
                         [](const auto& info) {
                             // Names each instance by the file name up to its dot, giving
                             // "zorvatel" and "picture", because a test name cannot hold a dot.
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

// ------------------------------------------------------------------- icon

struct IconField {
    const char* name;
    std::size_t offset;
    int width;
    std::uint32_t expected;
};

// The 6-byte header and 16-byte directory entry come first, then the 40-byte bitmap header. The
// 4264 image bytes are that header, 32×32 pixels of 4 bytes (4096) and a 1-bit mask of 32 rows of
// 4 bytes (128). The bitmap height of 64 counts the colour and mask halves together.
constexpr IconField iconFields[] = {
    {"reserved", 0, 2, 0},          {"type icon", 2, 2, 1},
    {"image count", 4, 2, 1},       {"entry width", 6, 1, 32},
    {"entry height", 7, 1, 32},     {"entry palette size", 8, 1, 0},
    {"entry planes", 10, 2, 1},     {"entry bits per pixel", 12, 2, 32},
    {"entry image bytes", 14, 4, 4264}, {"entry image offset", 18, 4, 22},
    {"bitmap header size", 22, 4, 40},  {"bitmap width", 26, 4, 32},
    {"bitmap height", 30, 4, 64},   {"bitmap planes", 34, 2, 1},
    {"bitmap bits per pixel", 36, 2, 32}, {"bitmap compression", 38, 4, 0},
};

class Icon : public testing::Test {
protected:
    const std::vector<std::uint8_t> icon = readFile(committedDir + "/zorvatel.ico");
    // Pixels start after 22 + 40 bytes, at 62; the mask starts 4096 bytes later, at 4158, and runs
    // the last 128 bytes.
    static constexpr std::size_t pixelsAt = 22 + 40, maskAt = pixelsAt + 32 * 32 * 4;
};

TEST_F(Icon, HeaderEntryAndBitmapHeader) {
    // 4286 is the 22 bytes of header and entry plus the entry's 4264 image bytes.
    ASSERT_EQ(icon.size(), 4286u);
    for (const IconField& field : iconFields)
        EXPECT_EQ(littleEndian(icon, field.offset, field.width), field.expected) << field.name;
}

TEST_F(Icon, EveryPixelOpaqueAndMaskClear) {
    ASSERT_EQ(icon.size(), 4286u);
    // The size check above comes first because icon[at] is unchecked; alpha is the fourth byte of
    // each pixel, so starting at byte 3 and stepping by 4 visits every alpha value.
    for (std::size_t at = pixelsAt + 3; at < maskAt; at += 4)
        ASSERT_EQ(icon[at], 255) << "alpha of the pixel at byte " << at;
    EXPECT_TRUE(std::all_of(icon.begin() + maskAt, icon.end(), [](std::uint8_t b) { return b == 0; }));
}

// ---------------------------------------------------------------- picture

struct GifCloser {
    // Closes the decoder and frees it; the error code it reports is dropped.
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

class Picture : public testing::Test {
protected:
    void SetUp() override {
        int error = 0;
        // A fatal assertion in SetUp makes gtest skip the test body. DGifSlurp decodes every frame
        // into SavedImages, so the tests can index them.
        gif.reset(DGifOpenFileName(path.c_str(), &error));
        ASSERT_TRUE(gif) << GifErrorString(error);
        ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
    }

    const std::string path = committedDir + "/picture.gif";
    std::unique_ptr<GifFileType, GifCloser> gif;
};

TEST_F(Picture, ScreenAndGlobalColourTable) {
    const auto bytes = readFile(path);
    // Checks raw bytes that the decoder does not keep: the version signature, and the 0x3B trailer
    // that ends the stream.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(bytes.back(), 0x3B);
    EXPECT_EQ(gif->SWidth, 1080);
    EXPECT_EQ(gif->SHeight, 1350);
    ASSERT_NE(gif->SColorMap, nullptr);
    EXPECT_EQ(gif->SColorMap->ColorCount, 256);
    EXPECT_EQ(gif->ImageCount, 21);
}

TEST_F(Picture, FirstFrameFillsTheScreenOpaquely) {
    ASSERT_GE(gif->ImageCount, 1);
    const SavedImage& first = gif->SavedImages[0];
    EXPECT_EQ(first.ImageDesc.Left, 0);
    EXPECT_EQ(first.ImageDesc.Top, 0);
    ASSERT_EQ(first.ImageDesc.Width, 1080);
    ASSERT_EQ(first.ImageDesc.Height, 1350);
    const GifByteType* begin = first.RasterBits;
    const GifByteType* end = begin + 1080 * 1350;
    // Index 255 is every frame's transparent colour, as the last test checks, so no pixel of the
    // first frame may use it.
    EXPECT_EQ(std::count(begin, end, GifByteType{255}), 0);
}

TEST_F(Picture, LaterFramesAreSmallPatchesInsideTheScreen) {
    for (int i = 1; i < gif->ImageCount; ++i) {
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        // Each later frame covers at most 64×64 = 4096 pixels and ends inside the 1080×1350
        // screen; messages number frames from 1.
        EXPECT_LE(d.Width * d.Height, 64 * 64) << "frame " << i + 1;
        EXPECT_LE(d.Left + d.Width, 1080) << "frame " << i + 1;
        EXPECT_LE(d.Top + d.Height, 1350) << "frame " << i + 1;
    }
}

TEST_F(Picture, EveryFrameNamesIndex255TransparentWithItsDelay) {
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK) << "frame " << i + 1;
        EXPECT_EQ(control.TransparentColor, 255) << "frame " << i + 1;
        // Delays are in hundredths of a second: frames 0 to 19 wait 3, and the last, frame 20,
        // waits 53.
        EXPECT_EQ(control.DelayTime, i < 20 ? 3 : 53) << "frame " << i + 1;
    }
}

}  // namespace
