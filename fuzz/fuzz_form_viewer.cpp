// SPDX-License-Identifier: MIT
// The form viewer's loading of arbitrary text: every class of the class library and the
// component library can be named, any other class too, with any properties. What loads must
// write back as text that parses, and must show and paint on the headless driver; what does
// not load must fail with the viewer's own error only.
#include "platform/rtl/streaming.h"
#include "tools/form_viewer.h"

#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static drv::HeadlessDriver* Driver = [] {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        drv::HeadlessDriver* Raw = D.get();
        Application->SetDriver(std::move(D));
        viewer::RegisterDesignerClasses();
        return Raw;
    }();

    // Leniently, as the viewer opens files (placeholders for unknown classes, unknown properties
    // kept); strictly, as the build's check does, after a first byte 0.
    const bool Strict = Size > 0 && Data[0] == 0;
    const std::string_view Text(reinterpret_cast<const char*>(Data) + Strict, Size - Strict);
    viewer::LoadedForm Loaded;
    try {
        Loaded = viewer::LoadForm(Text, {}, {}, !Strict);
    } catch (const viewer::EFormFileError&) {
        return 0;
    }
    ParseFormText(viewer::FormAsText(Loaded));  // must not throw
    viewer::RenderForm(Loaded.Form, *Driver, 0);
    delete Loaded.Form;
    return 0;
}
