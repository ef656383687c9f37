// SPDX-License-Identifier: MIT
// tavendor-reference: writes docs/reference.md from the class tables themselves: every
// registered class of the class library and of the control library, its published
// properties (type, default, when the writer stores them) and events, its palette page, and
// the notes of tools/reference_notes.md. When a property is stored is read from its table:
// the default, or, for a property with a rule of its own, by asking that rule on components
// read from form text with one setting changed at a time.
//   tavendor-reference NOTES.md [OUT.md]     (no OUT: standard output)
#include "tools/palette_pages.h"

#include "components/ButtonGlyph.h"
#include "components/Register.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Values as form text ----------------------------------------------------------------------

// A value as the form writer spells it.
std::string ValueText(const FormValue& V)
{
    if (V.Type == FormValue::Kind::Binary) return "{…}";
    FormObject O;
    O.Name = "X";
    O.ClassName = "T";
    O.Properties.push_back({"P", V});
    const std::string Text = WriteFormText(O);
    const size_t At = Text.find("P = ") + 4, End = Text.rfind("\nend");
    return Text.substr(At, End - At);
}

std::string Code(const std::string& S) { return "`" + S + "`"; }
std::string Setting(const FormProperty& P) { return Code(P.Name + " = " + ValueText(P.Value)); }

std::string Join(const std::vector<std::string>& Items, const char* Separator = ", ")
{
    std::string Out;
    for (const std::string& S : Items) Out += (Out.empty() ? "" : Separator) + S;
    return Out;
}

std::string Names(const IdentMap& Map)
{
    std::vector<std::string> N;
    for (const IdentEntry& E : Map.Entries) N.push_back(E.Name);
    return Join(N);
}

// ---- Probing: components read from form text ---------------------------------------------------

// The probed component is read as "Probe" beside helpers that reference properties can name:
// a popup menu, an image list and an action list with one action that gives a control its caption, hint, help
// context, a disabled and hidden state and a click handler.
FormObject Helpers()
{
    FormObject Menu{.Name = "ProbeMenu", .ClassName = "TPopupMenu"};
    FormObject Action{.Name = "ProbeAction", .ClassName = "TAction"};
    Action.Properties = {{"Caption", FormValue::String("Probe")},      {"Enabled", FormValue::Boolean(false)},
                         {"HelpContext", FormValue::Integer(7)},       {"Hint", FormValue::String("Probe")},
                         {"Visible", FormValue::Boolean(false)},       {"OnExecute", FormValue::Ident("ProbeExecute")}};
    FormObject Actions{.Name = "ProbeActions", .ClassName = "TActionList"};
    Actions.Children.push_back(Action);
    FormObject Images{.Name = "ProbeImages", .ClassName = "TImageList"};
    FormObject Root{.Name = "ProbeForm", .ClassName = "TForm"};
    Root.Children = {Menu, Images, Actions};
    return Root;
}

class Prober {
public:
    explicit Prober(const ClassInfo& AClass) : FClass(AClass)
    {
        FAsRoot = AClass.InheritsFrom(&TCustomForm::StaticClassInfo());
        // On the form, or where the form cannot hold it, in the menu or the action list.
        for (const char* Container : {"ProbeForm", "ProbeMenu", "ProbeActions"}) {
            FContainer = Container;
            if (With({}, [](TPersistent*) {})) return;
        }
        FContainer.clear();
    }
    bool Usable() const { return FAsRoot || !FContainer.empty(); }

    // Reads the probe with Props set and hands the component to Look; false when the form
    // cannot be read so (a value the property refuses, a class that needs another home).
    bool With(const std::vector<FormProperty>& Props, const std::function<void(TPersistent*)>& Look) const
    {
        FormObject Tree = Helpers();
        FormObject Probe{.Name = "Probe", .ClassName = FClass.Name, .Properties = Props};
        if (FAsRoot) {
            Probe.Children = std::move(Tree.Children);
            Tree = std::move(Probe);
        } else {
            Place(Tree, std::move(Probe));
        }
        auto Root = std::make_unique<TForm>(nullptr);
        TReader Reader(Root.get());
        Reader.OnMethodNotFound = [](const std::string&) { return true; };
        try {
            Reader.ReadRootComponent(Tree);
            TPersistent* Found = FAsRoot ? Root.get() : Root->FindComponent("Probe");
            if (!Found) return false;
            Look(Found);
        } catch (const Exception&) {
            return false;
        }
        return true;
    }

private:
    void Place(FormObject& Tree, FormObject Probe) const
    {
        if (Tree.Name == FContainer) {
            Tree.Children.push_back(std::move(Probe));
            return;
        }
        for (FormObject& Child : Tree.Children) {
            if (Child.Name == FContainer) {
                Child.Children.push_back(std::move(Probe));
                return;
            }
        }
    }

    const ClassInfo& FClass;
    bool FAsRoot = false;
    std::string FContainer;
};

// ---- One property ---------------------------------------------------------------------------------

struct PropertyFacts {
    std::string Type;
    std::string Default;
    std::string Stored;
};

// Another value than Fresh for a setting of the property, as form text would give it.
std::optional<FormProperty> OtherValue(const PropInfo& P, const FormValue& Fresh, TPersistent* Instance)
{
    FormProperty Out{P.Name, {}};
    switch (P.Type) {
    case PropType::Boolean: Out.Value = FormValue::Boolean(!SameText(Fresh.Text, "True")); return Out;
    case PropType::Float: Out.Value = FormValue::Real(Fresh.Float + 1); return Out;
    case PropType::String: Out.Value = FormValue::String(Fresh.Text == "Probe" ? "Probe2" : "Probe"); return Out;
    case PropType::Event: Out.Value = FormValue::Ident("ProbeHandler"); return Out;
    case PropType::Enum:
    case PropType::Integer:
        if (P.Idents && !P.Idents->Entries.empty()) {
            for (const IdentEntry& E : P.Idents->Entries)
                if (!(Fresh.Type == FormValue::Kind::Ident && SameText(Fresh.Text, E.Name))) {
                    Out.Value = FormValue::Ident(E.Name);
                    return Out;
                }
            return std::nullopt;
        }
        if (P.Type == PropType::Enum) return std::nullopt;
        Out.Value = FormValue::Integer(Fresh.Int + 1);
        return Out;
    case PropType::Set: {
        if (!P.Idents || P.Idents->Entries.empty()) return std::nullopt;
        const std::string First = P.Idents->Entries.front().Name;
        Out.Value.Type = FormValue::Kind::Set;
        bool Had = false;
        for (const FormValue& M : Fresh.Items) {
            if (SameText(M.Text, First)) Had = true;
            else Out.Value.Items.push_back(M);
        }
        if (!Had) Out.Value.Items.insert(Out.Value.Items.begin(), FormValue::Ident(First));
        return Out;
    }
    case PropType::Class:
        if (P.GetObject) {
            // A picture: a bitmap of two pixels.
            if (!dynamic_cast<TBitmap*>(P.GetObject(Instance))) return std::nullopt;
            TBitmap Small;
            Small.SetSize(2, 1);
            Out.Name += ".Data";
            Out.Value.Type = FormValue::Kind::Binary;
            Out.Value.Bytes = Small.WriteBinaryData();
            return Out;
        }
        return std::nullopt;  // references: tried against the helpers by the caller
    case PropType::Binary:
    case PropType::IntegerList: return std::nullopt;
    }
    return std::nullopt;
}

class ClassReport {
public:
    ClassReport(const ClassInfo& AClass, std::set<const ClassInfo*>& ASubObjects, std::set<std::string>& ABinary)
        : FClass(AClass), FProbe(AClass), FSubObjects(ASubObjects), FBinary(ABinary)
    {
        for (const PropInfo* P : AClass.AllProperties())
            if (P->Type == PropType::Boolean && P->Get) FBools.push_back(P);
    }

    PropertyFacts Facts(const PropInfo& P)
    {
        PropertyFacts F;
        F.Default = P.Default ? Code(ValueText(*P.Default)) : "—";
        FormValue Fresh;
        std::string SubClass;
        FProbe.With({}, [&](TPersistent* O) {
            if (P.Get) Fresh = P.Get(O);
            if (P.GetObject) {
                if (TPersistent* Sub = P.GetObject(O)) {
                    SubClass = Sub->ClassName();
                    // A collection is described by its items.
                    if (auto* Items = dynamic_cast<TCollection*>(Sub)) {
                        if (TCollectionItem* Item = Items->AddItem()) {
                            SubClass += " of " + Item->ClassName();
                            FSubObjects.insert(Item->GetClassInfo());
                        }
                    } else {
                        FSubObjects.insert(Sub->GetClassInfo());
                    }
                    if (Sub->HasBinaryData()) FBinary.insert(Sub->GetClassInfo()->Name);
                }
            }
            FChange = OtherValue(P, Fresh, O);
        });
        F.Type = TypeText(P, SubClass);
        if (P.Type == PropType::Class && !P.GetObject) {
            // A reference: whichever helper it takes.
            for (const char* Helper : {"ProbeMenu", "ProbeImages", "ProbeAction"}) {
                FormProperty Candidate{P.Name, FormValue::Ident(Helper)};
                if (FProbe.With({Candidate}, [](TPersistent*) {})) {
                    FChange = Candidate;
                    F.Type = "name of a component (" + Code(Helper) + " is one)";
                    break;
                }
            }
        }
        F.Stored = StoredText(P, Fresh);
        FChange.reset();
        return F;
    }

private:
    std::string TypeText(const PropInfo& P, const std::string& SubClass) const
    {
        switch (P.Type) {
        case PropType::Integer:
            if (P.Idents == &ColorIdents()) return "colour";
            if (P.Idents == &CursorIdents()) return "cursor";
            return P.Idents ? "integer or one of " + Names(*P.Idents) : "integer";
        case PropType::Float: return "number (single precision)";
        case PropType::Boolean: return "Boolean";
        case PropType::Enum: return P.Idents ? "one of " + Names(*P.Idents) : "enumeration";
        case PropType::Set: return P.Idents ? "set of " + Names(*P.Idents) : "set";
        case PropType::String: return "text";
        case PropType::Class: return SubClass.empty() ? "object" : Code(SubClass);
        case PropType::Event: return "event";
        case PropType::Binary: return "binary data";
        case PropType::IntegerList: return "list of integers, `(...)`";
        }
        return {};
    }

    // Whether the property is stored on the probe read with Props; empty when it cannot be read.
    std::optional<bool> StoredWith(const PropInfo& P, const std::vector<FormProperty>& Props) const
    {
        std::optional<bool> Result;
        FProbe.With(Props, [&](TPersistent* O) { Result = P.Stored(O); });
        return Result;
    }

    std::string StoredText(const PropInfo& P, const FormValue& Fresh) const
    {
        // The writer puts a component's name in its object line, never among its properties.
        if (&P == TComponent::StaticClassInfo().Properties.data()) return "in the object line (`object Name: TClass`)";
        if (!P.Stored) {
            if (P.GetObject) return "by its own properties";
            if (!P.Default) return "always";
            std::string S = "when not " + Code(ValueText(*P.Default));
            if (!(Fresh == *P.Default) && FProbe.Usable()) S += " (a new one holds " + Code(ValueText(Fresh)) + ")";
            return S;
        }
        if (!FProbe.Usable()) return "by a rule of its own";
        const std::optional<bool> Base = StoredWith(P, {});
        if (!Base) return "by a rule of its own";
        // One setting at a time: the property's own value, each Boolean, the action.
        std::vector<FormProperty> Singles;
        if (FChange) Singles.push_back(*FChange);
        for (const PropInfo* B : FBools) {
            if (B == &P) continue;
            bool Now = false;
            FProbe.With({}, [&](TPersistent* O) { Now = SameText(B->Get(O).Text, "True"); });
            Singles.push_back({B->Name, FormValue::Boolean(!Now)});
        }
        const PropInfo* Action = FClass.FindProperty("Action");
        if (Action && Action != &P) Singles.push_back({Action->Name, FormValue::Ident("ProbeAction")});

        std::vector<std::string> Flips;
        for (const FormProperty& S : Singles) {
            const auto R = StoredWith(P, {S});
            if (R && *R != *Base) Flips.push_back(Setting(S));
        }
        std::string Text = *Base ? "stored on a new one" : "not on a new one";
        if (!Flips.empty()) Text += *Base ? "; not after " : "; stored after ";
        Text += Join(Flips, " or ");

        // What undoes a change of the value itself.
        if (FChange && !*Base && StoredWith(P, {*FChange}) == true) {
            std::vector<std::string> Undo;
            std::vector<FormProperty> Seconds;
            for (const PropInfo* B : FBools)
                if (B != &P)
                    for (bool V : {false, true}) Seconds.push_back({B->Name, FormValue::Boolean(V)});
            if (Action && Action != &P) Seconds.push_back({Action->Name, FormValue::Ident("ProbeAction")});
            for (const FormProperty& S : Seconds)
                if (StoredWith(P, {*FChange, S}) == false) Undo.push_back(Setting(S));
            if (!Undo.empty()) Text += "; not when " + Setting(*FChange) + " comes with " + Join(Undo, " or ");
        }
        return Text;
    }

    const ClassInfo& FClass;
    Prober FProbe;
    std::set<const ClassInfo*>& FSubObjects;
    std::set<std::string>& FBinary;  // sub-object classes written with binary data
    std::vector<const PropInfo*> FBools;
    std::optional<FormProperty> FChange;  // of the property being described
};

// ---- The fancy button's glyph strip -----------------------------------------------------------------

// Which picture of a strip of 1 to 5 each look shows, found by drawing each look of strips
// whose pictures are solid colours.
std::string GlyphStripTable()
{
    const TColor Pictures[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0xFF0080};
    const TColor Corner = 0x808000, Ground = 0xFF00FF;
    // What each look is, in the control's terms.
    const std::map<TFancyButtonState, const char*> Meaning = {
        {fbsMouseOut, "resting"}, {fbsUp, "pointer over it"}, {fbsDown, "pressed"},
        {fbsExclusive, "latched (`Down`)"}, {fbsDisabled, "disabled"}};
    const TFancyButtonState Order[] = {fbsMouseOut, fbsUp, fbsDown, fbsExclusive, fbsDisabled};
    std::string Out = "| pictures |";
    std::string Rule = "|---|";
    for (TFancyButtonState S : Order) {
        Out += " " + Code(FancyButtonStateNames[size_t(S)].Name) + ": " + Meaning.at(S) + " |";
        Rule += "---|";
    }
    Out += "\n" + Rule + "\n";
    for (int Count = 1; Count <= 5; ++Count) {
        TBitmap Strip;
        Strip.SetSize(2 * Count, 2);
        for (int N = 0; N < Count; ++N)
            for (int Y = 0; Y < 2; ++Y)
                for (int X = 0; X < 2; ++X)
                    Strip.GetCanvas()->SetPixel(2 * N + X, Y, X == 0 && Y == 1 ? Corner : Pictures[N]);
        TButtonGlyph Glyph;
        Glyph.AssignSource(&Strip);
        Out += "| " + std::to_string(Count) + " |";
        for (TFancyButtonState S : Order) {
            TBitmap Target;
            Target.SetSize(2, 2);
            Target.GetCanvas()->GetBrush()->SetColor(Ground);
            Target.GetCanvas()->FillRect(Rect(0, 0, 2, 2));
            Glyph.Draw(Target.GetCanvas(), Rect(0, 0, 2, 2), Point(0, 0), "", S, clNone, 0);
            const TColor Seen = Target.GetCanvas()->GetPixel(1, 0);
            std::string Cell = "embossed from picture 1's black pixels";
            for (int N = 0; N < Count; ++N)
                if (Seen == Pictures[N])
                    Cell = "picture " + std::to_string(N + 1) + (S == fbsDisabled ? ", recoloured" : "");
            Out += " " + Cell + " |";
        }
        Out += "\n";
    }
    return Out;
}

// ---- The document -----------------------------------------------------------------------------------

// Notes: text before the first "## TClass" heading opens the document; each section goes
// under its class. "@glyph-strip@" on a line of its own stands for the generated table.
struct Notes {
    std::string Intro;
    std::map<std::string, std::string> ByClass;
};

Notes ReadNotes(const std::string& Path)
{
    std::ifstream In(Path);
    if (!In) throw Exception("cannot read " + Path);
    Notes N;
    std::string Line, Current;
    while (std::getline(In, Line)) {
        if (Line.rfind("## ", 0) == 0) {
            Current = Line.substr(3);
            N.ByClass[Current];
            continue;
        }
        if (Line == "@glyph-strip@") Line = GlyphStripTable();
        else Line += "\n";
        (Current.empty() ? N.Intro : N.ByClass[Current]) += Line;
    }
    return N;
}

std::string Trimmed(std::string S)
{
    while (!S.empty() && S.back() == '\n') S.pop_back();
    while (!S.empty() && S.front() == '\n') S.erase(S.begin());
    return S;
}

std::string Anchor(const std::string& Name)
{
    std::string A;
    for (char C : Name) A += char(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
    return A;
}

struct Gathered {
    std::set<const ClassInfo*> SubObjects;  // met in properties, not described yet
    std::set<std::string> Binary;           // classes written as binary data
};

void WriteClass(std::ostringstream& Out, const ClassInfo& C, const std::map<std::string, std::string>& Pages, Notes& N,
                Gathered& G, bool Registered)
{
    Out << "### " << C.Name << "\n\n";
    std::vector<std::string> Chain;
    for (const ClassInfo* A = C.Parent; A; A = A->Parent) Chain.push_back(A->Name);
    if (!Chain.empty()) Out << "Inherits from " << Join(Chain, " → ") << ".";
    if (Registered) {
        auto Page = Pages.find(C.Name);
        Out << (Chain.empty() ? "" : " ")
            << (Page != Pages.end() ? "Palette page: " + Code(Page->second) + "." : std::string("Not on the palette."));
    }
    Out << "\n\n";
    if (auto Note = N.ByClass.find(C.Name); Note != N.ByClass.end()) {
        Out << Trimmed(Note->second) << "\n\n";
        N.ByClass.erase(Note);
    }
    ClassReport Report(C, G.SubObjects, G.Binary);
    std::string Props, Events;
    for (const PropInfo* P : C.AllProperties()) {
        const PropertyFacts F = Report.Facts(*P);
        if (P->Type == PropType::Event)
            Events += "| " + P->Name + " | " + F.Stored + " |\n";
        else
            Props += "| " + P->Name + " | " + F.Type + " | " + F.Default + " | " + F.Stored + " |\n";
    }
    if (!Props.empty()) Out << "| Property | Type | Default | Stored |\n|---|---|---|---|\n" << Props << "\n";
    if (!Events.empty()) Out << "| Event | Stored |\n|---|---|\n" << Events << "\n";
    if (G.Binary.count(C.Name)) Out << "Written as binary data: `Property.Data = {…}`.\n\n";
    else if (Props.empty() && Events.empty()) Out << "No published properties.\n\n";
}

std::string Document(const std::string& NotesPath)
{
    Notes N = ReadNotes(NotesPath);
    std::map<std::string, std::string> Pages;
    for (const PalettePage& Page : CollectPalettePages())
        for (TComponentClass C : Page.Classes) Pages[C->Name] = Page.Name;

    RegisterVclClasses();
    std::vector<std::string_view> Platform = RegisteredClassNames();
    RegisterComponentClasses();
    std::vector<std::string_view> Library;
    for (std::string_view Name : RegisteredClassNames())
        if (std::find(Platform.begin(), Platform.end(), Name) == Platform.end()) Library.push_back(Name);

    std::ostringstream Out;
    Out << "<!-- Written by tavendor-reference from the class tables and tools/reference_notes.md; do not edit. -->\n";
    Out << Trimmed(N.Intro) << "\n\n";
    Gathered G;
    std::set<const ClassInfo*> Documented;
    for (auto [Title, Names] : {std::pair{"Class library", &Platform}, std::pair{"Control library", &Library}}) {
        Out << "## " << Title << "\n\n";
        for (std::string_view Name : *Names) Out << "[" << Name << "](#" << Anchor(std::string(Name)) << ") ";
        Out << "\n\n";
        for (std::string_view Name : *Names) {
            const ClassInfo* C = FindClass(Name);
            WriteClass(Out, *C, Pages, N, G, true);
            Documented.insert(C);
        }
    }
    Out << "## Objects inside properties\n\n"
           "Their properties are written with the owning property's name in front (`Font.Size`).\n\n";
    // Sub-objects may hold sub-objects of their own; by name, so the order does not depend on addresses.
    std::map<std::string, const ClassInfo*> Pending;
    for (;;) {
        for (const ClassInfo* C : G.SubObjects)
            if (!Documented.count(C)) Pending[C->Name] = C;
        G.SubObjects.clear();
        if (Pending.empty()) break;
        const ClassInfo* C = Pending.begin()->second;
        Pending.erase(Pending.begin());
        if (Documented.insert(C).second) WriteClass(Out, *C, Pages, N, G, false);
    }
    if (!N.ByClass.empty()) throw Exception("notes for a class that is not documented: " + N.ByClass.begin()->first);
    std::string Text = Out.str();
    while (Text.size() > 1 && Text[Text.size() - 2] == '\n') Text.pop_back();
    return Text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: tavendor-reference NOTES.md [OUT.md]\n", stderr);
        return 2;
    }
    InitApplication();
    int Result = 1;
    try {
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        const std::string Text = Document(argv[1]);
        if (argc == 3) {
            const std::string Temp = std::string(argv[2]) + ".tmp";
            std::ofstream File(Temp, std::ios::binary | std::ios::trunc);
            File << Text;
            if (!File.flush() || std::rename(Temp.c_str(), argv[2]) != 0)
                throw Exception(std::string("cannot write ") + argv[2]);
        } else {
            std::fputs(Text.c_str(), stdout);
        }
        Result = std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const Exception& E) {
        std::fprintf(stderr, "tavendor-reference: %s\n", E.Message().c_str());
    }
    DoneApplication();
    return Result;
}
