// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <vector>

// ---- TCheckableButton -------------------------------------------------------------------------

TCheckableButton::TCheckableButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    // The control tracks its own press; every click toggles, however quick.
    FControlStyle >> csClickEvents >> csDoubleClicks;
    // csSetCaption is added, while click and double-click events were taken out above.
    FControlStyle << csSetCaption;
    SetDefaultSize(97, 17);
    FTabStop = true;
}

void TCheckableButton::SetAlignment(TAlignment AValue)
{
    // Only two placements exist, mark left or mark right, so taCenter is stored as taRightJustify.
    if (AValue == taCenter) AValue = taRightJustify;
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    Invalidate();
}

TRect TCheckableButton::MarkRect() const
{
    const int Side = GetSystemMetrics(SM_CXMENUCHECK);
    // taRightJustify puts the mark at the left edge with the caption to its right. taLeftJustify
    // puts the mark flush right. The mark is centred vertically: height 17 with a 13-pixel mark
    // gives top 2.
    const int Left = FAlignment == taRightJustify ? 0 : FWidth - Side;
    return Bounds(Left, (FHeight - Side) / 2, Side, Side);
}

TRect TCheckableButton::CaptionRect() const
{
    const int Side = GetSystemMetrics(SM_CXMENUCHECK), Gap = ScaleToScreen(4);
    // The caption begins after the mark plus a 4-pixel scaled gap, or ends that far before a
    // right-hand mark.
    if (FAlignment == taRightJustify) return {Side + Gap, 0, FWidth, FHeight};
    return {0, 0, FWidth - Side - Gap, FHeight};
}

// The box or circle, then the caption beside it, centred on the control's height; the focus
// rectangle goes round the caption as drawn.
void TCheckableButton::PaintWindow(HDC DC)
{
    RECT Client = FromGfx(GetClientRect());
    // A brush of the control's colour is made for this one fill and deleted straight after it.
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(DC, &Client, Back);
    DeleteObject(Back);

    RECT Mark = FromGfx(MarkRect());
    // The subclass's MarkState gives the mark's kind and checked look; pressed and inactive are
    // added from the control's own state.
    UINT State = MarkState();
    if (FPressed) State |= DFCS_PUSHED;
    if (!FEnabled) State |= DFCS_INACTIVE;
    DrawFrameControl(DC, &Mark, DFC_BUTTON, State);

    SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    const RECT Area = FromGfx(CaptionRect());
    RECT Text = Area;
    // DT_CALCRECT only measures. The caption's width is then cut to the area, and its height is
    // centred in it: area 17 with text 13 puts the text at top 2.
    DrawTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE | DT_CALCRECT);
    const int W = std::min(Text.right - Text.left, int(Area.right - Area.left));
    const int H = Text.bottom - Text.top;
    Text.left = Area.left;
    Text.top = Area.top + (Area.bottom - Area.top - H) / 2;
    Text.right = Text.left + W;
    Text.bottom = Text.top + H;
    if (FEnabled) {
        SetTextColor(DC, ColorToRGB(FFont->GetColor()));
        DrawTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE);
    } else {
        // A disabled caption is drawn engraved instead of in the font's colour.
        DrawEngravedTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE);
    }
    // An empty caption gets no focus frame. Otherwise the frame sits one screen pixel factor
    // outside the text and is clipped to the client.
    if (Focused() && !FText.empty()) {
        const int Line = ScreenPixelFactor();
        RECT F = Text;
        InflateRect(&F, Line, Line);
        IntersectRect(&F, &F, &Client);
        DrawFocusRect(DC, &F);
    }
}

void TCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // An unchecked radio button is no tab stop, which the loop's focus on press asks for.
        if (!Focused() && CanFocus()) SetFocus();
    }
    TButtonControl::MouseDown(Button, Shift, X, Y);
}

void TCheckableButton::CMDialogChar(TWMKey Message)
{
    // IsAccel matches the key against the accelerator in the caption. A match focuses and toggles
    // the control, and Result 1 marks the key as taken.
    if (IsAccel(WORD(Message.CharCode), FText) && CanFocus()) {
        SetFocus();
        Toggle();
        Message.Result = 1;
    }
}

void TCheckableButton::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    // Only CM_DIALOGCHAR is handled here; every other message goes to TButtonControl.
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    default: TButtonControl::Dispatch(Message);
    }
}

const IdentMap& vclprops::LeftRightIdents()
{
    // Alignment streams only these two names, matching SetAlignment, which never stores taCenter.
    static const IdentMap Map{{{int64_t(taLeftJustify), "taLeftJustify"}, {int64_t(taRightJustify), "taRightJustify"}},
                              "TLeftRight"};
    return Map;
}

namespace {

// The properties a check box and a radio button both publish before Checked, with their own.
template <class C>
std::vector<PropInfo> CheckableProperties(std::vector<PropInfo> Own)
{
    namespace P = vclprops;
    // The resulting order is Action, Alignment, the class's own properties, then Anchors, BiDiMode
    // and Caption.
    std::vector<PropInfo> All = {
        P::Action(),
        EnumProp<C, TAlignment>("Alignment", &C::GetAlignment, &C::SetAlignment, taRightJustify, &P::LeftRightIdents()),
    };
    // Own is taken by value, so its entries are moved out.
    for (PropInfo& I : Own) All.push_back(std::move(I));
    for (PropInfo I : {P::Anchors(), P::BiDiMode(), P::Caption()}) All.push_back(std::move(I));
    return All;
}

// AddTail is shared by both classes. TabStopDefault is true for the check box and false for the
// radio button, matching their constructors.
void AddTail(std::vector<PropInfo>& All, bool TabStopDefault)
{
    namespace P = vclprops;
    for (PropInfo I : {P::TabOrder(), P::TabStop(TabStopDefault), P::Visible(), P::OnClick(), P::OnDragDrop(),
                       P::OnDragOver(), P::OnEndDock(), P::OnEndDrag(), P::OnEnter(), P::OnExit(), P::OnKeyDown(),
                       P::OnKeyPress(), P::OnKeyUp(), P::OnMouseDown(), P::OnMouseMove(), P::OnMouseUp(),
                       P::OnStartDock(), P::OnStartDrag()})
        All.push_back(std::move(I));
}

// Color to PopupMenu and ShowHint, the run both tables share after their Checked.
void AddMiddle(std::vector<PropInfo>& All)
{
    namespace P = vclprops;
    for (PropInfo I : {P::Color(clBtnFace), P::Constraints(), P::Ctl3D(), P::DragCursor(), P::DragKind(), P::DragMode(),
                       P::Enabled(), P::Font(), P::ParentBiDiMode(), P::ParentColor(true), P::ParentCtl3D(),
                       P::ParentFont(), P::ParentShowHint(), P::PopupMenu(), P::ShowHint()})
        All.push_back(std::move(I));
}

} // namespace

const ClassInfo& TCheckableButton::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCheckableButton";
        I.Parent = &TButtonControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCheckableButton::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TCustomCheckBox ----------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCheckableButton(AOwner) {}

void TCustomCheckBox::SetState(TCheckBoxState AValue)
{
    // Setting the current state does nothing and fires no Click. Outside loading, each real change
    // fires Click, so a streamed State runs no handler.
    if (FState == AValue) return;
    FState = AValue;
    Invalidate();
    if (!IsLoading()) Click();
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    // With AllowGrayed the user goes unchecked, grayed, checked, as the classic box does.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    // Both checked and grayed lead to unchecked or checked, so grayed is reached only from
    // unchecked with AllowGrayed.
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

UINT TCustomCheckBox::MarkState() const
{
    switch (FState) {
    case cbChecked: return DFCS_BUTTONCHECK | DFCS_CHECKED;
    // A 3-state button drawn checked shows the grayed mark.
    case cbGrayed: return DFCS_BUTTON3STATE | DFCS_CHECKED;
    default: return DFCS_BUTTONCHECK;
    }
}

const ClassInfo& TCustomCheckBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomCheckBox";
        I.Parent = &TCheckableButton::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomCheckBox::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TCheckBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCheckBox";
        I.Parent = &TCustomCheckBox::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TCheckBox(Owner); };
        using C = TCustomCheckBox;
        PropInfo Checked = BoolProp<C>("Checked", &C::GetChecked, &C::SetChecked, std::nullopt);
        // Checked stays readable and writable by name, but it is never written to a file; State
        // alone carries the value, and std::nullopt gives Checked no default.
        Checked.Stored = [](TPersistent*) { return false; };  // State holds it
        I.Properties = CheckableProperties<C>({BoolProp<C>("AllowGrayed", &C::GetAllowGrayed, &C::SetAllowGrayed, false)});
        I.Properties.push_back(Checked);
        AddMiddle(I.Properties);
        I.Properties.push_back(EnumProp<C, TCheckBoxState>("State", &C::GetState, &C::SetState, cbUnchecked,
                                                           &IdentsOf<CheckBoxStateNames>()));
        // A check box is a tab stop by default.
        AddTail(I.Properties, true);
        return I;
    }();
    return Info;
}

const ClassInfo* TCheckBox::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TRadioButton -------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckableButton(AOwner)
{
    SetDefaultSize(113, 17);
    // A radio button starts as no tab stop, and SetChecked makes the checked one of a group the
    // tab stop.
    FTabStop = false;
}

void TRadioButton::SetChecked(bool AValue)
{
    if (FChecked == AValue) return;
    FChecked = AValue;
    // Only the checked button of a group is a tab stop, so Tab enters the group at its checked
    // button.
    FTabStop = AValue;
    Invalidate();
    // Unchecking stops here, with no sibling changes and no Click. That is also why each sibling's
    // SetChecked(false) below ends at this line.
    if (!AValue) return;
    // Only radio buttons of the same parent are cleared; other controls under that parent are
    // skipped.
    if (FParent)
        for (int I = 0; I < FParent->ControlCount(); ++I)
            if (auto* Sibling = dynamic_cast<TRadioButton*>(FParent->GetControl(I)); Sibling && Sibling != this)
                Sibling->SetChecked(false);
    // Click fires after the siblings are cleared, so a handler sees only this button checked.
    if (!IsLoading()) Click();
}

UINT TRadioButton::MarkState() const { return DFCS_BUTTONRADIO | (FChecked ? UINT(DFCS_CHECKED) : 0u); }

void TRadioButton::KeyDown(WORD& Key, TShiftState Shift)
{
    TCheckableButton::KeyDown(Key, Shift);
    // Left and Up step back, Right and Down step forward.
    const bool Back = Key == VK_LEFT || Key == VK_UP, Forward = Key == VK_RIGHT || Key == VK_DOWN;
    if ((Back || Forward) && FParent) {
        std::vector<TRadioButton*> Group;
        // The group is every radio button of the parent that can be focused, plus this one even if
        // it cannot.
        for (int I = 0; I < FParent->ControlCount(); ++I)
            if (auto* R = dynamic_cast<TRadioButton*>(FParent->GetControl(I)); R && (R == this || R->CanFocus()))
                Group.push_back(R);
        // A stable sort by tab order keeps the parent's control order for equal tab orders.
        std::stable_sort(Group.begin(), Group.end(),
                         [](TRadioButton* A, TRadioButton* B) { return A->GetTabOrder() < B->GetTabOrder(); });
        const auto Here = std::find(Group.begin(), Group.end(), this);
        if (Group.size() > 1 && Here != Group.end()) {
            const size_t N = Group.size(), At = size_t(Here - Group.begin());
            // Steps wrap around the group. With 3 buttons and this one first, stepping back gives
            // (0 + 2) % 3 = 2, the last button.
            TRadioButton* Next = Group[(At + (Forward ? 1 : N - 1)) % N];
            Next->SetFocus();
            Next->SetChecked(true);
        }
        // The arrow key is consumed even when the group holds only this button.
        Key = 0;
    }
}

const ClassInfo& TRadioButton::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TRadioButton";
        I.Parent = &TCheckableButton::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TRadioButton(Owner); };
        using C = TRadioButton;
        // A radio button has no properties of its own before Checked, and Checked is stored with
        // default false.
        I.Properties = CheckableProperties<C>({});
        I.Properties.push_back(BoolProp<C>("Checked", &C::GetChecked, &C::SetChecked, false));
        AddMiddle(I.Properties);
        AddTail(I.Properties, false);
        return I;
    }();
    return Info;
}

const ClassInfo* TRadioButton::GetClassInfo() const { return &StaticClassInfo(); }
