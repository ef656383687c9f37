// SPDX-License-Identifier: MIT
#include "platform/vcl/edit_model.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

enum class CharClass { Space, Word, Other };

// Sorts a byte into the classes that word movement and selection use; CR and LF count as space, so
// a memo's line break stops a word as a blank does.
CharClass ClassOf(char C)
{
    // Compared as unsigned so that bytes from 0x80 up are not negative and the range tests below
    // hold.
    unsigned char U = static_cast<unsigned char>(C);
    if (U == ' ' || U == '\t' || U == '\r' || U == '\n' || U == 0xA0) return CharClass::Space;
    if ((U >= '0' && U <= '9') || (U >= 'A' && U <= 'Z') || (U >= 'a' && U <= 'z') || U == '_') return CharClass::Word;
    // cp1252 letters: the accented block and the few letters among 0x80-0xBF.
    if (U >= 0xC0 && U != 0xD7 && U != 0xF7) return CharClass::Word;
    switch (U) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F: case 0xAA: case 0xB5:
    case 0xBA:
        return CharClass::Word;
    default:
        return CharClass::Other;
    }
}

// An edit box's text: one string, edited in place.
class StringText final : public EditText {
public:
    // Holds a reference: the string must outlive the adapter, and every edit lands in it directly.
    explicit StringText(AnsiString& AText) : FText(AText) {}
    int Length() const override { return int(FText.size()); }
    char At(int Pos) const override { return FText[size_t(Pos)]; }
    AnsiString Range(int Pos, int Len) const override { return FText.substr(size_t(Pos), size_t(Len)); }
    void Replace(int Pos, int Len, const AnsiString& S) override { FText.replace(size_t(Pos), size_t(Len), S); }

private:
    AnsiString& FText;
};

} // namespace

// ---- LineText -------------------------------------------------------------------------------------

std::vector<AnsiString> LineText::Split(const AnsiString& S)
{
    // Starts with one empty line, so an empty S gives one empty line and a trailing break gives an
    // empty last line: "a\r\nb\n" splits into "a", "b" and "".
    std::vector<AnsiString> Out(1);
    for (size_t I = 0; I < S.size(); ++I) {
        char C = S[I];
        if (C == '\r' || C == '\n') {
            // A CR followed by LF is one break; the LF is skipped so it does not open a second,
            // empty line.
            if (C == '\r' && I + 1 < S.size() && S[I + 1] == '\n') ++I;
            Out.emplace_back();
        } else {
            Out.back() += C;
        }
    }
    return Out;
}

void LineText::Touched(int First, int Removed, int Added)
{
    // Line First itself starts where it did; the starts after it are found again on demand.
    if (int(FStarts.size()) > First + 1) FStarts.resize(size_t(First + 1));
    // Recorded for a listener to read through LastChange; FChanges counts every change, even one
    // that repeats the same record.
    FLastChange = {First, Removed, Added};
    ++FChanges;
}

int LineText::LineStart(int Index) const
{
    Index = std::clamp(Index, 0, LineCount());
    // Fills in missing starts one line at a time: each start is the previous start plus that
    // line's length plus 2 for its CR LF. Lines "ab" and "c" give starts 0 and 4, and LineStart(2)
    // is 7, two past the length of 5.
    while (int(FStarts.size()) <= Index) {
        size_t Last = FStarts.size() - 1;
        FStarts.push_back(FStarts[Last] + int(FLines[Last].size()) + 2);
    }
    return FStarts[size_t(Index)];
}

int LineText::LineOf(int Pos) const
{
    Pos = std::clamp(Pos, 0, FLength);
    while (int(FStarts.size()) < LineCount() && FStarts.back() <= Pos) LineStart(int(FStarts.size()));
    // Starts are extended until one lies past Pos or every line is known, so the last start at or
    // before Pos is its line; an offset on a line's CR or LF falls on that line.
    return int(std::upper_bound(FStarts.begin(), FStarts.end(), Pos) - FStarts.begin()) - 1;
}

std::pair<int, int> LineText::LineColumn(int Pos) const
{
    Pos = std::clamp(Pos, 0, FLength);
    int Line = LineOf(Pos);
    // The column may be the line's length (its CR) or length + 1 (its LF).
    return {Line, Pos - FStarts[size_t(Line)]};
}

int LineText::PosOf(int Line, int Column) const
{
    Line = std::clamp(Line, 0, LineCount() - 1);
    // The column is clamped to the line's length, so the result never lands inside a break; the
    // line is clamped too, so any input gives an offset in the text.
    return LineStart(Line) + std::clamp(Column, 0, int(FLines[size_t(Line)].size()));
}

char LineText::At(int Pos) const
{
    auto [Line, Col] = LineColumn(Pos);
    const AnsiString& S = FLines[size_t(Line)];
    if (Col < int(S.size())) return S[size_t(Col)];
    return Col == int(S.size()) ? '\r' : '\n';
}

AnsiString LineText::Range(int Pos, int Len) const
{
    AnsiString Out;
    auto [Line, Col] = LineColumn(Pos);
    // The end is clamped to [Pos, FLength], so a negative Len or a range past the text yields less
    // or nothing.
    int End = std::clamp(Pos + Len, Pos, FLength);
    // Each pass takes what remains of one line's text, then as much of its break as the range
    // covers, and moves on at column 0 of the next line.
    for (int At = Pos; At < End; ++Line, Col = 0) {
        const AnsiString& S = FLines[size_t(Line)];
        int Size = int(S.size());
        if (Col < Size) {
            int Take = std::min(Size - Col, End - At);
            Out.append(S, size_t(Col), size_t(Take));
            At += Take;
            Col += Take;
        }
        // The break after the line: column Size is its CR, Size + 1 its LF.
        for (; At < End && Col < Size + 2; ++At, ++Col) Out += Col == Size ? '\r' : '\n';
    }
    return Out;
}

void LineText::Replace(int Pos, int Len, const AnsiString& S)
{
    auto [L1, C1] = LineColumn(Pos);
    auto [L2, C2] = LineColumn(Pos + Len);
    // An end inside a break is moved back to the end of its line's text, so a break is removed
    // only whole.
    C1 = std::min(C1, int(FLines[size_t(L1)].size()));
    C2 = std::min(C2, int(FLines[size_t(L2)].size()));
    // Measured between the moved ends, so it counts only the bytes that actually go.
    int Removed = PosOf(L2, C2) - PosOf(L1, C1);
    bool HasBreak = S.find_first_of("\r\n") != AnsiString::npos;
    if (L1 == L2 && !HasBreak) {
        // Typing within one line: the common case, and the one that must stay cheap.
        FLines[size_t(L1)].replace(size_t(C1), size_t(C2 - C1), S);
        FLength += int(S.size()) - Removed;
        Touched(L1, 1, 1);
        return;
    }
    std::vector<AnsiString> Pieces = Split(S);
    // The bytes S adds in CR LF form: each break counts 2 whatever S used, so "x\ny" adds 4.
    int Added = 2 * (int(Pieces.size()) - 1);
    for (const AnsiString& P : Pieces) Added += int(P.size());
    // The first piece takes the text before the range on L1, the last the text after it on L2:
    // replacing "b" in "abc" with "x\r\ny" gives "ax" and "yc".
    Pieces.front().insert(0, FLines[size_t(L1)], 0, size_t(C1));
    Pieces.back() += FLines[size_t(L2)].substr(size_t(C2));
    // Lines from L1 on are overwritten as far as both counts reach; only the surplus is inserted
    // or erased.
    int Old = L2 - L1 + 1, New = int(Pieces.size()), Common = std::min(Old, New);
    for (int I = 0; I < Common; ++I) FLines[size_t(L1 + I)] = std::move(Pieces[size_t(I)]);
    if (New > Old)
        FLines.insert(FLines.begin() + L1 + Old, std::make_move_iterator(Pieces.begin() + Old),
                      std::make_move_iterator(Pieces.end()));
    else if (Old > New)
        FLines.erase(FLines.begin() + L1 + New, FLines.begin() + L1 + Old);
    FLength += Added - Removed;
    Touched(L1, Old, New);
}

int LineText::Step(int Pos, int Dir) const
{
    auto [Line, Col] = LineColumn(Pos);
    // Backward from column 0 of a line lands before the previous line's CR, crossing the whole
    // break; from offset 0 it gives -1, which DeleteAtCaret rejects.
    if (Dir < 0) return Col == 0 && Line > 0 ? FStarts[size_t(Line)] - 2 : Pos - 1;
    // Forward from the end of a line's text jumps past its CR LF to the next line's start; on the
    // last line it gives Pos + 1, which can be past the end.
    if (Col >= int(FLines[size_t(Line)].size()) && Line + 1 < LineCount()) return LineStart(Line + 1);
    return Pos + 1;
}

int LineText::Snap(int Pos) const
{
    auto [Line, Col] = LineColumn(Pos);
    // A position in a break goes back to the end of its line's text.
    return FStarts[size_t(Line)] + std::min(Col, int(FLines[size_t(Line)].size()));
}

AnsiString LineText::Text() const
{
    AnsiString Out;
    Out.reserve(size_t(FLength));
    for (size_t I = 0; I < FLines.size(); ++I) {
        if (I > 0) Out += "\r\n";
        Out += FLines[I];
    }
    return Out;
}

void LineText::SetText(const AnsiString& S)
{
    int Old = LineCount();
    FLines = Split(S);
    // Each break counts two bytes, and n lines have n - 1 of them.
    FLength = 2 * (LineCount() - 1);
    for (const AnsiString& L : FLines) FLength += int(L.size());
    FStarts.assign(1, 0);
    // Old is the line count before, so the listener sees every old line replaced.
    Touched(0, Old, LineCount());
}

void LineText::SetLine(int Index, const AnsiString& S)
{
    AnsiString& L = FLines[size_t(Index)];
    FLength += int(S.size()) - int(L.size());
    L = S;
    Touched(Index, 1, 1);
}

void LineText::InsertLines(int Index, std::vector<AnsiString> Lines)
{
    if (Lines.empty()) return;
    // Each inserted line brings its text and one CR LF.
    for (const AnsiString& L : Lines) FLength += int(L.size()) + 2;
    int N = int(Lines.size());
    FLines.insert(FLines.begin() + Index, std::make_move_iterator(Lines.begin()), std::make_move_iterator(Lines.end()));
    Touched(Index, 0, N);
}

void LineText::EraseLines(int Index, int Count)
{
    // Count is clamped to the lines from Index on; Index itself is not checked.
    Count = std::clamp(Count, 0, LineCount() - Index);
    if (Count == 0) return;
    for (int I = Index; I < Index + Count; ++I) FLength -= int(FLines[size_t(I)].size()) + 2;
    FLines.erase(FLines.begin() + Index, FLines.begin() + Index + Count);
    // Keeps the rule of at least one line: erasing all of them leaves one empty line and an empty
    // text.
    if (FLines.empty()) {
        FLines.emplace_back();
        FLength = 0;
    }
    Touched(Index, Count, 0);
}

// ---- EditModel ------------------------------------------------------------------------------------

EditModel::EditModel(AnsiString& AText) : FOwnText(std::make_unique<StringText>(AText)), FText(*FOwnText) {}

EditModel::~EditModel() = default;

int EditModel::SelStart() const
{
    // The selection spans from the smaller end, whichever of anchor and caret that is.
    return std::min(FAnchor, FCaret);
}

int EditModel::SelLength() const
{
    return std::abs(FCaret - FAnchor);
}

AnsiString EditModel::SelText() const
{
    return FText.Range(SelStart(), SelLength());
}

// ---- Selection ----------------------------------------------------------------------------------

void EditModel::SetCaret(int Pos, bool Extend)
{
    FLastEdit = EditKind::NoEdit;
    // The caret is clamped, then snapped so it never rests between a CR and its LF.
    FCaret = FText.Snap(std::clamp(Pos, 0, FText.Length()));
    if (!Extend) FAnchor = FCaret;
    // The anchor is clamped and snapped even when extending, so a raw anchor from Select ends up
    // inside the text.
    FAnchor = FText.Snap(std::clamp(FAnchor, 0, FText.Length()));
}

void EditModel::Select(int AAnchor, int ACaret)
{
    // Left unchecked here: SetCaret with Extend clamps and snaps it.
    FAnchor = AAnchor;
    SetCaret(ACaret, true);
}

void EditModel::ClampSelection()
{
    // For a text that shrank or was replaced: both ends are pulled into it and snapped.
    FCaret = FText.Snap(std::clamp(FCaret, 0, FText.Length()));
    FAnchor = FText.Snap(std::clamp(FAnchor, 0, FText.Length()));
}

// ---- Edits and undo -----------------------------------------------------------------------------

bool EditModel::Continues(EditKind Kind) const
{
    // A run goes on only for Typing or a Delete kind, with no selection, while an undo record
    // exists and the caret is where the last edit of that kind left it.
    return FCanUndo && Kind != EditKind::Other && Kind == FLastEdit && !HasSelection() && FCaret == FLastEditCaret;
}

void EditModel::Replace(const AnsiString& S, EditKind Kind, bool Continuing, int BeforeAnchor, int BeforeCaret)
{
    int Start = SelStart(), Len = SelLength();
    AnsiString Removed = FText.Range(Start, Len);
    // A new step records the selection's start, the text it held and the selection before the
    // edit; the added length starts at 0 and grows below.
    if (!Continuing) {
        FUndoStart = Start;
        FUndoRemoved = std::move(Removed);
        FUndoAdded = 0;
        FUndoAnchor = BeforeAnchor;
        FUndoCaret = BeforeCaret;
        FCanUndo = true;
    } else if (Kind == EditKind::DeleteBack) {
        FUndoStart = Start;
        FUndoRemoved.insert(0, Removed);
    } else {
        // Typing and forward deletion grow it to the right.
        FUndoRemoved += Removed;
    }
    int Before = FText.Length();
    FText.Replace(Start, Len, S);
    // What went in, as the text holds it (a memo stores any line break as CR LF).
    int Added = FText.Length() - Before + Len;
    FUndoAdded += Added;
    // The caret ends after the inserted text with no selection, and FLastEditCaret marks where the
    // next edit must start to join the run.
    FAnchor = FCaret = Start + Added;
    FModified = true;
    FLastEdit = Kind;
    FLastEditCaret = FCaret;
}

void EditModel::ReplaceSelection(const AnsiString& S, EditKind Kind)
{
    // The selection as it is now is the one Undo brings back.
    Replace(S, Kind, Continues(Kind), FAnchor, FCaret);
}

bool EditModel::DeleteAtCaret(bool Forward)
{
    if (HasSelection()) {
        // A selection is deleted as its own undo step.
        ReplaceSelection({}, EditKind::Other);
        return true;
    }
    int Other = FText.Step(FCaret, Forward ? 1 : -1);
    // No character there: before the start or past the end.
    if (Other < 0 || Other > FText.Length()) return false;
    // A run of single deletions undoes as one: judged before the deleted character is selected.
    EditKind Kind = Forward ? EditKind::DeleteForward : EditKind::DeleteBack;
    bool Continuing = Continues(Kind);
    int Caret = FCaret;
    // The deleted character becomes the selection; over a memo's line break Step spans both CR and
    // LF, so they go together.
    FAnchor = Other;
    // The undo step restores a bare caret where it was, not the one-character selection.
    Replace({}, Kind, Continuing, Caret, Caret);
    return true;
}

bool EditModel::Undo()
{
    if (!FCanUndo) return false;
    // Clamped because the text may have changed around the model since the edit.
    int Start = std::clamp(FUndoStart, 0, FText.Length());
    int Len = std::clamp(FUndoAdded, 0, FText.Length() - Start);
    AnsiString Added = FText.Range(Start, Len);
    int Before = FText.Length();
    FText.Replace(Start, Len, FUndoRemoved);
    FUndoStart = Start;
    // The record becomes its own inverse, the text just taken out and the length just put in, so
    // the next Undo redoes: typing "ab" at 3 records (3, 2, ""), and Undo removes "ab" and records
    // (3, 0, "ab").
    FUndoAdded = FText.Length() - Before + Len;
    FUndoRemoved = std::move(Added);
    // The selections before and after the edit change places too.
    std::swap(FAnchor, FUndoAnchor);
    std::swap(FCaret, FUndoCaret);
    ClampSelection();
    // Ends any run, so an edit after Undo starts a new step.
    FLastEdit = EditKind::NoEdit;
    FModified = true;
    return true;
}

void EditModel::ClearUndo()
{
    FCanUndo = false;
    FLastEdit = EditKind::NoEdit;
    // The other record fields stay as they are, unused until the next edit writes them.
    FUndoRemoved.clear();
}

void EditModel::Reset()
{
    ClearUndo();
    FAnchor = FCaret = 0;
    FModified = false;
}

// ---- Words ----------------------------------------------------------------------------------------

int EditModel::WordLeft(int Pos) const
{
    Pos = std::clamp(Pos, 0, FText.Length());
    while (Pos > 0 && ClassOf(FText.At(Pos - 1)) == CharClass::Space) --Pos;
    if (Pos == 0) return 0;
    // Spaces before Pos are skipped first, then the run of the class found there: in "foo  bar" it
    // goes from 5 to 0, and from 8 to 5.
    CharClass K = ClassOf(FText.At(Pos - 1));
    while (Pos > 0 && ClassOf(FText.At(Pos - 1)) == K) --Pos;
    return Pos;
}

int EditModel::WordRight(int Pos) const
{
    int N = FText.Length();
    Pos = std::clamp(Pos, 0, N);
    if (Pos < N) {
        // The run under Pos is crossed first unless it is space, then the spaces after it: in "foo
        // bar" from 0 it stops at 5.
        CharClass K = ClassOf(FText.At(Pos));
        if (K != CharClass::Space)
            while (Pos < N && ClassOf(FText.At(Pos)) == K) ++Pos;
    }
    while (Pos < N && ClassOf(FText.At(Pos)) == CharClass::Space) ++Pos;
    return Pos;
}

std::pair<int, int> EditModel::WordAt(int Index) const
{
    int N = FText.Length();
    if (N == 0) return {0, 0};
    // Index is clamped to the last character, so an index at or past the end gives the last run.
    int At = std::clamp(Index, 0, N - 1);
    CharClass K = ClassOf(FText.At(At));
    // End is exclusive; the run grows both ways over characters of the same class.
    int Start = At, End = At + 1;
    while (Start > 0 && ClassOf(FText.At(Start - 1)) == K) --Start;
    while (End < N && ClassOf(FText.At(End)) == K) ++End;
    return {Start, End};
}
