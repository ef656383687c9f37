// SPDX-License-Identifier: MIT
// Image lists from arbitrary form-file data ("Bitmap = {...}"): whatever reads must hold images
// and masks of the list's size, draw, and write back to data that reads to the same list.
#include "platform/vcl/imglist.h"

#include <cstdlib>

namespace {

void Check(bool Ok)
{
    if (!Ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TImageList List(16, 16);
    try {
        List.ReadData(std::vector<uint8_t>(Data, Data + Size));
    } catch (const EReadError&) {
        Check(List.GetCount() == 0 && List.GetWidth() == 16 && List.GetHeight() == 16);
        return 0;
    }
    const HIMAGELIST H = List.GetHandle();
    Check(H->Images.size() == H->Masks.size() && int(H->Images.size()) == List.GetCount());
    for (size_t I = 0; I < H->Images.size(); ++I) {
        Check(H->Images[I].Width() == List.GetWidth() && H->Images[I].Height() == List.GetHeight());
        Check(H->Masks[I].Width() == List.GetWidth() && H->Masks[I].Height() == List.GetHeight());
        Check(H->Masks[I].Monochrome());
    }
    TBitmap Target;
    Target.SetSize(20, 20);
    for (int I = 0; I < List.GetCount() && I < 4; ++I) {
        List.Draw(Target.GetCanvas(), -3, 2, I, true);
        List.Draw(Target.GetCanvas(), 5, -1, I, false);
    }
    std::vector<uint8_t> Again;
    try {
        Again = List.WriteData();
    } catch (const EInvalidOperation&) {
        return 0;  // too large to store: read from a file that did not come from the writer
    }
    TImageList Copy(1, 1);
    Copy.ReadData(Again);
    // An empty list is no data, so its size is not carried.
    Check(Copy.GetCount() == List.GetCount());
    Check(List.GetCount() == 0 || (Copy.GetWidth() == List.GetWidth() && Copy.GetHeight() == List.GetHeight()));
    Check(Copy.GetHandle()->Images == H->Images && Copy.GetHandle()->Masks == H->Masks);
    return 0;
}
