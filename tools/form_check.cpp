// SPDX-License-Identifier: MIT
// tavendor-formcheck: the build's check of form files, run by tavendor_embed_forms before it
// embeds them. Each file is read as the form viewer reads it (every class of the class library
// and the control library known, no display) and must load: classes, properties and values.
// Handlers are left to the program's own test (tavendor_add_form_test): their code is not here.
//   tavendor-formcheck FILE...
// Each bad file gets one line on stderr, "FILE:LINE: what is wrong", as the build names the
// file; exit code 1 when any is bad, 2 for a wrong command line.
#include "tools/form_viewer.h"

#include "platform/drivers/headless/headless_driver.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fputs("usage: tavendor-formcheck FILE...\n", stderr);
        return 2;
    }
    InitApplication();
    Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
    viewer::RegisterDesignerClasses();
    int Result = 0;
    for (int I = 1; I < argc; ++I) {
        const std::string File = argv[I];
        try {
            const viewer::LoadedForm Loaded = viewer::LoadForm(viewer::ReadFormFile(File), {});
            delete Loaded.Form;
        } catch (const viewer::EFormFileError& E) {
            if (E.Line() > 0)
                std::fprintf(stderr, "%s\n", Format(PlatformText::SAtFileLine, {File, std::to_string(E.Line()), E.Message()}).c_str());
            else
                std::fprintf(stderr, "%s\n", Format(PlatformText::SAtFile, {File, E.Message()}).c_str());
            Result = 1;
        } catch (const Exception& E) {
            std::fprintf(stderr, "%s\n", Format(PlatformText::SAtFile, {File, E.Message()}).c_str());
            Result = 1;
        }
    }
    DoneApplication();
    return Result;
}
