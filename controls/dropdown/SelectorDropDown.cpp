/*
 * Runs the drop-downs whose popup is an item selector list. createSelector builds the list inside
 * the popup form and sends its wheel back here. fillSelector copies settings and rows into the
 * list and then hooks its choice. The key, wheel and search methods move within the list. Two
 * flags are shared: m_stale marks items changed since the last fill, so rows are read again only
 * then, and m_filled marks that the list has had a fill. Moves wrapped in internalCall set
 * m_internalCall, so SelectorItemSelected takes the choice without closing the popup.
 */
#include "controls/dropdown/SelectorDropDown.h"

#include "controls/base/paint/DrawHelpers.h"
#include "controls/dropdown/DropDownForm.h"
#include "platform/ui/QtIntervalTimer.h"

#include <QKeyEvent>
#include <QStyle>

namespace controls {

using namespace platform;

// A null timer makes a QtIntervalTimer for the type-ahead search.
TExSelectorDropDown::TExSelectorDropDown(TConstructKey key, QWidget *parent, std::unique_ptr<IntervalTimer> searchTimer)
    : TExCustomDropDown(key, parent),
      m_search(searchTimer ? std::move(searchTimer) : std::make_unique<QtIntervalTimer>())
{
}

TExSelectorDropDown::~TExSelectorDropDown()
{
    // The list belongs to the popup form and can outlive this object, so its callback, which
    // captures this, is cleared.
    if (m_selector)
        m_selector->OnItemSelect = nullptr;
}

void TExSelectorDropDown::SetComponentStyle(TFenloStyle style)
{
    TExCustomDropDown::SetComponentStyle(style);
    // The stored appearance takes the style; it reaches the list at the next fill.
    ApplyItemAppearanceStyle(&m_itemAppearance, style);
}

void TExSelectorDropDown::setSelectionColorStyle(TSelectionColorStyle style)
{
    TExCustomDropDown::setSelectionColorStyle(style);
    // Only a list that exists takes the colour style here; the stored appearance is left as it
    // was.
    if (m_selector)
        m_selector->ItemAppearance().ApplyColorStyle(style);
}

TExCustomItemSelector *TExSelectorDropDown::createSelector()
{
    // m_selector is a QPointer, so it turns null if the form deletes the list.
    m_selector = new TExCustomItemSelector(DropDownForm());
    // No part of the list takes focus, so keys stay with the popup.
    m_selector->setFocusPolicy(Qt::NoFocus);
    m_selector->viewport()->setFocusPolicy(Qt::NoFocus);
    m_selector->Panel().setFocusPolicy(Qt::NoFocus);
    // A negative step, the wheel turned down, moves forward.
    m_selector->OnWheel = [this](int step) { step < 0 ? WheelDown() : WheelUp(); };
    // A new list (the first, or one after the caller deleted the last) holds
    // no rows yet.
    m_stale = true;
    m_filled = false;
    return m_selector;
}

void TExSelectorDropDown::fillSelector(int columns, TItemLayout layout, int itemIndex,
                                       const std::function<std::vector<TSelectorItem>()> &rows,
                                       const std::function<void(TExCustomItemSelector &)> &configure)
{
    if (!m_selector)
        return;
    // The callback is unhooked while the list is set up, so assigning items and setting the index
    // cannot fire SelectorItemSelected.
    m_selector->OnItemSelect = nullptr;
    m_selector->setColumns(columns);
    m_selector->setImages(Images());
    m_selector->setItemLayout(layout);
    m_selector->setColor(DropDownColor());
    // Anything configure changes on ItemAppearance is overwritten by the Assign that follows.
    if (configure)
        configure(*m_selector);
    m_selector->ItemAppearance().Assign(m_itemAppearance);
    // rows() is called only when the items are stale; otherwise the panel is redrawn with the rows
    // it already has.
    if (m_stale)
        m_selector->Items().Assign(rows());
    else
        m_selector->UpdateSelectorPanel();
    m_selector->setItemIndex(itemIndex);
    m_selector->OnItemSelect = [this](QObject *) { SelectorItemSelected(); };
    m_stale = false;
    m_filled = true;
}

void TExSelectorDropDown::SelectorItemSelected()
{
    if (!m_selector)
        return;
    // setItemIndex can run handlers that delete this; the QPointer turns null then, and the close
    // is skipped.
    QPointer<TExSelectorDropDown> alive(this);
    setItemIndex(m_selector->ItemIndex());
    // A move made by key or wheel through internalCall keeps the popup open.
    if (alive && !m_internalCall)
        CloseDropDown(false);
}

void TExSelectorDropDown::ComputeDropDownSize()
{
    // Without a list or a form, the base decides the size.
    if (!m_selector || !DropDownForm()) {
        TExCustomDropDown::ComputeDropDownSize();
        return;
    }
    sizeToSelectorPanel();
}

void TExSelectorDropDown::WheelDown()
{
    if (isEnabled() && !isReadOnly() && m_selector)
        wheelInList(true);
}

void TExSelectorDropDown::WheelUp()
{
    if (isEnabled() && !isReadOnly() && m_selector)
        wheelInList(false);
}

void TExSelectorDropDown::ensureFilled()
{
    if (m_stale)
        FillSelector();
}

void TExSelectorDropDown::refreshFilled()
{
    if (m_filled)
        ensureFilled();
}

void TExSelectorDropDown::selectInList(int index)
{
    // An index out of range is ignored. For example, Up from row 1 with rowStep 3 gives -2, so the
    // choice stays where it is.
    if (!m_selector || index < 0 || index >= m_selector->Items().Count())
        return;
    internalCall([&] { m_selector->setItemIndex(index); });
}

bool TExSelectorDropDown::moveInList(int key, bool open, int rowStep)
{
    // Page keys need a filled list to count its visible rows, even while the popup is closed.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        ensureFilled();
    const int current = m_selector->ItemIndex();
    const int count = m_selector->Items().Count();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int n = m_selector->GetVisibleItemCount();
        // Example: current 5, n 4, count 7. PageDown gives min(9,6), which is 6, and PageUp gives
        // max(0,1), which is 1. When n is 0 nothing moves, but the key is still taken.
        if (n >= 1)
            selectInList(key == Qt::Key_PageUp ? std::max(0, current - n) : std::min(current + n, count - 1));
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!open)
            return false;
        internalCall([&] { key == Qt::Key_End ? m_selector->SelectLast() : m_selector->SelectFirst(); });
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!open)
            return false;
        // While the editor is enabled, Left and Right are taken but do not move the list.
        if (!EditorEnabled())
            internalCall([&] { key == Qt::Key_Left ? m_selector->SelectPrevious() : m_selector->SelectNext(); });
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!open)
            return false;
        // With no choice yet the move starts at row 0. Otherwise it moves a whole row: current 4
        // with rowStep 3 goes Up to 1 and Down to 7.
        selectInList(current < 0 ? 0 : current + (key == Qt::Key_Up ? -rowStep : rowStep));
        return true;
    default:
        return false;
    }
}

bool TExSelectorDropDown::chooseHotItem()
{
    if (!m_selector || m_selector->ItemHot() < 0)
        return false;
    m_selector->setItemIndex(m_selector->ItemHot());
    return true;
}

void TExSelectorDropDown::searchList(Qt::KeyboardModifiers shift)
{
    if ((shift & Qt::ControlModifier) || searchKeyText(m_keyText).isEmpty())
        return;
    const QString search = m_search.add(m_keyText);
    internalCall([&] { m_selector->LookupItem(search); });
}

void TExSelectorDropDown::wheelInList(bool forward)
{
    // While the list is open, only the hot item moves; Return chooses it later through
    // chooseHotItem.
    if (DroppedDown()) {
        forward ? m_selector->HotNext() : m_selector->HotPrevious();
        return;
    }
    // The closed list moves as it was last filled: before the first opening
    // it holds nothing to move to.
    internalCall([&] { forward ? m_selector->SelectNext() : m_selector->SelectPrevious(); });
}

void TExSelectorDropDown::sizeToSelectorPanel()
{
    TDropDownForm *form = DropDownForm();
    QSize size = m_selector->size();
    // A width or height under 1 means the popup takes the panel's size in that dimension.
    if (DropDownWidth() < 1)
        size.setWidth(m_selector->PanelSize().width());
    if (DropDownHeight() < 1)
        size.setHeight(m_selector->PanelSize().height());
    m_selector->resize(size);
    TExCustomDropDown::ComputeDropDownSize();
    // The list shows between the header and the footer, inside the border;
    // its scroll bar stands beside the panel.
    const int border = 2 * DropDownBorderWidth();
    // The list scrolls when the panel is taller than the form minus its borders and strips. For
    // example, a form of height 200, border width 1 and strips of 30 scrolls once the panel passes
    // 168.
    const bool scrolls = m_selector->PanelSize().height() > form->height() - border - DropDownStripsHeight();
    const int bar = scrolls ? m_selector->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // An automatic width is the panel plus its borders, while a set width keeps the form's width.
    // The scroll bar's room is added in both cases.
    const int width = DropDownWidth() < 1 ? m_selector->PanelSize().width() + border : form->width();
    form->resize(width + bar, form->height());
}

void TExSelectorDropDown::listKeyDown(int key, bool open, bool enterChosen, int rowStep, Qt::KeyboardModifiers shift,
                                      const platform::TNotifyEvent &onSelect)
{
    refreshFilled();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // When enterChosen is set, Return has already chosen the hot item, so onSelect is not told
        // again.
        if (!enterChosen && onSelect)
            onSelect(this);
        return;
    }
    if (moveInList(key, open, rowStep))
        return;
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // When the list does not take Home or End, they set the drop-down's own index.
        key == Qt::Key_End ? SelectLast() : SelectFirst();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A closed list keeps its choice at either end, without a new OnSelect.
        if (itemCount() > 0) {
            const int target =
                key == Qt::Key_Up ? previousIndex(ItemIndex(), itemCount()) : nextIndex(ItemIndex(), itemCount());
            // nextIndex and previousIndex can return the same index at an end; setItemIndex is
            // then skipped.
            if (target != ItemIndex())
                setItemIndex(target);
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        searchList(shift);
        break;
    }
}

void TExSelectorDropDown::SelectFirst()
{
    if (itemCount() > 0)
        setItemIndex(0);
}

void TExSelectorDropDown::SelectLast()
{
    if (itemCount() > 0)
        setItemIndex(itemCount() - 1);
}

void TExSelectorDropDown::SelectNext()
{
    if (itemCount() > 0)
        setItemIndex(nextIndex(ItemIndex(), itemCount()));
}

void TExSelectorDropDown::SelectPrevious()
{
    if (itemCount() > 0)
        setItemIndex(previousIndex(ItemIndex(), itemCount()));
}

void TExSelectorDropDown::keyPressEvent(QKeyEvent *event)
{
    // The key's text is kept before the base handles the key, so searchList can use it later.
    m_keyText = event->text();
    TExCustomDropDown::keyPressEvent(event);
}

} // namespace controls
