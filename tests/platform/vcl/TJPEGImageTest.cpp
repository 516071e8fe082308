#include "platform/vcl/TJPEGImage.h"

#include <gtest/gtest.h>

#include "platform/rtl/TStream.h"
#include "support/TScratchFolder.h"

TEST(TJPEGImageData, BitmapCompressedAndDecodedAgain)
{
    TBitmap b(16, 16);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(0, 0, 16, 16));
    TJPEGImage j;
    j.Assign(&b);
    TMemoryStream s;
    j.SaveToStream(s);
    s.SetPosition(0);
    TJPEGImage k;
    k.LoadFromStream(s);
    EXPECT_EQ(k.Width(), 16);
    TBitmap back;
    back.Assign(&k);
    const COLORREF c = static_cast<COLORREF>(back.Canvas()->Pixels(8, 8));
    EXPECT_GT(GetRValue(c), 200);
    EXPECT_LT(GetGValue(c), 60);
}

TEST(TJPEGImageData, BrokenDataRaisesInvalidGraphic)
{
    TStringStream s("\xFF\xD8 not a jpeg");
    TJPEGImage j;
    EXPECT_THROW(j.LoadFromStream(s), EInvalidGraphic);
    EXPECT_TRUE(j.Empty());
}

// Drawn at other sizes than its own (kept then at the size drawn), the picture is the one its decoded
// bitmap gives when stretched there directly, again after the size changes.
TEST(TJPEGImageData, DrawnAtOtherSizes_SameAsTheDecodedPictureStretched)
{
    TBitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) b.Canvas()->SetPixels(x, y, RGB(x * 6, y * 8, (x * y) % 256));
    TJPEGImage j;
    j.Assign(&b);
    TBitmap decoded;
    decoded.Assign(&j);
    TJPEGImage k;
    k.Assign(&j);
    for (const TRect r : {Rect(3, 2, 17, 13), Rect(1, 1, 71, 51), Rect(3, 2, 17, 13)}) {
        TBitmap drawn(80, 60), expected(80, 60);
        drawn.Canvas()->StretchDraw(r, &k);
        expected.Canvas()->StretchDraw(r, &decoded);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) ASSERT_EQ(drawn.Canvas()->Pixels(x, y), expected.Canvas()->Pixels(x, y)) << x << "," << y;
    }
    EXPECT_EQ(k.Width(), 40);
    EXPECT_EQ(k.Height(), 30);
}

// A picture linked to its file holds no bytes, yet draws and copies as the loaded one does; once the
// file is written again, it draws as an empty picture instead of another one.
TEST(TJPEGImageData, LinkedToItsFile_SameAsLoaded_EmptyOnceTheFileChanges)
{
    TBitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) b.Canvas()->SetPixels(x, y, RGB(x * 6, y * 8, 90));
    TJPEGImage source;
    source.Assign(&b);
    TMemoryStream bytes;
    source.SaveToStream(bytes);
    TScratchFolder dir;
    const std::string data(static_cast<const char*>(bytes.Memory()), static_cast<size_t>(bytes.Size()));
    const std::string file = dir.Write("thumb.jpg", data);
    TJPEGImage loaded, linked, copy;
    loaded.LoadFromFile(file);
    linked.LinkToFile(file);
    copy.Assign(&linked);
    const auto drawn = [](TJPEGImage& Picture, const TRect& Place) {
        auto canvas = std::make_unique<TBitmap>(80, 60);
        canvas->Canvas()->StretchDraw(Place, &Picture);
        return canvas;
    };
    for (TJPEGImage* picture : {&linked, &copy}) {
        const auto expected = drawn(loaded, Rect(3, 2, 17, 13)), got = drawn(*picture, Rect(3, 2, 17, 13));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) ASSERT_EQ(got->Canvas()->Pixels(x, y), expected->Canvas()->Pixels(x, y)) << x << "," << y;
    }
    dir.Write("thumb.jpg", data + "x");
    EXPECT_EQ(drawn(linked, Rect(2, 2, 30, 20))->Canvas()->Pixels(10, 10), TBitmap(80, 60).Canvas()->Pixels(10, 10));
}
