// SPDX-License-Identifier: MIT
// The button glyphs' image lists and their cache, shared by every glyph strip (speed buttons,
// bit buttons, the fancy button). Internal to buttonglyph.cpp and its tests: not installed.
#pragma once

#include "platform/rtl/classes.h"
#include "platform/vcl/imglist.h"

#include <memory>

// An image list of one image size whose slots are handed out and taken back, so the images
// of several buttons share one list. A freed slot keeps its picture until it is reused.
class TGlyphList : public TImageList {
public:
    TGlyphList(int AWidth, int AHeight);
    ~TGlyphList() override;
    // The lowest free slot, marked used; the list grows only when every slot is in use.
    int AllocateSlot();
    // Stores Image (of the list's size) in a new slot, transparent where it has MaskColor.
    int AddSlot(TBitmap* Image, TColor MaskColor);
    // Marks the slot free; a slot that is free already is left alone.
    void FreeSlot(int Index);
    int UsedCount() const { return FUsedCount; }
    const TBits& UsedSlots() const { return *FUsed; }

private:
    std::unique_ptr<TBits> FUsed;
    int FUsedCount = 0;
};

// The process's glyph lists, at most one reached per image size; owns them.
class TGlyphCache {
public:
    TGlyphCache();
    ~TGlyphCache();
    // The list for Width by Height (the last one made for that size), made when none exists.
    TGlyphList* AcquireList(int AWidth, int AHeight);
    // Destroys List if none of its slots is in use; null or a list in use: nothing.
    void ReleaseList(TGlyphList* List);
    bool IsEmpty() const { return FGlyphLists->Count() == 0; }
    int ListCount() const { return FGlyphLists->Count(); }

private:
    std::unique_ptr<TList> FGlyphLists;
};

// The one shared cache: made by the first glyph strip, destroyed by a glyph strip's destructor
// that finds it empty (others make it again when they next build an image).
extern TGlyphCache* TheGlyphCache;
