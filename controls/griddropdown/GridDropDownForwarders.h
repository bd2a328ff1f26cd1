// The drop-down's forwarders of its popup grid's events, as one table. A
// row: how the forwarder runs, its name, the drop-down's published event it
// raises, its parameters, and the arguments it passes on unchanged.
// ExGridDropDown.h declares each row as a virtual member that a descendant
// may override; GridDropDownEvents.cpp defines them and hooks the grid's
// events to them.
//
// How it runs:
// - Forward raises the event when it has a handler.
// - Blocked does so with the popup's deactivation blocked: a click that may
//   show a dialog (anchor, button, ellipsis) leaves the popup open.
// - Own is written out in GridDropDownEvents.cpp: the alignment and the cell
//   colour start from the column's, and the first move after an opening
//   re-arms the balloons, before the event is raised.
#pragma once

// clang-format off
#define GRID_DROPDOWN_FORWARDERS(X)                                                                                    \
    X(Blocked, GridAnchorClick, OnGridAnchorClick,                                                                     \
      (TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle),                            \
      (Sender, ARow, ACol, Anchor, AutoHandle))                                                                        \
    X(Forward, GridAnchorEnter, OnGridAnchorEnter,                                                                     \
      (TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor), (Sender, ARow, ACol, Anchor))                \
    X(Forward, GridAnchorExit, OnGridAnchorExit,                                                                       \
      (TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor), (Sender, ARow, ACol, Anchor))                \
    X(Forward, GridAnchorHint, OnGridAnchorHint,                                                                       \
      (TExStringGrid *Sender, int ARow, int ACol, QString &Anchor), (Sender, ARow, ACol, Anchor))                      \
    X(Blocked, GridButtonClick, OnGridButtonClick,                                                                     \
      (TExStringGrid *Sender, int ACol, int ARow), (Sender, ACol, ARow))                                               \
    X(Forward, GridCanSort, OnGridCanSort, (TExStringGrid *Sender, int ACol, bool &DoSort), (Sender, ACol, DoSort))    \
    X(Forward, GridClickSort, OnGridClickSort, (TExStringGrid *Sender, int ACol), (Sender, ACol))                      \
    X(Forward, GridCustomCompare, OnGridCustomCompare,                                                                 \
      (TExStringGrid *Sender, const QString &Str1, const QString &Str2, int &Res), (Sender, Str1, Str2, Res))          \
    X(Forward, GridRawCompare, OnGridRawCompare,                                                                       \
      (TExStringGrid *Sender, int ACol, int Row1, int Row2, int &Res), (Sender, ACol, Row1, Row2, Res))                \
    X(Forward, GridColumnSize, OnGridColumnSize,                                                                       \
      (TExStringGrid *Sender, int ACol, bool &Allow), (Sender, ACol, Allow))                                           \
    X(Forward, GridColumnSizing, OnGridColumnSizing,                                                                   \
      (TExStringGrid *Sender, int ACol, int ColumnSize), (Sender, ACol, ColumnSize))                                   \
    X(Forward, GridEndColumnSize, OnGridEndColumnSize, (TExStringGrid *Sender, int ACol), (Sender, ACol))              \
    X(Forward, GridRowSize, OnGridRowSize, (TExStringGrid *Sender, int ARow, bool &Allow), (Sender, ARow, Allow))      \
    X(Forward, GridRowSizing, OnGridRowSizing,                                                                         \
      (TExStringGrid *Sender, int ARow, int RowSize), (Sender, ARow, RowSize))                                         \
    X(Forward, GridEndRowSize, OnGridEndRowSize, (TExStringGrid *Sender, int ARow), (Sender, ARow))                    \
    X(Forward, GridRowMove, OnGridRowMove, (TExStringGrid *Sender, int ARow, bool &Allow), (Sender, ARow, Allow))      \
    X(Forward, GridRowMoving, OnGridRowMoving,                                                                         \
      (TExStringGrid *Sender, int ARow, bool &Allow), (Sender, ARow, Allow))                                           \
    X(Forward, GridRowMoved, OnGridRowMoved,                                                                           \
      (TExStringGrid *Sender, int FromIndex, int ToIndex), (Sender, FromIndex, ToIndex))                               \
    X(Forward, GridColumnMove, OnGridColumnMove,                                                                       \
      (TExStringGrid *Sender, int ACol, bool &Allow), (Sender, ACol, Allow))                                           \
    X(Forward, GridColumnMoving, OnGridColumnMoving,                                                                   \
      (TExStringGrid *Sender, int ACol, bool &Allow), (Sender, ACol, Allow))                                           \
    X(Forward, GridColumnMoved, OnGridColumnMoved,                                                                     \
      (TExStringGrid *Sender, int FromIndex, int ToIndex), (Sender, FromIndex, ToIndex))                               \
    X(Forward, GridCustomCellDraw, OnGridCustomCellDraw,                                                               \
      (TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow, TGridDrawState AState,                    \
       platform::TRect ARect, bool Printing),                                                                          \
      (Sender, Canvas, ACol, ARow, AState, ARect, Printing))                                                           \
    X(Forward, GridCustomCellBkgDraw, OnGridCustomCellBkgDraw,                                                         \
      (TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow, TGridDrawState AState,                    \
       platform::TRect ARect, bool Printing),                                                                          \
      (Sender, Canvas, ACol, ARow, AState, ARect, Printing))                                                           \
    X(Forward, GridCellBalloon, OnGridCellBalloon,                                                                     \
      (TExStringGrid *Sender, int ACol, int ARow, QString &ATitle, QString &AText, int &AIcon),                        \
      (Sender, ACol, ARow, ATitle, AText, AIcon))                                                                      \
    X(Own, GridGetAlignment, OnGridGetAlignment,                                                                       \
      (TExStringGrid *Sender, int ARow, int ACol, controls::TAlignment &HAlign, TVAlignment &VAlign),                  \
      (Sender, ARow, ACol, HAlign, VAlign))                                                                            \
    X(Own, GridGetCellColor, OnGridGetCellColor,                                                                       \
      (TExStringGrid *Sender, int ARow, int ACol, TGridDrawState AState, platform::TBrush &ABrush,                     \
       platform::TFont &AFont),                                                                                        \
      (Sender, ARow, ACol, AState, ABrush, AFont))                                                                     \
    X(Forward, GridGetCellGradient, OnGridGetCellGradient,                                                             \
      (TExStringGrid *Sender, int ARow, int ACol, platform::TColor &Color, platform::TColor &ColorTo,                  \
       platform::TColor &ColorMirror, platform::TColor &ColorMirrorTo, TCellGradientDirection &GD),                    \
      (Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD))                                            \
    X(Forward, GridGetFloatFormat, OnGridGetFloatFormat,                                                               \
      (TExStringGrid *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat),                                \
      (Sender, ACol, ARow, IsFloat, FloatFormat))                                                                      \
    X(Forward, GridGetEditorType, OnGridGetEditorType,                                                                 \
      (TExStringGrid *Sender, int ACol, int ARow, TEditorType &AEditor), (Sender, ACol, ARow, AEditor))                \
    X(Forward, GridGetEditorProp, OnGridGetEditorProp,                                                                 \
      (TExStringGrid *Sender, int ACol, int ARow, TEditLink *AEditLink), (Sender, ACol, ARow, AEditLink))              \
    X(Forward, GridCanEditCell, OnGridCanEditCell,                                                                     \
      (TExStringGrid *Sender, int ARow, int ACol, bool &CanEdit), (Sender, ARow, ACol, CanEdit))                       \
    X(Blocked, GridEllipsClick, OnGridEllipsClick,                                                                     \
      (TExStringGrid *Sender, int ACol, int ARow, QString &S), (Sender, ACol, ARow, S))                                \
    X(Forward, GridGetDisplText, OnGridGetDiplText,                                                                    \
      (TBaseGrid *Sender, int ACol, int ARow, QString &Value), (Sender, ACol, ARow, Value))                            \
    X(Forward, GridGetFormat, OnGridGetFormat,                                                                         \
      (TExStringGrid *Sender, int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix),                       \
      (Sender, ACol, AStyle, APrefix, ASuffix))                                                                        \
    X(Forward, GridHint, OnGridHint,                                                                                   \
      (TExStringGrid *Sender, int ARow, int ACol, QString &hintstr), (Sender, ARow, ACol, hintstr))                    \
    X(Own, GridMouseMove, OnGridMouseMove,                                                                             \
      (TExStringGrid *Sender, platform::TShiftState Shift, int X, int Y), (Sender, Shift, X, Y))                       \
    X(Forward, GridMouseDown, OnGridMouseDown,                                                                         \
      (TExStringGrid *Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y),               \
      (Sender, Button, Shift, X, Y))                                                                                   \
    X(Forward, GridMouseUp, OnGridMouseUp,                                                                             \
      (TExStringGrid *Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y),               \
      (Sender, Button, Shift, X, Y))                                                                                   \
    X(Forward, GridKeyDown, OnGridKeyDown,                                                                             \
      (QObject *Sender, int &Key, Qt::KeyboardModifiers Shift), (Sender, Key, Shift))                                  \
    X(Forward, GridKeyUp, OnGridKeyUp,                                                                                 \
      (QObject *Sender, int &Key, Qt::KeyboardModifiers Shift), (Sender, Key, Shift))                                  \
    X(Forward, GridKeyPress, OnGridKeyPress, (QObject *Sender, QChar &Key), (Sender, Key))                             \
    X(Forward, GridRightClickCell, OnGridRightClickCell,                                                               \
      (TExStringGrid *Sender, int ARow, int ACol), (Sender, ARow, ACol))                                               \
    X(Forward, GridScrollHint, OnGridScrollHint,                                                                       \
      (TExStringGrid *Sender, int ARow, QString &hintstr), (Sender, ARow, hintstr))                                    \
    X(Forward, GridTopLeftChanged, OnGridTopLeftChanged, (QObject *Sender), (Sender))                                  \
    X(Forward, GridSearchEditChange, OnGridSearchEditChange,                                                           \
      (TExStringGrid *Sender, const QString &Value, bool &DefaultSearch), (Sender, Value, DefaultSearch))              \
    X(Forward, GridSpinClick, OnGridSpinClick,                                                                         \
      (TExStringGrid *Sender, int ACol, int ARow, int AValue, bool UpDown), (Sender, ACol, ARow, AValue, UpDown))      \
    X(Forward, GridAutoAddRow, OnGridAutoAddRow, (TExStringGrid *Sender, int ARow), (Sender, ARow))                    \
    X(Forward, GridAutoInsertRow, OnGridInsertRow, (TExStringGrid *Sender, int ARow), (Sender, ARow))                  \
    X(Forward, GridAutoInsertCol, OnGridInsertCol, (TExStringGrid *Sender, int ACol), (Sender, ACol))                  \
    X(Forward, GridAutoDeleteRow, OnGridDeleteRow, (TExStringGrid *Sender, int ARow), (Sender, ARow))                  \
    X(Forward, GridCanAddRow, OnGridCanAddRow, (TExStringGrid *Sender, bool &CanAdd), (Sender, CanAdd))                \
    X(Forward, GridCanInsertRow, OnGridCanInsertRow,                                                                   \
      (TExStringGrid *Sender, int ARow, bool &CanInsert), (Sender, ARow, CanInsert))                                   \
    X(Forward, GridCanDeleteRow, OnGridCanDeleteRow,                                                                   \
      (TExStringGrid *Sender, int ARow, bool &CanDelete), (Sender, ARow, CanDelete))
// clang-format on
