#pragma once
// The private part of the string grid that its keys, its in-place editing
// and the concerns that open or end an edit share: where an edit stands, the
// texts it started from, and what the last key left behind.
#include "controls/grid/model/ExGrid.h"

namespace controls {

class TGridBalloon;

struct TExStringGrid::TGridEditState {
    TEditorType editControl = edNormal;
    bool editMode = false;   // an editor is open
    bool editing = false;    // the edit still has to be validated
    bool editActive = false; // a special editor is open
    bool validating = false;
    bool lastValidation = true;
    bool entered = false;
    bool noEditChange = false;    // the grid itself loads the editor's text
    bool showEditProcess = false; // typing goes into the cell as it happens
    bool editChange = false;      // the selection check switched goEditing
    bool gridModified = false;
    bool noAutoAdvance = false; // a refused commit skips the next advance
    bool oldModified = false;
    bool closing = false;         // the grid is being destroyed: no edit ends by losing the focus
    bool focusFromEditor = false; // the in-place editor hands the focus to the grid
    // A press on the grid took the focus from a special editor whose value
    // the check then refused: the press's own move asks no second time.
    bool pressRefused = false;
    QChar startEditChar;
    QString cellCache;   // the stored text when editing began
    QString oldCellText; // the stored text before the edit
    QString newCellText;
    // The text the editor showed when it opened: an edit that leaves it so
    // stores nothing, so that tags the editor hides survive.
    QString shownText;
    int oldCol = -1;
    int oldRow = -1;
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
