/*
 * Checks the image type and the texture helpers against images small enough to work out by hand.
 * Three of the four tests start from one 2x2 image whose four colours all differ, so a wrong
 * column, row or mirror shows up as a wrong colour. Each test builds its own image and then
 * changes its wrap mode or readability in place, so the order of statements inside a test matters.
 */
#include "tests/utility/utility_fixture.hpp"
#include "utility/Extensions/Texture2DExtensions.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Extensions::Texture2DExtensions;
using Wyvrel::WyvrelCommon::Extensions::TextureUnreadableException;
using Wyvrel::WyvrelCommon::Platform::Image;
using Wyvrel::WyvrelCommon::Platform::ImageNotReadableError;
using Wyvrel::WyvrelCommon::Platform::TextureFormat;
using Wyvrel::WyvrelCommon::Platform::TextureWrapMode;

Image twoByTwo() {
    Image img(2, 2);
    img.setPixel(0, 0, {1, 0, 0, 1});
    img.setPixel(1, 0, {0, 1, 0, 1});
    img.setPixel(0, 1, {0, 0, 1, 1});
    img.setPixel(1, 1, {1, 1, 1, 1});
    return img;
}

TEST(Image, PixelsWrapAndUnreadableImagesRefuse) {
    Image img = twoByTwo();
    // Column 3 wraps to 3 mod 2 = 1 and row 2 to 0, which is green; under Clamp below, (-4, 9)
    // becomes (0, 1), which is blue.
    EXPECT_TRUE(nearColor(img.getPixel(3, 2), {0, 1, 0, 1}));  // repeat
    img.wrapMode = TextureWrapMode::Clamp;
    EXPECT_TRUE(nearColor(img.getPixel(-4, 9), {0, 0, 1, 1}));
    // The chain halves, rounding down, through 5x3, 2x1 and 1x1: three levels.
    EXPECT_EQ(Image(5, 3, TextureFormat::RGBA32, true).mipmapCount(), 3);
    EXPECT_EQ(Image(5, 3).mipmapCount(), 1);
    EXPECT_THROW(Image(0, 3), std::invalid_argument);
    Image rgb(1, 1, TextureFormat::RGB24);
    rgb.setPixel(0, 0, {0.5f, 0.5f, 0.5f, 0.1f});
    // RGB24 stores no alpha, so the 0.1 written is lost and reads back as 1.
    EXPECT_EQ(rgb.getPixel(0, 0).a, 1.f);
    img.isReadable = false;
    EXPECT_THROW(img.getPixel(0, 0), ImageNotReadableError);
    EXPECT_FALSE(Texture2DExtensions::IsReadable(img));
    EXPECT_TRUE(Texture2DExtensions::IsReadable(twoByTwo()));
}

TEST(Image, BilinearSamplesBetweenPixelCentres) {
    Image img = twoByTwo();
    img.wrapMode = TextureWrapMode::Clamp;
    EXPECT_TRUE(nearColor(Texture2DExtensions::GetPixelBilinear(img, {0.25f, 0.25f}), {1, 0, 0, 1}, 1e-2f));
    // With two columns the centres lie at u = 0.25 and 0.75, so 0.5 is an equal blend of red and
    // green; at (0.5, 0.5) all four pixels average to grey.
    EXPECT_TRUE(nearColor(Texture2DExtensions::GetPixelBilinear(img, {0.5f, 0.25f}), {0.5f, 0.5f, 0, 1}, 1e-2f));
    EXPECT_TRUE(nearColor(Texture2DExtensions::GetPixelBilinear(img, {0.5f, 0.5f}), {0.5f, 0.5f, 0.5f, 1}, 1e-2f));
    EXPECT_TRUE(nearColor(Texture2DExtensions::GetPixelBilinear(img, {2.4f, 0.25f}), {0, 1, 0, 1}, 1e-2f));
    img.wrapMode = TextureWrapMode::Repeat;
    // At u = 0 the sample straddles the left and right columns.
    EXPECT_TRUE(nearColor(Texture2DExtensions::GetPixelBilinear(img, {0, 0.25f}), {0.5f, 0.5f, 0, 1}, 1e-2f));
}

TEST(Texture2DExtensions, CopiesKeepSizeFormatMipsAndPixels) {
    Image src(4, 2, TextureFormat::RGB24, true);
    src.wrapMode = TextureWrapMode::Clamp;
    src.setPixel(3, 1, {1, 0.5f, 0, 1});
    Image copy = Texture2DExtensions::Copy(src);
    EXPECT_EQ(copy.width(), 4);
    EXPECT_EQ(copy.format(), TextureFormat::RGB24);
    EXPECT_TRUE(Texture2DExtensions::HasMipMaps(copy));
    EXPECT_EQ(copy.wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(copy.getPixels32(), src.getPixels32());
    EXPECT_EQ(Texture2DExtensions::Repeat(src).wrapMode, TextureWrapMode::Repeat);
    EXPECT_EQ(Texture2DExtensions::Clamp(Texture2DExtensions::Repeat(src)).wrapMode, TextureWrapMode::Clamp);
    // Switched off only now because the copies above need a readable source.
    src.isReadable = false;
    EXPECT_THROW(Texture2DExtensions::Copy(src), TextureUnreadableException);
    EXPECT_THROW(Texture2DExtensions::PingPong(src), TextureUnreadableException);
}

TEST(Texture2DExtensions, PingPongMirrorsRightUpAndDiagonally) {
    const Image src = twoByTwo();
    const Image pp = Texture2DExtensions::PingPong(src);
    ASSERT_EQ(pp.width(), 4);
    ASSERT_EQ(pp.height(), 4);
    EXPECT_EQ(pp.wrapMode, TextureWrapMode::Repeat);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // Indices 0, 1, 2, 3 map to 0, 1, 1, 0: the edge pixel is doubled, so repeating the
            // result carries on the mirror without a jump.
            const int sx = x < 2 ? x : 3 - x, sy = y < 2 ? y : 3 - y;
            EXPECT_TRUE(nearColor(pp.getPixel(x, y), src.getPixel(sx, sy)));
        }
    // The right half is the left half flipped horizontally.
    EXPECT_TRUE(nearColor(pp.getPixel(3, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(nearColor(pp.getPixel(2, 0), {0, 1, 0, 1}));
}

}  // namespace
