// SPDX-License-Identifier: MIT
// An edit box driven by arbitrary bytes: typed characters, keys with modifiers, mouse drags and
// double clicks, clipboard text (not necessarily valid UTF-8) pasted in, and texts the program
// writes. After every step the selection must lie inside the text, a read-only box must keep
// its text through user input, and typing or pasting must never grow the text past MaxLength.
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"
#include "platform/vcl/stdctrls.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

// It is kept as a function-local static, so one form and edit box serve every input. The raw
// Driver pointer stays usable after Application takes ownership and is used to inject keys, mouse
// and clipboard text.
struct Harness {
    drv::HeadlessDriver* Driver = nullptr;
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;

    Harness()
    {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        Driver = D.get();
        Application->SetDriver(std::move(D));
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 308, 234);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 121, 21);
        Form->Show();
        Application->ProcessMessages();
    }
};

// Reads the input front to back. Past the end, Next yields 0, and Empty ends the step loop.
class Bytes {
public:
    Bytes(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
    bool Empty() const { return FPos >= FSize; }
    uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }
    std::string Take(size_t Max)
    {
        // For example, with Max 80 and a length byte of 200, 200 % 81 = 38 bytes are asked for,
        // but only 10 are taken if 10 remain.
        size_t N = std::min<size_t>(Next() % (Max + 1), FSize - FPos);
        std::string S(reinterpret_cast<const char*>(FData + FPos), N);
        FPos += N;
        return S;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

// A key byte picks an entry with K % 16, and bits 4 to 6 give the modifier set.
const uint32_t Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_INSERT, VK_BACK,
                         VK_TAB, VK_RETURN, 'A', 'C', 'V', 'X', 'Z'};

void Check(bool Ok)
{
    if (!Ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static Harness H;
    TEdit* E = H.Edit;
    Bytes In(Data, Size);

    // Bit 0 sets read-only, bits 1 and 2 (mod 3) set the char case, bit 3 sets the password char,
    // and bit 4 sets a MaxLength of 0 to 39 taken from the next byte.
    uint8_t Setup = In.Next();
    E->SetReadOnly(Setup & 1);
    E->SetCharCase(TEditCharCase((Setup >> 1) % 3));
    E->SetPasswordChar(Setup & 8 ? '*' : '\0');
    E->SetMaxLength(Setup & 16 ? In.Next() % 40 : 0);
    E->SetWidth(20 + In.Next());
    E->SetTextBuf(In.Take(80).c_str());
    if (!E->Focused()) E->SetFocus();
    // Driver events still queued from the setup are discarded before processing.
    H.Driver->ClearQueue();
    Application->ProcessMessages();

    while (!In.Empty()) {
        const AnsiString Before = E->GetText();
        bool UserEdit = true;
        // P is the edit's top-left corner in form coordinates. Mouse X offsets run from -64 to
        // 191, so presses land left of, inside and right of the box, while Y + 5 stays inside its
        // 21-pixel row.
        TPoint P = E->ClientToForm({0, 0});
        switch (In.Next() % 8) {
        case 0: E->Perform(WM_CHAR, In.Next()); break;
        case 1: {
            uint8_t K = In.Next();
            H.Driver->PressKey(Keys[K % std::size(Keys)], (K >> 4) & 7);
            break;
        }
        case 2:
            H.Driver->SetClipboardText(In.Take(60));
            H.Driver->PressKey('V', drv::modCtrl);
            break;
        case 3: H.Driver->Press(H.Form->WindowId(), P.X + In.Next() - 64, P.Y + 5); break;
        case 4: H.Driver->MoveMouse(H.Form->WindowId(), P.X + In.Next() - 64, P.Y + 5); break;
        case 5: H.Driver->Release(H.Form->WindowId(), P.X + In.Next() - 64, P.Y + 5); break;
        case 6:
            // Text the program writes is exempt from the read-only and MaxLength checks, which
            // cover only user input.
            UserEdit = false;
            E->SetTextBuf(In.Take(80).c_str());
            break;
        default:
            UserEdit = false;
            E->SetSelStart(In.Next());
            E->SetSelLength(In.Next());
            break;
        }
        // The clock advances by 0, 200, 400 or 600 ms, so two presses can fall close together or
        // far apart in time.
        H.Driver->AdvanceClock(In.Next() % 4 * 200);
        Application->ProcessMessages();

        const int Len = E->GetTextLen();
        Check(E->GetSelStart() >= 0 && E->GetSelLength() >= 0 && E->GetSelStart() + E->GetSelLength() <= Len);
        Check(E->CaretPos() >= 0 && E->CaretPos() <= Len);
        if (UserEdit && E->GetReadOnly()) Check(E->GetText() == Before);
        // This is checked only when the text started within the limit. A longer text set by the
        // program is not required to shrink.
        if (UserEdit && E->GetMaxLength() > 0 && int(Before.size()) <= E->GetMaxLength())
            Check(Len <= E->GetMaxLength());
    }
    // No button stays held into the next input.
    H.Driver->Release(H.Form->WindowId(), 0, 0);
    Application->ProcessMessages();
    return 0;
}
