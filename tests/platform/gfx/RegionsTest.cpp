/*
 * Tests the region calls and the rectangle shapes behind them: each combine operation, null
 * handles against empty regions, building a region from a raw data block, and the canonical form
 * under which equal pixel sets compare equal. A seeded random test checks the algebra against
 * per-pixel logic.
 */
#include "platform/gfx/Regions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Owns a region handle for one test, deleting it at scope exit, and converts to HRGN so it passes
// straight to the calls.
struct TRgn {
    HRGN H;
    explicit TRgn(HRGN h) : H(h) {}
    ~TRgn() { DeleteObject(H); }
    operator HRGN() const { return H; }
};

std::vector<std::uint8_t> RegionData(const std::vector<TRect>& rects, TRect bound = {})
{
    // A 32-byte header, whose count field sits at offset 8, followed by one 16-byte rectangle per
    // entry.
    std::vector<std::uint8_t> block(32 + 16 * rects.size());
    RGNDATAHEADER h;
    h.nCount = static_cast<DWORD>(rects.size());
    h.rcBound = bound;
    std::memcpy(block.data(), &h, 32);
    if (!rects.empty())
        std::memcpy(block.data() + 32, rects.data(), 16 * rects.size());
    return block;
}

}  // namespace

TEST(RegionsTest, Combine_OrOfOverlappingRects_CoversBothAndIsComplex)
{
    TRgn a(CreateRectRgn(0, 0, 10, 10)), b(CreateRectRgn(5, 5, 15, 15)), d(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 0, 0));
    EXPECT_TRUE(PtInRegion(d, 14, 14));
    // The union is an L shape: (14, 0) lies in neither square, and (15, 15) is outside because
    // right and bottom edges are exclusive.
    EXPECT_FALSE(PtInRegion(d, 14, 0));
    EXPECT_FALSE(PtInRegion(d, 15, 15));
    EXPECT_EQ(d.H->Shape.Box(), Rect(0, 0, 15, 15));
}

TEST(RegionsTest, Combine_AndDiffXor_FollowTheAlgebra)
{
    TRgn a(CreateRectRgn(0, 0, 10, 10)), b(CreateRectRgn(5, 0, 15, 10)), d(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(d.H->Shape.Box(), Rect(5, 0, 10, 10));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), SIMPLEREGION);
    EXPECT_EQ(d.H->Shape.Box(), Rect(0, 0, 5, 10));
    // The xor is two bands, 0..5 and 10..15, hence complex, and the shared point (7, 2) drops out;
    // a region minus itself is empty.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 2, 2));
    EXPECT_FALSE(PtInRegion(d, 7, 2));
    EXPECT_TRUE(PtInRegion(d, 12, 2));
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
}

TEST(RegionsTest, Combine_SameAreaBuiltDifferently_IsEqual)
{
    TRgn left(CreateRectRgn(0, 0, 5, 10)), right(CreateRectRgn(5, 0, 10, 10)), whole(CreateRectRgn(0, 0, 10, 10));
    TRgn d(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(d, left, right, RGN_OR);
    EXPECT_EQ(d.H->Shape, whole.H->Shape);
    // Halves joined along x 5 merge into one rectangle, so equality can compare the stored
    // rectangles.
    EXPECT_EQ(d.H->Shape.Rects().size(), 1u);
}

TEST(RegionsTest, NullHandle_CombineFailsAndLeavesDestination)
{
    TRgn a(CreateRectRgn(0, 0, 10, 10)), d(CreateRectRgn(1, 1, 2, 2));
    // Any null operand fails and leaves the destination as it was, but RGN_COPY reads only the
    // first source, so a null second one is accepted.
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(d, nullptr, a, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(nullptr, a, a, RGN_OR), RGN_ERROR);
    EXPECT_EQ(d.H->Shape.Box(), Rect(1, 1, 2, 2));
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
}

TEST(RegionsTest, EmptyRegion_IsDistinctFromNullHandle)
{
    TRgn empty(CreateRectRgn(3, 3, 3, 9)), a(CreateRectRgn(0, 0, 4, 4)), d(CreateRectRgn(0, 0, 0, 0));
    // A zero-width rectangle is an empty region behind a real handle, and joining it changes
    // nothing.
    EXPECT_EQ(RegionKind(empty.H->Shape), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, empty, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(d.H->Shape, a.H->Shape);
}

TEST(RegionsTest, ExtCreateRegion_MaskRowsBecomeOneRegion)
{
    // Two rows of runs, as a mask scan produces them.
    const auto data = RegionData({{0, 0, 2, 1}, {3, 0, 4, 1}, {0, 1, 2, 2}, {3, 1, 4, 2}}, {0, 0, 7, 2});
    // Rows 0 and 1 have the same runs, 0..2 and 3..4, so four rectangles become two of height 2,
    // with a gap at x 2.
    TRgn r(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), data.data()));
    ASSERT_NE(r.H, nullptr);
    EXPECT_TRUE(PtInRegion(r, 1, 1));
    EXPECT_FALSE(PtInRegion(r, 2, 0));
    EXPECT_TRUE(PtInRegion(r, 3, 0));
    // Equal rows merge into one band.
    EXPECT_EQ(r.H->Shape.Rects().size(), 2u);
}

TEST(RegionsTest, ExtCreateRegion_NoRectsGivesEmptyRegion)
{
    const auto data = RegionData({});
    TRgn r(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), data.data()));
    ASSERT_NE(r.H, nullptr);
    EXPECT_EQ(RegionKind(r.H->Shape), NULLREGION);
}

TEST(RegionsTest, ExtCreateRegion_BlockThatLiesAboutItsCount_Refused)
{
    auto data = RegionData({{0, 0, 1, 1}});
    const DWORD tooMany = 1000;
    // The count now claims 1000 rectangles in a block holding one, and a size of 10 is shorter
    // than the header; both calls return null.
    std::memcpy(data.data() + 8, &tooMany, 4);
    EXPECT_EQ(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), data.data()), nullptr);
    EXPECT_EQ(ExtCreateRegion(nullptr, 10, data.data()), nullptr);
}

TEST(RegionsTest, Shape_UnionOfManyRows_StaysCanonical)
{
    std::vector<TRect> rects;
    for (int y = 0; y < 500; ++y)
        rects.push_back({0, y, 100, y + 1});
    const TRegionShape s = TRegionShape::FromRects(rects);
    ASSERT_EQ(s.Rects().size(), 1u);
    EXPECT_EQ(s.Rects()[0], Rect(0, 0, 100, 500));
}

TEST(RegionsTest, Algebra_AgreesWithPixelSetsOnRandomRegions)
{
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    auto randomShape = [&] {
        std::vector<TRect> rects;
        // Each shape has 1 to 6 rectangles lying within 0..31, so the sweep from -1 to 33 covers
        // it with a border.
        for (int i = next(6); i >= 0; --i) {
            const int l = next(20), t = next(20);
            rects.push_back({l, t, l + 1 + next(12), t + 1 + next(12)});
        }
        // All at once or one by one, the same pixels give the same rectangles.
        TRegionShape byOne;
        for (const TRect& r : rects)
            byOne = byOne.Union(TRegionShape(r));
        const TRegionShape all = TRegionShape::FromRects(rects);
        EXPECT_EQ(all, byOne);
        return all;
    };
    for (int round = 0; round < 200; ++round) {
        const TRegionShape a = randomShape(), b = randomShape();
        const TRegionShape u = a.Union(b), i = a.Intersect(b), d = a.Subtract(b), x = a.Xor(b);
        for (int py = -1; py < 34; ++py)
            for (int px = -1; px < 34; ++px) {
                const bool ina = a.Contains({px, py}), inb = b.Contains({px, py});
                ASSERT_EQ(u.Contains({px, py}), ina || inb);
                ASSERT_EQ(i.Contains({px, py}), ina && inb);
                ASSERT_EQ(d.Contains({px, py}), ina && !inb);
                ASSERT_EQ(x.Contains({px, py}), ina != inb);
            }
        // The same pixels built two ways give the same rectangles.
        EXPECT_EQ(u, b.Union(a));
        EXPECT_EQ(x, d.Union(b.Subtract(a)));
    }
}

TEST(RegionsTest, Shape_GrowingPastOneRectAndBack_CopiesAndMovesKeepTheirPixels)
{
    TRegionShape one(Rect(0, 0, 10, 10));
    TRegionShape many = one;
    for (int i = 1; i < 6; ++i)
        many = many.Union(TRegionShape(Rect(20 * i, 2 * i, 20 * i + 5, 2 * i + 5)));
    ASSERT_GT(many.Rects().size(), 4u);
    TRegionShape copy = many;
    TRegionShape moved = std::move(copy);
    EXPECT_EQ(moved, many);
    // A list that has grown takes one rectangle again, and a copy of one rectangle a long list.
    moved = one;
    EXPECT_EQ(moved, one);
    EXPECT_TRUE(moved.Contains({9, 9}));
    EXPECT_FALSE(moved.Contains({20, 2}));
    one = many;
    EXPECT_EQ(one, many);
    // Offset moves every rectangle: the first square becomes 5..15, so (14, 0) is in and (4, 0)
    // out, and the last, 100..105 by 10..15, now starts at x 105.
    one.Offset(5, 0);
    EXPECT_TRUE(one.Contains({14, 0}));
    EXPECT_TRUE(one.Contains({105, 10}));
    EXPECT_FALSE(one.Contains({4, 0}));
}
