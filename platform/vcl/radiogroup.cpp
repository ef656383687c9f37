// SPDX-License-Identifier: MIT
#include "platform/vcl/extctrls.h"

#include <algorithm>

// A radio button of a radio group: its click is the group's.
class TGroupButton : public TRadioButton {
public:
    // The group is passed to the button's constructor and also kept, so clicks can be routed back
    // to it.
    TGroupButton(TCustomRadioGroup* AGroup) : TRadioButton(AGroup), FGroup(AGroup) {}
    // Clicking a group button never runs TRadioButton's own Click: the group decides the index and
    // fires its own Click.
    void Click() override { FGroup->ButtonClicked(this); }

private:
    TCustomRadioGroup* FGroup;
};

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>())
{
    // Its buttons come from Items; it holds no other controls.
    FControlStyle >> csAcceptsControls;
    // While a form is loading, item changes do not rebuild buttons; Loaded builds them once all
    // the properties are in.
    FItems->OnChange = [this](TObject*) {
        if (!IsLoading()) UpdateButtons();
    };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // The handler is cleared before the members are destroyed, so no change raised during teardown
    // reaches UpdateButtons on a half-destroyed group.
    FItems->OnChange = TNotifyEvent();
}

TStrings* TCustomRadioGroup::GetItems() const { return FItems.get(); }

// The group keeps its own list and copies the given one into it; the copy's OnChange then rebuilds
// the buttons.
void TCustomRadioGroup::SetItems(TStrings* AValue) { FItems->Assign(AValue); }

void TCustomRadioGroup::SetItemIndex(int AValue)
{
    // The items may come after the index in a form file: Loaded applies it.
    if (IsLoading()) {
        FItemIndex = AValue;
        return;
    }
    // The index is held to -1..count-1. With 3 items, 7 becomes 2 and -5 becomes -1; with no
    // items, every value becomes -1.
    AValue = std::clamp(AValue, -1, ButtonCount() - 1);
    if (AValue == FItemIndex) return;
    // FUpdating makes ButtonClicked ignore the click that SetChecked may raise, so Click fires
    // once, below, and only on a real change.
    FUpdating = true;
    if (AValue >= 0) FButtons[size_t(AValue)]->SetChecked(true);
    else FButtons[size_t(FItemIndex)]->SetChecked(false);
    FUpdating = false;
    FItemIndex = AValue;
    UpdateTabStops();
    Click();
}

// Columns is held to 1..16, which also keeps the divisions in ArrangeButtons away from zero.
void TCustomRadioGroup::SetColumns(int AValue)
{
    AValue = std::clamp(AValue, 1, 16);
    if (FColumns == AValue) return;
    FColumns = AValue;
    ArrangeButtons();
    Invalidate();
}

// The base class finishes loading first; then the buttons are built from Items, and an ItemIndex
// stored during loading is applied, or dropped to -1 if it is out of range.
void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    UpdateButtons();
}

// A button that is not in FButtons is ignored. For any other, its position in the list becomes the
// index.
void TCustomRadioGroup::ButtonClicked(TRadioButton* Button)
{
    if (FUpdating) return;
    const auto At = std::find(FButtons.begin(), FButtons.end(), Button);
    if (At == FButtons.end()) return;
    FItemIndex = int(At - FButtons.begin());
    UpdateTabStops();
    if (!IsLoading()) Click();
}

// The button list is resized to match Items, removing from the end. Each button then takes its
// caption, the group's Enabled and its checked state. FUpdating is held across the whole rebuild
// so no SetChecked changes the index.
void TCustomRadioGroup::UpdateButtons()
{
    FUpdating = true;
    while (int(FButtons.size()) < FItems->Count()) {
        auto* B = new TGroupButton(this);
        B->SetParent(this);
        FButtons.push_back(B);
    }
    while (int(FButtons.size()) > FItems->Count()) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    if (FItemIndex >= ButtonCount() || FItemIndex < -1) FItemIndex = -1;
    for (int I = 0; I < ButtonCount(); ++I) {
        TRadioButton* B = FButtons[size_t(I)];
        B->SetCaption(FItems->Get(I));
        B->SetEnabled(FEnabled);
        B->SetChecked(I == FItemIndex);
    }
    FUpdating = false;
    UpdateTabStops();
    ArrangeButtons();
}

// Only the checked button is a tab stop, or the first button when none is checked, so Tab enters
// the group once.
void TCustomRadioGroup::UpdateTabStops()
{
    for (int I = 0; I < ButtonCount(); ++I)
        FButtons[size_t(I)]->SetTabStop(I == FItemIndex || (FItemIndex < 0 && I == 0));
}

// Column by column, top to bottom: the columns share the width within 8 pixels left and 2 right,
// the rows the height below the caption's line, with what does not divide split above and below.
void TCustomRadioGroup::ArrangeButtons()
{
    if (FButtons.empty()) return;
    const int N = ButtonCount();
    // Buttons fill the columns top to bottom. For example, 5 buttons in 2 columns give 3 per
    // column. If ScaleToScreen returns its argument, a group 185 wide and 107 high with a 13-pixel
    // caption line gives buttons 87 wide. Room is 89, so rows are 29 high, and the spare 2 pixels
    // put the top at 13 + 1 + 1 = 15. Button 4 then lands at x 95, y 44.
    const int PerColumn = (N + FColumns - 1) / FColumns;
    const int TextHeight = CaptionHeight();
    const int ButtonWidth = (FWidth - ScaleToScreen(10)) / FColumns;
    const int Room = FHeight - TextHeight - ScaleToScreen(5);
    const int ButtonHeight = Room / PerColumn;
    const int Top = TextHeight + ScaleToScreen(1) + (Room % PerColumn) / 2;
    for (int I = 0; I < N; ++I)
        FButtons[size_t(I)]->SetBounds((I / PerColumn) * ButtonWidth + ScaleToScreen(8),
                                       (I % PerColumn) * ButtonHeight + Top, ButtonWidth, ButtonHeight);
}

// Child placement is always the group's own grid, so the standard alignment of children is
// replaced rather than run.
void TCustomRadioGroup::AlignControls(TControl*)
{
    ArrangeButtons();
}

// The base class handles the message first, so FEnabled is already updated when it is copied to
// every button.
void TCustomRadioGroup::CMEnabledChanged(TMessage& Message)
{
    TCustomGroupBox::Dispatch(&Message);
    for (TRadioButton* B : FButtons) B->SetEnabled(FEnabled);
}

// Only CM_ENABLEDCHANGED is handled here; every other message goes to the group box.
void TCustomRadioGroup::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    default: TCustomGroupBox::Dispatch(Message);
    }
}

// The abstract group sets no Create and no properties; TRadioGroup's info adds them.
const ClassInfo& TCustomRadioGroup::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomRadioGroup";
        I.Parent = &TCustomGroupBox::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomRadioGroup::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TRadioGroup::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TRadioGroup";
        I.Parent = &TCustomRadioGroup::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TRadioGroup(Owner); };
        using C = TCustomRadioGroup;
        namespace P = vclprops;
        // Items has only a getter, so the reader fills the group's own list, and its OnChange
        // (deferred while loading) rebuilds the buttons. ItemIndex defaults to -1, meaning none
        // checked.
        I.Properties = {
            P::Align(), P::Anchors(), P::BiDiMode(), P::Caption(), P::Color(clBtnFace),
            IntProp<C, int>("Columns", &C::GetColumns, &C::SetColumns, 1),
            P::Constraints(), P::Ctl3D(), P::DragCursor(), P::DragKind(), P::DragMode(), P::Enabled(), P::Font(),
            IntProp<C, int>("ItemIndex", &C::GetItemIndex, &C::SetItemIndex, -1),
            ClassProp<C, TStrings>("Items", &C::GetItems),
            P::ParentBiDiMode(), P::ParentColor(true), P::ParentCtl3D(), P::ParentFont(), P::ParentShowHint(),
            P::PopupMenu(), P::ShowHint(), P::TabOrder(), P::TabStop(false), P::Visible(), P::OnClick(),
            P::OnDragDrop(), P::OnDragOver(), P::OnEndDock(), P::OnEndDrag(), P::OnEnter(), P::OnExit(),
            P::OnStartDock(), P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TRadioGroup::GetClassInfo() const { return &StaticClassInfo(); }
