// The grid's side of the search panel: the panel made on first use and kept
// in step with SearchFooter, its buttons' searches and highlighting, the
// accelerators, and the rule that keeps the last row above the panel.
#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/GridButton.h"
#include "controls/grid/model/GridFind.h"
#include "controls/grid/view/panels/FooterPanel.h"
#include "controls/grid/view/panels/SearchPanel.h"

#include <QScrollBar>

namespace controls {

TSearchFooter &TExStringGrid::SearchFooter() { return findState().searchFooter; }

// The panel is made on the first call, hidden, and its buttons and edit are wired to the grid's
// search actions. OnCreatedSearchFooter fires only then.
TSearchPanel *TExStringGrid::SearchPanel()
{
    TGridFind &st = findState();
    if (!st.searchPanel) {
        auto *panel = new TSearchPanel(this);
        panel->hide();
        panel->OnEditChange = [this](QObject *) { SearchFooterEditChange(); };
        panel->OnBackwardClick = [this](QObject *) { SearchFooterFindPrevious(); };
        panel->OnForwardClick = [this](QObject *) { SearchFooterFindNext(); };
        panel->OnExitClick = [this](QObject *) { SearchFooterClose(); };
        panel->OnHighlightClick = [this](QObject *) { SearchFooterHighlight(); };
        st.searchPanel = panel;
        // A line down at the end of the bar lifts the last row above the
        // panel; a line up from there lowers it again. Queued: the bar
        // tells of an action before it moves.
        for (QScrollBar *bar : findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
            if (bar->orientation() == Qt::Vertical)
                connect(
                    bar, &QScrollBar::actionTriggered, panel, [this](int action) { searchPanelScrolled(action); },
                    Qt::QueuedConnection);
        if (OnCreatedSearchFooter)
            OnCreatedSearchFooter(this);
    }
    return st.searchPanel;
}

// Made on the first call like the search panel, starting with the floating footer's hint setting.
// OnCreatedFloatingFooter fires once.
TFooterPanel *TExStringGrid::FooterPanel()
{
    TGridFind &st = findState();
    if (!st.footerPanel) {
        auto *panel = new TFooterPanel(this);
        panel->hide();
        panel->setShowHint(st.floatingFooter.ShowHint());
        st.footerPanel = panel;
        // The footer's columns follow the grid's horizontal scrolling.
        for (QScrollBar *bar : findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
            if (bar->orientation() == Qt::Horizontal)
                connect(bar, &QScrollBar::valueChanged, panel, [panel] { panel->update(); });
        if (OnCreatedFloatingFooter)
            OnCreatedFloatingFooter(this);
    }
    return st.footerPanel;
}

int TExStringGrid::SearchPanelHeight() const
{
    // Without find state or with the footer hidden, this returns 0; otherwise it is the panel's
    // fixed height.
    return m_find && m_find->searchFooter.Visible() ? TSearchPanel::PanelHeight : 0;
}

void TExStringGrid::placeFooterPanels()
{
    // Nothing is placed until the find state's reached flag is set.
    if (!m_find->reached)
        return;
    TGridFind &st = *m_find;
    const int w = ClientWidth();
    int bottom = ClientHeight();
    // Panels stack up from the client bottom: the search panel takes the bottom edge and the
    // footer panel sits right above it. A panel that doesn't exist yet is created here only when
    // its footer is visible.
    if (st.searchPanel || st.searchFooter.Visible()) {
        const int h = SearchPanelHeight();
        SearchPanel()->setGeometry(0, bottom - h, w, h);
        st.searchPanel->setVisible(h > 0);
        bottom -= h;
    }
    if (st.footerPanel || st.floatingFooter.Visible()) {
        const int rowHeight = st.floatingFooter.Height() > 0 ? st.floatingFooter.Height() : DefaultRowHeight();
        // The footer is one pixel shorter than its row height. A floating footer height of 0 means
        // the default row height, so 24 gives 23. A hidden footer gets height 0 and its panel is
        // hidden.
        const int h = st.floatingFooter.Visible() ? std::max(rowHeight - 1, 0) : 0;
        FooterPanel()->setGeometry(0, bottom - h, w, h);
        st.footerPanel->setVisible(h > 0);
        st.footerPanel->update();
    }
    GridFooterChanged();
    keepFooterUnderLastRow();
}

void TExStringGrid::keepFooterUnderLastRow()
{
    if (!m_find || !m_find->footerPanel || !m_find->floatingFooter.Visible())
        return;
    TFooterPanel *panel = m_find->footerPanel;
    // This is where the panel rests when the rows fill the space down to it.
    const int bottom = ClientHeight() - SearchPanelHeight() - panel->height();
    int top = bottom;
    // Scrolled to the end, the rows stop short of the bottom when the
    // height is no whole number of rows: the footer follows the last row
    // instead of leaving a strip of nothing above it. Rows that all fit
    // keep it at the bottom.
    const int last = RowCount() - GridFooterRows() - 1;
    // This applies only when the grid can scroll, is at its last top row and the last row is in
    // view. For example, if bottom is 277 and the last row's rectangle ends at 250 with 1-pixel
    // lines, the panel moves up to 251.
    if (MaxTopRow() > FixedRows() && TopRow() >= MaxTopRow() && last >= TopRow()) {
        const platform::TRect r = TCellGrid::CellRect(LeftCol(), last);
        if (!platform::IsRectEmpty(r))
            top = std::min(bottom, r.Bottom + LineWidth());
    }
    // The panel is moved only when its position changes, so repeated calls don't move it again.
    if (panel->y() != top)
        panel->move(0, top);
}

void TExStringGrid::UpdateSearchPanel()
{
    // Nothing happens while loading or before the find state is reached.
    if (m_loading || !m_find->reached)
        return;
    TGridFind &st = *m_find;
    TSearchFooter &sf = st.searchFooter;
    TSearchPanel *panel = SearchPanel();
    // Existing highlighting is removed when the highlight button is down in a shown panel whose
    // footer is now hidden, and whenever AlwaysHighLight is set.
    if ((panel->HiliteButton().Down() && panel->isVisible() && !sf.Visible()) || sf.AlwaysHighLight)
        UnHilightInGrid(false);
    panel->setColor(sf.Color());
    panel->setColorTo(sf.ColorTo());
    panel->setCaptions(sf.FindNextCaption(), sf.FindPrevCaption(), sf.MatchCaseCaption(), sf.HighLightCaption());
    panel->setHints(sf.HintFindNext(), sf.HintFindPrev(), sf.HintClose(), sf.HintHighlight());
    panel->setFont(sf.Font());
    panel->HiliteButton().setVisible(sf.ShowHighLight());
    panel->ExitButton().setVisible(sf.ShowClose());
    panel->MatchCase().setVisible(sf.ShowMatchCase());
    panel->BackwardButton().setVisible(sf.ShowFindPrev());
    panel->ForwardButton().setVisible(sf.ShowFindNext());
    // Captions, hints and visibility are applied before the layout, and the layout before the
    // placement, so the panel is placed at its final size.
    applySearchButtonLook();
    panel->layoutControls();
    placeFooterPanels();
    if (sf.Visible())
        KeepLastRowAboveSearchPanel();
}

namespace {

int rowBottom(const TExStringGrid &grid, int row, int top) { return top + grid.RowHeights(row); }

} // namespace

bool TExStringGrid::IsLastRowAboveSearchPanel()
{
    if (SearchPanelHeight() == 0 || TopRow() + VisibleRowCount() < RowCount() - 1)
        return false;
    const int last = RowCount() - 1;
    // The last row may reach 2 pixels past the top of the search panel: with a client height of
    // 300 and a 30-pixel panel, its bottom must be below 272.
    return rowBottom(*this, last, rowTop(last)) < ClientHeight() - SearchPanelHeight() + 2;
}

void TExStringGrid::KeepLastRowAboveSearchPanel()
{
    const int panel = SearchPanelHeight();
    // Nothing is done when there is no search panel, or when one row and the panel together don't
    // fit in the client area.
    if (panel == 0 || DefaultRowHeight() + panel >= ClientHeight())
        return;
    const int last = RowCount() - 1;
    // Only a view at the end of the grid is lifted: showing the panel over
    // the first rows must not scroll to the last.
    if (TopRow() + VisibleRowCount() < last)
        return;
    // TopRow stops at RowCount - 1: when it cannot grow the loop ends.
    while (rowBottom(*this, last, rowTop(last)) > ClientHeight() - panel + 2 && Row() <= last && TopRow() < last) {
        const int before = TopRow();
        setTopRow(before + 1);
        if (TopRow() == before)
            break;
    }
}

void TExStringGrid::searchPanelScrolled(int action)
{
    if (SearchPanelHeight() == 0)
        return;
    // A line-up step from the end view scrolls back one extra row, down to the fixed rows at most.
    // A line-down step or a drag at the last top row lifts the last row off the panel again.
    if (action == QAbstractSlider::SliderSingleStepSub && TopRow() == RowCount() - VisibleRowCount()
        && TopRow() > FixedRows())
        setTopRow(TopRow() - 1);
    else if ((action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderMove)
             && TopRow() >= MaxTopRow())
        KeepLastRowAboveSearchPanel();
}

bool TExStringGrid::SearchFooterFocusKey()
{
    if (!m_find || !m_find->searchFooter.Visible())
        return false;
    // Returns true only when the search footer is visible, meaning the key was used to focus the
    // search edit.
    SearchPanel()->Edit().setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool TExStringGrid::GridDialogChar(QChar Key)
{
    if (!m_find || !m_find->searchFooter.Visible() || !m_find->searchPanel)
        return false;
    TSearchPanel *panel = m_find->searchPanel;
    // Keys are compared in upper case against each caption's accelerator. The buttons are checked
    // in the order forward, backward, highlight. Hidden or disabled buttons are skipped, and the
    // first match runs its action.
    const QChar key = Key.toUpper();
    const struct {
        TExGridButton *button;
        QString caption;
        void (TExStringGrid::*action)();
    } buttons[] = {
        {&panel->ForwardButton(), panel->FindNextCaption(), &TExStringGrid::SearchFooterFindNext},
        {&panel->BackwardButton(), panel->FindPrevCaption(), &TExStringGrid::SearchFooterFindPrevious},
        {&panel->HiliteButton(), panel->HighLightCaption(), &TExStringGrid::SearchFooterHighlight},
    };
    for (const auto &b : buttons) {
        if (AcceleratorOf(b.caption) != key || b.button->isHidden() || !b.button->isEnabled())
            continue;
        // The highlight button is a check button: its key toggles it.
        if (b.button->Style() == TExGridButtonStyle::tasCheck)
            b.button->setDown(!b.button->Down());
        (this->*b.action)();
        return true;
    }
    return false;
}

void TExStringGrid::DoSearchFooterAction(const QString &Value, int ACol, int ARow, TSearchAction SearchAction)
{
    if (OnSearchFooterAction)
        OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

TFindParams TExStringGrid::searchFooterParams(bool backward)
{
    const TSearchFooter &sf = SearchFooter();
    TSearchPanel *panel = SearchPanel();
    // Auto-goto is always set, and left-to-right order is used only for forward searches. A preset
    // column is used only when SearchColumn is a valid column index, and it becomes the grid's
    // find column.
    TFindParams params = fnAutoGoto;
    if (backward)
        params |= fnBackward;
    // With the highlight button down, the search ignores HTML tags.
    if (panel->HiliteButton().Down())
        params |= fnIgnoreHTMLTags;
    if (panel->MatchCase().Checked())
        params |= fnMatchCase;
    if (sf.SearchActiveColumnOnly)
        params |= fnFindInCurrentCol;
    if (sf.SearchMatchStart)
        params |= fnMatchStart;
    if (!backward && sf.SearchDirection == TSearchDirection::sdLeftRight)
        params |= fnDirectionLeftRight;
    if (sf.SearchColumn >= 0 && sf.SearchColumn < ColCount()) {
        setFindCol(sf.SearchColumn);
        params |= fnFindInPresetCol;
    }
    return params;
}

void TExStringGrid::searchFooterHighlight(bool on)
{
    const TSearchFooter &sf = SearchFooter();
    TSearchPanel *panel = SearchPanel();
    const bool matchCase = panel->MatchCase().Checked();
    const QString text = panel->Edit().text();
    // SearchColumn -1 acts on the whole grid; any other value acts on that column only.
    if (sf.SearchColumn == -1) {
        if (on)
            HilightInGrid(false, matchCase, text);
        else
            UnHilightInGrid(false);
    } else {
        if (on)
            HilightInCol(false, matchCase, sf.SearchColumn, text);
        else
            UnHilightInCol(false, sf.SearchColumn);
    }
}

void TExStringGrid::SearchFooterEditChange()
{
    TSearchFooter &sf = SearchFooter();
    TSearchPanel *panel = SearchPanel();
    const QString text = panel->Edit().text();
    bool defaultSearch = true;
    // A handler can clear defaultSearch to take over the search, and then nothing below runs. With
    // AutoSearch off, typing doesn't search either.
    if (OnSearchEditChange)
        OnSearchEditChange(this, text, defaultSearch);
    if (!defaultSearch || !sf.AutoSearch)
        return;
    TFindParams params = searchFooterParams(false);
    if (sf.SearchFixedCells)
        params |= fnIncludeFixed;
    if (sf.SearchHiddenRows)
        params |= fnIncludeHiddenRows;
    // The parameters, including fixed cells and hidden rows, are stored in the find state for
    // later use.
    findState().findParams = params;
    const bool highlight = panel->HiliteButton().Down() || sf.AlwaysHighLight;
    if (highlight)
        searchFooterHighlight(false);
    if (!text.isEmpty()) {
        // Searching from -1,-1 starts at the beginning of the grid. A hit with x below 0 means
        // nothing matched, and the panel shows it as not found.
        const QPoint hit = Find(QPoint(-1, -1), text, params);
        setSearchCell(hit);
        DoSearchFooterAction(text, hit.x(), hit.y(), saFindFirst);
        panel->setNotFound(hit.x() < 0);
        if (hit.x() >= 0) {
            ScrollInView(hit.x(), hit.y());
            if (highlight)
                searchFooterHighlight(true);
        }
    } else {
        // An empty edit clears the not-found mark and removes highlighting that is left on while
        // the button is down.
        panel->setNotFound(false);
        if (panel->HiliteButton().Down())
            searchFooterHighlight(false);
    }
}

void TExStringGrid::SearchFooterFindNext() { searchFooterFind(false); }

void TExStringGrid::SearchFooterFindPrevious() { searchFooterFind(true); }

void TExStringGrid::searchFooterFind(bool Backward)
{
    TSearchFooter &sf = SearchFooter();
    TSearchPanel *panel = SearchPanel();
    const QString text = panel->Edit().text();
    // Without AutoSearch, changing the text resets the search cell, so the next search starts from
    // the beginning.
    if (!sf.AutoSearch && text != sf.LastSearch)
        setSearchCell(QPoint(-1, -1));
    sf.LastSearch = text;
    const QPoint hit = Find(SearchCell(), text, searchFooterParams(Backward));
    setSearchCell(hit);
    // Forwards the hit is scrolled in first and the view then lifted off the
    // panel; backwards the other way round.
    if (!Backward && hit.x() >= 0)
        ScrollInView(hit.x(), hit.y());
    const int f = FloatingFooterVisible() ? 1 : 0;
    // When the current row is within 2 rows of the bottom of the view (3 with a floating footer)
    // and the grid has more rows than it shows, the view moves down 2 rows. For example, TopRow 10
    // and 20 visible rows with no footer moves on from Row 29.
    if (TopRow() + VisibleRowCount() - 2 - f < Row() && VisibleRowCount() + FixedRows() + f < RowCount())
        setTopRow(TopRow() + 2);
    if (Backward && hit.x() >= 0)
        ScrollInView(hit.x(), hit.y());
    DoSearchFooterAction(text, hit.x(), hit.y(), Backward ? saFindPrevious : saFindNext);
    panel->update();
}

void TExStringGrid::SearchFooterHighlight() { searchFooterHighlight(SearchPanel()->HiliteButton().Down()); }

void TExStringGrid::SearchFooterClose()
{
    // The handler runs before the footer is hidden, while the panel is still shown.
    if (OnSearchFooterClose)
        OnSearchFooterClose(this);
    SearchFooter().setVisible(false);
}

} // namespace controls
