// SPDX-License-Identifier: MIT
// Prints what a version label on a form of PROGRAM shows: a TVersionLabel read from a form file
// reads the version block of the application's executable, here pointed at PROGRAM. A second
// line is a label made in code, whose caption the program sets from GetVersion.
//   version_label PROGRAM
#include "components/Register.h"
#include "components/Version.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    InitApplication();
    Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
    Application->SetExeName(argv[1]);
    RegisterVclClasses();
    RegisterComponentClasses();
    auto* Form = new TForm(Application);
    TReader(Form).ReadRootComponent(ParseFormText("object VersionForm: TForm\n"
                                                  "  object VersionLabel1: TVersionLabel\n"
                                                  "  end\n"
                                                  "end\n"));
    auto* Loaded = dynamic_cast<TVersionLabel*>(Form->FindComponent("VersionLabel1"));
    auto* Made = new TVersionLabel(Form);
    Made->SetParent(Form);
    Made->SetCaption("Version " + Made->GetVersion());
    std::printf("%s\n%s\n", Loaded ? Loaded->GetCaption().c_str() : "(no label)", Made->GetCaption().c_str());
    DoneApplication();
    return 0;
}
