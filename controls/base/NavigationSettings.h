#pragma once
// How the grid moves, edits and uses the clipboard from the keyboard: a
// plain record the grid reads when it needs an option. A grid takes a
// record whole through its setNavigation, which has AdvanceAuto bring
// AdvanceOnEnter and tells its change handler when the advance direction
// or AdvanceInsert change.
namespace controls {

enum class THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum class TClipboardPasteAction { paReplace, paInsert };
enum class TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum class TInsertPosition { pInsertBefore, pInsertAfter };
enum class TCursorAdvance { caDefault, caSnake, caLoop };

struct TNavigation {
    bool AllowInsertRow = false;
    bool AllowDeleteRow = false;
    bool AlwaysEdit = false;
    bool AdvanceOnEnter = false;
    bool AdvanceOnEnterLoop = true;
    bool AdvanceAuto = false;
    bool AdvanceAutoEdit = true;
    bool AdvanceInsert = false;
    bool AdvanceSkipReadOnlyCells = true;
    bool AutoGotoWhenSorted = false;
    bool AutoGotoIncremental = false;
    bool AutoComboDropSize = false;
    bool AllowClipboardShortCuts = false;
    bool AllowCtrlEnter = true;
    bool AllowSmartClipboard = false;
    bool AllowRTFClipboard = false;
    bool AllowFmtClipboard = false;
    bool AllowClipboardAlways = false;
    bool AllowClipboardRowGrow = true;
    bool AllowClipboardColGrow = true;
    bool AppendOnArrowDown = false;
    bool EditSelectAll = true;
    bool ComboGetUpDown = true;
    bool CursorWalkEditor = false;
    bool CursorWalkAlwaysEdit = true;
    bool CursorMoveRows = false;
    bool MoveRowOnSort = false;
    bool KeepScrollOnSort = false;
    bool MoveScrollOnly = false;
    bool ImproveMaskSel = false;
    bool LeftRightRowSelect = true;
    bool CopyHTMLTagsToClipboard = true;
    bool KeepHorizScroll = false;
    bool LineFeedOnEnter = false;
    bool SkipFixedCells = true;
    bool SkipDisabledRows = true;
    bool TabToNextAtEnd = false;
    TAdvanceDirection AdvanceDirection = TAdvanceDirection::adLeftRight;
    TAdvanceDirection TabAdvanceDirection = TAdvanceDirection::adLeftRight;
    TInsertPosition InsertPosition = TInsertPosition::pInsertBefore;
    TClipboardPasteAction ClipboardPasteAction = TClipboardPasteAction::paReplace;
    TCursorAdvance CursorAdvance = TCursorAdvance::caDefault;
    THomeEndAction HomeEndKey = THomeEndAction::heFirstLastColumn;

    // Takes every option of the source except KeepScrollOnSort, which stays.
    void Assign(const TNavigation &source);
};

} // namespace controls
