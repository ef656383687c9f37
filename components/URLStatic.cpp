// SPDX-License-Identifier: MIT
#include "components/URLStatic.h"

#include "platform/vcl/forms.h"

TURLStatic::TURLStatic(TComponent* AOwner) : TLabel(AOwner)
{
    // Hand pointer, blue underlined Arial and a transparent background are set at construction,
    // before any stored property is read.
    SetCursor(crHandPoint);
    GetFont()->SetColor(clBlue);
    GetFont()->SetName("Arial");
    GetFont()->SetStyle(TFontStyles{fsUnderline});
    SetTransparent(true);
}

// Any left press opens FURL with the shell's open verb. The application window is the owner,
// parameters and directory are empty, and SW_HIDE is the show command.
void TURLStatic::WMLButtonDown(TWMMouse)
{
    // The result is not looked at: a link that cannot be opened just does nothing.
    ShellExecuteA(Application->GetHandle(), "open", FURL.c_str(), "", "", SW_HIDE);
}

void TURLStatic::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    // WM_LBUTTONDOWN never reaches TLabel::Dispatch; every other message does.
    case WM_LBUTTONDOWN: WMLButtonDown(TWMMouse(M)); break;
    default: TLabel::Dispatch(Message);
    }
}

const ClassInfo& TURLStatic::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TURLStatic";
        I.Parent = &TLabel::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TURLStatic(Owner); };
        using U = TURLStatic;
        // URL has no default, given as std::nullopt.
        I.Properties = {StringProp<U>("URL", &U::GetURL, &U::SetURL, std::nullopt)};
        return I;
    }();
    return Info;
}

const ClassInfo* TURLStatic::GetClassInfo() const { return &StaticClassInfo(); }

void Urlstatic::Register()
{
    RegisterComponents("Orsolvek 2", {&TURLStatic::StaticClassInfo()});
}
