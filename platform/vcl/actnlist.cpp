// SPDX-License-Identifier: MIT
#include "platform/vcl/actnlist.h"

#include <algorithm>

namespace {

// Counts an event as assigned when it is bound to a callable or carries only a handler name, such
// as one the reader left unbound. An OnClick holding just a name is therefore still treated as the
// client's own.
bool Assigned(const TNotifyEvent& E)
{
    return static_cast<bool>(E) || !E.MethodName().empty();
}

} // namespace

// ---- TBasicActionLink ----------------------------------------------------------------------

TBasicActionLink::~TBasicActionLink()
{
    // Detaching here keeps the action's FClients from holding a pointer to a destroyed link.
    SetAction(nullptr);
}

void TBasicActionLink::SetAction(TBasicAction* AValue)
{
    // The early return keeps a link from being pushed twice into the same action's FClients. The
    // link is listed there exactly while FAction points at that action.
    if (AValue == FAction) return;
    if (FAction) std::erase(FAction->FClients, this);
    FAction = AValue;
    if (FAction) FAction->FClients.push_back(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent)
{
    // The action is kept in a local because the handler may destroy it. The action's destructor
    // nulls FAction in every client, so comparing FAction with Action afterwards tells whether
    // Action is still alive.
    TBasicAction* Action = FAction;
    if (!Action) return false;
    // The component is set only for the duration of Execute and cleared afterwards.
    Action->SetActionComponent(AComponent);
    const bool Result = Action->Execute();
    // The handler may have destroyed the action; the link hears of that.
    if (FAction == Action) Action->SetActionComponent(nullptr);
    return Result;
}

// ---- TBasicAction --------------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction()
{
    // Writes FAction directly rather than calling SetAction, which would erase from FClients while
    // this loop is emptying it. Each link ends with no action, and its Execute returns false.
    while (!FClients.empty()) {
        FClients.back()->FAction = nullptr;
        FClients.pop_back();
    }
}

bool TBasicAction::Execute()
{
    // Tests only the callable. A name-only event, which Assigned above accepts, makes Execute
    // return false.
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& AValue)
{
    // Links are told before FOnExecute changes, so TControlActionLink::IsOnExecuteLinked still
    // compares the client's OnClick with the old handler. The loop walks a copy of FClients.
    for (TBasicActionLink* L : std::vector<TBasicActionLink*>(FClients)) L->SetOnExecute(AValue);
    FOnExecute = AValue;
}

// ---- TContainedAction ----------------------------------------------------------------------

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction()
{
    // Leaving the list removes this pointer from FActions. TCustomActionList's destructor relies
    // on that to end its loop.
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList* AValue)
{
    // Same bookkeeping as SetAction: the action is in FActions exactly while FActionList points at
    // that list.
    if (AValue == FActionList) return;
    if (FActionList) std::erase(FActionList->FActions, this);
    FActionList = AValue;
    if (FActionList) FActionList->FActions.push_back(this);
}

int TContainedAction::GetIndex() const
{
    // -1 when the action belongs to no list.
    return FActionList ? FActionList->IndexOf(this) : -1;
}

void TContainedAction::SetIndex(int AValue)
{
    if (!FActionList) return;
    auto& V = FActionList->FActions;
    // The action is in FActions, so the size is at least 1 and the clamp range is valid. With 3
    // actions, SetIndex(10) clamps to 2; after the erase 2 remain, and inserting at 2 puts the
    // action last.
    AValue = std::clamp(AValue, 0, int(V.size()) - 1);
    std::erase(V, this);
    V.insert(V.begin() + AValue, this);
}

bool TContainedAction::Execute()
{
    // The list's OnExecute gets the first chance. If it sets Handled, the action's own handler is
    // not run.
    if (FActionList && FActionList->ExecuteAction(this)) return true;
    return TBasicAction::Execute();
}

void TContainedAction::SetParentComponent(TComponent* AValue)
{
    // Only an action list is taken as parent. Any other component leaves the current list
    // unchanged.
    if (auto* List = dynamic_cast<TCustomActionList*>(AValue)) SetActionList(List);
}

TComponent* TContainedAction::GetParentComponent() const
{
    return FActionList;
}

// ---- TCustomAction -------------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

// Each link is asked before the action's value changes: "linked" compares with the old value.
template <class F>
void TCustomAction::ForEachLink(F Fn)
{
    // Walks a copy of FClients and skips links that are not TActionLink.
    for (TBasicActionLink* L : std::vector<TBasicActionLink*>(FClients))
        if (auto* A = dynamic_cast<TActionLink*>(L)) Fn(A);
}

void TCustomAction::SetCaption(const AnsiString& AValue)
{
    // A value equal to the current one returns early, so links are not disturbed.
    if (AValue == FCaption) return;
    ForEachLink([&](TActionLink* L) { L->SetCaption(AValue); });
    FCaption = AValue;
}

void TCustomAction::SetChecked(bool AValue)
{
    if (AValue == FChecked) return;
    ForEachLink([&](TActionLink* L) { L->SetChecked(AValue); });
    FChecked = AValue;
}

void TCustomAction::SetEnabled(bool AValue)
{
    if (AValue == FEnabled) return;
    ForEachLink([&](TActionLink* L) { L->SetEnabled(AValue); });
    FEnabled = AValue;
}

void TCustomAction::SetHelpContext(THelpContext AValue)
{
    if (AValue == FHelpContext) return;
    ForEachLink([&](TActionLink* L) { L->SetHelpContext(AValue); });
    FHelpContext = AValue;
}

void TCustomAction::SetHint(const AnsiString& AValue)
{
    if (AValue == FHint) return;
    ForEachLink([&](TActionLink* L) { L->SetHint(AValue); });
    FHint = AValue;
}

void TCustomAction::SetImageIndex(int AValue)
{
    // Anything below -1 folds to -1 before the comparison. Setting -5 when the index is already -1
    // therefore changes nothing.
    if (AValue < -1) AValue = -1;
    if (AValue == FImageIndex) return;
    ForEachLink([&](TActionLink* L) { L->SetImageIndex(AValue); });
    FImageIndex = AValue;
}

void TCustomAction::SetVisible(bool AValue)
{
    if (AValue == FVisible) return;
    ForEachLink([&](TActionLink* L) { L->SetVisible(AValue); });
    FVisible = AValue;
}

void TCustomAction::ImagesChanged()
{
    // Re-sends the current index to links that still follow it, after the list's image list
    // changed.
    ForEachLink([&](TActionLink* L) {
        if (L->IsImageIndexLinked()) L->SetImageIndex(FImageIndex);
    });
}

bool TCustomAction::Execute()
{
    // A disabled action returns false without consulting the list or the handler.
    return FEnabled && TContainedAction::Execute();
}

// ---- Links ---------------------------------------------------------------------------------

TCustomAction* TActionLink::CustomAction() const
{
    // Null when there is no action or the action is not a TCustomAction.
    return dynamic_cast<TCustomAction*>(GetAction());
}

// In the base link, every property follows the action whenever it is a TCustomAction.
bool TActionLink::IsCaptionLinked() { return CustomAction(); }
bool TActionLink::IsCheckedLinked() { return CustomAction(); }
bool TActionLink::IsEnabledLinked() { return CustomAction(); }
bool TActionLink::IsHelpContextLinked() { return CustomAction(); }
bool TActionLink::IsHintLinked() { return CustomAction(); }
bool TActionLink::IsImageIndexLinked() { return CustomAction(); }
bool TActionLink::IsVisibleLinked() { return CustomAction(); }

bool TControlActionLink::IsCaptionLinked()
{
    // The client must still show the action's caption. Because setters reach the links before
    // storing, this is the old value. With action "Open" and client "Open", setting "Save" updates
    // the client; a client showing "Custom" is left alone.
    return TActionLink::IsCaptionLinked() && FClient->GetCaption() == CustomAction()->GetCaption();
}

bool TControlActionLink::IsEnabledLinked()
{
    return TActionLink::IsEnabledLinked() && FClient->GetEnabled() == CustomAction()->GetEnabled();
}

bool TControlActionLink::IsHelpContextLinked()
{
    return TActionLink::IsHelpContextLinked() && FClient->GetHelpContext() == CustomAction()->GetHelpContext();
}

bool TControlActionLink::IsHintLinked()
{
    return TActionLink::IsHintLinked() && FClient->GetHint() == CustomAction()->GetHint();
}

bool TControlActionLink::IsVisibleLinked()
{
    return TActionLink::IsVisibleLinked() && FClient->GetVisible() == CustomAction()->GetVisible();
}

bool TControlActionLink::IsOnExecuteLinked()
{
    // Linked when the client's OnClick is the same handler the action currently holds.
    return GetAction() && FClient->OnClick.SameHandler(GetAction()->GetOnExecute());
}

void TControlActionLink::SetCaption(const AnsiString& AValue)
{
    if (IsCaptionLinked()) FClient->SetCaption(AValue);
}

void TControlActionLink::SetEnabled(bool AValue)
{
    if (IsEnabledLinked()) FClient->SetEnabled(AValue);
}

void TControlActionLink::SetHelpContext(THelpContext AValue)
{
    if (IsHelpContextLinked()) FClient->SetHelpContext(AValue);
}

void TControlActionLink::SetHint(const AnsiString& AValue)
{
    if (IsHintLinked()) FClient->SetHint(AValue);
}

void TControlActionLink::SetVisible(bool AValue)
{
    if (IsVisibleLinked()) FClient->SetVisible(AValue);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& AValue)
{
    // No handler of its own yet, or the action's old one: the client takes the new one.
    if (!Assigned(FClient->OnClick) || IsOnExecuteLinked()) FClient->OnClick = AValue;
}

// ---- TCustomActionList ---------------------------------------------------------------------

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList()
{
    while (!FActions.empty()) delete FActions.back();  // each leaves the list as it goes
}

// Linear search; -1 if the action is not in the list.
int TCustomActionList::IndexOf(const TContainedAction* Action) const
{
    auto It = std::find(FActions.begin(), FActions.end(), Action);
    return It == FActions.end() ? -1 : int(It - FActions.begin());
}

void TCustomActionList::SetImages(TCustomImageList* AValue)
{
    if (AValue == FImages) return;
    // The free notification is moved to the new image list so that Notification hears when it is
    // destroyed.
    if (FImages) RemoveFreeNotification(FImages);
    FImages = AValue;
    if (FImages) FreeNotification(FImages);
    // Called after the swap, so actions re-send their image indexes against the new list, or
    // against none when given null.
    ImagesChanged();
}

void TCustomActionList::ImagesChanged()
{
    for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
        if (auto* C = dynamic_cast<TCustomAction*>(A)) C->ImagesChanged();
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action)
{
    // Stays false unless the list's OnExecute handler sets it.
    bool Handled = false;
    OnExecute(Action, Handled);
    return Handled;
}

void TCustomActionList::Notification(TComponent* AComponent, bool Removing)
{
    TComponent::Notification(AComponent, Removing);
    // Drops the pointer to the image list being destroyed, then lets the actions re-send their
    // indexes.
    if (Removing && AComponent && AComponent == FImages) {
        FImages = nullptr;
        ImagesChanged();
    }
}

// ---- Class information ---------------------------------------------------------------------

const ClassInfo& TBasicAction::StaticClassInfo()
{
    // Built once, on the first call. Parent chains up to TComponent's information.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TBasicAction";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

// Returns the information of the object's own class, not of the static type.
const ClassInfo* TBasicAction::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TContainedAction::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TContainedAction";
        I.Parent = &TBasicAction::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TContainedAction::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TCustomAction::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomAction";
        I.Parent = &TContainedAction::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomAction::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TAction::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TAction";
        I.Parent = &TCustomAction::StaticClassInfo();
        // Of the classes here, only TAction and TActionList give Create, so only they can be
        // instantiated from a form file.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TAction(Owner); };
        using A = TCustomAction;
        // Read through SetOnExecute, so that linked clients follow it as they do in code.
        PropInfo OnExecute;
        OnExecute.Name = "OnExecute";
        OnExecute.Type = PropType::Event;
        OnExecute.Get = [](TPersistent* O) { return FormValue::Ident(static_cast<A*>(O)->GetOnExecute().MethodName()); };
        OnExecute.Stored = [](TPersistent* O) { return !static_cast<A*>(O)->GetOnExecute().MethodName().empty(); };
        OnExecute.Set = [](TPersistent* O, const FormValue& V, TReader& R) {
            // A name the reader leaves unbound still goes through SetOnExecute, so linked clients
            // receive that unbound event too.
            static_cast<A*>(O)->SetOnExecute(TypInfoDetail::EventValue<TNotifyEvent>(V, R));
        };
        // ImageIndex is read through SetImageIndex, so a file value below -1 becomes -1. IntProp
        // rejects values outside the int range.
        I.Properties = {
            StringProp<A>("Category", &A::GetCategory, &A::SetCategory, AnsiString()),
            StringProp<A>("Caption", &A::GetCaption, &A::SetCaption, AnsiString()),
            BoolProp<A>("Checked", &A::GetChecked, &A::SetChecked, false),
            BoolProp<A>("Enabled", &A::GetEnabled, &A::SetEnabled, true),
            IntProp<A, THelpContext>("HelpContext", &A::GetHelpContext, &A::SetHelpContext, 0),
            StringProp<A>("Hint", &A::GetHint, &A::SetHint, AnsiString()),
            IntProp<A, int>("ImageIndex", &A::GetImageIndex, &A::SetImageIndex, -1),
            BoolProp<A>("Visible", &A::GetVisible, &A::SetVisible, true),
            OnExecute,
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TAction::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TCustomActionList::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomActionList";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomActionList::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TActionList::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TActionList";
        I.Parent = &TCustomActionList::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TActionList(Owner); };
        using L = TCustomActionList;
        // Images is written as the image list's name and resolved by the reader after the whole
        // form is read. A component that is not a TCustomImageList raises an error. OnExecute is
        // assigned straight to the field.
        I.Properties = {
            ComponentProp<L, TCustomImageList>("Images", &L::GetImages, &L::SetImages),
            EventProp<L, TActionEvent>("OnExecute", &L::OnExecute),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TActionList::GetClassInfo() const { return &StaticClassInfo(); }
