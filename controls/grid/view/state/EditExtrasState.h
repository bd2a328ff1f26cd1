#pragma once
// The private part of the string grid that its rich-text editor, focus
// glow, design-time helper, form controls, fixed-cell editors and edit
// links share.
#include "controls/base/GridCheck.h"
#include "controls/grid/model/ExGrid.h"

#include <QPointer>

namespace controls {

class TExRichEdit;
class TGridFocusWindow;
class TControlEdit;
class TControlCombo;
class TGridTransEdit;
class TGridTransCombo;
class TEditLink;

struct TGridEditExtras {
    // The child controls marked mutable are made on first use by the grid's
    // const getters; they hold no state of the grid's own.
    explicit TGridEditExtras(TExStringGrid *grid) : owner(grid) {}
    // A grid that dies with its glow shown takes the glow with it.
    ~TGridEditExtras();
    TGridEditExtras(const TGridEditExtras &) = delete;
    TGridEditExtras &operator=(const TGridEditExtras &) = delete;

    TExStringGrid *owner;
    mutable QPointer<TExRichEdit> richEdit; // the hidden converter
    mutable QPointer<TExRichEdit> inplaceRichEdit;
    QPointer<TGridFocusWindow> focusWindow;
    platform::TRect glowCell{}; // the cell rectangle the glow was built for

    bool designing = false;
    bool showDesignHelper = true;
    bool showColNrs = true;
    bool hooksInstalled = false; // the window's hooks for these editors
    int lastDesignChoice = -1;

    // The form control being edited: its cell, ID and type.
    mutable QPointer<TControlEdit> controlEdit;
    mutable QPointer<TControlCombo> controlCombo;
    TRealCol ctrlCol{-1};
    TDisplRow ctrlRow{-1};
    QString ctrlID;
    QString ctrlType;
    bool ctrlEditing = false;
    // A BUTTON control of the cell ctrlCol, ctrlRow is held down: drawn pressed until
    // the release or the loss of the focus.
    bool ctrlDown = false;

    mutable QPointer<TGridTransEdit> editTrans;
    mutable QPointer<TGridTransCombo> comboTrans;
    int fixedColEdit = -1;
    int fixedRowEdit = -1;

    QPointer<TEditLink> editLink;
    TFocusHelper focusHelper;
    // The grid's options of this concern, read and written through its accessors.
    bool invokedFocusChange = false;
    QPointer<TExStringGridCheck> cellChecker;
};

// The grid's event filter for these concerns, installed with their state.
void installEditExtrasHooks(TExStringGrid &grid);

} // namespace controls
