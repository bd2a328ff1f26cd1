#pragma once
// What the two column lists in a popup share, whichever grid they are
// built on (the multi-column list on the cell grid, the grid drop-down's
// popup on the string grid): the looks taken from the drop-down, the
// images, the chosen row's notice, the keys and the wheel that choose or
// close, and the width the columns need.
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/MultiColumnColumns.h"
#include "controls/dropdown/core/ColumnLayout.h"
#include "controls/dropdown/core/MultiColumnItems.h"
#include "controls/dropdown/core/MultiColumnTypes.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/NotifyEvent.h"
#include "platform/draw/DrawFlags.h"
#include "platform/draw/ImageList.h"

#include <QKeyEvent>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace controls::multicol {

template <class Grid, class DropDown>
class TPopupListGrid : public Grid {
public:
    explicit TPopupListGrid(QWidget *parent) : Grid(parent)
    {
        m_imagesLink.OnFree = [this] {
            m_images = nullptr;
            this->update();
        };
    }
    ~TPopupListGrid() override
    {
        if (m_images)
            m_images->UnRegisterChanges(m_imagesLink);
    }

    DropDown *ExDropDown() const { return m_dropDown; }
    void setExDropDown(DropDown *dropDown) { m_dropDown = dropDown; }

    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int width)
    {
        m_gridLineWidth = width;
        // The list draws its own lines, inside the cells.
        this->setLineWidth(0);
        this->InvalidateGrid();
    }
    platform::TColor HeaderColor() const { return m_headerColor; }
    platform::TColor HeaderColorTo() const { return m_headerColorTo; }
    platform::TColor LineColor() const { return m_lineColor; }
    platform::TColor FixedLineColor() const { return m_fixedLineColor; }
    int HeaderHeight() const { return m_headerHeight; }
    platform::TFont &HeaderFont() { return m_headerFont; }
    platform::TImageList *Images() const { return m_images; }
    void setImages(platform::TImageList *images)
    {
        if (images == m_images)
            return;
        m_imagesLink.Follow(images);
        m_images = images;
        this->update();
    }
    // The current row was reached by a key or a press, not by the wheel.
    bool ConfirmSelection() const { return m_confirmSelection; }
    void setConfirmSelection(bool confirmed) { m_confirmSelection = confirmed; }
    bool MouseWheelSelection() const { return m_mouseWheelSelection; }
    int OldRow() const { return m_oldRow; }

    // The pixels the columns need: the borders, every column and the
    // scroll bar when not every row shows.
    int GetGridWidth() const
    {
        std::vector<int> widths;
        for (int i = 0; i < this->ColCount(); ++i)
            widths.push_back(this->ColWidths(i));
        const bool allVisible = this->VisibleRowCount() + this->FixedRows() >= this->RowCount();
        return gridWidth(0, widths, this->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), allVisible);
    }

    // A row was chosen: Enter, or a click on a data row.
    platform::TNotifyEvent OnSelect;
    virtual void DoSelect()
    {
        // A handler may free the drop-down and the popup with this list:
        // the popup goes once the handler returned.
        QPointer<TDropDownForm> form = qobject_cast<TDropDownForm *>(this->parentWidget());
        if (form)
            form->enterHandler();
        platform::guarded([this] {
            if (OnSelect)
                OnSelect(this);
        });
        if (form)
            form->leaveHandler();
    }

protected:
    // The list's cell-selection query: every move of its current cell, by a
    // key, a click or the wheel, asks it; by default the grid's own answer.
    virtual bool SelectCell(int col, int row) { return Grid::CanSelectCell(col, row); }
    // The grid asks the list's query: a descendant of the list overrides
    // SelectCell.
    bool CanSelectCell(int col, int row) final { return SelectCell(col, row); }

    // The drop-down's looks for the header, the lines and the images.
    void takeLooks(const DropDown &dropDown)
    {
        m_lineColor = dropDown.LineColor();
        m_fixedLineColor = dropDown.FixedLineColor();
        m_headerColor = dropDown.HeaderColor();
        m_headerColorTo = dropDown.HeaderColorTo();
        m_headerHeight = dropDown.HeaderHeight();
        m_headerFont.Assign(dropDown.HeaderFont());
        setImages(dropDown.Images());
    }

    // Rows of items with a word-wrapped column grow to their text; row
    // gives the list's row of an item.
    template <class Row>
    void autoSizeWrappedRows(const TDropDownColumns &columns, const TDropDownItems &items, Row &&row)
    {
        std::vector<int> wrapped;
        for (int i = 0; i < std::min(this->ColCount(), columns.Count()); ++i)
            if (columns[i].Wordwrap())
                wrapped.push_back(i);
        if (wrapped.empty())
            return;
        platform::TCanvas &canvas = this->Canvas();
        for (int i = 0; i < items.Count() && row(i) < this->RowCount(); ++i) {
            const TDropDownItem &item = items[i];
            int height = MinWrappedRowHeight;
            for (const int col : wrapped) {
                const TDropDownColumn &column = columns[col];
                const bool showsImage = column.ColumnType() == ctImage && m_images && item.ImageIndex() >= 0;
                const QString text = item.columnText(col);
                int textHeight = 0;
                if (!text.isEmpty()) {
                    canvas.Font().Assign(column.Font());
                    platform::TRect r{0, 0, this->ColWidths(col), 0};
                    canvas.DrawText(text, r,
                                    platform::DT_CALCRECT | platform::DT_WORDBREAK | platform::DT_EDITCONTROL
                                        | platform::DT_NOPREFIX);
                    textHeight = r.Bottom - r.Top;
                }
                height = std::max(height, autoCellHeight(showsImage, showsImage ? m_images->Height() : 0,
                                                         !text.isEmpty(), textHeight));
            }
            this->setRowHeights(row(i), height);
        }
    }

    void GridKeyDown(std::uint16_t &key, platform::TShiftState shift) override
    {
        m_confirmSelection = true;
        if ((key == platform::VK_UP || key == platform::VK_DOWN) && shift.testFlag(platform::ssAlt)) {
            // The drop-down closes on it; the popup's own routing got there
            // first when it is open.
            if (m_dropDown && m_dropDown->DroppedDown())
                platform::guarded([this] { m_dropDown->HideDropDown(false); });
            key = 0;
            return;
        }
        const bool enter = key == platform::VK_RETURN;
        if (enter)
            key = 0;
        Grid::GridKeyDown(key, shift);
        if (enter)
            DoSelect();
    }
    void GridMouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override
    {
        m_confirmSelection = true;
        m_oldRow = this->Row();
        Grid::GridMouseDown(button, shift, x, y);
    }
    bool GridWheelDown(platform::TShiftState shift, QPoint pos) override
    {
        return byWheel([&] { return Grid::GridWheelDown(shift, pos); });
    }
    bool GridWheelUp(platform::TShiftState shift, QPoint pos) override
    {
        return byWheel([&] { return Grid::GridWheelUp(shift, pos); });
    }
    // The grid's own wheel handling, as the wheel moves the row: the row
    // moves without choosing, and a close afterwards confirms nothing.
    template <class Step>
    auto byWheel(Step &&step)
    {
        QPointer<TPopupListGrid> alive(this);
        m_mouseWheelSelection = true;
        m_confirmSelection = false;
        const auto result = step();
        if (alive)
            m_mouseWheelSelection = false;
        return result;
    }
    // Tab neither moves the focus out of the popup nor walks the cells.
    static bool eatsTab(QEvent *event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        event->accept();
        return true;
    }

    QPointer<DropDown> m_dropDown;
    platform::TColor m_headerColor = platform::clWhite;
    platform::TColor m_headerColorTo = platform::clGray;
    platform::TColor m_lineColor = platform::clGray;
    platform::TColor m_fixedLineColor = platform::clBlack;
    platform::TImageList *m_images = nullptr;
    platform::TChangeLink m_imagesLink;
    int m_headerHeight = 25;
    platform::TFont m_headerFont;
    int m_gridLineWidth = 1;
    int m_oldRow = 0;
    bool m_mouseWheelSelection = false;
    bool m_confirmSelection = false;
};

} // namespace controls::multicol
