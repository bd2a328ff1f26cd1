/*
 * Keeps a page's rows in the order they were added, each with its height in rows and a shown flag.
 * setShown only marks rows, and nothing moves until layOut. layOut walks the list from the top
 * offset, hides the rows marked hidden and stacks the rest at Pitch intervals.
 */
#include "project/dialogs/NetworkDialogRowStack.h"

namespace project {

RowStack::RowStack(QWidget *page, int top, int width) : m_page(page), m_top(top), m_width(width) {}

QWidget *RowStack::addRow(int rowsHigh)
{
    auto *row = new QWidget(m_page);
    row->resize(m_width, rowsHigh * Pitch);
    addBlock(row, rowsHigh);
    return row;
}

QWidget *RowStack::addRowTo(std::vector<QWidget *> &group)
{
    QWidget *row = addRow();
    group.push_back(row);
    return row;
}

void RowStack::addBlock(QWidget *block, int rowsHigh) { m_rows.push_back({block, rowsHigh, true}); }

void RowStack::setShown(QWidget *row, bool shown)
{
    for (Row &r : m_rows)
        if (r.widget == row)
            r.shown = shown;
}

void RowStack::setShown(const std::vector<QWidget *> &group, bool shown)
{
    for (QWidget *row : group)
        setShown(row, shown);
}

void RowStack::layOut()
{
    // For example, with top 8, a one-row strip lands at 8, a following two-row block at 32, and
    // the next row at 80. A hidden row adds nothing to y, so the rows below it close up.
    int y = m_top;
    for (const Row &r : m_rows) {
        r.widget->setVisible(r.shown);
        if (!r.shown)
            continue;
        r.widget->move(r.widget->x(), y);
        y += r.rowsHigh * Pitch;
    }
}

} // namespace project
