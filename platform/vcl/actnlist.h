// SPDX-License-Identifier: MIT
// Actions: a command with its caption, enabled state, hint, visibility, help context and image
// kept in one place, and the links that carry them to the controls that use it. An action list
// groups actions and gives them an image list; in form files the actions are its children.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/imglist.h"

#include <vector>

class TBasicAction;
class TCustomActionList;

// Ties one client to an action. The action keeps a list of its links and tells each of them
// about its changes; a link whose action is destroyed is left with none.
class TBasicActionLink : public TObject {
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;

    TBasicAction* GetAction() const { return FAction; }
    void SetAction(TBasicAction* AValue);
    // Runs the action with AComponent as its ActionComponent; false when nothing ran.
    virtual bool Execute(TComponent* AComponent = nullptr);
    // Whether the client's click handler is the action's, and so follows it.
    virtual bool IsOnExecuteLinked() { return true; }
    virtual void SetOnExecute(const TNotifyEvent&) {}

private:
    friend class TBasicAction;
    TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* AOwner);
    // Every link loses the action first, so no client is left pointing at it.
    ~TBasicAction() override;

    // Raises OnExecute; true when it had a handler.
    virtual bool Execute();
    // The client that runs the action, while it runs.
    TComponent* GetActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* AValue) { FActionComponent = AValue; }
    const TNotifyEvent& GetOnExecute() const { return FOnExecute; }
    // Also becomes the click handler of every client whose handler was the old one.
    void SetOnExecute(const TNotifyEvent& AValue);
    int ClientCount() const { return int(FClients.size()); }
    TBasicActionLink* GetClient(int Index) const { return FClients.at(size_t(Index)); }
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    friend class TBasicActionLink;
    std::vector<TBasicActionLink*> FClients;

private:
    TNotifyEvent FOnExecute;
    TComponent* FActionComponent = nullptr;
};

// An action that may belong to an action list (its container in form files).
class TContainedAction : public TBasicAction {
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;

    TCustomActionList* GetActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* AValue);
    // Position in the action list; -1 without one.
    int GetIndex() const;
    void SetIndex(int AValue);
    AnsiString GetCategory() const { return FCategory; }
    void SetCategory(const AnsiString& AValue) { FCategory = AValue; }
    // The list's OnExecute first; the action's own handler when that did not handle it.
    bool Execute() override;
    void SetParentComponent(TComponent* AValue) override;
    TComponent* GetParentComponent() const override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    AnsiString FCategory;
};

// The properties an action hands its clients. Each setter passes the new value to every
// client whose property still shows the old value; a client property set by hand to
// something else keeps its own value.
class TCustomAction : public TContainedAction {
public:
    explicit TCustomAction(TComponent* AOwner);

    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool AValue);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    THelpContext GetHelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext AValue);
    AnsiString GetHint() const { return FHint; }
    void SetHint(const AnsiString& AValue);
    // Index into the action list's Images; -1 for none.
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Tells the clients that the picture behind ImageIndex changed (the list's Images did).
    void ImagesChanged();
    // A disabled action does not run.
    bool Execute() override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    template <class F>
    void ForEachLink(F Fn);
    AnsiString FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    THelpContext FHelpContext = 0;
    AnsiString FHint;
    int FImageIndex = -1;
    bool FVisible = true;
};

class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// A link to a TCustomAction: each property is "linked" while the client's value equals the
// action's, and only then does a change of the action reach it.
class TActionLink : public TBasicActionLink {
public:
    virtual bool IsCaptionLinked();
    virtual bool IsCheckedLinked();
    virtual bool IsEnabledLinked();
    virtual bool IsHelpContextLinked();
    virtual bool IsHintLinked();
    virtual bool IsImageIndexLinked();
    virtual bool IsVisibleLinked();
    virtual void SetCaption(const AnsiString&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHelpContext(THelpContext) {}
    virtual void SetHint(const AnsiString&) {}
    // Also called when the picture behind the same index changed.
    virtual void SetImageIndex(int) {}
    virtual void SetVisible(bool) {}

protected:
    TCustomAction* CustomAction() const;
};

// Carries an action's caption, enabled state, hint, visibility, click handler and help context
// to a control.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* AClient) : FClient(AClient) {}
    TControl* GetClient() const { return FClient; }
    bool IsCaptionLinked() override;
    bool IsEnabledLinked() override;
    bool IsHelpContextLinked() override;
    bool IsHintLinked() override;
    bool IsVisibleLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const AnsiString& AValue) override;
    void SetEnabled(bool AValue) override;
    void SetHelpContext(THelpContext AValue) override;
    void SetHint(const AnsiString& AValue) override;
    void SetVisible(bool AValue) override;
    void SetOnExecute(const TNotifyEvent& AValue) override;

protected:
    TControl* FClient;
};

// Handled: set to stop the action's own handler.
using TActionEvent = TEvent<TBasicAction*, bool&>;

// Keeps its actions in order and destroys those still in it when it goes (they are owned by
// the form, as the form reader makes them). Images is a reference, cleared when the image
// list is destroyed.
class TCustomActionList : public TComponent {
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const { return int(FActions.size()); }
    TContainedAction* GetAction(int Index) const { return FActions.at(size_t(Index)); }
    int IndexOf(const TContainedAction* Action) const;
    TCustomImageList* GetImages() const { return FImages; }
    void SetImages(TCustomImageList* AValue);
    // OnExecute of the list: true when it handled the action.
    virtual bool ExecuteAction(TBasicAction* Action);
    void Notification(TComponent* AComponent, bool Removing) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TActionEvent OnExecute;

private:
    friend class TContainedAction;
    void ImagesChanged();
    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
public:
    explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};
