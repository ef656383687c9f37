// SPDX-License-Identifier: MIT
// The editing model of a text box, apart from the control: a caret and a selection anchor over a
// cp1252 text, the edits a user makes there, and single-level undo in which a run of typing or of
// deleting counts as one edit. It knows nothing of windows, drawing, the clipboard or what the
// control allows (read-only, maximum length, masking): the control decides, then edits.
#pragma once

#include "platform/rtl/sysutils.h"

#include <cstdint>
#include <utility>

// The text is not the model's own: it edits the buffer it is given (an edit box's text), which
// must outlive it. Positions are byte indexes, 0 to the text's length.
class EditModel {
public:
    // What an edit did, so that a run of typing (or of deleting) undoes as one.
    enum class EditKind : uint8_t { NoEdit, Typing, DeleteBack, DeleteForward, Other };

    explicit EditModel(AnsiString& AText) : FText(AText) {}
    EditModel(const EditModel&) = delete;
    EditModel& operator=(const EditModel&) = delete;

    const AnsiString& Text() const { return FText; }
    int Anchor() const { return FAnchor; }  // the selection's fixed end
    int Caret() const { return FCaret; }    // the selection's moving end
    int SelStart() const;
    int SelLength() const;
    AnsiString SelText() const;
    bool HasSelection() const { return FAnchor != FCaret; }
    bool Modified() const { return FModified; }
    void SetModified(bool AValue) { FModified = AValue; }

    // Moves the caret (dragging the selection along with Extend); both ends are kept inside the
    // text. Any move ends a run of typing or deleting, even one that comes back.
    void SetCaret(int Pos, bool Extend);
    void Select(int AAnchor, int ACaret);
    void SelectAll() { Select(0, int(FText.size())); }
    // Brings both ends back inside a text that was changed around the model.
    void ClampSelection();

    // The selection becomes S, with the caret after it; an edit of Kind that follows one of the
    // same kind where it left the caret goes on the same undo step.
    void ReplaceSelection(const AnsiString& S, EditKind Kind = EditKind::Other);
    // The selection, or else the character before (after, Forward) the caret; false when there
    // was nothing to delete.
    bool DeleteAtCaret(bool Forward);
    // Swaps the text and selection with those before the last edit, so a second Undo redoes;
    // false when there is nothing to undo.
    bool Undo();
    bool CanUndo() const { return FCanUndo; }
    void ClearUndo();
    // The text was replaced as a whole: caret at the start, not modified, nothing to undo.
    void Reset();

    // Ctrl+Left and Ctrl+Right: over a run of word, space or other characters.
    int WordLeft(int Pos) const;
    int WordRight(int Pos) const;
    // The run of word, space or other characters at Index (the last one past the end), as
    // [first, last + 1); empty for an empty text.
    std::pair<int, int> WordAt(int Index) const;

private:
    void RecordUndo(EditKind Kind);
    void Replace(const AnsiString& S, EditKind Kind);

    AnsiString& FText;
    int FAnchor = 0;
    int FCaret = 0;
    bool FModified = false;
    bool FCanUndo = false;
    AnsiString FUndoText;  // the other state Undo swaps with, and its selection
    int FUndoAnchor = 0;
    int FUndoCaret = 0;
    EditKind FLastEdit = EditKind::NoEdit;
    int FLastEditCaret = 0;  // where the last edit left the caret: a run goes on from there
};
