// The floating footer's row is the grid's last row, shown by the footer
// panel: it stays out of the scrolled area, so that the last data row ends
// above the panel and no empty strip of the hidden row shows.
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridFind.h"
#include "controls/grid/view/panels/FooterPanel.h"

namespace controls {

void TFloatingFooter::setShowHint(bool value)
{
    m_showHint = value;
    if (TFooterPanel *panel = m_grid->FooterPanel())
        panel->setShowHint(value);
}

void TExStringGrid::UpdateFooter()
{
    if (m_find && m_find->footerPanel) {
        keepFooterUnderLastRow();
        m_find->footerPanel->update();
    }
}

int TExStringGrid::GridFooterRows() const { return FHideLastRow && RowCount() - 1 > FixedRows() ? 1 : 0; }

int TExStringGrid::GridFooterHeight() const
{
    if (!m_find || !m_find->footerPanel || !m_find->floatingFooter.Visible())
        return 0;
    // The search panel, when shown, lies below the footer panel.
    return m_find->footerPanel->height() + SearchPanelHeight();
}

} // namespace controls
