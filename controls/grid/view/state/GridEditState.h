#pragma once
// The private part of the string grid that its keys, its in-place editing
// and the concerns that open or end an edit share: where an edit stands, the
// texts it started from, and what the last key left behind.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/EditSession.h"

namespace controls {

class TGridBalloon;
class TExInplaceEdit;
class TInplaceLines;

struct TExStringGrid::TGridEditState {
    explicit TGridEditState(TExStringGrid &grid) : session(grid) {}
    // The grid's one edit: its cell, its editor, where it stands, its way out.
    TEditSession session;
    // The default editor's two kinds, a line and lines, each made on first use.
    QPointer<TExInplaceEdit> lineEditor;
    QPointer<TInplaceLines> linesEditor;
    bool entered = false;
    bool showEditProcess = false; // typing goes into the cell as it happens
    bool editChange = false;      // the selection check switched goEditing
    bool gridModified = false;
    bool oldModified = false;
    QChar startEditChar;
    QString cellCache;   // the stored text when editing began
    QString oldCellText; // the stored text before the edit
    QString newCellText;
    TDisplCol oldCol{-1}; // the cell of oldCellText
    TDisplRow oldRow{-1};
    TGridRect moveSelection{};
    TGridRect keySelection{}; // the selection before the last key went down
    TGridCoord lastKeyCell{};
    bool keyTypesAnyway = false;              // an eaten key still types its character
    QPointer<TGridBalloon> invalidEntryTip;   // says why an entry was refused
    QMetaObject::Connection editorFocusWatch; // the application's focus changes, for the exit
    // The grid's options of this concern, read and written through its accessors.
    int maxEditLength = 0;
    bool alwaysValidate = false;
    bool editWithTags = false;
    bool excelStyleDecimalSeparator = false;
    bool lookup = false;
    bool lookupCaseSensitive = false;
    bool lookupHistory = false;
    QStringList lookupItems = {};
    QString validChars = {};
    QString validCharSet = {};
    QString editMask = {};
    QString invalidEntryTitle = {};
    QString invalidEntryText = {};
    TInvalidEntryIcon invalidEntryIcon = ieWarning;
    TSizeWhileTyping sizeWhileTyping = {};
    TEditorType defaultEditor = edNormal;
};

} // namespace controls
