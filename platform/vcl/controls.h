// SPDX-License-Identifier: MIT
// Controls: TControl (geometry, text, colour, font, mouse), TWinControl (children, handle,
// focus, keyboard, alignment, painting of its subtree), TCustomControl and TGraphicControl.
// Child controls are not native windows: the form paints the whole tree into its back buffer,
// but every windowed control still gets a handle object so handle-based calls work.
#pragma once

#include "platform/rtl/sets.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/messages.h"
#include "platform/win/winuser.h"

#include <memory>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;
inline constexpr EnumIdent<TAlign> AlignNames[] = {
    {alNone, "alNone"}, {alTop, "alTop"}, {alBottom, "alBottom"}, {alLeft, "alLeft"}, {alRight, "alRight"},
    {alClient, "alClient"}, {alCustom, "alCustom"},
};
static_assert(NamesEveryEnumerator(AlignNames));
enum class TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
inline constexpr EnumIdent<TAnchorKind> AnchorKindNames[] = {
    {akLeft, "akLeft"}, {akTop, "akTop"}, {akRight, "akRight"}, {akBottom, "akBottom"},
};
static_assert(NamesEveryEnumerator(AnchorKindNames));
using TAnchors = TSet<TAnchorKind>;
enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = TSet<TShiftStateItem>;
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
inline constexpr EnumIdent<TAlignment> AlignmentNames[] = {
    {taLeftJustify, "taLeftJustify"}, {taRightJustify, "taRightJustify"}, {taCenter, "taCenter"},
};
static_assert(NamesEveryEnumerator(AlignmentNames));
enum class TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using enum TBiDiMode;
inline constexpr EnumIdent<TBiDiMode> BiDiModeNames[] = {
    {bdLeftToRight, "bdLeftToRight"}, {bdRightToLeft, "bdRightToLeft"},
    {bdRightToLeftNoAlign, "bdRightToLeftNoAlign"}, {bdRightToLeftReadingOnly, "bdRightToLeftReadingOnly"},
};
static_assert(NamesEveryEnumerator(BiDiModeNames));
enum class TDragMode : uint8_t { dmManual, dmAutomatic };
using enum TDragMode;
inline constexpr EnumIdent<TDragMode> DragModeNames[] = {{dmManual, "dmManual"}, {dmAutomatic, "dmAutomatic"}};
static_assert(NamesEveryEnumerator(DragModeNames));
enum class TDragKind : uint8_t { dkDrag, dkDock };
using enum TDragKind;
inline constexpr EnumIdent<TDragKind> DragKindNames[] = {{dkDrag, "dkDrag"}, {dkDock, "dkDock"}};
static_assert(NamesEveryEnumerator(DragKindNames));
enum class TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
using enum TDragState;
enum class TImeMode : uint8_t { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
    imChinese, imSHanguel, imHanguel };
using enum TImeMode;
inline constexpr EnumIdent<TImeMode> ImeModeNames[] = {
    {imDisable, "imDisable"}, {imClose, "imClose"}, {imOpen, "imOpen"}, {imDontCare, "imDontCare"},
    {imSAlpha, "imSAlpha"}, {imAlpha, "imAlpha"}, {imHira, "imHira"}, {imSKata, "imSKata"}, {imKata, "imKata"},
    {imChinese, "imChinese"}, {imSHanguel, "imSHanguel"}, {imHanguel, "imHanguel"},
};
static_assert(NamesEveryEnumerator(ImeModeNames));
enum class TBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TBorderStyle;
inline constexpr EnumIdent<TBorderStyle> BorderStyleNames[] = {
    {bsNone, "bsNone"}, {bsSingle, "bsSingle"}, {bsSizeable, "bsSizeable"}, {bsDialog, "bsDialog"},
    {bsToolWindow, "bsToolWindow"}, {bsSizeToolWin, "bsSizeToolWin"},
};
static_assert(NamesEveryEnumerator(BorderStyleNames));

enum class THelpType : uint8_t { htKeyword, htContext };
using enum THelpType;
inline constexpr EnumIdent<THelpType> HelpTypeNames[] = {{htKeyword, "htKeyword"}, {htContext, "htContext"}};
static_assert(NamesEveryEnumerator(HelpTypeNames));
using THelpContext = int;

using TCursor = int16_t;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
    crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12,
    crNoDrop = -13, crHSplit = -14, crVSplit = -15, crNo = -18, crHandPoint = -21;
const IdentMap& CursorIdents();

using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8;

enum class TControlStyleItem : uint8_t {
    csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks,
    csFixedWidth, csFixedHeight, csNoStdEvents, csReplicatable, csParentBackground,
};
using enum TControlStyleItem;
using TControlStyle = TSet<TControlStyleItem>;
enum class TControlStateItem : uint8_t { csLButtonDown, csClicked, csPalette, csReadingState, csFocusing, csCreating };
using enum TControlStateItem;
using TControlState = TSet<TControlStateItem>;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
// Drag and dock events: published so that form files naming them load and bind. This library
// has no drag-and-drop of its own yet, so nothing raises them.
class TDragObject;
class TDragDockObject;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;                       // Sender, Source, X, Y
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;    // ..., State, Accept
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;                        // Sender, Target, X, Y
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;

struct TCreateParams {
    AnsiString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    AnsiString WinClassName;
};

// The handle object of a windowed control.
struct WindowHandle {
    TWinControl* Control = nullptr;
    TCreateParams Params;
};

class TSizeConstraints : public TPersistent {
public:
    int GetMinWidth() const { return FMinWidth; }
    void SetMinWidth(int AValue) { FMinWidth = AValue; Changed(); }
    int GetMinHeight() const { return FMinHeight; }
    void SetMinHeight(int AValue) { FMinHeight = AValue; Changed(); }
    int GetMaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int AValue) { FMaxWidth = AValue; Changed(); }
    int GetMaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int AValue) { FMaxHeight = AValue; Changed(); }
    // Applies the limits (0 = none) to a proposed size.
    void Apply(int& Width, int& Height) const;
    // Every limit set times M / D; a frame of FrameWidth by FrameHeight that the limits count
    // (a form's) keeps its size. The present size is left to the owner.
    void ChangeScale(int M, int D, int FrameWidth = 0, int FrameHeight = 0);
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
    TNotifyEvent OnChange;

private:
    void Changed() { OnChange(this); }
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

// ---- TControl -------------------------------------------------------------------------

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // Positions and sizes beyond any screen are held at +-MaxCoord, so that a form file's
    // extreme values leave room for the sums of nested offsets and scaled edges.
    static constexpr int MaxCoord = 1 << 23;
    static int ClampCoord(long long V) { return int(V < -MaxCoord ? -MaxCoord : V > MaxCoord ? MaxCoord : V); }

    int GetLeft() const { return FLeft; }
    void SetLeft(int AValue) { SetBounds(ClampCoord(AValue), FTop, FWidth, FHeight); }
    int GetTop() const { return FTop; }
    void SetTop(int AValue) { SetBounds(FLeft, ClampCoord(AValue), FWidth, FHeight); }
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue) { SetBounds(FLeft, FTop, ClampCoord(AValue), FHeight); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int AValue) { SetBounds(FLeft, FTop, FWidth, ClampCoord(AValue)); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect GetBoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // The client area in client coordinates; windowed controls with a border are smaller.
    virtual TRect GetClientRect() const;
    int GetClientWidth() const { return GetClientRect().Width(); }
    void SetClientWidth(int AValue);
    int GetClientHeight() const { return GetClientRect().Height(); }
    void SetClientHeight(int AValue);
    // Offset of the client area inside the control's bounds (its border).
    virtual TPoint ClientOffset() const { return {0, 0}; }
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    // Client coordinates of this control -> client coordinates of its form (and back).
    TPoint ClientToForm(TPoint P) const;
    TPoint FormToClient(TPoint P) const;

    TWinControl* GetParent() const { return FParent; }
    virtual void SetParent(TWinControl* AValue);
    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign AValue);
    TAnchors GetAnchors() const { return FAnchors; }
    void SetAnchors(TAnchors AValue);
    uint32_t GetAnchorsMask() const { return FAnchors.Mask(); }
    void SetAnchorsMask(uint32_t AValue) { SetAnchors(TAnchors::FromMask(AValue)); }
    TSizeConstraints* GetConstraints() const { return FConstraints.get(); }

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue);
    void Show();
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a showing form visible too.
    bool IsShowing() const;
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool AValue);

    // Text and caption are the same property, as on the original platform.
    // Virtual for a control that keeps its text elsewhere (a memo's lines).
    virtual AnsiString GetText() const;
    void SetText(const AnsiString& AValue);
    AnsiString GetCaption() const { return GetText(); }
    void SetCaption(const AnsiString& AValue) { SetText(AValue); }
    // Replaces the text through WM_SETTEXT without comparing it with the old one.
    void SetTextBuf(const char* Buffer);
    int GetTextBuf(char* Buffer, int BufSize) const;
    virtual int GetTextLen() const { return int(FText.size()); }

    TColor GetColor() const { return FColor; }
    void SetColor(TColor AValue);
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool AValue);
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* AValue) { FFont->Assign(AValue); }
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool AValue);
    AnsiString GetHint() const { return FHint; }
    void SetHint(const AnsiString& AValue) { FHint = AValue; }
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool AValue);
    bool GetParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool AValue);
    // The menu a right click, the Menu key or Shift+F10 shows; cleared when the menu goes.
    TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* AValue);
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor AValue);
    TDragMode GetDragMode() const { return FDragMode; }
    void SetDragMode(TDragMode AValue) { FDragMode = AValue; }
    TCursor GetDragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor AValue) { FDragCursor = AValue; }
    TDragKind GetDragKind() const { return FDragKind; }
    void SetDragKind(TDragKind AValue) { FDragKind = AValue; }
    TBiDiMode GetBiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode AValue);
    bool GetParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool AValue);
    UINT DrawTextBiDiModeFlags(UINT Flags) const { return Flags; }
    THelpType GetHelpType() const { return FHelpType; }
    void SetHelpType(THelpType AValue) { FHelpType = AValue; }
    // Setting either one outside loading makes HelpType say which is meant.
    AnsiString GetHelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const AnsiString& AValue);
    THelpContext GetHelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext AValue);
    // The action whose caption, enabled state, hint, visibility, click handler and help
    // context the control takes over (ActionChange) and then follows through its link.
    // Cleared when the action is destroyed.
    TBasicAction* GetAction() const;
    void SetAction(TBasicAction* AValue);
    TControlActionLink* GetActionLink() const { return FActionLink.get(); }
    // The palette the control's pictures want realised (none: the default palette).
    virtual HPALETTE GetPalette() const { return nullptr; }

    TControlStyle GetControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle AValue) { FControlStyle = AValue; }
    TControlState GetControlState() const { return FControlState; }
    void SetControlState(TControlState AValue) { FControlState = AValue; }
    bool GetMouseCapture() const;
    void SetMouseCapture(bool AValue);

    // Sends a message straight to the control's window procedure.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage& Message);
    void Dispatch(void* Message) override;

    void Invalidate();
    void InvalidateRect(const TRect& ClientR);  // client coordinates
    // Paints what is invalid now (the whole form's pending area), then returns.
    void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    TCustomForm* GetParentForm() const;

    // With an action: OnClick when it is a handler of its own, else the action runs.
    virtual void Click();
    virtual void DblClick();
    void SetParentComponent(TComponent* AValue) override;
    TComponent* GetParentComponent() const override;
    void Loaded() override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDock;
    TEndDragEvent OnEndDrag;
    TStartDockEvent OnStartDock;
    TStartDragEvent OnStartDrag;

protected:
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Resize() { OnResize(this); }
    virtual void Changed() {}
    // Position, size, limits and own font times M / D, as a form read at another pixels per
    // inch than the screen's has them; classes with more lengths in pixels scale those too.
    virtual void ChangeScale(int M, int D);
    // Takes over the action's properties: all of them, or with CheckDefaults only those the
    // control still has at their defaults (after loading, where the form file set the rest).
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);
    // The link that carries the action's later changes to this control.
    virtual std::unique_ptr<TControlActionLink> CreateActionLink();
    // Draws the control (and, for windowed ones, its children) into a DC positioned at the
    // control's top-left. Called by the form's painter.
    virtual void PaintTo(HDC DC, const TRect& FormClip);
    bool IsLoading() const { return GetComponentState().Contains(TComponentStateItem::csLoading); }
    // A constructor's size, given for 96 pixels per inch: the screen's for a control made in
    // code; as given for one a form file makes, which is scaled with its form.
    void SetDefaultSize(int Width96, int Height96);

    // Message handlers.
    void WMLButtonDown(TWMMouse Message);
    void WMLButtonDblClk(TWMMouse Message);
    void WMLButtonUp(TWMMouse Message);
    void WMRButtonDown(TWMMouse Message);
    void WMRButtonUp(TWMMouse Message);
    // LParam: screen position of the pointer, or (-1, -1) when asked for from the keyboard.
    void WMContextMenu(TMessage& Message);
    // Where a menu asked for from the keyboard opens (screen coordinates).
    virtual TPoint ContextMenuPoint();
    void WMMButtonDown(TWMMouse Message);
    void WMMButtonUp(TWMMouse Message);
    void WMMouseMove(TWMMouse Message);
    void WMSetText(TMessage& Message);
    void WMGetText(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMParentBiDiModeChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMHitTest(TMessage& Message);

    static TShiftState KeysToShiftState(WPARAM Keys);
    void FontChanged(TObject* Sender);
    bool FApplyingParent = false;  // copying the parent's font: ParentFont stays on

    friend class TWinControl;
    friend class TApplication;
    friend class TCustomForm;
    friend class TControlActionLink;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    // The bounds last set by anything but the anchors, and the parent's client size then: a
    // parent's resize is applied to these, so repeated resizes do not accumulate rounding.
    TRect FAnchorOrigin;
    TPoint FAnchorParentSize;
    void RecordAnchorOrigin();
    void FollowAnchors(TPoint ParentSize);
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FVisible = true;
    bool FEnabled = true;
    AnsiString FText;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    AnsiString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    THelpType FHelpType = htContext;
    AnsiString FHelpKeyword;
    THelpContext FHelpContext = 0;
    std::unique_ptr<TControlActionLink> FActionLink;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
};

// ---- TWinControl --------------------------------------------------------------------------

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return int(FControls.size()); }
    TControl* GetControl(int Index) const { return FControls.at(size_t(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // The topmost visible child at P (client coordinates), or null; disabled controls only when
    // AllowDisabled.
    TControl* ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls = true) const;
    // Like ControlAtPos, but descends into windowed children: the innermost control at P.
    TControl* DeepControlAtPos(TPoint P, bool AllowDisabled) const;
    // Sends the message to each child control until one sets a non-zero Result.
    void Broadcast(TMessage& Message);

    HWND GetHandle();  // creates the handle (and the parents') when needed
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { GetHandle(); }
    void RecreateWnd();

    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    int GetTabOrder() const;
    void SetTabOrder(int AValue);
    bool GetTabStop() const { return FTabStop; }
    void SetTabStop(bool AValue) { FTabStop = AValue; }
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool AValue) { FCtl3D = AValue; Invalidate(); }
    bool GetParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool AValue) { FParentCtl3D = AValue; }
    // Input-method settings are kept for form files; typed text arrives composed already.
    TImeMode GetImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode AValue) { FImeMode = AValue; }
    AnsiString GetImeName() const { return FImeName; }
    void SetImeName(const AnsiString& AValue) { FImeName = AValue; }
    bool Showing() const { return IsShowing(); }
    // Children with TabStop, in tab order (recursively through containers).
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Realign() { AlignControls(nullptr); }
    // Scales the control and everything in it by M / D (a form made in code for another scale).
    void ScaleBy(int M, int D);
    void Repaint() override;
    void Loaded() override;
    void Dispatch(void* Message) override;
    void WndProc(TMessage& Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void ChangeScale(int M, int D) override;
    // ChangeScale of each child.
    void ScaleControls(int M, int D);
    // Around a change of scale: the children move with the scale, not with their anchors or
    // against the unscaled client area, and are anchored anew to the scaled one afterwards.
    void BeginScale() { FScaling = true; }
    void EndScale();
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateHandle();
    virtual void DestroyHandle();
    virtual void DestroyWnd();
    void CreateSubClass(TCreateParams& Params, const char* ClassName);
    void UpdateControlState();

    virtual void AlignControls(TControl* AControl);
    // Places the aligned children inside R (client coordinates).
    void AlignWithin(TRect R);
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    // Not KeyPress: Xlib defines that name as a macro, and programs include both.
    virtual void DoKeyPress(char& Key);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void DoEnter() { OnEnter(this); }
    virtual void DoExit() { OnExit(this); }
    // Draws the control's own face (client coordinates via the DC's origin).
    virtual void PaintWindow(HDC DC);
    // Draws the border around the client area (control coordinates).
    virtual void PaintNonClient(HDC DC);
    void PaintTo(HDC DC, const TRect& FormClip) override;
    // Paints the graphic (non-windowed) children, lowest first.
    void PaintControls(HDC DC, const TRect& FormClip);

    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMKeyDown(TWMKey Message);
    void WMKeyUp(TWMKey Message);
    void WMChar(TWMKey Message);
    void WMGetDlgCode(TMessage& Message) { Message.Result = 0; }
    void CMEnter(TMessage& Message) { (void)Message; DoEnter(); }
    void CMExit(TMessage& Message) { (void)Message; DoExit(); }
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMShowHintChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    // Sends the message to every child control.
    void NotifyControls(UINT Msg);

    friend class TControl;
    friend class TApplication;
    friend class TCustomForm;
    std::vector<TControl*> FControls;  // creation order; graphic children paint below windowed ones
    std::vector<TWinControl*> FTabList;
    WindowHandle* FHandle = nullptr;
    std::unique_ptr<WindowHandle> FHandleObject;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    int FTabOrderHint = -1;  // order read from a form file, applied when the control gets a parent
    bool FAligning = false;
    bool FScaling = false;
    TImeMode FImeMode = imDontCare;
    AnsiString FImeName;
};

// The canvas of a control. Inside painting it draws through the painter's DC; outside it, it
// draws straight into the form's back buffer over the control's visible client area and
// presents what it drew, as drawing on a window's DC shows at once (the next paint covers it).
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* AControl) : FControl(AControl) {}
    ~TControlCanvas() override;
    // Releases the DC made for drawing outside painting.
    void FreeHandle();

protected:
    void CreateHandle() override;
    void Changed() override;

private:
    TControl* FControl;
    HDC FOwnDC = nullptr;
    gfx::Surface FNowhere;  // target while the control is not on screen: drawing does nothing
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* GetCanvas() const { return FCanvas.get(); }
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;
    std::unique_ptr<TControlCanvas> FCanvas;
};

// A control without a handle, painted by its parent.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* GetCanvas() const { return FCanvas.get(); }
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    virtual void Paint() {}
    void PaintTo(HDC DC, const TRect& FormClip) override;
    void WMPaint(TMessage& Message);
    std::unique_ptr<TCanvas> FCanvas;
};

// The published-property builders of the control classes, for descendants' tables.
namespace vclprops {
const IdentMap& AlignIdents();
const IdentMap& AlignmentIdents();
const IdentMap& AnchorIdents();
const IdentMap& FontStyleIdents();
const IdentMap& BorderStyleIdents();
const IdentMap& BiDiModeIdents();
const IdentMap& DragModeIdents();
const IdentMap& DragKindIdents();
const IdentMap& ImeModeIdents();

// Published-property descriptors of the base classes, for descendants to list in their own
// order (the original library republishes them per class).
PropInfo Align();
PropInfo Anchors();
PropInfo BiDiMode();
PropInfo Caption();
PropInfo Text();
PropInfo Color(TColor Default);
PropInfo Constraints();
PropInfo Cursor();
PropInfo DragMode();
PropInfo Enabled();
PropInfo Font();
PropInfo Hint();
PropInfo HelpContext();
PropInfo ParentColor(bool Default);
PropInfo ParentFont();
PropInfo ParentShowHint();
PropInfo ShowHint();
PropInfo Visible();
PropInfo PopupMenu();
PropInfo Action();
PropInfo Ctl3D();
PropInfo ParentCtl3D();
PropInfo TabOrder();
PropInfo TabStop(bool Default);
PropInfo OnClick();
PropInfo OnDblClick();
PropInfo OnMouseDown();
PropInfo OnMouseMove();
PropInfo OnMouseUp();
PropInfo OnMouseEnter();
PropInfo OnMouseLeave();
PropInfo OnResize();
PropInfo OnEnter();
PropInfo OnExit();
PropInfo OnKeyDown();
PropInfo OnKeyPress();
PropInfo OnKeyUp();
PropInfo DragCursor();
PropInfo DragKind();
PropInfo ParentBiDiMode();
PropInfo ImeMode();
PropInfo ImeName();
PropInfo OnDragDrop();
PropInfo OnDragOver();
PropInfo OnEndDock();
PropInfo OnEndDrag();
PropInfo OnStartDock();
PropInfo OnStartDrag();
} // namespace vclprops

// The innermost control under a screen position, over all showing forms (topmost first).
TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled);
// The control a handle belongs to (null for null).
TWinControl* FindControl(HWND Handle);
// Whether Caption marks Key (a character) as its accelerator with '&' ("&&" is a literal '&').
bool IsAccel(WORD Key, const AnsiString& Caption);
