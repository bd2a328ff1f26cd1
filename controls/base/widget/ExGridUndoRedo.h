#pragma once
// The undo component of a base grid: records cell text changes (through the
// history of whole steps) and plays them back into the linked grid, through
// its merge-aware SetCellEx, making each changed cell current.
#include "controls/base/UndoHistory.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace controls {

class TBaseGrid;
class TExGridUndoRedo;

// OrigValue is the cell's text before the playback step, NewValue the text
// the step writes.
using TExGridUndoRedoEvent = std::function<void(TExGridUndoRedo *Sender, TBaseGrid *Grid, int Col, int Row,
                                                const QString &OrigValue, const QString &NewValue)>;

class TExGridUndoRedo : public QObject, public TUndoHistory {
    Q_OBJECT
public:
    explicit TExGridUndoRedo(QObject *parent = nullptr) : QObject(parent) {}

    // The grid played back into; a grid's UndoRedo property sets it. The
    // link clears itself when the grid goes (the pointer's watch stands in
    // for the component removal notice). Moved to another grid, the
    // component leaves the first one's UndoRedo.
    TBaseGrid *Grid() const { return m_grid; }
    void setGrid(TBaseGrid *grid);

    // Without a grid both do nothing. Changes of cells that no longer exist
    // are skipped.
    void Undo();
    void Redo();

    TExGridUndoRedoEvent OnUndo;
    TExGridUndoRedoEvent OnRedo;

private:
    void play(const TUndoRedoItem &item, const QString &text, const TExGridUndoRedoEvent &event);

    QPointer<TBaseGrid> m_grid;
};

} // namespace controls
