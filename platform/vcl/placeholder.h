// SPDX-License-Identifier: MIT
// Stand-ins for the objects of a form file whose classes the reader does not know (a form
// viewer opening a form made with other libraries). Each keeps its object's class name and
// properties as read (TKeptFormText, written back by the form writer) and shows where it was.
#pragma once

#include "platform/rtl/streaming.h"
#include "platform/vcl/controls.h"

#include <string>

// A control of an unknown class: "Name: TClass" in a dark frame on clBtnFace, at the bounds its
// text gives, holding the object's children.
class TPlaceholderControl : public TCustomControl {
public:
    explicit TPlaceholderControl(TComponent* AOwner);
    // The class the form file names; this class's own name when it was made otherwise.
    std::string StandInClassName() const;
    void Loaded() override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
};

// A non-visual component of an unknown class: kept, drawn nowhere. It remembers the object it
// stood in within the file, so it is written back there.
class TPlaceholderComponent : public TComponent {
public:
    explicit TPlaceholderComponent(TComponent* AOwner) : TComponent(AOwner) {}
    void SetParentComponent(TComponent* AValue) override;
    TComponent* GetParentComponent() const override { return FParentComponent; }
    void Notification(TComponent* AComponent, bool Removing) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    TComponent* FParentComponent = nullptr;
};

// The stand-in for an object of an unknown class, for TReader::OnClassNotFound. An object with
// a size (Width or Height) or children is a control. One without is taken for a non-visual
// component, such as a dialog or a timer, whose Left and Top only place its icon on the
// designer's form.
TComponent* MakePlaceholder(const FormObject& Object, TComponent* Owner);
