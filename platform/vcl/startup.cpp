// SPDX-License-Identifier: MIT
// The entry guard every program gets from RunApplication, and the check that creates each
// embedded form once.
#include "platform/vcl/forms.h"

#include "platform/rtl/streaming.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// As the original platform ends a program on an exception nothing handled: the message, and
// exit code 1. The line goes to standard error first, so it is there whatever the display does.
int ReportUnhandled(const Exception& E)
{
    std::fprintf(stderr, "%s\n", E.Message().c_str());
    std::fflush(stderr);
    try {
        Application->Driver();
    } catch (...) {
        return 1;  // no display: the line was all there is to show
    }
    Application->ShowException(E);
    return 1;
}

} // namespace

int RunApplication(const std::function<void()>& Start, std::function<int()> ScreenPixelsPerInch)
{
    if (ScreenPixelsPerInch) SetScreenLogPixelsSource(std::move(ScreenPixelsPerInch));
    InitApplication();
    int Result = 0;
    try {
        Start();
    } catch (const Exception& E) {
        Result = ReportUnhandled(E);
    } catch (const std::exception& E) {
        Result = ReportUnhandled(Exception(E.what()));
    }
    DoneApplication();
    return Result;
}

int CheckFormResources()
{
    int Failed = 0;
    for (const std::string& Name : FormResourceNames()) {
        try {
            const ClassInfo* Class = FindClass(Name);
            if (Class && Class->Create && Class->InheritsFrom(&TCustomForm::StaticClassInfo())) {
                std::unique_ptr<TComponent> Form(Class->Create(Application));
            } else {
                auto Form = std::make_unique<TForm>(Application);
                InitInheritedComponent(Form.get(), Name);
            }
        } catch (const Exception& E) {
            std::fprintf(stderr, "%s\n", E.Message().c_str());
            ++Failed;
        }
    }
    return Failed;
}
