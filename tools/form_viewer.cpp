// SPDX-License-Identifier: MIT
#include "tools/form_viewer.h"

#include "components/Register.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/placeholder.h"
#include "platform/vcl/register.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace viewer {

namespace {

// Errors of the form reader and parser begin with "line N: ".
[[noreturn]] void ThrowFormError(const Exception& E)
{
    const std::string& M = E.Message();
    int Line = 0;
    size_t Pos = 5;
    if (M.compare(0, 5, "line ") == 0) {
        while (Pos < M.size() && M[Pos] >= '0' && M[Pos] <= '9' && Line < 100000000)
            Line = Line * 10 + (M[Pos++] - '0');
        if (Line > 0 && M.compare(Pos, 2, ": ") == 0)
            throw EFormFileError(Line, M.substr(Pos + 2));
    }
    throw EFormFileError(0, M);
}

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

// A text form file begins with "object" or "inherited"; anything else (a binary form file,
// some other document) is not worth a parser's complaint about its first token.
bool LooksLikeFormText(std::string_view Text)
{
    size_t I = Text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a UTF-8 byte order mark
    while (I < Text.size() && IsBlank(Text[I])) ++I;
    size_t J = I;
    while (J < Text.size() && ((Text[J] | 0x20) >= 'a' && (Text[J] | 0x20) <= 'z')) ++J;
    const std::string_view Word = Text.substr(I, J - I);
    return (SameText(std::string(Word), "object") || SameText(std::string(Word), "inherited")) &&
           (J == Text.size() || IsBlank(Text[J]));
}

} // namespace

std::string ReadFormFile(const std::string& Path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> F(std::fopen(Path.c_str(), "rb"), &std::fclose);
    if (!F)
        throw EFormFileError(0, std::string("cannot open: ") + std::strerror(errno));
    std::string Text;
    char Buf[65536];
    for (;;) {
        const size_t N = std::fread(Buf, 1, sizeof Buf, F.get());
        if (N > 0) {
            if (Text.size() + N > MaxFormFileSize)
                throw EFormFileError(0, "too large for a form file");
            Text.append(Buf, N);
        }
        if (N < sizeof Buf) {
            if (std::ferror(F.get()))
                throw EFormFileError(0, std::string("cannot read: ") + std::strerror(errno));
            break;
        }
    }
    return Text;
}

void RegisterDesignerClasses()
{
    RegisterVclClasses();
    SetRegisterComponentsHook([](const AnsiString&, const std::vector<TComponentClass>& Classes) {
        for (TComponentClass C : Classes) RegisterClass(*C);
    });
    RegisterComponentUnits();
    SetRegisterComponentsHook({});
}

LoadedForm LoadForm(std::string_view Text, const std::function<void(const std::string&)>& Unbound,
                    const FormTextWarning& Warning, bool Lenient, bool KeepPixels)
{
    if (!LooksLikeFormText(Text))
        throw EFormFileError(1, "not a text form file (it does not begin with 'object')");
    FormObject Tree;
    try {
        Tree = ParseFormText(Text, Warning);
    } catch (const EReadError& E) {
        ThrowFormError(E);
    }
    // The file names its own form class, which the viewer cannot know: any form class loads as
    // a TForm. A class the reader does know must be a form, though.
    if (const ClassInfo* Known = FindClass(Tree.ClassName); Known && !Known->InheritsFrom(&TCustomForm::StaticClassInfo()))
        throw EFormFileError(Tree.Line, Tree.ClassName + " is not a form class");

    LoadedForm Result;
    Result.ClassName = Tree.ClassName;
    Application->CreateForm(&Result.Form);
    if (KeepPixels) Result.Form->SetDesigning(true);
    std::set<std::string> Told;
    TReader Reader(Result.Form);
    Reader.OnMethodNotFound = [&](const std::string& Name) {
        if (Told.insert(Name).second && Unbound) Unbound(Name);
        return true;
    };
    if (Lenient) {
        Reader.KeepUnknownProperties = true;
        Reader.OnClassNotFound = MakePlaceholder;
        Reader.OnSkipped = Warning;
    }
    try {
        Reader.ReadRootComponent(Tree);
    } catch (const Exception& E) {
        delete Result.Form;
        ThrowFormError(E);
    }
    const int Width = Result.Form->GetWidth(), Height = Result.Form->GetHeight();
    const TRect Client = Result.Form->GetClientRect();
    if (Client.Width() <= 0 || Client.Height() <= 0) {
        delete Result.Form;
        // The size property that made it so, the last one the file sets of that side.
        const bool Wide = Client.Width() <= 0;
        const FormProperty* Culprit = nullptr;
        for (const FormProperty& P : Tree.Properties)
            if (SameText(P.Name, Wide ? "Width" : "Height") || SameText(P.Name, Wide ? "ClientWidth" : "ClientHeight"))
                Culprit = &P;
        const std::string Why = Format(PlatformText::SFormClientArea, {std::to_string(Client.Width()), std::to_string(Client.Height())});
        if (!Culprit)
            throw EFormFileError(Tree.Line, Why);
        const std::string Value = Culprit->Value.Type == FormValue::Kind::Integer ? std::to_string(Culprit->Value.Int) : "?";
        throw EFormFileError(Culprit->Line, Format(PlatformText::SAtProperty, {Culprit->Name, Value, Why}));
    }
    if (Width > MaxFormSide || Height > MaxFormSide) {
        delete Result.Form;
        throw EFormFileError(Tree.Line, "the form is " + std::to_string(Width) + " x " + std::to_string(Height) +
                                            " pixels; at most " + std::to_string(MaxFormSide) + " either way");
    }
    if (int64_t(Width) * Height > MaxFormPixels) {
        delete Result.Form;
        throw EFormFileError(Tree.Line, "the form is " + std::to_string(Width) + " x " + std::to_string(Height) +
                                            " pixels; at most " + std::to_string(MaxFormPixels) + " in all");
    }
    return Result;
}

std::string FormAsText(const LoadedForm& Loaded)
{
    FormObject Tree = WriteComponent(Loaded.Form);
    Tree.ClassName = Loaded.ClassName;
    return WriteFormText(Tree);
}

const gfx::Surface& RenderForm(TCustomForm* Form, drv::HeadlessDriver& Driver, uint64_t AfterMs)
{
    Form->Show();
    Application->ProcessMessages();
    if (AfterMs > 0) {
        // A timer of our own marks the moment, so the loop steps from deadline to deadline as
        // the form's timers fall due and stops exactly there; timers due at that same moment
        // still fire before the frame is painted. Nothing is painted on the way: what the
        // ticks made invalid is painted once, at the end.
        struct HoldPainting {
            HoldPainting() { Application->SetPaintingHeld(true); }
            ~HoldPainting() { Application->SetPaintingHeld(false); }
        } Hold;
        TTimer Stop(nullptr);
        bool Due = false;
        Stop.SetInterval(unsigned(AfterMs));
        Stop.SetOnTimer(TNotifyEvent([&](TObject*) {
            Due = true;
            Stop.SetEnabled(false);
        }));
        const bool AutoAdvance = Driver.GetAutoAdvance();
        Driver.SetAutoAdvance(true);
        while (!Due && !Application->GetTerminated()) Application->HandleMessage();
        Driver.SetAutoAdvance(AutoAdvance);
    }
    Application->ProcessMessages();
    return Driver.WindowPixels(Form->WindowId());
}

} // namespace viewer
