// SPDX-License-Identifier: MIT
// Standard controls: labels, single-line edit boxes, push buttons, static texts.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/edit_model.h"

#include <memory>

enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
using enum TTextLayout;
inline constexpr EnumIdent<TTextLayout> TextLayoutNames[] = {
    {tlTop, "tlTop"}, {tlCenter, "tlCenter"}, {tlBottom, "tlBottom"},
};
static_assert(NamesEveryEnumerator(TextLayoutNames));

// ---- Labels --------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool AValue);
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout AValue);
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* AValue) { FFocusControl = AValue; }
    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    // Draws the caption with the label's font and flags (DT_CALCRECT in Flags only measures).
    virtual void DoDrawText(TRect& R, UINT Flags);
    void AdjustBounds();
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMDialogChar(TWMKey Message);

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TTextLayout FLayout = tlTop;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Edit boxes ------------------------------------------------------------------------

enum class TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
using enum TEditCharCase;
inline constexpr EnumIdent<TEditCharCase> EditCharCaseNames[] = {
    {ecNormal, "ecNormal"}, {ecUpperCase, "ecUpperCase"}, {ecLowerCase, "ecLowerCase"},
};
static_assert(NamesEveryEnumerator(EditCharCaseNames));

// A single-line edit box: caret, selection by mouse and keyboard, clipboard (Ctrl+C, Ctrl+X,
// Ctrl+V, Ctrl+A, Shift+Delete, Ctrl+Insert, Shift+Insert), single-level undo (Ctrl+Z;
// undoing again redoes), horizontal scrolling of long text, read-only mode
// (copies, never changes), a sunken border when BorderStyle is bsSingle.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int AValue);
    bool GetAutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool AValue) { FAutoSelect = AValue; }
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    TEditCharCase GetCharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase AValue);
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool AValue);
    char GetPasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char AValue);
    bool GetOEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool AValue) { FOEMConvert = AValue; }
    bool GetModified() const { return FEditor.Modified(); }
    void SetModified(bool AValue) { FEditor.SetModified(AValue); }

    int GetSelStart() const;
    void SetSelStart(int AValue);
    int GetSelLength() const;
    void SetSelLength(int AValue);
    AnsiString GetSelText() const;
    void SetSelText(const AnsiString& AValue);
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Clear();
    // The text as it was before the last user edit (a run of typing counts as one) comes back;
    // the undone state becomes what the next Undo restores. A program's SetText forgets it.
    bool CanUndo() const { return FEditor.CanUndo(); }
    void Undo();
    void ClearUndo() { FEditor.ClearUndo(); }
    // Caret position in bytes (the selection's moving end).
    int CaretPos() const { return FEditor.Caret(); }

    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(HDC DC) override;
    void PaintNonClient(HDC DC) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoKeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    void AdjustHeight();
    // Right-aligned text when the window style holds ES_RIGHT, centred with ES_CENTER.
    DWORD EditStyle() const;

    void WMGetDlgCode(TMessage& Message);
    void WMLButtonDblClk(TWMMouse Message);
    void WMCopy(TMessage& Message);
    void WMCut(TMessage& Message);
    void WMPaste(TMessage& Message);
    void WMClear(TMessage& Message);
    void WMUndo(TMessage& Message);
    void EMCanUndo(TMessage& Message);
    // Without a PopupMenu of its own the box shows the classic edit menu.
    void WMContextMenu(TMessage& Message);
    TPoint ContextMenuPoint() override;
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);

private:
    using EditKind = EditModel::EditKind;
    int PositionFromX(int X);  // client x -> byte index nearest to it
    int XFromPosition(int Pos);  // byte index -> client x, with the current scroll
    void ScrollCaretIntoView();
    // The model's edit, then the view follows and OnChange fires once.
    void ReplaceSelection(const AnsiString& S, EditKind Kind = EditKind::Other);
    void SetCaret(int Pos, bool Extend);
    void Select(int Anchor, int Caret);
    // After the model moved the caret: scroll it into view and repaint.
    void SelectionMoved();
    // After the model changed the text: scroll, repaint, Change.
    void TextEdited();
    AnsiString DisplayText() const;
    int BorderWidth() const;
    int TextHeight() const;
    int TextLeft();  // client x of the text's first byte: margin, alignment, scroll
    std::vector<int> DisplayAdvances() const;
    int WordLeft(int Pos) const;
    int WordRight(int Pos) const;
    void SelectWordAt(int Index);  // the run of word, space or other characters around Index
    AnsiString ApplyCharCase(AnsiString S) const;
    bool HasSelection() const { return FEditor.HasSelection(); }
    void DeleteAtCaret(bool Forward);

    bool FReadOnly = false;
    int FMaxLength = 0;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    char FPasswordChar = 0;
    bool FOEMConvert = false;
    EditModel FEditor{FText};  // edits the control's text in place
    int FScrollX = 0;  // pixels of text scrolled out on the left
    bool FSelecting = false;     // left button went down in the text: moves extend the selection
    bool FMouseFocusing = false;  // focus arrives by a click: AutoSelect does not apply
    bool FKeepHeight = false;     // the height came from a form file; only a new font changes it
    int FFontTextHeight = 0;      // text height of the font the height was last fitted to
    std::unique_ptr<TPopupMenu> FEditMenu;  // made on first use
};

namespace vclprops {
const IdentMap& CharCaseIdents();
PropInfo PasswordChar();
} // namespace vclprops

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Buttons ------------------------------------------------------------------------------

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// A push button: a classic raised face, pressed look while held, focus rectangle, a thick
// frame when it is the default (or the focused) button. Space and Enter click it.
class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool AValue);
    bool GetCancel() const { return FCancel; }
    void SetCancel(bool AValue) { FCancel = AValue; }
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult AValue) { FModalResult = AValue; }
    void Click() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void PaintWindow(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void CMDialogKey(TWMKey Message);
    void CMDialogChar(TWMKey Message);
    void CMFocusChanged(TMessage& Message);

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FPressed = false;     // held down and the pointer over it
    bool FTracking = false;    // left button went down on it
    bool FSpaceDown = false;
    bool FActive = false;      // draws the default frame (default button, or a focused button)
};

// A static text: a windowed label with an optional sunken border.
enum class TStaticBorderStyle : uint8_t { sbsNone, sbsSingle, sbsSunken };
using enum TStaticBorderStyle;
inline constexpr EnumIdent<TStaticBorderStyle> StaticBorderStyleNames[] = {
    {sbsNone, "sbsNone"}, {sbsSingle, "sbsSingle"}, {sbsSunken, "sbsSunken"},
};
static_assert(NamesEveryEnumerator(StaticBorderStyleNames));

class TCustomStaticText : public TWinControl {
public:
    explicit TCustomStaticText(TComponent* AOwner);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);
    TStaticBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle AValue);
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool AValue);
    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void PaintWindow(HDC DC) override;
    void PaintNonClient(HDC DC) override;
    void AdjustBounds();
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    int BorderWidth() const { return FBorderStyle == sbsNone ? 0 : GetSystemMetrics(SM_CXBORDER); }
    UINT TextFlags() const;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    bool FShowAccelChar = true;
};

class TStaticText : public TCustomStaticText {
public:
    explicit TStaticText(TComponent* AOwner) : TCustomStaticText(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};
