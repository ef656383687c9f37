// SPDX-License-Identifier: MIT
// The single-line edit box. Text lives in TControl's FText (cp1252), which the editing model
// (FEditor: selection, edits, undo) changes in place. Every user edit goes through the model and
// then TextEdited, so it changes Modified and raises OnChange exactly once; WM_SETTEXT arrives as
// CM_TEXTCHANGED.
#include "platform/vcl/stdctrls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

#include <algorithm>
#include <iterator>

namespace {

// Between the client edge and the text, both sides and above, at the screen's scale.
int TextMargin() { return ScaleToScreen(1); }
int TextTop() { return ScaleToScreen(1); }

// A line of the classic look: one pixel at 96 DPI.
int CaretWidth() { return GetSystemMetrics(SM_CXBORDER); }

// Rejected input beeps rather than failing silently; callers write "return Refuse()" to beep and
// leave in one step.
void Refuse()
{
    MessageBeep(0);
}

// The classic edit menu: caption, what the item does, and when it applies ("-" is a separator).
struct EditMenuEntry {
    // "-" marks a separator, which has neither a Command nor an Enabled test.
    const char* Caption;
    // Run when the item is clicked, with the edit box the menu was opened for.
    void (*Command)(TCustomEdit&);
    // Evaluated again each time the menu opens, so the item reflects the box's current state.
    bool (*Enabled)(const TCustomEdit&);
};

// The clipboard is read through the application's driver; with no application or driver, Paste
// stays disabled.
bool HasClipboardText()
{
    return Application && Application->HasDriver() && !Application->Driver().GetClipboardText().empty();
}

// WMContextMenu adds one item per entry in this order and later enables them by the same index, so
// items and entries stay one to one; Cut and Copy are off for a masked box, as CopyToClipboard
// refuses it too.
const EditMenuEntry EditMenu[] = {
    {PlatformText::SEditUndo, [](TCustomEdit& E) { E.Undo(); },
     [](const TCustomEdit& E) { return E.CanUndo() && !E.GetReadOnly(); }},
    {"-", nullptr, nullptr},
    {PlatformText::SEditCut, [](TCustomEdit& E) { E.CutToClipboard(); },
     [](const TCustomEdit& E) { return E.GetSelLength() > 0 && !E.GetReadOnly() && E.GetPasswordChar() == 0; }},
    {PlatformText::SEditCopy, [](TCustomEdit& E) { E.CopyToClipboard(); },
     [](const TCustomEdit& E) { return E.GetSelLength() > 0 && E.GetPasswordChar() == 0; }},
    {PlatformText::SEditPaste, [](TCustomEdit& E) { E.PasteFromClipboard(); },
     [](const TCustomEdit& E) { return !E.GetReadOnly() && HasClipboardText(); }},
    {PlatformText::SEditDelete, [](TCustomEdit& E) { E.ClearSelection(); },
     [](const TCustomEdit& E) { return E.GetSelLength() > 0 && !E.GetReadOnly(); }},
    {"-", nullptr, nullptr},
    {PlatformText::SEditSelectAll, [](TCustomEdit& E) { E.SelectAll(); },
     [](const TCustomEdit& E) { return E.GetTextLen() > 0 && E.GetSelLength() < E.GetTextLen(); }},
};

} // namespace

namespace vclprops {

const IdentMap& CharCaseIdents()
{
    return IdentsOf<EditCharCaseNames>();
}

// A Char property: a one-character string in form files, #0 when no character is set.
PropInfo PasswordChar()
{
    using C = TCustomEdit;
    PropInfo P;
    P.Name = "PasswordChar";
    P.Type = PropType::String;
    // Always a one-character string, "\0" when no mask is set, which equals the Default below.
    P.Get = [](TPersistent* O) { return FormValue::String(AnsiString(1, static_cast<C*>(O)->GetPasswordChar())); };
    P.Set = [](TPersistent* O, const FormValue& V, TReader&) {
        // Accepts an empty or one-character string (empty clears the mask) or an integer 0 to 255,
        // e.g. 42 sets '*'; anything else, such as a two-character string or 300, raises
        // EReadError.
        if (V.Type == FormValue::Kind::String && V.Text.size() <= 1)
            static_cast<C*>(O)->SetPasswordChar(V.Text.empty() ? '\0' : V.Text[0]);
        else if (V.Type == FormValue::Kind::Integer && V.Int >= 0 && V.Int <= 255)
            static_cast<C*>(O)->SetPasswordChar(static_cast<char>(V.Int));
        else
            throw EReadError(PlatformText::SInvalidPropertyValue);
    };
    P.Default = FormValue::String(AnsiString(1, '\0'));
    return P;
}

} // namespace vclprops

// ---- Construction and properties -----------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), FEditor(FText)
{
    SetDefaultSize(121, 21);
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FControlStyle << csSetCaption;
    // The application shows the pointer shape of the control under it; an edit box's is the
    // I-beam, published as its default so that form files need not store it.
    FCursor = crIBeam;
    // Records the font height the current box height fits; CMFontChanged compares new fonts
    // against it.
    FFontTextHeight = TextHeight();
}

// Edits an EditText the box owns in FOwnText instead of TControl's FText; the model is bound to
// that owned text.
TCustomEdit::TCustomEdit(TComponent* AOwner, std::unique_ptr<EditText> AText)
    : TWinControl(AOwner), FOwnText(std::move(AText)), FEditor(*FOwnText)
{
    // Same setup as the first constructor; the two must be kept in step.
    SetDefaultSize(121, 21);
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FControlStyle << csSetCaption;
    FCursor = crIBeam;
    FFontTextHeight = TextHeight();
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetReadOnly(bool AValue)
{
    if (FReadOnly == AValue) return;
    FReadOnly = AValue;
    Invalidate();
}

// Negative values become 0, which means no limit, since PasteFromClipboard and DoKeyPress check
// the length only when FMaxLength is above 0.
void TCustomEdit::SetMaxLength(int AValue)
{
    // Like EM_LIMITTEXT: limits what the user adds, never cuts the text already there.
    FMaxLength = std::max(0, AValue);
}

void TCustomEdit::SetAutoSize(bool AValue)
{
    if (FAutoSize == AValue) return;
    FAutoSize = AValue;
    // Turning AutoSize off keeps the current height; turning it on refits at once, except while
    // loading, where AdjustHeight does nothing.
    if (AValue) AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle AValue)
{
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    // The border width changes the client width, so the scroll offset is worked out again for the
    // new room.
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase AValue)
{
    if (FCharCase == AValue) return;
    FCharCase = AValue;
    // Recases the text already there, e.g. switching to ecUpperCase turns "abc" into "ABC" and
    // raises OnChange; text already in that case changes nothing and raises no event.
    AnsiString Old = GetText(), S = ApplyCharCase(Old);
    if (S == Old) return;
    StoreText(S);
    Invalidate();
    Change();
}

void TCustomEdit::SetHideSelection(bool AValue)
{
    if (FHideSelection == AValue) return;
    FHideSelection = AValue;
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char AValue)
{
    if (FPasswordChar == AValue) return;
    FPasswordChar = AValue;
    // Masking gives every character the mask's advance, so the text width and scroll offset change
    // with it.
    ScrollCaretIntoView();
    Invalidate();
}

int TCustomEdit::GetSelStart() const
{
    return FEditor.SelStart();
}

void TCustomEdit::SetSelStart(int AValue)
{
    // Collapses the selection at AValue, since Extend is false.
    SetCaret(AValue, false);
}

int TCustomEdit::GetSelLength() const
{
    return FEditor.SelLength();
}

void TCustomEdit::SetSelLength(int AValue)
{
    // EM_SETSEL(start, start + length): the caret goes to the far end.
    int Start = GetSelStart();
    // A negative length counts as 0; e.g. start 3 and length 4 selects 3 to 7 with the caret at 7.
    Select(Start, Start + std::max(0, AValue));
}

AnsiString TCustomEdit::GetSelText() const
{
    return FEditor.SelText();
}

void TCustomEdit::SetSelText(const AnsiString& AValue)
{
    // EM_REPLACESEL: a program's own edit, allowed in a read-only box as on the original, and
    // not one the user can undo.
    ReplaceSelection(AValue);
    ClearUndo();
}

void TCustomEdit::SelectAll()
{
    // Anchor at 0 and caret at the end.
    Select(0, TextLength());
}

void TCustomEdit::ClearSelection()
{
    // With nothing selected there is nothing to delete, so even a read-only box stays silent; only
    // a real deletion it refuses beeps.
    if (!HasSelection()) return;
    if (FReadOnly) return Refuse();
    ReplaceSelection({});
}

void TCustomEdit::CopyToClipboard()
{
    // Masked text never reaches the clipboard; the selection is converted from cp1252 to UTF-8 for
    // the driver.
    if (FPasswordChar != 0 || !HasSelection() || !Application || !Application->HasDriver()) return;
    Application->Driver().SetClipboardText(Cp1252ToUtf8(GetSelText()));
}

void TCustomEdit::CutToClipboard()
{
    if (!HasSelection()) return;
    if (FReadOnly || FPasswordChar != 0) return Refuse();
    // Copy runs before the selection is removed because CopyToClipboard reads the selected text.
    CopyToClipboard();
    ReplaceSelection({});
}

void TCustomEdit::PasteFromClipboard()
{
    if (FReadOnly) return Refuse();
    if (!Application || !Application->HasDriver()) return;
    AnsiString S = Utf8ToCp1252(Application->Driver().GetClipboardText());
    S = ApplyCharCase(PastedText(std::move(S)));
    // The clipboard's UTF-8 becomes cp1252, is cut at the first line break and recased, then
    // trimmed to the room MaxLength leaves once the selection is replaced; e.g. MaxLength 10 and 8
    // characters with 2 selected leave room 4, so a 6-character paste inserts 4 and beeps.
    if (FMaxLength > 0) {
        int Room = std::max(0, FMaxLength - (TextLength() - GetSelLength()));
        if (int(S.size()) > Room) {
            S.resize(size_t(Room));
            Refuse();
        }
    }
    // An empty result (empty clipboard, a paste that starts with a line break, or no room) changes
    // nothing and raises no OnChange.
    if (S.empty()) return;
    ReplaceSelection(S);
}

// find_first_of returns npos when there is no break, and substr(0, npos) keeps the whole string;
// "ab\r\ncd" gives "ab".
AnsiString TCustomEdit::PastedText(AnsiString S) const
{
    // One line only: the first line break ends what is pasted.
    return S.substr(0, S.find_first_of("\r\n"));
}

void TCustomEdit::Clear()
{
    SetTextBuf("");
}

// ---- Geometry and painting ------------------------------------------------------------------

int TCustomEdit::BorderWidth() const
{
    // Only a single border has width: a sunken 3D edge (SM_CXEDGE) or a one-pixel line
    // (SM_CXBORDER); any other style gives 0.
    if (FBorderStyle != bsSingle) return 0;
    return GetSystemMetrics(GetCtl3D() ? SM_CXEDGE : SM_CXBORDER);
}

TRect TCustomEdit::GetClientRect() const
{
    int B = BorderWidth();
    // The client area is the box less one border on each side, never negative; e.g. 121x21 with a
    // 2-pixel edge gives 117x17.
    return {0, 0, std::max(0, FWidth - 2 * B), std::max(0, FHeight - 2 * B)};
}

TPoint TCustomEdit::ClientOffset() const
{
    int B = BorderWidth();
    // Places client (0,0) just inside the border, matching the rect GetClientRect returns.
    return {B, B};
}

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, "EDIT");
    // The style bits reflect ReadOnly, PasswordChar, CharCase and BorderStyle; EditStyle reads the
    // alignment bits back from here.
    Params.Style |= ES_AUTOHSCROLL;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (FPasswordChar != 0) Params.Style |= ES_PASSWORD;
    if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
    if (FBorderStyle == bsSingle) {
        if (GetCtl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    FEditor.ClampSelection();
    // A height read from a form file is exact; a box made in code fits its font now.
    if (!FKeepHeight) AdjustHeight();
}

DWORD TCustomEdit::EditStyle() const
{
    // Asks CreateParams each time, so descendants that add ES_RIGHT or ES_CENTER there are
    // honoured whether or not the handle exists yet.
    TCreateParams Params;
    // CreateParams is not const, hence the const_cast; its result goes into a local TCreateParams.
    const_cast<TCustomEdit*>(this)->CreateParams(Params);
    return Params.Style;
}

void TCustomEdit::Loaded()
{
    // The font read with the form is the one the stored height was made for.
    FKeepHeight = true;
    // Recorded both before and after the base Loaded, so FFontTextHeight matches whatever font
    // loading leaves and a later font message of the same height does not refit the stored height.
    FFontTextHeight = TextHeight();
    TWinControl::Loaded();
    FFontTextHeight = TextHeight();
}

void TCustomEdit::AdjustHeight()
{
    // Does nothing while loading or with AutoSize off; e.g. a 13-pixel font with 2-pixel edges
    // gives 13 + 4 + 4 = 21 when ScaleToScreen(4) is 4.
    if (IsLoading() || !FAutoSize) return;
    // Updated here so CMFontChanged compares later fonts with the one the box now fits.
    FFontTextHeight = TextHeight();
    // Two borders (a sunken edge, or a line) and four pixels of room around the text.
    const int Border = GetSystemMetrics(GetCtl3D() ? SM_CYEDGE : SM_CYBORDER);
    SetHeight(FFontTextHeight + 2 * Border + ScaleToScreen(4));
}

int TCustomEdit::TextHeight() const
{
    return gfx::Font::Get(GetFont()->Description())->Metrics().Height;
}

AnsiString TCustomEdit::DisplayText() const
{
    // Masking keeps the length, one mask character per text character, so positions in the text
    // and in what is drawn match one to one.
    if (FPasswordChar != 0) return AnsiString(FText.size(), FPasswordChar);
    return FText;
}

std::vector<int> TCustomEdit::DisplayAdvances() const
{
    return gfx::Font::Get(GetFont()->Description())->Advances(DisplayText());
}

// Left edge of the text in client coordinates: text wider than the room starts at the margin
// shifted left by FScrollX; narrower text honours ES_RIGHT or ES_CENTER, e.g. 40 pixels of text in
// 100 of room with margin 1 centers at 1 + 30 = 31.
int TCustomEdit::TextLeft()
{
    std::vector<int> Adv = DisplayAdvances();
    int TextWidth = 0;
    for (int A : Adv) TextWidth += A;
    int Room = GetClientWidth() - 2 * TextMargin();
    if (TextWidth > Room) return TextMargin() - FScrollX;
    DWORD Style = EditStyle();
    if (Style & ES_RIGHT) return TextMargin() + Room - TextWidth;
    if (Style & ES_CENTER) return TextMargin() + (Room - TextWidth) / 2;
    return TextMargin();
}

int TCustomEdit::XFromPosition(int Pos)
{
    std::vector<int> Adv = DisplayAdvances();
    int X = TextLeft();
    // Positions past the text stop at its end.
    for (int I = 0; I < Pos && I < int(Adv.size()); ++I) X += Adv[size_t(I)];
    return X;
}

// Each character's midpoint divides positions, so a click rounds to the nearest boundary; e.g.
// advances 6 and 8 from Left 1 give position 0 for X 3, 1 for X 4, and 2, the text length, for X
// 11.
int TCustomEdit::PositionFromX(int X)
{
    std::vector<int> Adv = DisplayAdvances();
    int Left = TextLeft();
    for (size_t I = 0; I < Adv.size(); ++I) {
        if (X < Left + Adv[I] / 2) return int(I);
        Left += Adv[I];
    }
    return int(Adv.size());
}

void TCustomEdit::ScrollCaretIntoView()
{
    // CaretX and TextWidth are measured from the text's start, without the scroll offset.
    std::vector<int> Adv = DisplayAdvances();
    int TextWidth = 0, CaretX = 0;
    for (size_t I = 0; I < Adv.size(); ++I) {
        if (int(I) < FEditor.Caret()) CaretX += Adv[I];
        TextWidth += Adv[I];
    }
    // At least 1, so a box narrower than its margins still has a positive room.
    int Room = std::max(1, GetClientWidth() - 2 * TextMargin());
    // Text that fits needs no scroll at all.
    if (TextWidth <= Room) {
        FScrollX = 0;
        return;
    }
    // Never leave more than a quarter of the box empty after the text's end (the text
    // shrank, or the box grew), then bring the caret back in steps of a quarter.
    FScrollX = std::clamp(FScrollX, 0, std::max(0, TextWidth - Room * 3 / 4));
    // E.g. room 100, text 300, offset 0 and caret at 250: 250 is past 0 + 100, so the offset
    // becomes 250 - 100 + 25 = 175 and the caret sits three quarters across; moving the caret back
    // to 150 gives 150 - 25 = 125, a quarter in.
    if (CaretX < FScrollX)
        FScrollX = std::max(0, CaretX - Room / 4);
    else if (CaretX > FScrollX + Room)
        FScrollX = CaretX - Room + Room / 4;
}

void TCustomEdit::PaintNonClient(HDC DC)
{
    RECT R{0, 0, FWidth, FHeight};
    if (FBorderStyle != bsSingle) return;
    // A sunken edge with Ctl3D, otherwise a one-line frame, the same two cases BorderWidth
    // reserves room for.
    if (GetCtl3D())
        DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT);
    else
        FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void TCustomEdit::PaintWindow(HDC DC)
{
    TRect Client = GetClientRect();
    RECT R = FromGfx(Client);
    // The background brush is made for this paint and deleted as soon as the fill is done.
    HBRUSH Back = CreateSolidBrush(ColorToRGB(GetColor()));
    FillRect(DC, &R, Back);
    DeleteObject(Back);

    // The clip keeps text, selection and caret inside the client area; RestoreDC drops it again at
    // the end.
    int Saved = SaveDC(DC);
    IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
    HGDIOBJ OldFont = SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    AnsiString S = DisplayText();
    int H = TextHeight();
    SetTextColor(DC, GetEnabled() ? ColorToRGB(GetFont()->GetColor()) : GetSysColor(COLOR_GRAYTEXT));
    // The whole text is drawn in the normal colour first; the selected part is then drawn again
    // over its highlight.
    TextOutA(DC, TextLeft(), TextTop(), S.data(), int(S.size()));

    bool Focus = ShowsFocus();
    // The selection shows while focused, and while unfocused only with HideSelection off.
    if (HasSelection() && (Focus || !FHideSelection)) {
        int Start = GetSelStart(), Len = GetSelLength();
        RECT Sel{XFromPosition(Start), TextTop(), XFromPosition(Start + Len), TextTop() + H};
        FillRect(DC, &Sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(DC, GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Indexing DisplayText by the selection's start and length works because masking keeps the
        // length.
        TextOutA(DC, Sel.left, TextTop(), S.data() + Start, Len);
    }
    // A steady caret: inverting keeps it visible on the highlight as on the window colour.
    if (Focus) PatBlt(DC, XFromPosition(FEditor.Caret()), TextTop(), CaretWidth(), H, DSTINVERT);
    SelectObject(DC, OldFont);
    RestoreDC(DC, Saved);
}

// ---- Editing ------------------------------------------------------------------------------------

AnsiString TCustomEdit::ApplyCharCase(AnsiString S) const
{
    if (FCharCase == ecUpperCase) return AnsiUpperCase(S);
    if (FCharCase == ecLowerCase) return AnsiLowerCase(S);
    return S;
}

void TCustomEdit::SetCaret(int Pos, bool Extend)
{
    FEditor.SetCaret(Pos, Extend);
    SelectionMoved();
}

void TCustomEdit::Select(int Anchor, int Caret)
{
    FEditor.Select(Anchor, Caret);
    SelectionMoved();
}

// SetCaret and Select end here: they scroll and repaint but never raise OnChange, which only text
// changes through TextEdited do.
void TCustomEdit::SelectionMoved()
{
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::TextEdited()
{
    ScrollCaretIntoView();
    Invalidate();
    Change();
}

void TCustomEdit::ReplaceSelection(const AnsiString& S, EditKind Kind)
{
    FEditor.ReplaceSelection(S, Kind);
    TextEdited();
}

void TCustomEdit::DeleteAtCaret(bool Forward)
{
    // Read-only is checked here, not in the model; TextEdited runs only when the model's call
    // returns true, so a delete that reports nothing raises no OnChange.
    if (FReadOnly) return Refuse();
    if (FEditor.DeleteAtCaret(Forward)) TextEdited();
}

void TCustomEdit::Undo()
{
    // Scrolls, repaints and raises OnChange only when the model reports an undo.
    if (FEditor.Undo()) TextEdited();
}

// A masked text has no words to show: word moves go to either end.
int TCustomEdit::WordLeft(int Pos) const
{
    return FPasswordChar != 0 ? 0 : FEditor.WordLeft(Pos);
}

int TCustomEdit::WordRight(int Pos) const
{
    return FPasswordChar != 0 ? TextLength() : FEditor.WordRight(Pos);
}

void TCustomEdit::SelectWordAt(int Index)
{
    // A masked text has no words to show; the whole of it is the word.
    if (FPasswordChar != 0 || TextLength() == 0) return SelectAll();
    // The word's start becomes the anchor and its end the caret.
    auto [Start, End] = FEditor.WordAt(Index);
    Select(Start, End);
}

void TCustomEdit::Change()
{
    // No change notification while the form is loading, so properties read from the form file
    // raise no OnChange.
    if (IsLoading()) return;
    Changed();
    OnChange(this);
}

// ---- Input -----------------------------------------------------------------------------------

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    // The base handler runs first; a key it set to 0, and any Alt combination, is left alone.
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0 || Shift.Contains(ssAlt)) return;
    bool Sh = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
    // Arrows, Home and End go to MoveKey; a handled key is zeroed so nothing after this acts on
    // it.
    if (MoveKey(Key, Shift)) {
        Key = 0;
        return;
    }
    switch (Key) {
    // Shift+Delete cuts and plain Delete removes the character after the caret; Ctrl+Insert
    // copies, Shift+Insert pastes and plain Insert passes on.
    case VK_DELETE:
        if (Sh)
            CutToClipboard();
        else
            DeleteAtCaret(true);
        break;
    case VK_INSERT:
        if (Ctrl)
            CopyToClipboard();
        else if (Sh)
            PasteFromClipboard();
        else
            return;
        break;
    case 'Z':
        // Only Ctrl+Z without Shift undoes; Ctrl+Shift+Z passes on unhandled, as do these letters
        // with Shift below.
        if (!Ctrl || Sh) return;
        if (FReadOnly) return Refuse();
        Undo();
        break;
    case 'A': case 'C': case 'V': case 'X':
        if (!Ctrl || Sh) return;
        if (Key == 'A') SelectAll();
        if (Key == 'C') CopyToClipboard();
        if (Key == 'V') PasteFromClipboard();
        if (Key == 'X') CutToClipboard();
        break;
    default:
        return;
    }
    // Every handled case reaches here and zeroes Key; unhandled keys returned above with Key
    // unchanged.
    Key = 0;
}

bool TCustomEdit::MoveKey(WORD Key, TShiftState Shift)
{
    bool Sh = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
    const EditText& Text = FEditor.Text();
    switch (Key) {
    case VK_LEFT:
    case VK_UP:  // a single-line box treats Up as Left and Down as Right
        // Ctrl moves by words (to the start when masked); with a selection and no Shift the caret
        // collapses to the selection's start instead of moving; otherwise one step, extending with
        // Shift.
        if (Ctrl)
            SetCaret(WordLeft(FEditor.Caret()), Sh);
        else if (HasSelection() && !Sh)
            SetCaret(GetSelStart(), false);
        else
            SetCaret(Text.Step(FEditor.Caret(), -1), Sh);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        // The mirror of Left: word right, collapse to the selection's end, or one step right.
        if (Ctrl)
            SetCaret(WordRight(FEditor.Caret()), Sh);
        else if (HasSelection() && !Sh)
            SetCaret(GetSelStart() + GetSelLength(), false);
        else
            SetCaret(Text.Step(FEditor.Caret(), 1), Sh);
        return true;
    case VK_HOME: SetCaret(0, Sh); return true;
    case VK_END: SetCaret(TextLength(), Sh); return true;
    default: return false;
    }
}

void TCustomEdit::DoKeyPress(char& Key)
{
    // The base handler runs first; a Key it set to 0 is ignored here.
    TWinControl::DoKeyPress(Key);
    unsigned char C = static_cast<unsigned char>(Key);
    if (C == 0) return;
    // Backspace (8) deletes before the caret and is consumed even in a read-only box, where it
    // beeps.
    if (C == 8) {
        DeleteAtCaret(false);
        Key = 0;
        return;
    }
    // Tab, Enter and Escape belong to the form; other control characters insert nothing.
    if (C < 32 || C == 127) return;
    // Printable characters are consumed whether or not they insert, so a refused key goes no
    // further.
    Key = 0;
    if (FReadOnly) return Refuse();
    // The selection's length is freed first, e.g. MaxLength 5 with 5 characters and 2 selected
    // gives 3, under 5, so the key replaces the selection.
    if (FMaxLength > 0 && TextLength() - GetSelLength() >= FMaxLength) return Refuse();
    ReplaceSelection(ApplyCharCase(AnsiString(1, char(C))), EditKind::Typing);
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The second press of a double click selected a word already (WMLButtonDblClk).
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        // FMouseFocusing tells DoEnter the focus came from a click, so AutoSelect does not select
        // everything just before the click places the caret.
        if (!Focused() && CanFocus()) {
            FMouseFocusing = true;
            SetFocus();
            FMouseFocusing = false;
        }
        SetCaret(PositionAt({X, Y}, false), Shift.Contains(ssShift));
        // Starts a drag selection that MouseMove extends until MouseUp or DoExit clears it.
        FSelecting = true;
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FSelecting) {
        // Clamped so a drag past either edge stops at the text's ends.
        int Pos = std::clamp(PositionAt({X, Y}, true), 0, TextLength());
        if (Pos != FEditor.Caret()) SetCaret(Pos, true);
    }
    TWinControl::MouseMove(Shift, X, Y);
}

int TCustomEdit::PositionAt(TPoint P, bool Drag)
{
    // Past either edge the selection grows one character per move, scrolling the text.
    if (Drag && P.X < 0) return PositionFromX(0) - 1;
    if (Drag && P.X >= GetClientWidth()) return PositionFromX(GetClientWidth() - 1) + 1;
    return PositionFromX(P.X);
}

int TCustomEdit::CharAt(TPoint P)
{
    // The character under the pointer, not the nearest boundary.
    int Pos = PositionFromX(P.X);
    // PositionFromX rounds to the nearest boundary, so a point in a character's right half gives
    // the position after it; stepping back when that boundary lies right of the point gives the
    // character itself, e.g. a character spanning X 1 to 7 with X 5 gives 1, then 0.
    if (Pos > 0 && XFromPosition(Pos) > P.X) --Pos;
    return Pos;
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) FSelecting = false;
    TWinControl::MouseUp(Button, Shift, X, Y);
}

void TCustomEdit::DoEnter()
{
    // Selects all only when focus comes by keyboard or code, not during a click (FMouseFocusing or
    // csLButtonDown).
    if (FAutoSelect && !FMouseFocusing && !FControlState.Contains(csLButtonDown)) SelectAll();
    TWinControl::DoEnter();
    // Repaints to show the caret and selection in their focused state.
    Invalidate();
}

void TCustomEdit::DoExit()
{
    // Losing focus ends any drag selection.
    FSelecting = false;
    TWinControl::DoExit();
    Invalidate();
}

// ---- Messages ---------------------------------------------------------------------------------

void TCustomEdit::WMGetDlgCode(TMessage& Message)
{
    // The standard dialog codes asking for arrow keys and typed characters.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomEdit::WMLButtonDblClk(TWMMouse Message)
{
    int Pos = CharAt({Message.XPos(), Message.YPos()});
    TWinControl::Dispatch(&Message);
    // Cleared after the base handler so later mouse moves do not stretch the word selection.
    FSelecting = false;
    SelectWordAt(Pos);
}

void TCustomEdit::WMCopy(TMessage&)
{
    CopyToClipboard();
}

void TCustomEdit::WMCut(TMessage&)
{
    CutToClipboard();
}

void TCustomEdit::WMPaste(TMessage&)
{
    PasteFromClipboard();
}

void TCustomEdit::WMClear(TMessage&)
{
    ClearSelection();
}

void TCustomEdit::WMUndo(TMessage& Message)
{
    // The result reports whether an undo was possible, read before Undo changes it.
    Message.Result = CanUndo() ? TRUE : FALSE;
    Undo();
}

void TCustomEdit::WMContextMenu(TMessage& Message)
{
    // An assigned PopupMenu takes over; otherwise the built-in edit menu opens.
    if (GetPopupMenu()) return TWinControl::Dispatch(&Message);
    TWMMouse M(Message);
    TPoint P{M.XPos(), M.YPos()};
    // (-1,-1) is the standard sign of a context menu asked for by keyboard, which then opens at
    // the caret.
    if (P.X == -1 && P.Y == -1) P = ContextMenuPoint();
    if (!FEditMenu) {
        // Built once on first use, with one item per EditMenu entry including separators, and kept
        // in FEditMenu.
        FEditMenu = std::make_unique<TPopupMenu>(nullptr);
        for (const EditMenuEntry& Entry : EditMenu) {
            auto* Item = new TMenuItem(nullptr);
            Item->SetCaption(Entry.Caption);
            // Capturing this holds because FEditMenu, and so each item, belongs to the box.
            if (auto* Command = Entry.Command) Item->OnClick = [this, Command](TObject*) { Command(*this); };
            FEditMenu->GetItems()->Add(Item);
        }
    }
    // Each item only when it applies, judged as the menu opens.
    TMenuItem* Root = FEditMenu->GetItems();
    for (size_t I = 0; I < std::size(EditMenu); ++I)
        if (auto* Enabled = EditMenu[I].Enabled) Root->GetItem(int(I))->SetEnabled(Enabled(*this));
    FEditMenu->SetPopupComponent(this);
    FEditMenu->Popup(P.X, P.Y);
    // A result of 1 marks the message handled.
    Message.Result = 1;
}

TPoint TCustomEdit::ContextMenuPoint()
{
    // The caret's X at the client area's vertical middle, converted to screen coordinates.
    return ClientToScreen({XFromPosition(FEditor.Caret()), GetClientHeight() / 2});
}

void TCustomEdit::EMCanUndo(TMessage& Message)
{
    Message.Result = CanUndo() ? TRUE : FALSE;
}

void TCustomEdit::CMTextChanged(TMessage& Message)
{
    TWinControl::Dispatch(&Message);
    // Text set from outside is recased too, e.g. with ecLowerCase, setting "ABC" stores "abc".
    if (FCharCase != ecNormal) StoreText(ApplyCharCase(GetText()));
    // As WM_SETTEXT does on the original: caret to the start, no selection, not modified,
    // nothing to undo.
    FEditor.Reset();
    // The scroll offset goes back to the start together with the reset selection.
    FScrollX = 0;
    Invalidate();
    Change();
}

void TCustomEdit::CMFontChanged(TMessage& Message)
{
    TWinControl::Dispatch(&Message);
    // Only a font of another height refits the box, so a stored height survives the parent's
    // font arriving again after loading.
    if (TextHeight() != FFontTextHeight) AdjustHeight();
    // Advances change with the font, so the scroll offset is worked out again.
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::CMEnabledChanged(TMessage& Message)
{
    TWinControl::Dispatch(&Message);
    Invalidate();
}

void TCustomEdit::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case WM_COPY: WMCopy(M); break;
    case WM_CUT: WMCut(M); break;
    case WM_PASTE: WMPaste(M); break;
    case WM_CLEAR: WMClear(M); break;
    // WM_UNDO and EM_UNDO share one handler and one result.
    case WM_UNDO: case EM_UNDO: WMUndo(M); break;
    case EM_CANUNDO: EMCanUndo(M); break;
    case WM_CONTEXTMENU: WMContextMenu(M); break;
    // EM_EMPTYUNDOBUFFER clears the undo history and sets no result.
    case EM_EMPTYUNDOBUFFER: ClearUndo(); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    default: TWinControl::Dispatch(Message);
    }
}

// ---- Class information --------------------------------------------------------------------------

const ClassInfo& TCustomEdit::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomEdit";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomEdit::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TEdit::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TEdit";
        I.Parent = &TCustomEdit::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TEdit(Owner); };
        using C = TCustomEdit;
        namespace P = vclprops;
        // Defaults here match what the constructor sets: Color clWindow, ParentColor false,
        // TabStop true and Cursor crIBeam; change both together or form files will store or drop
        // the wrong values.
        I.Properties = {
            P::Anchors(),
            BoolProp<C>("AutoSelect", &C::GetAutoSelect, &C::SetAutoSelect, true),
            BoolProp<C>("AutoSize", &C::GetAutoSize, &C::SetAutoSize, true),
            P::BiDiMode(),
            EnumProp<C, TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, bsSingle,
                                      &P::BorderStyleIdents()),
            EnumProp<C, TEditCharCase>("CharCase", &C::GetCharCase, &C::SetCharCase, ecNormal, &P::CharCaseIdents()),
            P::Color(clWindow),
            P::Constraints(),
            P::Ctl3D(),
            IntProp<TControl, TCursor>("Cursor", &TControl::GetCursor, &TControl::SetCursor, crIBeam, &CursorIdents()),
            P::DragMode(),
            P::Enabled(),
            P::Font(),
            BoolProp<C>("HideSelection", &C::GetHideSelection, &C::SetHideSelection, true),
            IntProp<C, int>("MaxLength", &C::GetMaxLength, &C::SetMaxLength, 0),
            BoolProp<C>("OEMConvert", &C::GetOEMConvert, &C::SetOEMConvert, false),
            P::ParentColor(false),
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PasswordChar(),
            BoolProp<C>("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
            P::PopupMenu(),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(true),
            P::Text(),
            P::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            P::OnClick(),
            P::OnDblClick(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TEdit::GetClassInfo() const { return &StaticClassInfo(); }
