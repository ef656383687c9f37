// SPDX-License-Identifier: MIT
// The editing model of a text box, apart from the control: a caret and a selection anchor over a
// cp1252 text, the edits a user makes there, and single-level undo in which a run of typing or of
// deleting counts as one edit. It knows nothing of windows, drawing, the clipboard or what the
// control allows (read-only, maximum length, masking): the control decides, then edits.
#pragma once

#include "platform/rtl/sysutils.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The text a model edits, addressed by byte offsets 0 to Length(). An edit box's is one string;
// a memo's is a list of lines joined by CR LF (LineText), so that an edit costs the line it is
// in, not the whole text.
class EditText {
public:
    virtual ~EditText() = default;
    virtual int Length() const = 0;
    virtual char At(int Pos) const = 0;
    virtual AnsiString Range(int Pos, int Len) const = 0;
    virtual void Replace(int Pos, int Len, const AnsiString& S) = 0;
    // The caret position Dir (-1 or +1) characters from Pos: a line break is one character.
    virtual int Step(int Pos, int Dir) const { return Pos + Dir; }
    // The nearest caret position at or before Pos (never inside a line break).
    virtual int Snap(int Pos) const { return Pos; }
};

// Lines of text joined by CR LF; always at least one (empty) line. Offsets of line starts are
// kept for the lines before the first edited one and extended on demand, so an edit costs its
// own line and a look-up near it costs nothing more.
class LineText final : public EditText {
public:
    LineText() : FLines(1) {}

    int Length() const override { return FLength; }
    char At(int Pos) const override;
    AnsiString Range(int Pos, int Len) const override;
    void Replace(int Pos, int Len, const AnsiString& S) override;
    int Step(int Pos, int Dir) const override;
    int Snap(int Pos) const override;

    int LineCount() const { return int(FLines.size()); }
    const AnsiString& Line(int Index) const { return FLines[size_t(Index)]; }
    const std::vector<AnsiString>& Lines() const { return FLines; }
    // Offset of a line's first byte; LineStart(LineCount()) is past the end.
    int LineStart(int Index) const;
    int LineOf(int Pos) const;  // the line holding offset Pos (a break belongs to its line)
    std::pair<int, int> LineColumn(int Pos) const;
    int PosOf(int Line, int Column) const;

    // Whole-text and whole-line changes, as a program makes them (no undo, no caret).
    AnsiString Text() const;
    void SetText(const AnsiString& S);  // CR LF, a lone CR or a lone LF each break a line
    void SetLine(int Index, const AnsiString& S);
    void InsertLines(int Index, std::vector<AnsiString> Lines);
    void EraseLines(int Index, int Count);

    // What the last change touched: lines [First, First + Removed) became [First, First + Added).
    // A listener (a memo's layout) reads it after each change.
    struct Change {
        int First = 0, Removed = 0, Added = 0;
    };
    const Change& LastChange() const { return FLastChange; }
    int ChangeCount() const { return FChanges; }  // changes so far

    // Splits S at CR LF, lone CR and lone LF.
    static std::vector<AnsiString> Split(const AnsiString& S);

private:
    void Touched(int First, int Removed, int Added);

    std::vector<AnsiString> FLines;
    int FLength = 0;
    mutable std::vector<int> FStarts{0};  // starts of lines [0, FStarts.size()) are known
    Change FLastChange;
    int FChanges = 0;
};

// The caret and selection over an EditText, which must outlive it. Positions are byte offsets.
class EditModel {
public:
    // What an edit did, so that a run of typing (or of deleting) undoes as one.
    enum class EditKind : uint8_t { NoEdit, Typing, DeleteBack, DeleteForward, Other };

    // Edits AText in place (an edit box's text).
    explicit EditModel(AnsiString& AText);
    explicit EditModel(EditText& AText) : FText(AText) {}
    ~EditModel();
    EditModel(const EditModel&) = delete;
    EditModel& operator=(const EditModel&) = delete;

    const EditText& Text() const { return FText; }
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
    void SelectAll() { Select(0, FText.Length()); }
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

    // Ctrl+Left and Ctrl+Right: over a run of word, space or other characters (a line break is
    // space).
    int WordLeft(int Pos) const;
    int WordRight(int Pos) const;
    // The run of word, space or other characters at Index (the last one past the end), as
    // [first, last + 1); empty for an empty text.
    std::pair<int, int> WordAt(int Index) const;

private:
    // Whether an edit of Kind now goes on the last undo step.
    bool Continues(EditKind Kind) const;
    // The selection becomes S; the undo step is new (with the selection as it was before) or
    // grows by this edit.
    void Replace(const AnsiString& S, EditKind Kind, bool Continuing, int BeforeAnchor, int BeforeCaret);

    std::unique_ptr<EditText> FOwnText;  // the adapter over a string given to the constructor
    EditText& FText;
    int FAnchor = 0;
    int FCaret = 0;
    bool FModified = false;
    bool FCanUndo = false;
    // Undo is the inverse edit: [FUndoStart, FUndoStart + FUndoAdded) goes back to FUndoRemoved,
    // with the selection as it was. A run of typing or deleting grows the one record.
    int FUndoStart = 0;
    int FUndoAdded = 0;
    AnsiString FUndoRemoved;
    int FUndoAnchor = 0;
    int FUndoCaret = 0;
    EditKind FLastEdit = EditKind::NoEdit;
    int FLastEditCaret = 0;  // where the last edit left the caret: a run goes on from there
};
