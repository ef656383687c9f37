// SPDX-License-Identifier: MIT
#include "platform/vcl/edit_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum class CharClass { Space, Word, Other };

CharClass ClassOf(char C)
{
    unsigned char U = static_cast<unsigned char>(C);
    if (U == ' ' || U == '\t' || U == 0xA0) return CharClass::Space;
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

} // namespace

int EditModel::SelStart() const
{
    return std::min(FAnchor, FCaret);
}

int EditModel::SelLength() const
{
    return std::abs(FCaret - FAnchor);
}

AnsiString EditModel::SelText() const
{
    return FText.substr(size_t(SelStart()), size_t(SelLength()));
}

// ---- Selection ----------------------------------------------------------------------------------

void EditModel::SetCaret(int Pos, bool Extend)
{
    FLastEdit = EditKind::NoEdit;
    FCaret = std::clamp(Pos, 0, int(FText.size()));
    if (!Extend) FAnchor = FCaret;
    FAnchor = std::clamp(FAnchor, 0, int(FText.size()));
}

void EditModel::Select(int AAnchor, int ACaret)
{
    FAnchor = AAnchor;
    SetCaret(ACaret, true);
}

void EditModel::ClampSelection()
{
    FCaret = std::clamp(FCaret, 0, int(FText.size()));
    FAnchor = std::clamp(FAnchor, 0, int(FText.size()));
}

// ---- Edits and undo -----------------------------------------------------------------------------

void EditModel::RecordUndo(EditKind Kind)
{
    bool Continues = FCanUndo && Kind != EditKind::Other && Kind == FLastEdit && !HasSelection() &&
                     FCaret == FLastEditCaret;
    if (Continues) return;
    FUndoText = FText;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FCanUndo = true;
}

void EditModel::Replace(const AnsiString& S, EditKind Kind)
{
    int Start = SelStart();
    FText.replace(size_t(Start), size_t(SelLength()), S);
    FAnchor = FCaret = Start + int(S.size());
    FModified = true;
    FLastEdit = Kind;
    FLastEditCaret = FCaret;
}

void EditModel::ReplaceSelection(const AnsiString& S, EditKind Kind)
{
    RecordUndo(Kind);
    Replace(S, Kind);
}

bool EditModel::DeleteAtCaret(bool Forward)
{
    if (HasSelection()) {
        ReplaceSelection({}, EditKind::Other);
        return true;
    }
    int Other = FCaret + (Forward ? 1 : -1);
    if (Other < 0 || Other > int(FText.size())) return false;
    // A run of single deletions undoes as one: recorded before the deleted character is selected.
    EditKind Kind = Forward ? EditKind::DeleteForward : EditKind::DeleteBack;
    RecordUndo(Kind);
    FAnchor = Other;
    Replace({}, Kind);
    return true;
}

bool EditModel::Undo()
{
    if (!FCanUndo) return false;
    std::swap(FText, FUndoText);
    std::swap(FAnchor, FUndoAnchor);
    std::swap(FCaret, FUndoCaret);
    ClampSelection();
    FLastEdit = EditKind::NoEdit;
    FModified = true;
    return true;
}

void EditModel::ClearUndo()
{
    FCanUndo = false;
    FLastEdit = EditKind::NoEdit;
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
    Pos = std::clamp(Pos, 0, int(FText.size()));
    while (Pos > 0 && ClassOf(FText[size_t(Pos - 1)]) == CharClass::Space) --Pos;
    if (Pos == 0) return 0;
    CharClass K = ClassOf(FText[size_t(Pos - 1)]);
    while (Pos > 0 && ClassOf(FText[size_t(Pos - 1)]) == K) --Pos;
    return Pos;
}

int EditModel::WordRight(int Pos) const
{
    int N = int(FText.size());
    Pos = std::clamp(Pos, 0, N);
    if (Pos < N) {
        CharClass K = ClassOf(FText[size_t(Pos)]);
        if (K != CharClass::Space)
            while (Pos < N && ClassOf(FText[size_t(Pos)]) == K) ++Pos;
    }
    while (Pos < N && ClassOf(FText[size_t(Pos)]) == CharClass::Space) ++Pos;
    return Pos;
}

std::pair<int, int> EditModel::WordAt(int Index) const
{
    int N = int(FText.size());
    if (N == 0) return {0, 0};
    int At = std::clamp(Index, 0, N - 1);
    CharClass K = ClassOf(FText[size_t(At)]);
    int Start = At, End = At + 1;
    while (Start > 0 && ClassOf(FText[size_t(Start - 1)]) == K) --Start;
    while (End < N && ClassOf(FText[size_t(End)]) == K) ++End;
    return {Start, End};
}
