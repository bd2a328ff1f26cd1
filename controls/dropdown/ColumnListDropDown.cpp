// What the two column-list drop-downs share: their items, their colour
// styles, the completion of typed text, the choice put back on cancel and
// the wheel's step.
#include "controls/dropdown/ColumnListDropDown.h"
#include "controls/dropdown/core/MultiColumnStyles.h"

#include <QKeyEvent>
#include <QPointer>

namespace controls::multicol {

// Items until Initialize asks the descendant for its own.
TColumnListDropDown::TColumnListDropDown(TConstructKey key, QWidget *parent)
    : TExCustomDropDown(key, parent), m_items(std::make_unique<TDropDownItems>())
{
}

void TColumnListDropDown::Initialize()
{
    // The descendant's collection replaces the constructor's empty one before the base's
    // Initialize, so the base's steps already see it.
    m_items = CreateItems();
    TExCustomDropDown::Initialize();
}

std::unique_ptr<TDropDownItems> TColumnListDropDown::CreateItems() { return std::make_unique<TDropDownItems>(); }

void TColumnListDropDown::RebuildLookupItems()
{
    // A negative lookup column or an empty collection leaves the edit's list empty rather than
    // reading texts from column -1 or from no rows.
    if (m_lookupColumn < 0 || m_items->Count() == 0) {
        m_lookupItems.clear();
        return;
    }
    m_lookupItems.rebuild(columnTexts(*m_items, m_lookupColumn));
}

const TLookupIndex &TColumnListDropDown::popupIndex()
{
    // The index is rebuilt only when the items' revision or the lookup column has changed since
    // the last build, so repeated calls cost nothing.
    if (m_popupRevision != m_items->Revision() || m_popupColumn != m_lookupColumn) {
        m_popupIndex.rebuild(columnTexts(*m_items, m_lookupColumn));
        m_popupRevision = m_items->Revision();
        m_popupColumn = m_lookupColumn;
    }
    return m_popupIndex;
}

void TColumnListDropDown::HandleTextChange()
{
    // This is cleared first, so a later key release does not choose the item of an earlier
    // completion.
    m_itemChange = false;
    QPointer<TColumnListDropDown> alive(this);
    TExCustomDropDown::HandleTextChange();
    // The guard skips completion if the base's handlers delete the drop-down. Text the drop-down
    // sets itself (m_ownText nonzero) completes nothing, and neither does any text while work mode
    // is off.
    if (alive && m_ownText == 0 && m_workmode)
        completeTyping(typingChoosesItem());
}

void TColumnListDropDown::keyReleaseEvent(QKeyEvent *event)
{
    QPointer<TColumnListDropDown> alive(this);
    // The key and modifiers are read before the base runs. HandleKeyUp is then skipped if that run
    // deleted the drop-down.
    const int key = event->key();
    const auto shift = event->modifiers();
    TExCustomDropDown::keyReleaseEvent(event);
    if (alive)
        HandleKeyUp(key, shift);
}

void TColumnListDropDown::HandleKeyUp(int, Qt::KeyboardModifiers)
{
    if (!m_itemChange)
        return;
    QPointer<TColumnListDropDown> alive(this);
    // The completed text in the item's own letter case.
    if (typingChoosesItem())
        chooseItem(m_itemIdx, true);
    if (!alive)
        return;
    const int length = int(text().size());
    // The text's end is the anchor, and the caret goes back to the typed length, capped by the
    // text's length. For example, "Berlin" with m_itemSel 3 gives setSelection(6, -3), so "lin" is
    // selected and the caret is at 3.
    setSelection(length, std::min(m_itemSel, length) - length);
    m_itemChange = false;
}

void TColumnListDropDown::DropDownFormSizing()
{
    TExCustomDropDown::DropDownFormSizing();
    // The base sizes the popup first, so the columns stretch to the width it has just set.
    FitColumnsToWidth();
}

void TColumnListDropDown::setSelectionColorStyle(TSelectionColorStyle style)
{
    // Only a style that has line colours sets the grid lines; any style still reaches the base.
    if (const auto lines = selectionLineColors(style)) {
        m_lineColor = lines->LineColor;
        m_fixedLineColor = lines->FixedLineColor;
    }
    TExCustomDropDown::setSelectionColorStyle(style);
}

void TColumnListDropDown::SetComponentStyle(TFenloStyle style)
{
    TExCustomDropDown::SetComponentStyle(style);
    const auto colors = multiColumnStyleColors(style);
    if (!colors)
        return;
    m_headerColor = colors->HeaderColor;
    m_headerColorTo = colors->HeaderColorTo;
    if (colors->HeaderFontColor)
        m_headerFont.setColor(*colors->HeaderFontColor);
    setSelectionColorStyle(colors->SelectionColorStyle);
    // These come after setSelectionColorStyle, so the style's own line colours win over the ones
    // it set.
    m_lineColor = colors->Lines.LineColor;
    m_fixedLineColor = colors->Lines.FixedLineColor;
    if (colors->Selection) {
        setSelectionColor(colors->Selection->SelectionColor);
        setSelectionColorTo(colors->Selection->SelectionColorTo);
    }
    m_selectionTextColor = colors->SelectionTextColor;
}

void TColumnListDropDown::completeTyping(bool choose)
{
    SetModifiedFlag(text() != OldString());
    // When text is selected, the typed part ends where the selection starts.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const auto completion = completeTypedText(m_lookupItems, text(), caret);
    QPointer<TColumnListDropDown> alive(this);
    if (!completion) {
        // Nothing matched: the text is what was typed up to the caret.
        const QString typed = text().left(caret);
        // Nothing typed before the caret, or a text already cut at it, leaves the edit alone.
        // Otherwise "Bxyz" with the caret at 2 becomes "Bx".
        if (typed.isEmpty() || typed == text())
            return;
        showOwnText(typed);
        if (alive)
            setCursorPosition(int(typed.size()));
        return;
    }
    showOwnText(completion->text);
    if (!alive)
        return;
    // Without choose, the choice waits for the key release: HandleKeyUp chooses m_itemIdx.
    if (choose)
        m_itemIndex = completion->index;
    m_itemIdx = completion->index;
    m_itemSel = completion->keyLength;
    m_itemChange = true;
    // The completed part selected, the caret after the typed one.
    const int length = int(text().size());
    setSelection(length, m_itemSel - length);
}

void TColumnListDropDown::RestoreDropDownValue()
{
    m_itemIndex = m_oldItemIndex;
    // The old choice goes back as a choice made by the user.
    chooseItem(m_oldItemIndex, true);
}

void TColumnListDropDown::WheelDown()
{
    // The base's wheel step runs first; then the choice moves by one item.
    TExCustomDropDown::WheelDown();
    SelectNext();
}

void TColumnListDropDown::WheelUp()
{
    TExCustomDropDown::WheelUp();
    SelectPrevious();
}

} // namespace controls::multicol
