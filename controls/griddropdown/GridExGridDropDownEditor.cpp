// The grid drop-down as the string grid's cell editor: the items' text of
// the cell chosen at opening, the header row kept in its popup, and the
// maker the grid finds through its editor registration.
#include "controls/griddropdown/GridExGridDropDownEditor.h"

#include "controls/griddropdown/PopupGrid.h"
#include "platform/HandlerGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <functional>

namespace controls {

namespace {

// Lets Enter choose the popup grid's row first, then runs what follows it.
class TAfterEnter final : public QObject {
public:
    TAfterEnter(QObject *parent, std::function<void()> after) : QObject(parent), m_after(std::move(after)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_inside || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || key->modifiers().testFlag(Qt::ShiftModifier))
            return false;
        QPointer<QObject> alive(this);
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        if (!alive)
            return true;
        m_inside = false;
        platform::guarded([&] { m_after(); });
        return true;
    }

private:
    std::function<void()> m_after;
    bool m_inside = false;
};

class TExGridEditor final : public TGridDropDownEditor {
public:
    explicit TExGridEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        setControl(TExCustomDropDown::create<TGridExGridDropDown>(&grid, *this));
        // One Enter in the open list chooses and commits, as in the other
        // drop-down editors: the popup grid keeps the key to itself.
        m_afterEnter = new TAfterEnter(control(), [this] {
            if (isOpen() && control() && !control()->DroppedDown()) {
                int key = Qt::Key_Return;
                keyDown(key, Qt::NoModifier);
            }
        });
        if (TExStringGrid *inner = dropDown()->Grid())
            inner->installEventFilter(m_afterEnter);
    }
    TGridExGridDropDown *dropDown() const { return static_cast<TGridExGridDropDown *>(control()); }

protected:
    bool editorEnabled() const override { return true; }
    void valueIn(const TEditorOpening &at) override
    {
        TGridExGridDropDown &c = *dropDown();
        if (TExStringGrid *inner = c.Grid()) {
            inner->setFixedRowAlways(true);
            inner->installEventFilter(m_afterEnter);
        }
        // Items the application added in OnGetEditorProp take effect.
        c.BeginUpdate();
        c.EndUpdate();
        if (c.UseItems()) {
            const int i = at.text.isEmpty() ? 0 : c.GetItemIndex(at.text);
            if (i >= 0 && i < c.RowCount())
                c.setItemIndex(i);
        }
        c.setText(at.text);
    }

private:
    QPointer<TAfterEnter> m_afterEnter;
};

std::unique_ptr<TGridSpecialEditor> makeGridExGridDropDown(TExStringGrid &grid)
{
    return std::make_unique<TExGridEditor>(grid);
}

} // namespace

TExStringGrid *TGridExGridDropDown::Grid() const { return GetExColGrid(); }

void registerGridExGridDropDownEditor() { registerSpecialEditor(edExGridDropDown, makeGridExGridDropDown); }

TGridExGridDropDown *ExGridDropDown(TExStringGrid &grid)
{
    TGridSpecialEditor *editor = grid.SpecialEditor(edExGridDropDown);
    return editor != nullptr ? static_cast<TGridExGridDropDown *>(editor->widget()) : nullptr;
}

} // namespace controls
