// What the two column-list drop-downs share: their colour styles, the
// choice put back on cancel and the wheel's step.
#include "controls/dropdown/ColumnListDropDown.h"
#include "controls/dropdown/core/MultiColumnStyles.h"

#include <QPointer>

namespace controls::multicol {

void TColumnListDropDown::setSelectionColorStyle(TSelectionColorStyle style)
{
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
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const auto completion = completeTypedText(m_lookupItems, text(), caret);
    // Nothing matched: the text stays as typed, whatever follows the caret.
    if (!completion)
        return;
    QPointer<TColumnListDropDown> alive(this);
    showOwnText(completion->text);
    if (!alive)
        return;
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
    chooseItem(m_oldItemIndex, true);
}

void TColumnListDropDown::WheelDown()
{
    TExCustomDropDown::WheelDown();
    SelectNext();
}

void TColumnListDropDown::WheelUp()
{
    TExCustomDropDown::WheelUp();
    SelectPrevious();
}

} // namespace controls::multicol
