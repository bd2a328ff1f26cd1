#pragma once
// A string grid in a shown window whose every cell edits in one editor
// type, its editor opened on cell (1, 1): what a test needs to free the
// grid under an open editor. `prepare` sets the grid up before it shows.
#include "controls/grid/model/ExGrid.h"

#include <QWidget>

namespace testsupport {

template <class Prepare>
controls::TExStringGrid *gridWithOpenEditor(QWidget &window, controls::TEditorType type, Prepare prepare)
{
    auto *grid = new controls::TExStringGrid(&window);
    grid->setGeometry(0, 0, 400, 200);
    grid->setOptions(grid->Options() | controls::goEditing);
    grid->OnGetEditorType = [type](controls::TExStringGrid *, int, int, controls::TEditorType &editor) {
        editor = type;
    };
    prepare(*grid);
    window.show();
    grid->setFocus();
    grid->FocusCell(1, 1);
    grid->ShowInplaceEdit();
    return grid;
}

inline controls::TExStringGrid *gridWithOpenEditor(QWidget &window, controls::TEditorType type)
{
    return gridWithOpenEditor(window, type, [](controls::TExStringGrid &) {});
}

} // namespace testsupport
