// SPDX-License-Identifier: MIT
// The start-up baseline of a light toolkit: the lookup window built with FLTK 1.3 (two boxes,
// the places of TAVENDOR.DAT in a two-column list, two buttons), 270 x 271, the same layout and
// font sizes. It ends as soon as its first frame has reached the X server, as the bare SDL2
// program does. Built only for tools/bench.sh.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class FirstFrameWindow : public Fl_Double_Window {
public:
    using Fl_Double_Window::Fl_Double_Window;
    // The back buffer is drawn and copied to the window here; the round trip makes sure the
    // server has the pixels.
    void flush() override
    {
        Fl_Double_Window::flush();
        XSync(fl_display, False);
        std::_Exit(0);
    }
};

} // namespace

int main()
{
    FirstFrameWindow Window(362, 250, 270, 271, "Tavendor");
    Window.color(FL_BACKGROUND_COLOR);
    auto* In = new Fl_Input(4, 8, 185, 22);
    In->textsize(11);
    auto* Out = new Fl_Output(192, 8, 73, 24);
    Out->textfont(FL_HELVETICA_BOLD);
    Out->textsize(13);
    auto* List = new Fl_Hold_Browser(0, 33, 270, 205);
    static const int Widths[] = {160, 70, 0};
    List->column_widths(Widths);
    List->column_char('\t');
    List->textsize(11);
    auto* Info = new Fl_Button(112, 242, 73, 25, "Info...");
    auto* Close = new Fl_Button(192, 242, 73, 25, "Sluiten");
    Info->labelsize(11);
    Close->labelsize(11);
    Window.end();

    // The data file as the program reads it: one place a line, name, tab, code, CR LF.
    std::FILE* F = std::fopen("TAVENDOR.DAT", "rb");
    if (!F) {
        std::fprintf(stderr, "fltk_lookup: cannot open TAVENDOR.DAT\n");
        return 1;
    }
    char Line[512];
    while (std::fgets(Line, sizeof Line, F)) {
        Line[std::strcspn(Line, "\r\n")] = 0;
        if (std::strchr(Line, '\t')) List->add(Line);
    }
    std::fclose(F);

    Window.show();
    for (;;) Fl::wait();
}
