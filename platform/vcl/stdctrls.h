// SPDX-License-Identifier: MIT
// Standard controls: labels, single-line edit boxes, push buttons, static texts.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/edit_model.h"
#include "platform/vcl/listparts.h"

#include <memory>
#include <vector>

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
    // The control the caption's accelerator focuses; forgotten when it is destroyed.
    void SetFocusControl(TWinControl* AValue);
    void Notification(TComponent* AComponent, bool Removing) override;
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
// (copies, never changes), a sunken border when BorderStyle is bsSingle. The memo is one too,
// over a text of many lines: the hooks below are where it lays out, moves and paints otherwise.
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
    // A descendant that edits a text of its own (the memo's lines), given to the model.
    TCustomEdit(TComponent* AOwner, std::unique_ptr<EditText> AText);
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
    // Whether the caret and selection show: the box has the focus (or, as a combo box's edit
    // part, the combo box has it).
    virtual bool ShowsFocus() const { return Focused(); }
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

    // ---- What a multi-line descendant does otherwise
    // The text position nearest to client point P; while dragging a selection (Drag), a point
    // past an edge reaches one step beyond what is shown there.
    virtual int PositionAt(TPoint P, bool Drag);
    // The character under client point P (for the double-clicked word).
    virtual int CharAt(TPoint P);
    virtual void ScrollCaretIntoView();
    // Caret movement keys; false for a key that is not one.
    virtual bool MoveKey(WORD Key, TShiftState Shift);
    // What a paste inserts of the clipboard's text.
    virtual AnsiString PastedText(AnsiString S) const;
    // Replaces the whole text without events (CharCase applied to it).
    virtual void StoreText(const AnsiString& S) { FText = S; }

    using EditKind = EditModel::EditKind;
    // The model's edit, then the view follows and OnChange fires once.
    void ReplaceSelection(const AnsiString& S, EditKind Kind = EditKind::Other);
    void SetCaret(int Pos, bool Extend);
    void Select(int Anchor, int Caret);
    // After the model moved the caret: scroll it into view and repaint.
    void SelectionMoved();
    // After the model changed the text: scroll, repaint, Change.
    void TextEdited();
    int BorderWidth() const;
    int TextHeight() const;
    bool HasSelection() const { return FEditor.HasSelection(); }
    AnsiString ApplyCharCase(AnsiString S) const;
    void DeleteAtCaret(bool Forward);
    int TextLength() const { return FEditor.Text().Length(); }

    std::unique_ptr<EditText> FOwnText;  // a descendant's text; the edit box edits FText
    EditModel FEditor;
    int FScrollX = 0;  // pixels of text scrolled out on the left

private:
    int PositionFromX(int X);  // client x -> byte index nearest to it
    int XFromPosition(int Pos);  // byte index -> client x, with the current scroll
    AnsiString DisplayText() const;
    int TextLeft();  // client x of the text's first byte: margin, alignment, scroll
    std::vector<int> DisplayAdvances() const;
    int WordLeft(int Pos) const;
    int WordRight(int Pos) const;
    void SelectWordAt(int Index);  // the run of word, space or other characters around Index

    bool FReadOnly = false;
    int FMaxLength = 0;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    char FPasswordChar = 0;
    bool FOEMConvert = false;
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

// The press a button-like control tracks: pressed while the left button holds it with the
// pointer over it, or while Space is down; the release inside, or Space's release (as the
// classic button does, not its press), is Released.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    virtual void Released() { Click(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

    bool FPressed = false;    // held down and the pointer over it
    bool FTracking = false;   // the left button went down on it
    bool FSpaceDown = false;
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
    // What the face shows inside the frame (Face: inside the default frame): the caption.
    virtual void PaintContent(HDC DC, const RECT& Face);
    void CMDialogKey(TWMKey Message);
    void CMDialogChar(TWMKey Message);
    void CMFocusChanged(TMessage& Message);

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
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
    // The control its accelerator focuses (not owned; forgotten when it is destroyed).
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* AValue);
    void Notification(TComponent* AComponent, bool Removing) override;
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
    void CMDialogChar(TWMKey Message);
    int BorderWidth() const { return FBorderStyle == sbsNone ? 0 : GetSystemMetrics(SM_CXBORDER); }
    UINT TextFlags() const;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TStaticText : public TCustomStaticText {
public:
    explicit TStaticText(TComponent* AOwner) : TCustomStaticText(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Owner drawing ------------------------------------------------------------------------------

enum class TOwnerDrawStateItem : uint8_t {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
    odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using enum TOwnerDrawStateItem;
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
// Control, Index, Rect, State: the control's Canvas is ready for the line (font and brush in the
// selection colours for a selected one) and the focus frame follows the handler.
using TDrawItemEvent = TEvent<TWinControl*, int, const TRect&, TOwnerDrawState>;
// Control, Index, Height: the handler changes Height (ItemHeight on entry) for a line of its own.
using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;

// ---- Lists of strings ------------------------------------------------------------------------

// What a list box or combo box hears of its lines: Delta +1 a line inserted at Index, -1 one
// deleted there, 0 one replaced; Index -1 for the whole list (cleared, sorted, assigned).
class ListStringsOwner {
public:
    virtual void ListChanged(int Index, int Delta) = 0;

protected:
    ~ListStringsOwner() = default;
};

// The lines of a list box or combo box, each with its object and (in a list box of multiple
// selection) whether it is selected. With Sorted on, Add puts a line in its place in the order of
// lstrcmpiA, the order the classic controls sort by; Insert puts it where it is told.
class TListBoxStrings final : public TStrings {
public:
    explicit TListBoxStrings(ListStringsOwner* AOwner) : FOwner(AOwner) {}
    int Count() const override { return int(FItems.size()); }
    AnsiString Get(int Index) const override { return Text(Index); }
    const AnsiString& Text(int Index) const;
    void Put(int Index, const AnsiString& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override;
    int Add(const AnsiString& S) override;
    bool GetSorted() const { return FSorted; }
    // Turning it on sorts the lines (equal ones keep their order).
    void SetSorted(bool AValue);
    // The first line equal to S ignoring case from Start on, wrapping; -1 when none.
    int FindExact(const AnsiString& S, int Start = 0) const;
    bool IsSelected(int Index) const { return FItems[size_t(Index)].Selected; }
    void SetSelectedFlag(int Index, bool AValue) { FItems[size_t(Index)].Selected = AValue; }
    // A line's height in a list of varying heights: a cache the owner fills as lines are first
    // shown (0 until then); a changed text forgets it.
    int MeasuredHeight(int Index) const { return FItems[size_t(Index)].Height; }
    void SetMeasuredHeight(int Index, int AValue) const { FItems[size_t(Index)].Height = AValue; }
    void ForgetHeights() const;

private:
    struct Entry {
        AnsiString Text;
        TObject* Object = nullptr;
        bool Selected = false;
        mutable int Height = 0;
    };
    void CheckIndex(int Index, bool AllowEnd = false) const;
    ListStringsOwner* FOwner;
    std::vector<Entry> FItems;
    bool FSorted = false;
};

// ---- List boxes --------------------------------------------------------------------------------

enum class TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
using enum TListBoxStyle;
inline constexpr EnumIdent<TListBoxStyle> ListBoxStyleNames[] = {
    {lbStandard, "lbStandard"}, {lbOwnerDrawFixed, "lbOwnerDrawFixed"}, {lbOwnerDrawVariable, "lbOwnerDrawVariable"},
    {lbVirtual, "lbVirtual"}, {lbVirtualOwnerDraw, "lbVirtualOwnerDraw"},
};
static_assert(NamesEveryEnumerator(ListBoxStyleNames));

// A list of lines in the classic look: a sunken border on the window colour, the selection as a
// highlight bar, a focus rectangle on the focused line, a scroll bar when the lines do not fit.
// Single selection, or multiple (MultiSelect), with Shift and Ctrl ranges when ExtendedSelect.
// Only the visible lines are looked at when painting or scrolling, whatever the count.
// Owner-drawn styles call DrawItem for each shown line; lbOwnerDrawVariable asks MeasureItem for
// a line's height when the line is first shown. The virtual styles (lines given by OnData) are
// kept as read and draw as lbStandard and lbOwnerDrawFixed (FIXME: Count and OnData).
class TCustomListBox : public TCustomControl, public ListStringsOwner {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TListBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TListBoxStyle AValue);
    // Tab stops every TabWidth dialog units in a standard list's lines; 0 draws tabs as they are.
    int GetTabWidth() const { return FTabWidth; }
    void SetTabWidth(int AValue);

    TStrings* GetItems() const { return FItems; }
    void SetItems(TStrings* AValue);
    // The selected line; with MultiSelect the focused one. -1 for none.
    int GetItemIndex() const;
    void SetItemIndex(int AValue);
    bool GetMultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue);
    bool GetExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool AValue) { FExtendedSelect = AValue; }
    bool GetSelected(int Index) const;
    void SetSelected(int Index, bool AValue);
    // Selected lines with MultiSelect, -1 without (as the classic control answers).
    int GetSelCount() const;
    bool GetSorted() const { return FItems->GetSorted(); }
    void SetSorted(bool AValue);
    // The height of a line: the font's character height (13 for the default font at 96 DPI) in a
    // standard list; ItemHeight as set in an owner-drawn one (the default of a varying line).
    int GetItemHeight() const;
    void SetItemHeight(int AValue);
    bool IsOwnerDraw() const { return FStyle != lbStandard && FStyle != lbVirtual; }
    bool GetIntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool AValue);
    int GetColumns() const { return FColumns; }
    void SetColumns(int AValue);
    int GetTopIndex() const { return FTopIndex; }
    void SetTopIndex(int AValue);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    void Clear() { FItems->Clear(); }
    // The line at a client point; with Existing false, a point below the last line gives the
    // count; -1 otherwise.
    int ItemAtPos(TPoint Pos, bool Existing) const;
    TRect ItemRect(int Index) const;
    // Whole lines that fit (in all columns).
    int VisibleRowCount() const;

    void ListChanged(int Index, int Delta) override;
    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;
    void ChangeScale(int M, int D) override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    // A list that shows Shared, lines another control owns and tells it of (a simple combo box's).
    TCustomListBox(TComponent* AOwner, TListBoxStrings* Shared);
    // OnDrawItem, or without a handler the line's text on the canvas's brush.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    void Paint() override;
    void PaintNonClient(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // Letters select the next line that begins with what was typed; a pause of a second starts
    // a new search.
    void DoKeyPress(char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void WMGetDlgCode(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void WMLButtonDown(TWMMouse Message);
    void CMFontChanged(TMessage& Message);

private:
    struct Layout {
        TRect Rows;             // client area less the scroll bar
        int RowsPerColumn = 0;  // whole lines in a column (at least 1)
        int ColumnWidth = 0;
        int VisibleColumns = 1;
        bool Scroll = false;    // vertical bar, or horizontal with Columns
    };
    Layout GetLayout() const;
    ScrollBarParts GetScrollParts() const;
    bool Varying() const { return FStyle == lbOwnerDrawVariable && FColumns <= 0; }
    int RowHeight(int Index) const;  // asks MeasureItem the first time in a list of varying lines
    int RowsFrom(int Top, int Span) const;
    int MaxTopIndex() const;
    int LineAtY(int Y) const;
    void ScrollStep(int Code);
    void EnsureVisible(int Index);
    void PaintOwnerItem(int Index, const TRect& R, bool Selected, bool HasFocus);
    void TextOutTabbed(HDC DC, int X, int Y, const AnsiString& S);
    // Moves the focus to Index and selects as a user's press or key does; fires OnClick when
    // the selection changed (or EvenUnchanged).
    void UserSelect(int Index, TShiftState Shift, bool FromMouse, bool EvenUnchanged);
    void SelectRange(int From, int To, bool Keep);
    void SetFocusIndex(int Index);
    void InvalidateItem(int Index);
    void ApplyIntegralHeight();

    std::unique_ptr<TListBoxStrings> FOwnItems;
    TListBoxStrings* FItems;  // FOwnItems, or the lines another control shares
    TListBoxStyle FStyle = lbStandard;
    int FTabWidth = 0;
    int FItemIndex = -1;      // selected line (single selection) or focused line (multiple)
    int FAnchor = -1;         // start of a Shift range
    int FPendingIndex = -2;   // ItemIndex read from a form before its lines: applied at Loaded
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    int FItemHeight = 16;
    bool FIntegralHeight = false;
    int FColumns = 0;
    int FTopIndex = 0;
    TBorderStyle FBorderStyle = bsSingle;
    bool FSelecting = false;  // left button went down on a line: moves follow the pointer
    int FWheelDelta = 0;
    TypeAheadSearch FSearch;
    std::unique_ptr<ScrollBarTracker> FScrollBar;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Combo boxes -------------------------------------------------------------------------------

enum class TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;
inline constexpr EnumIdent<TComboBoxStyle> ComboBoxStyleNames[] = {
    {csDropDown, "csDropDown"}, {csSimple, "csSimple"}, {csDropDownList, "csDropDownList"},
    {csOwnerDrawFixed, "csOwnerDrawFixed"}, {csOwnerDrawVariable, "csOwnerDrawVariable"},
};
static_assert(NamesEveryEnumerator(ComboBoxStyleNames));

class ComboEdit;
class ComboListWindow;
class ComboSimpleList;
class PopupWindow;

// A box with a drop-down button and a list of lines below it. csDropDown has an edit part (an
// edit box of its own, which the combo box gives its keys) to type in; csDropDownList shows the
// chosen line, highlighted while focused. The list is a popup window that takes the keyboard
// while it is open. csSimple has the edit part on top and the list always shown beneath it, a
// list box of the combo box's lines. The owner-drawn styles are drop-down lists whose lines (and
// the chosen one in the box) DrawItem draws; csOwnerDrawVariable asks MeasureItem for heights.
class TCustomComboBox : public TCustomControl, public ListStringsOwner {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle AValue);
    TStrings* GetItems() const { return FItems.get(); }
    void SetItems(TStrings* AValue);
    int GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(int AValue);
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int AValue) { FDropDownCount = std::max(1, AValue); }
    bool GetSorted() const { return FItems->GetSorted(); }
    void SetSorted(bool AValue);
    TEditCharCase GetCharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase AValue);
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int AValue);
    // The font's character height, or ItemHeight as set in the owner-drawn styles.
    int GetItemHeight() const;
    void SetItemHeight(int AValue);
    bool IsOwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    bool HasEditPart() const { return FStyle == csDropDown || FStyle == csSimple; }
    bool GetDroppedDown() const;
    void SetDroppedDown(bool AValue);
    int GetSelStart() const;
    void SetSelStart(int AValue);
    int GetSelLength() const;
    void SetSelLength(int AValue);
    AnsiString GetSelText() const;
    void SelectAll();
    void Clear();
    // The edit part of csDropDown (null in the other styles), for what the combo box does not
    // repeat (clipboard, undo).
    TCustomEdit* EditPart() const;
    // The drop-down list while it is open: its highlighted line, and its popup window.
    int DropDownHotIndex() const;
    const PopupWindow* DropDownWindow() const;
    // The list of csSimple (null in the other styles).
    TCustomListBox* SimpleList() const;

    void ListChanged(int Index, int Delta) override;
    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;
    void ChangeScale(int M, int D) override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    // OnDrawItem, or without a handler the line's text on the canvas's brush.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    virtual void Change();
    // A line chosen by the user: OnSelect, or OnChange when there is no OnSelect.
    virtual void Select();
    virtual void DropDown() { OnDropDown(this); }
    virtual void CloseUp() { OnCloseUp(this); }
    void Paint() override;
    void PaintNonClient(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoKeyPress(char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void WMGetDlgCode(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);

private:
    friend class ComboEdit;
    friend class ComboListWindow;
    friend class ComboSimpleList;
    TRect ButtonRect() const;  // client coordinates
    TRect TextRect() const;    // the edit part's place, or the shown line's
    int EditHeight() const;    // the box's height, or the edit part's with its frame in csSimple
    int RowHeight(int Index) const;  // asks MeasureItem the first time in csOwnerDrawVariable
    // Prepares the canvas (already on the DC to draw on) and draws a line, -1 for none.
    void PaintLine(int Index, const TRect& R, TOwnerDrawState State);
    void UpdateEdit();         // makes, places or removes the edit part (and list) for the style
    void PlaceEdit();
    void UpdateHeight();
    void EditChanged();        // the user changed the edit part's text
    // The user chose Index (from the list, or with a key while it is closed).
    void Choose(int Index);
    void ShowItem(int Index);  // ItemIndex and Text follow Index without events
    int LineOfText() const;    // the line holding Text exactly, or -1
    void OpenList();
    void CloseList(int Choice);  // Choice -1 closes without choosing

    std::unique_ptr<TListBoxStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FPendingIndex = -2;  // ItemIndex read from a form before its lines: applied at Loaded
    int FDropDownCount = 8;
    TEditCharCase FCharCase = ecNormal;
    int FMaxLength = 0;
    int FItemHeight = 16;
    int FAskedHeight = 0;       // the height last asked for: csSimple's, whatever the style then
    bool FButtonDown = false;   // the drop-down button looks pressed
    bool FSettingText = false;  // the combo box itself is giving the edit part its text
    ComboEdit* FEdit = nullptr;  // a child component of the box, destroyed with it
    ComboSimpleList* FSimpleList = nullptr;  // csSimple's list: a child component as well
    TypeAheadSearch FSearch;
    std::unique_ptr<ComboListWindow> FList;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

namespace vclprops {
const IdentMap& ComboBoxStyleIdents();
const IdentMap& ListBoxStyleIdents();
} // namespace vclprops

// ---- Check boxes, radio buttons, group boxes ----------------------------------------------

enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;
inline constexpr EnumIdent<TCheckBoxState> CheckBoxStateNames[] = {
    {cbUnchecked, "cbUnchecked"}, {cbChecked, "cbChecked"}, {cbGrayed, "cbGrayed"},
};
static_assert(NamesEveryEnumerator(CheckBoxStateNames));

// Our own base of the check box and the radio button: the box or circle beside the caption
// (DrawFrameControl), on the right when Alignment is taLeftJustify; the pushed look while the
// left button or Space holds it; a click on release inside or on Space's release; Alt and the
// caption's accelerator focus it and click it; a focus rectangle around the caption.
class TCheckableButton : public TButtonControl {
public:
    explicit TCheckableButton(TComponent* AOwner);
    // taRightJustify (the default): caption right of the box; taLeftJustify: left of it.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // What a click by the user does (toggle, check).
    virtual void Toggle() = 0;
    void Released() override { Toggle(); }
    // The DrawFrameControl kind and state of the mark, without DFCS_PUSHED or DFCS_INACTIVE.
    virtual UINT MarkState() const = 0;
    void PaintWindow(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMDialogChar(TWMKey Message);
    // Where the box and the caption go in the client area (client coordinates).
    TRect MarkRect() const;
    TRect CaptionRect() const;

    TAlignment FAlignment = taRightJustify;
};

namespace vclprops {
// taLeftJustify and taRightJustify, the classic TLeftRight.
const IdentMap& LeftRightIdents();
} // namespace vclprops

// A check box: State is unchecked, checked or grayed; a click cycles unchecked, checked and,
// with AllowGrayed, grayed. Setting State or Checked (not while loading) raises OnClick, as a
// click does. Form files hold State; Checked is its view and not stored.
class TCustomCheckBox : public TCheckableButton {
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    TCheckBoxState GetState() const { return FState; }
    void SetState(TCheckBoxState AValue);
    bool GetChecked() const { return FState == cbChecked; }
    void SetChecked(bool AValue) { SetState(AValue ? cbChecked : cbUnchecked); }
    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool AValue) { FAllowGrayed = AValue; }
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Toggle() override;
    UINT MarkState() const override;

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// A radio button: one of the radio buttons of a parent is checked. Checking one unchecks its
// siblings that are radio buttons (never those of another parent) and raises OnClick (not
// while loading); only the checked one is a tab stop, so Tab enters a group at it. The arrow
// keys move to the previous or next sibling radio button in tab order, round the end, and
// check it.
class TRadioButton : public TCheckableButton {
public:
    explicit TRadioButton(TComponent* AOwner);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool AValue);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Toggle() override { SetChecked(true); }
    UINT MarkState() const override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

    bool FChecked = false;
};

// A group box: an etched frame with the caption in its top line, holding other controls. Its
// accelerator focuses the first tab stop inside it.
class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    // Aligned children fill the inside of the frame, below the caption.
    void AlignControls(TControl* AControl) override;
    TRect InsideFrame();
    int CaptionHeight();
    void CMDialogChar(TWMKey Message);
    void CMFontChanged(TMessage& Message);
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};


// ---- Scroll bars --------------------------------------------------------------------------------

enum class TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
using enum TScrollBarKind;
inline constexpr EnumIdent<TScrollBarKind> ScrollBarKindNames[] = {
    {sbHorizontal, "sbHorizontal"}, {sbVertical, "sbVertical"},
};
static_assert(NamesEveryEnumerator(ScrollBarKindNames));

enum class TScrollCode : uint8_t {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};
using enum TScrollCode;
using TScrollEvent = TEvent<TObject*, TScrollCode, int&>;  // Sender, code, the position to take

// A free-standing scroll bar: arrows, a checkered track and a thumb, drawn and tracked by the
// lists' own scroll bar (listparts). Each step the user makes goes through OnScroll, which may
// change the position it is about to take, then Position follows; OnChange fires whenever
// Position changes, also from code. Max is never below Min (setting one past the other moves
// the other along; a form file's values are reconciled when it is read), PageSize is at most
// the range and Position within it. With a PageSize the user reaches at most Max - PageSize + 1,
// as the thumb then covers the last page; code may set up to Max.
class TScrollBar : public TRangeControl {
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind GetKind() const { return FKind; }
    // Not while loading, the width and height swap, as the designer's bar turns.
    void SetKind(TScrollBarKind AValue);
    int GetPageSize() const { return FPageSize; }
    void SetPageSize(int AValue);
    // 1 to 32767, as the classic TScrollBarInc.
    int GetSmallChange() const { return FSmallChange; }
    void SetSmallChange(int AValue);
    int GetLargeChange() const { return FLargeChange; }
    void SetLargeChange(int AValue);
    void SetParams(int APosition, int AMin, int AMax);
    ScrollBarParts Parts() const;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void Change() { OnChange(this); }
    virtual void Scroll(TScrollCode Code, int& Pos) { OnScroll(this, Code, Pos); }
    // A step by the user: the new position for Code, OnScroll, then Position.
    void DoScroll(TScrollCode Code, int64_t Pos);
    void PaintWindow(HDC DC) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoExit() override;
    // Keeps PageSize within the range; OnChange when Position moved.
    void RangeChanged(bool Moved) override;

private:
    // The highest position the user's steps reach.
    int UserMax() const;

    TScrollBarKind FKind = sbHorizontal;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    bool FKeyScrolled = false;  // a key stepped: its release ends the scroll
};

// ---- Memos ---------------------------------------------------------------------------------------

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;
inline constexpr EnumIdent<TScrollStyle> ScrollStyleNames[] = {
    {ssNone, "ssNone"}, {ssHorizontal, "ssHorizontal"}, {ssVertical, "ssVertical"}, {ssBoth, "ssBoth"},
};
static_assert(NamesEveryEnumerator(ScrollStyleNames));

class TCustomMemo;

// A memo's lines as a TStrings. As on the classic memo, a text that ends in a line break has no
// empty last line here, and Add puts a line break after the line it adds.
class TMemoStrings final : public TStrings {
public:
    explicit TMemoStrings(TCustomMemo* AMemo) : FMemo(AMemo) {}
    int Count() const override;
    AnsiString Get(int Index) const override;
    void Put(int Index, const AnsiString& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override;

private:
    void CheckIndex(int Index, bool AllowEnd = false) const;
    TCustomMemo* FMemo;
};

// A multi-line edit box: the edit box's selection, clipboard, undo, context menu and read-only
// mode over lines kept apart (LineText), so a keystroke costs its line, not the text. Word wrap
// at the client width (soft breaks are not in Lines), or horizontal scrolling; scroll bars as
// ScrollBars asks; Enter and Tab are the memo's with WantReturns and WantTabs (Ctrl+Enter always
// is). Text is the lines joined by CR LF.
class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* GetLines() const { return FLinesView.get(); }
    void SetLines(TStrings* AValue);
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle AValue);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    bool GetWantReturns() const { return FWantReturns; }
    void SetWantReturns(bool AValue) { FWantReturns = AValue; }
    bool GetWantTabs() const { return FWantTabs; }
    void SetWantTabs(bool AValue) { FWantTabs = AValue; }
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    // The caret's line (Y) and column (X), as the classic CaretPos.
    TPoint GetCaretPos() const;
    // Rows are the lines as shown: a wrapped line takes several.
    int RowCount();
    int GetTopRow() const { return FTopRow; }
    void SetTopRow(int AValue);
    int VisibleRows();
    int GetScrollX() const { return FScrollX; }

    AnsiString GetText() const override;
    int GetTextLen() const override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void PaintWindow(HDC DC) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoKeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    int PositionAt(TPoint P, bool Drag) override;
    int CharAt(TPoint P) override;
    void ScrollCaretIntoView() override;
    bool MoveKey(WORD Key, TShiftState Shift) override;
    AnsiString PastedText(AnsiString S) const override { return S; }
    void StoreText(const AnsiString& S) override;
    TPoint ContextMenuPoint() override;
    void WMGetDlgCode(TMessage& Message);
    void WMMouseWheel(TMessage& Message);

private:
    friend class TMemoStrings;
    struct LineLayout {
        int Width = 0;            // pixels, tabs expanded
        std::vector<int> Breaks;  // columns where the rows after the first begin
    };
    struct RowSpan {
        int Line = 0, Start = 0, End = 0;  // columns [Start, End) of Line
        bool Last = true;                  // the line's last row
    };
    LineText& Lines() const { return *FLineText; }
    // Brings the layout up to the text: the lines the last change touched, or all of them when
    // the width, font or wrapping changed.
    void Sync();
    void LayOut(int Line, LineLayout& L) const;
    int RowOfLine(int Line);  // first row of Line
    RowSpan RowAt(int Row);
    int RowOfPos(int Pos);
    int CaretRow();           // the row the caret shows on
    TRect TextArea() const;   // client area less the scroll bars
    int WrapWidth() const;
    int RowHeight() const;
    int TabStop() const;
    // x of each column of Line from Span.Start to Span.End, from the row's start, tabs expanded.
    std::vector<int> ColumnXs(const RowSpan& Span, const std::vector<int>& Advances) const;
    int RowLeft(const RowSpan& Span, int RowWidth) const;  // client x of the row's first column
    int ColumnAtX(const RowSpan& Span, int X, bool Under);
    TPoint CaretPoint();      // client point of the caret's top
    int MaxTopRow();
    int MaxScrollX();
    ScrollBarParts VerticalParts();
    ScrollBarParts HorizontalParts();
    void InsertTyped(const AnsiString& S, EditKind Kind);
    // After a program changed the lines through Lines.
    void LinesChanged();

    LineText* FLineText;  // the text the model edits, owned by TCustomEdit
    std::unique_ptr<TMemoStrings> FLinesView;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TAlignment FAlignment = taLeftJustify;
    std::vector<LineLayout> FLayout;
    std::vector<int> FRowStarts{0};  // first rows of lines [0, size()) are known
    int FRowCount = 1;
    int FMaxWidth = 0;
    bool FMaxWidthStale = false;
    int FLayoutWidth = -1;   // wrap width the layout was made for; -1 none yet
    int FSyncedChanges = -1; // LineText changes applied to the layout
    int FTopRow = 0;
    int FGoalX = -1;         // x that Up and Down keep; -1 none
    bool FKeepGoal = false;
    bool FCaretAtRowEnd = false;  // a caret at a soft break shows at the end of the row before
    bool FKeepRowEnd = false;
    int FWheelDelta = 0;
    std::unique_ptr<ScrollBarTracker> FVScroll, FHScroll;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

namespace vclprops {
const IdentMap& ScrollStyleIdents();
} // namespace vclprops
