#pragma once
// The rows of a page of the network dialog stand 24 pixels apart, one under
// the other; rows that a converter type or a layout leaves out close up. A
// row is a strip of the page's width holding its label and control at fixed
// places, or a taller block such as the wireless panel.
#include <QWidget>
#include <vector>

namespace project {

class RowStack {
public:
    static constexpr int Pitch = 24;

    RowStack(QWidget *page, int top, int width);

    // A new empty strip, rowsHigh rows tall, as the last row.
    QWidget *addRow(int rowsHigh = 1);
    // A new one-row strip, as the last row, that joins a group of rows
    // shown and hidden together.
    QWidget *addRowTo(std::vector<QWidget *> &group);
    // An existing block, as the last row.
    void addBlock(QWidget *block, int rowsHigh);

    void setShown(QWidget *row, bool shown);
    void setShown(const std::vector<QWidget *> &group, bool shown);

    // Places the rows that are shown one under the other and hides the rest.
    void layOut();

private:
    struct Row {
        QWidget *widget;
        int rowsHigh;
        bool shown;
    };

    QWidget *m_page;
    int m_top;
    int m_width;
    std::vector<Row> m_rows;
};

} // namespace project
