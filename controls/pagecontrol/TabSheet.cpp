// The tab sheet: joining and leaving its page control, the caption its tab
// is sized by, its position among the pages, and the colours it paints its
// background in.
#include "controls/pagecontrol/TabSheet.h"

#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/TabPainting.h"
#include "platform/Error.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QPainter>
#include <QShowEvent>
#include <algorithm>

namespace controls {

// The sheet starts hidden and only shows once its control makes it the active page; joining the
// control also gives it that control's default colours.
TExTabSheet::TExTabSheet(TExPageControl *pageControl) : QWidget(pageControl)
{
    setAutoFillBackground(false);
    hide();
    setExPageControl(pageControl);
}

// The sheet leaves the control's closed list first and then its page list, so the control keeps no
// pointer to it in either.
TExTabSheet::~TExTabSheet()
{
    if (m_closedIn)
        m_closedIn->forgetClosed(this);
    if (m_pageControl)
        m_pageControl->RemovePage(this);
}

void TExTabSheet::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // The ShowControl request is skipped while the control is showing a page itself, so the
    // control's own show does not call back into ShowControl.
    if (visible && m_pageControl && m_pageControl->ActivePage() != this && !m_pageControl->m_showingPage)
        m_pageControl->ShowControl(this);
}

void TExTabSheet::setHighlighted(bool value)
{
    if (value == m_highlighted)
        return;
    m_highlighted = value;
    invalidateControl();
}

// The sheet leaves its old control before joining the new one and is added as its last page.
// Colours still at their unset values take the control's defaults: a black text colour and clNone
// tab colours. Colours set to anything else are kept.
void TExTabSheet::setExPageControl(TExPageControl *pageControl)
{
    if (pageControl == m_pageControl)
        return;
    if (m_pageControl)
        m_pageControl->RemovePage(this);
    if (!pageControl) {
        hide();
        return;
    }
    pageControl->InsertPage(this);
    if (m_textColor == platform::clBlack)
        m_textColor = pageControl->m_defaultTextColor;
    if (m_tabColor == platform::clNone)
        m_tabColor = pageControl->m_defaultTabColor;
    if (m_tabColorTo == platform::clNone)
        m_tabColorTo = pageControl->m_defaultTabColorTo;
}

// The tab is sized by TabCaption. With a close button, "Save" becomes "Save " to leave room;
// without one, "Save" becomes "Sa", and a caption under three characters, such as "ab", becomes
// empty.
void TExTabSheet::setCaption(const QString &caption)
{
    if (m_showClose)
        m_tabCaption = caption + u' ';
    else
        m_tabCaption = caption.size() < 3 ? QString() : caption.left(caption.size() - 2);
    m_caption = caption;
    if (m_pageControl)
        m_pageControl->UpdateTab(this);
}

void TExTabSheet::setTabVisible(bool visible)
{
    if (visible == m_tabVisible)
        return;
    m_tabVisible = visible;
    UpdateTabShowing();
}

// Called again whenever the control or TabVisible changes; it only acts when the tab's showing
// state actually flips.
void TExTabSheet::UpdateTabShowing()
{
    const bool showing = m_pageControl && m_tabVisible;
    if (showing == m_tabShowing)
        return;
    if (showing) {
        m_tabShowing = true;
        // The flag is set first, so the sheet already counts as showing when InsertTab runs.
        m_pageControl->InsertTab(this);
    } else {
        // The index is read before the flag is cleared, because TabIndex returns -1 once the tab
        // is not showing.
        const int tab = TabIndex();
        m_tabShowing = false;
        m_pageControl->DeleteTab(this, tab);
    }
}

void TExTabSheet::setTabEnable(bool enable)
{
    if (enable == m_tabEnable)
        return;
    // Any change while this is the active page throws, including re-enabling it.
    if (m_pageControl && m_pageControl->m_activePage == this)
        throw platform::Error(QStringLiteral("Can not disable active tab."));
    m_tabEnable = enable;
    invalidateControl();
}

void TExTabSheet::setShowClose(bool show)
{
    m_showClose = show;
    setCaption(m_caption);
    invalidateControl();
}

int TExTabSheet::PageIndex() const
{
    if (!m_pageControl)
        return -1;
    const auto &pages = m_pageControl->m_pages;
    const auto found = std::find(pages.begin(), pages.end(), this);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void TExTabSheet::setPageIndex(int index)
{
    if (!m_pageControl)
        return;
    auto &pages = m_pageControl->m_pages;
    const int last = m_pageControl->PageCount() - 1;
    if (index > last)
        throw platform::Error(QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2")
                                  .arg(index)
                                  .arg(last));
    if (index < 0)
        throw platform::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    const int from = PageIndex();
    if (from == index)
        return;
    // The old tab position is taken before the move. For pages A B C, moving A to 2 erases it (B
    // C) and inserts it at 2 (B C A); MoveTab is then given the old and new tab positions.
    const int oldTab = TabIndex();
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + index, this);
    if (m_tabShowing)
        m_pageControl->MoveTab(oldTab, TabIndex());
}

int TExTabSheet::TabIndex() const
{
    if (!m_tabShowing || !m_pageControl)
        return -1;
    // The loop counts only the showing tabs before this page. With A (showing), B (hidden) and C,
    // page C gets tab index 1.
    int index = 0;
    for (const TExTabSheet *page : m_pageControl->m_pages) {
        if (page == this)
            return index;
        if (page->m_tabShowing)
            ++index;
    }
    return -1;
}

platform::TColor TExTabSheet::Color() const
{
    // The sheet follows its control's colour until setColor is called once, which fixes its own
    // colour from then on.
    if (m_ownColor || !m_pageControl)
        return m_color;
    return m_pageControl->Color();
}

void TExTabSheet::setColor(platform::TColor color)
{
    m_color = color;
    m_ownColor = true;
    update();
    invalidateControl();
}

void TExTabSheet::setColorTo(platform::TColor color)
{
    m_colorTo = color;
    update();
    invalidateControl();
}

void TExTabSheet::setTextColor(platform::TColor color)
{
    m_textColor = color;
    invalidateControl();
}

void TExTabSheet::setTabColor(platform::TColor color)
{
    m_tabColor = color;
    invalidateControl();
}

void TExTabSheet::setTabColorTo(platform::TColor color)
{
    m_tabColorTo = color;
    invalidateControl();
}

void TExTabSheet::setTabGradientDirection(TTabGradientDirection direction)
{
    if (direction == m_tabGradientDirection)
        return;
    m_tabGradientDirection = direction;
    invalidateControl();
}

void TExTabSheet::setImageIndex(int index)
{
    // Any negative index is stored as -1. Caption is set again so that the control updates the
    // tab.
    m_imageIndex = index < 0 ? -1 : index;
    setCaption(m_caption);
}

void TExTabSheet::invalidateControl()
{
    if (m_pageControl)
        m_pageControl->update();
}

bool TExTabSheet::CanClose()
{
    // The answer defaults to yes, and an OnCanClose handler may clear it.
    bool canClose = true;
    if (OnCanClose)
        platform::guarded([&] { OnCanClose(this, canClose); });
    return canClose;
}

void TExTabSheet::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    QPainter painter(this);
    // Without a ColorTo the sheet is one flat colour. Otherwise it draws a 64-band gradient, not
    // horizontal, into an image, and the canvas goes out of scope before that image is put on
    // screen.
    if (m_colorTo == platform::clNone) {
        painter.fillRect(rect(), platform::toQColor(platform::ColorToRGB(Color())));
        return;
    }
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    {
        platform::TCanvas canvas(&image);
        DrawTabGradient(canvas, Color(), m_colorTo, false, QRect(QPoint(0, 0), size()), 64);
    }
    painter.drawImage(QPoint(0, 0), image);
}

void TExTabSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows made by the program, not spontaneous ones from the window system, raise OnShow;
    // hideEvent follows the same rule for OnHide.
    if (!event->spontaneous())
        platform::guarded([this] { DoShow(); });
}

void TExTabSheet::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TExTabSheet::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TExTabSheet::DoClose()
{
    if (OnClose)
        OnClose(this);
}

void TExTabSheet::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { DoHide(); });
}

} // namespace controls
