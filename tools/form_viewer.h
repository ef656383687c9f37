// SPDX-License-Identifier: MIT
// The form viewer's work apart from its command line: any text form file loaded the way a form
// designer loads it, rendered on the headless driver, or written back as form text.
#pragma once

#include "platform/drivers/headless/headless_driver.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace viewer {

// A fault of a form file: the line it was found on (0: the file as a whole) and what it is.
class EFormFileError : public Exception {
public:
    EFormFileError(int ALine, AnsiString AMessage) : Exception(std::move(AMessage)), FLine(ALine) {}
    int Line() const { return FLine; }

private:
    int FLine;
};

// Form files are small; anything larger is refused before it is read.
inline constexpr size_t MaxFormFileSize = 16 * 1024 * 1024;
// A form is refused beyond this width or height, or this many pixels in all: its pixels are
// allocated when it is shown, and a picture of it holds them about three times over (the form's
// back buffer, the screen's copy, the picture's rows), so 64 Mi pixels peak under 1 GB.
inline constexpr int MaxFormSide = 16384;
inline constexpr int64_t MaxFormPixels = int64_t(8192) * 8192;

// The bytes of a form file; raises EFormFileError when it cannot be read or is too large.
std::string ReadFormFile(const std::string& Path);

// Makes every class of the class library and the component library known to the form
// reader as a designer does: the palette hook installed, every unit's Register run.
void RegisterDesignerClasses();

struct LoadedForm {
    TForm* Form = nullptr;  // owned by Application
    std::string ClassName;  // the root class the file names
};

// Reads form text into a new TForm owned by Application, whatever form class the text names
// (a known class that is not a form is refused). Event handlers the text names have no code
// here: each stays unbound, and Unbound hears each distinct name once. A form larger than
// MaxFormSide either way or than MaxFormPixels in all is refused. Raises EFormFileError;
// the half-read form is destroyed then, and no window has been made. Warning hears what the
// parser reads but cannot keep (once per text; see ParseFormText). Lenient, the form opens as a
// designer opens it whatever classes made it: an object of a class not known here is a
// placeholder (MakePlaceholder) and a property no table names is kept, each told to Warning
// once per class, or class and property, with its line; both are written back as read.
// Otherwise the first of them is the file's error. KeepPixels reads the form as a designer that
// writes it back does: in the pixels it was made at, whatever the screen's scale.
LoadedForm LoadForm(std::string_view Text, const std::function<void(const std::string&)>& Unbound,
                    const FormTextWarning& Warning = {}, bool Lenient = false, bool KeepPixels = false);

// The form written back as form text under its own class name.
std::string FormAsText(const LoadedForm& Loaded);

// Shows the form on the headless driver (the application's), lets AfterMs of virtual time
// pass with every timer firing when it is due, and returns the client area as presented (the
// driver's, valid while the form's window lives). Only the last moment is painted: timers and
// their handlers run without painting until then.
const gfx::Surface& RenderForm(TCustomForm* Form, drv::HeadlessDriver& Driver, uint64_t AfterMs);

} // namespace viewer
