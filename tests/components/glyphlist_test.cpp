// SPDX-License-Identifier: MIT
#include "components/ButtonGlyph.h"
#include "components/GlyphList.h"

#include <gtest/gtest.h>

namespace {

// Returns a bitmap whose whole W by H surface is filled with the pixel P. The caller keeps
// ownership through the unique_ptr.
std::unique_ptr<TBitmap> Solid(int W, int H, gfx::Pixel P)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::Surface(W, H, P);
    return B;
}

// Every test leaves the shared cache as it found it: absent.
class GlyphListTest : public ::testing::Test {
protected:
    // The shared cache is a global pointer, and it must be null again after each test. So each
    // test has to free every slot and every glyph it made before it returns.
    void TearDown() override { EXPECT_EQ(TheGlyphCache, nullptr); }
};

TEST_F(GlyphListTest, FreedSlotsAreReusedLowestFirstAndTheListGrowsOnlyWhenFull)
{
    // This list holds 4 by 2 images. Slots are numbered from 0, and each AddSlot returns the index
    // of the slot it filled.
    TGlyphList L(4, 2);
    auto Red = Solid(4, 2, 0xFF0000);
    EXPECT_EQ(L.AddSlot(Red.get(), clDefault), 0);
    EXPECT_EQ(L.AddSlot(Red.get(), clDefault), 1);
    EXPECT_EQ(L.AddSlot(Red.get(), clDefault), 2);
    // Freeing slot 1 leaves a hole. The used count drops to 2 while the slot count stays 3, so the
    // next add refills slot 1 instead of appending.
    L.FreeSlot(1);
    EXPECT_EQ(L.UsedCount(), 2);
    EXPECT_EQ(L.AddSlot(Red.get(), clDefault), 1);
    EXPECT_EQ(L.GetCount(), 3);
    EXPECT_EQ(L.UsedCount(), 3);
    // Only once slots 0 to 2 are all in use again does the list grow to 4 slots. The used-slot bit
    // set grows to 4 with it.
    EXPECT_EQ(L.AddSlot(Red.get(), clDefault), 3);
    EXPECT_EQ(L.GetCount(), 4);
    EXPECT_EQ(L.UsedSlots().GetSize(), 4);
}

TEST_F(GlyphListTest, FreeingAFreeSlotChangesNothing)
{
    TGlyphList L(2, 2);
    auto Red = Solid(2, 2, 0xFF0000);
    L.AddSlot(Red.get(), clDefault);
    L.AddSlot(Red.get(), clDefault);
    // Freeing slot 0 a second time, and freeing slot 7 (past the two slots), both change nothing.
    // The used count stays 1 and the bit set keeps its size of 2.
    L.FreeSlot(0);
    L.FreeSlot(0);
    L.FreeSlot(7);
    EXPECT_EQ(L.UsedCount(), 1);
    EXPECT_FALSE(L.UsedSlots().GetBit(0));
    EXPECT_TRUE(L.UsedSlots().GetBit(1));
    EXPECT_EQ(L.UsedSlots().GetSize(), 2);
}

TEST_F(GlyphListTest, ACacheSharesOneListPerSizeAndDestroysItOnlyWhenNoSlotIsUsed)
{
    TGlyphCache Cache;
    // Asking again for the same width and height returns the same list. A different width gives a
    // second list.
    TGlyphList* A = Cache.AcquireList(16, 16);
    EXPECT_EQ(Cache.AcquireList(16, 16), A);
    TGlyphList* Wide = Cache.AcquireList(32, 16);
    EXPECT_NE(Wide, A);
    EXPECT_EQ(Cache.ListCount(), 2);
    auto Pic = Solid(16, 16, 0x00FF00);
    const int First = A->AddSlot(Pic.get(), clDefault);   // holder one
    const int Second = A->AddSlot(Pic.get(), clDefault);  // holder two
    // The cache counts used slots, not acquires. Second is still in use, so releasing A keeps the
    // list, and releasing nullptr is ignored.
    A->FreeSlot(First);
    Cache.ReleaseList(A);  // holder one hands it back: still in use
    Cache.ReleaseList(nullptr);
    EXPECT_EQ(Cache.ListCount(), 2);
    EXPECT_EQ(Cache.AcquireList(16, 16), A);
    // A now has no used slot, so its release destroys it. Wide never held a slot, so its release
    // destroys it too, and the cache ends up empty.
    A->FreeSlot(Second);
    Cache.ReleaseList(A);
    Cache.ReleaseList(Wide);
    EXPECT_TRUE(Cache.IsEmpty());
}

TEST_F(GlyphListTest, TwoGlyphsOfOneImageSizeShareAListThatGoesWithTheLastSlot)
{
    auto A = std::make_unique<TButtonGlyph>();
    auto B = std::make_unique<TButtonGlyph>();
    // A 32 by 16 source is taken as two 16 by 16 pictures. Both glyphs therefore ask for 16 by 16
    // lists and receive the same one.
    auto Pic = Solid(32, 16, 0x0000FF);  // two pictures of 16 by 16
    A->AssignSource(Pic.get());
    B->AssignSource(Pic.get());
    A->BuildStateImage(fbsUp, false);
    B->BuildStateImage(fbsUp, false);
    B->BuildStateImage(fbsMouseOut, false);
    ASSERT_NE(A->GlyphList(), nullptr);
    EXPECT_EQ(A->GlyphList(), B->GlyphList());
    TGlyphList* Shared = A->GlyphList();
    // There are three slots: one built for A and two for B.
    EXPECT_EQ(Shared->UsedCount(), 3);
    // Destroying A frees its one slot. The list stays in the cache for B's two slots.
    A.reset();
    ASSERT_NE(TheGlyphCache, nullptr);
    EXPECT_EQ(TheGlyphCache->ListCount(), 1);
    EXPECT_EQ(Shared->UsedCount(), 2);
    B->AssignSource(nullptr);  // releases its images: the list goes, and with it the last use
    EXPECT_TRUE(TheGlyphCache->IsEmpty());
    B.reset();
}

TEST_F(GlyphListTest, TheCacheGoesWithTheLastListEvenWhileOtherGlyphsLive)
{
    auto Idle = std::make_unique<TButtonGlyph>();  // holds no list
    auto Busy = std::make_unique<TButtonGlyph>();
    auto Pic = Solid(8, 8, 0x00FF00);
    Busy->AssignSource(Pic.get());
    Busy->BuildStateImage(fbsUp, false);
    // Busy held the only list. Destroying it removes the list and then the cache itself, even
    // though Idle is still alive.
    Busy.reset();
    EXPECT_EQ(TheGlyphCache, nullptr);
    // The next image built makes a new one.
    Idle->AssignSource(Pic.get());
    // Assigning a source builds nothing. The cache returns only when BuildStateImage needs a list,
    // and that first image lands in slot 0.
    EXPECT_EQ(TheGlyphCache, nullptr);
    EXPECT_EQ(Idle->BuildStateImage(fbsUp, false), 0);
    ASSERT_NE(TheGlyphCache, nullptr);
    EXPECT_EQ(TheGlyphCache->ListCount(), 1);
    Idle.reset();
}

TEST_F(GlyphListTest, ANewGlyphMakesTheCacheAgain)
{
    { TButtonGlyph Once; }
    // A glyph made and destroyed without any image leaves no cache behind. Yet constructing a new
    // glyph creates the cache at once.
    EXPECT_EQ(TheGlyphCache, nullptr);
    auto G = std::make_unique<TButtonGlyph>();
    EXPECT_NE(TheGlyphCache, nullptr);
    G.reset();
}

} // namespace
