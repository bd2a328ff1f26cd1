/*
 * A page control widget. It keeps every sheet in m_pages, in page order, and one tab entry (text
 * and sheet) per visible sheet in m_tabs, in tab order; m_tabIndex and m_activePage hold the
 * selection. Tab rectangles come lazily from layoutTabs and are cached until relayout clears
 * m_layoutValid; all sheets share sheetRect. A selection goes selectTab or SelectNextPage, then
 * CanChange's handlers, Change, ActivateTabPage, setActivePage, and finally ChangeActivePage,
 * which shows the new sheet and hides the old. Closed sheets are deleted, or kept in m_closedTabs
 * to be reopened by name. Painting draws one image from TabPainter.
 */
#include "controls/pagecontrol/PageControl.h"

#include "controls/pagecontrol/TabPainting.h"
#include "platform/Error.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/ImageList.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

namespace controls {
namespace {

// The same font serves as both the control's font and the starting active font.
QFont tahoma() { return platform::makeFont(QStringLiteral("Tahoma"), 8); }

// findChildren searches all descendants in object order, not tab order, and takes the first one
// that is visible within the page, enabled and takes Tab focus.
QWidget *firstFocusable(QWidget *page)
{
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if (child->isVisibleTo(page) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            return child;
    }
    return nullptr;
}

} // namespace

// --- TTabMargin -------------------------------------------------------------

void TTabMargin::set(int &field, int value, int index)
{
    // Writing an equal value notifies nothing. The handler gets the new value and the old one,
    // since the field still holds the old one at that point.
    if (field == value)
        return;
    if (OnMarginChange)
        OnMarginChange(value, field, index);
    field = value;
}

// Copies the three values only: the change handler is neither copied nor called.
void TTabMargin::Assign(const TTabMargin &other)
{
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
}

// --- TExPageControl ---------------------------------------------------------

TExPageControl::TExPageControl(QWidget *parent)
    : QWidget(parent), m_imagesLink(std::make_unique<platform::TChangeLink>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking lets moves without a button drive tab hover and close-button hover.
    setMouseTracking(true);
    // The widget paints all of itself: paintEvent draws the full tabs image over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::setFont(tahoma());
    m_activeFont.font = tahoma();
    m_activeFont.color = platform::clWindowText;
    m_tabMargin.OnMarginChange = [this](TMarginSize newValue, TMarginSize oldValue, int index) {
        MarginChanged(newValue, oldValue, index);
    };
    // When the image list is freed, the link clears it through setImages, so the list is not used
    // afterwards.
    m_imagesLink->OnFree = [this] { setImages(nullptr); };
}

void TExPageControl::MarginChanged(TMarginSize, TMarginSize, int)
{
    // marginRoom depends on the margins, so the tab lengths must be worked out again.
    m_layoutValid = false;
    update();
}

void TExPageControl::ActiveFontChanged()
{
    if (m_activePage)
        UpdateTabWidth(m_activePage);
    update();
}

TExPageControl::~TExPageControl()
{
    // The sheets are children and die after this body: none may call back.
    for (TExTabSheet *page : m_pages)
        page->m_pageControl = nullptr;
    // Closed sheets are children too, so their back pointers are cleared as well.
    for (auto &closed : m_closedTabs)
        closed.second->m_closedIn = nullptr;
    m_pages.clear();
    m_closedTabs.clear();
}

TExTabSheet *TExPageControl::Pages(int index) const { return GetPage(index); }

void TExPageControl::ShowControl(QWidget *control)
{
    // Activates the control when it is one of this control's sheets, then walks up the parents.
    // The first parent that is a sheet of another page control gets that control to show it, which
    // repeats outward.
    for (TExTabSheet *sheet : m_pages)
        if (sheet == control)
            setActivePage(sheet);
    // A page control on a sheet of another shows that sheet in turn.
    for (QWidget *inner = this; inner; inner = inner->parentWidget())
        if (auto *sheet = qobject_cast<TExTabSheet *>(inner->parentWidget()); sheet && sheet->ExPageControl()) {
            sheet->ExPageControl()->ShowControl(sheet);
            return;
        }
}

TExTabSheet *TExPageControl::GetPage(int index) const
{
    // An index out of range gives null.
    if (index < 0 || index >= PageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

int TExPageControl::ActivePageIndex() const { return m_activePage ? m_activePage->PageIndex() : -1; }

void TExPageControl::setActivePageIndex(int index) { setActivePage(Pages(index)); }

void TExPageControl::setActivePage(TExTabSheet *page)
{
    // A sheet belonging to another page control is ignored, without even a repaint.
    if (page && page->m_pageControl != this)
        return;
    // ChangeActivePage may refuse, for example when the tab is disabled. The tab index is synced
    // only when the page is active afterwards. A null page clears both the selection and the
    // active page.
    ChangeActivePage(page);
    if (!page) {
        m_tabIndex = -1;
        m_activePage = nullptr;
    } else if (page == m_activePage) {
        m_tabIndex = page->TabIndex();
    }
    update();
}

void TExPageControl::ChangeActivePage(TExTabSheet *page)
{
    // Nothing happens for the page that is already active, for null, or for a page whose tab is
    // disabled.
    if (page == m_activePage || !page || !page->m_tabEnable)
        return;
    TExTabSheet *old = m_activePage;
    const QWidget *focused = QApplication::focusWidget();
    // The focus is moved only when it was inside the page being left.
    const bool focusWasInside = old && focused && old->isAncestorOf(focused);
    page->raise();
    {
        // m_showingPage is true only while show() runs, and the rollback restores it even if
        // show() throws.
        const QScopedValueRollback showing(m_showingPage, true);
        page->show();
    }
    if (focusWasInside) {
        QWidget *target = firstFocusable(page);
        (target ? target : static_cast<QWidget *>(this))->setFocus(Qt::OtherFocusReason);
    }
    // The page left is hidden while it is still the active page: its OnHide,
    // like the new page's OnShow, sees the page left active.
    if (old)
        old->hide();
    m_activePage = page;
    // Both tabs are measured again, because the active font's padding moves from the old tab to
    // the new one.
    if (old)
        UpdateTabWidth(old);
    UpdateTabWidth(page);
    update();
}

void TExPageControl::ActivateTabPage()
{
    // An out-of-range tab index clears the active page.
    if (m_tabIndex < 0 || m_tabIndex >= tabCount())
        setActivePage(nullptr);
    else
        setActivePage(m_tabs[static_cast<std::size_t>(m_tabIndex)].sheet);
}

void TExPageControl::Change()
{
    ActivateTabPage();
    // A page that refused to become active keeps the selection where it was.
    if (m_activePage)
        m_tabIndex = m_activePage->TabIndex();
    TabChanged();
}

void TExPageControl::TabChanged()
{
    if (OnChange)
        platform::guarded([this] { OnChange(this); });
    update();
}

bool TExPageControl::CanChange(int targetPage)
{
    bool allow = true;
    // OnCanChange sees the current page index and the target. OnChanging runs only if the first
    // handler still allows the change, and either one can veto it.
    if (OnCanChange)
        platform::guarded([&] { OnCanChange(this, ActivePageIndex(), targetPage, allow); });
    if (allow && OnChanging)
        platform::guarded([&] { OnChanging(this, allow); });
    return allow;
}

bool TExPageControl::CanShowTab(int tabIndex) const
{
    // A disabled sheet's tab cannot be shown.
    return tabIndex >= 0 && tabIndex < tabCount() && m_tabs[static_cast<std::size_t>(tabIndex)].sheet->isEnabled();
}

bool TExPageControl::selectTab(int tabIndex)
{
    // Selecting the tab that is already selected returns false without asking any handler.
    if (tabIndex < 0 || tabIndex >= tabCount() || tabIndex == m_tabIndex)
        return false;
    TExTabSheet *page = m_tabs[static_cast<std::size_t>(tabIndex)].sheet;
    if (!CanShowTab(tabIndex) || !CanChange(page->PageIndex()))
        return false;
    m_tabIndex = tabIndex;
    // The layout takes the selected index as input, so it has to be worked out again.
    m_layoutValid = false;
    Change();
    return true;
}

TExTabSheet *TExPageControl::FindNextPage(TExTabSheet *CurPage, bool goForward, bool checkTabVisible) const
{
    if (m_pages.empty())
        return nullptr;
    const int count = PageCount();
    int start = CurPage ? CurPage->PageIndex() : -1;
    // Without a current page, or with a foreign one, the search starts at the end: forward yields
    // page 0, backward yields the last page.
    if (start < 0 || CurPage->m_pageControl != this)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        // Wraps around. With 4 pages, forward from index 3 gives 0, and backward from 0 gives 3.
        // When only CurPage has a visible tab, the loop comes back to it and returns it, so
        // callers compare the result with CurPage.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TExTabSheet *page = m_pages[static_cast<std::size_t>(i)];
        if (!checkTabVisible || page->m_tabVisible)
            return page;
    } while (i != start);
    return nullptr;
}

void TExPageControl::SelectNextPage(bool goForward)
{
    TExTabSheet *page = FindNextPage(m_activePage, goForward, true);
    // Nothing happens without another page that has a visible tab, or when a handler vetoes the
    // change.
    if (!page || page == m_activePage || !CanChange(PageIndexAt(mapFromGlobal(QCursor::pos()))))
        return;
    m_tabIndex = page->TabIndex();
    m_layoutValid = false;
    Change();
}

void TExPageControl::InsertPage(TExTabSheet *page)
{
    // Appended, so page indexes follow insertion order. The sheet starts hidden, and gets a tab
    // only if its tab is visible.
    m_pages.push_back(page);
    page->m_pageControl = this;
    page->setParent(this);
    page->setGeometry(sheetRect());
    page->hide();
    if (page->m_tabVisible) {
        page->m_tabShowing = true;
        InsertTab(page);
    }
}

void TExPageControl::RemovePage(TExTabSheet *page)
{
    // The next page is chosen before removal. It is null when no other page has a visible tab.
    TExTabSheet *next = FindNextPage(page, true, true);
    if (next == page)
        next = nullptr;
    if (page->m_tabShowing) {
        const int tab = page->TabIndex();
        page->m_tabShowing = false;
        DeleteTab(page, tab);
    }
    page->m_pageControl = nullptr;
    m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
    if (m_activePage == page) {
        // It leaves the control: it is no longer the page shown.
        m_activePage = nullptr;
        page->hide();
    }
    // A hover index past the new page count is forgotten.
    if (m_hoverTab >= PageCount())
        m_hoverTab = -1;
    // The next page becomes active, and a null one clears the selection.
    setActivePage(next);
    placeSheets();
}

void TExPageControl::InsertTab(TExTabSheet *page)
{
    const int at = page->TabIndex();
    m_tabs.insert(m_tabs.begin() + at, Tab{page->m_tabCaption, page});
    // As a tab control does: the first tab is selected, and the selection
    // stays on its tab when one is inserted before it.
    if (m_tabIndex < 0 && tabCount() == 1)
        m_tabIndex = 0;
    else if (m_tabIndex >= at)
        ++m_tabIndex;
    relayout();
    // The active page then follows m_tabIndex.
    ActivateTabPage();
}

void TExPageControl::DeleteTab(TExTabSheet *page, int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= tabCount())
        return;
    m_tabs.erase(m_tabs.begin() + tabIndex);
    // Deleting the active tab selects the tab now in its place, or the last one. With 3 tabs and
    // the active one at 2, the selection becomes 1. With no tabs left it becomes -1, and
    // ActivateTabPage clears the active page.
    if (page == m_activePage)
        m_tabIndex = std::min(tabIndex, tabCount() - 1);
    else if (m_tabIndex > tabIndex)
        --m_tabIndex;
    relayout();
    ActivateTabPage();
}

void TExPageControl::MoveTab(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= tabCount() || to >= tabCount())
        return;
    // The tab is copied before erase, because the erase would invalidate the reference.
    const Tab tab = m_tabs[static_cast<std::size_t>(from)];
    m_tabs.erase(m_tabs.begin() + from);
    m_tabs.insert(m_tabs.begin() + to, tab);
    // The selection stays on the same tab. With tabs 0..3 and 2 selected, moving 1 to 3 makes it
    // 1, and moving 3 to 0 makes it 3.
    if (m_tabIndex == from)
        m_tabIndex = to;
    else if (from < m_tabIndex && m_tabIndex <= to)
        --m_tabIndex;
    else if (to <= m_tabIndex && m_tabIndex < from)
        ++m_tabIndex;
    relayout();
}

void TExPageControl::UpdateTab(TExTabSheet *page)
{
    const int tab = page->TabIndex();
    if (tab < 0 || tab >= tabCount())
        return;
    // Tabs the platform draws show the text they are sized by: the whole
    // caption; painted ones show the caption over a tab sized by the shorter.
    // The room a bold or italic active caption needs is added again only
    // when the active page or its font changes.
    m_tabs[static_cast<std::size_t>(tab)].text = m_tabBorder3D ? page->m_caption : page->m_tabCaption;
    relayout();
}

void TExPageControl::UpdateTabWidth(TExTabSheet *page)
{
    const int tab = page->TabIndex();
    // Raised tabs are left alone: UpdateTab gives them the whole caption.
    if (m_tabBorder3D || tab < 0 || tab >= tabCount())
        return;
    QString text = page->m_tabCaption;
    const QFont &active = m_activeFont.font;
    // Pads with spaces in the normal font, which the layout measures by, until they cover the
    // extra width the active font needs. Example: 60 px bold against 50 px normal leaves 10
    // missing, and with 3 px spaces that takes 4 spaces (12 px).
    if (page == m_activePage && (active.bold() || active.italic())) {
        const QFontMetrics normal(font());
        const int missing = QFontMetrics(active).horizontalAdvance(text) - normal.horizontalAdvance(text);
        QString padding;
        while (normal.horizontalAdvance(padding) < missing)
            padding += u' ';
        text += padding;
    }
    m_tabs[static_cast<std::size_t>(tab)].text = text;
    relayout();
}

QString TExPageControl::tabText(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= tabCount())
        return {};
    return m_tabs[static_cast<std::size_t>(tabIndex)].text;
}

bool TExPageControl::OpenClosedTab(const QString &tabName)
{
    // Looks up by the name recorded at close time. With duplicate names only the first is
    // reopened.
    const auto found = std::find_if(m_closedTabs.begin(), m_closedTabs.end(),
                                    [&](const auto &entry) { return entry.first == tabName; });
    if (found == m_closedTabs.end())
        return false;
    found->second->setExPageControl(this);
    return true;
}

void TExPageControl::OpenAllClosedTabs()
{
    // Loops over a copy, so the loop stays valid even if reopening changes the list.
    const auto closed = m_closedTabs;
    for (const auto &entry : closed)
        entry.second->setExPageControl(this);
}

QStringList TExPageControl::closedTabNames() const
{
    QStringList names;
    for (const auto &entry : m_closedTabs)
        names << entry.first;
    return names;
}

void TExPageControl::forgetClosed(TExTabSheet *page)
{
    m_closedTabs.erase(std::remove_if(m_closedTabs.begin(), m_closedTabs.end(),
                                      [page](const auto &entry) { return entry.second == page; }),
                       m_closedTabs.end());
}

void TExPageControl::closeActiveTab()
{
    TExTabSheet *page = m_activePage;
    // The next page is found before closing, and CanClose can veto the close, leaving everything
    // as it was.
    TExTabSheet *next = FindNextPage(page, true, true);
    if (!page->CanClose())
        return;
    platform::guarded([page] { page->DoClose(); });
    setActivePage(next);
    if (m_freeOnClose) {
        delete page;
    } else {
        // Kept, hidden, as a child of this control until reopened or until
        // the control goes: never a window of its own.
        if (page->m_closedIn != this) {
            if (page->m_closedIn)
                page->m_closedIn->forgetClosed(page);
            m_closedTabs.emplace_back(page->objectName(), page);
            page->m_closedIn = this;
        }
        page->setExPageControl(nullptr);
    }
    update();
}

// --- properties -------------------------------------------------------------

void TExPageControl::setTabPosition(TTabPosition position)
{
    m_tabPosition = position;
    relayout();
}

void TExPageControl::setTabStyle(TTabStyle style)
{
    if (style == m_tabStyle)
        return;
    m_tabStyle = style;
    update();
}

void TExPageControl::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    relayout();
}

void TExPageControl::setRaggedRight(bool ragged)
{
    m_raggedRight = ragged;
    relayout();
}

void TExPageControl::setTabHeight(int height)
{
    // Negative heights become 0, and 0 lets tabThickness derive the height from the font.
    m_tabHeight = std::max(height, 0);
    relayout();
}

void TExPageControl::setTabWidth(int width)
{
    m_tabWidth = std::max(width, 0);
    relayout();
}

void TExPageControl::setTabOverlap(TTabOverlapSize overlap)
{
    // The overlap is kept within 0..15.
    m_tabOverlap = std::clamp(overlap, 0, 15);
    update();
}

void TExPageControl::setLowerActive(int pixels)
{
    if (pixels == m_lowerActive)
        return;
    m_lowerActive = pixels;
    update();
}

void TExPageControl::setColor(platform::TColor color)
{
    m_color = color;
    for (TExTabSheet *page : m_pages)
        page->update();
    update();
}

void TExPageControl::setDefaultTextColor(platform::TColor color)
{
    // Pages that still use the old default follow the new one, while pages with their own colour
    // keep it. The comparison has to come before the default is overwritten. The same holds for
    // the two setters below.
    for (TExTabSheet *page : m_pages)
        if (page->m_textColor == m_defaultTextColor)
            page->setTextColor(color);
    m_defaultTextColor = color;
    update();
}

void TExPageControl::setDefaultTabColor(platform::TColor color)
{
    for (TExTabSheet *page : m_pages)
        if (page->m_tabColor == m_defaultTabColor)
            page->setTabColor(color);
    m_defaultTabColor = color;
    update();
}

void TExPageControl::setDefaultTabColorTo(platform::TColor color)
{
    for (TExTabSheet *page : m_pages)
        if (page->m_tabColorTo == m_defaultTabColorTo)
            page->setTabColorTo(color);
    m_defaultTabColorTo = color;
    update();
}

void TExPageControl::setActiveColor(platform::TColor color)
{
    m_activeColor = color;
    update();
}

void TExPageControl::setActiveColorTo(platform::TColor color)
{
    m_activeColorTo = color;
    update();
}

void TExPageControl::setTabBorderColor(platform::TColor color)
{
    m_tabBorderColor = color;
    update();
}

void TExPageControl::setTabSheetBorderColor(platform::TColor color)
{
    if (color == m_tabSheetBorderColor)
        return;
    m_tabSheetBorderColor = color;
    update();
}

void TExPageControl::setTabBackGroundColor(platform::TColor color)
{
    if (color == m_tabBackGroundColor)
        return;
    m_tabBackGroundColor = color;
    update();
}

void TExPageControl::setTabSheet3D(bool value)
{
    if (value == m_tabSheet3D)
        return;
    m_tabSheet3D = value;
    update();
}

void TExPageControl::setTabSplitLine(bool value)
{
    if (value == m_tabSplitLine)
        return;
    if (value && m_tabStyle == TTabStyle::tsDotNet)
        throw platform::Error(QStringLiteral("TabSplitLine must be false when TabStyle is tsDotNet"));
    m_tabSplitLine = value;
    update();
}

void TExPageControl::setRoundEdges(bool value)
{
    if (value == m_roundEdges)
        return;
    m_roundEdges = value;
    update();
}

void TExPageControl::setActiveFont(const TLbFont &font)
{
    m_activeFont = font;
    ActiveFontChanged();
}

void TExPageControl::setFont(const QFont &font)
{
    QWidget::setFont(font);
    for (TExTabSheet *page : m_pages)
        UpdateTabWidth(page);
    relayout();
}

void TExPageControl::setImages(platform::TImageList *images)
{
    if (images == m_images)
        return;
    // The list stays its creator's: one deleted first is cleared as by this write.
    m_imagesLink->Follow(images);
    m_images = images;
    // The pictures' room lengthens the tabs.
    relayout();
}

void TExPageControl::setTabBorder3D(bool value)
{
    if (value == m_tabBorder3D)
        return;
    m_tabBorder3D = value;
    // Raised tabs follow no mouse, so the hover and press state of the close button is dropped.
    m_hoverCloseButton = false;
    m_closePressed = false;
    for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page)
        UpdateTab(*page);
    // After UpdateTab has given every tab its short caption, the active tab gets its padding back.
    if (!value && m_activePage)
        UpdateTabWidth(m_activePage);
    update();
}

void TExPageControl::setTabBackGround(const QImage &picture)
{
    m_tabBackGround = picture;
    update();
}

void TExPageControl::setTabBackGroundActive(const QImage &picture)
{
    m_tabBackGroundActive = picture;
    update();
}

void TExPageControl::setCloseGlyph(const QImage &glyph)
{
    m_closeGlyph = glyph;
    update();
}

QString TExPageControl::Version()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VersionNr >> 24)
        .arg((VersionNr >> 16) & 0xFF)
        .arg((VersionNr >> 8) & 0xFF)
        .arg(VersionNr & 0xFF);
}

// --- geometry ---------------------------------------------------------------

int TExPageControl::tabThickness() const { return m_tabHeight > 0 ? m_tabHeight : QFontMetrics(font()).height() + 7; }

// The margins move a tab's picture, caption and close button along the tab;
// with pictures the tabs make room for them, and for the margins, as the
// tab control does for the size of the picture list it is handed. Without
// pictures the tabs keep the length of their text (captions with trailing
// blanks make their own room).
int TExPageControl::marginRoom() const
{
    if (!m_images)
        return 0;
    // Side tabs run vertically, so they use the picture height. Example for top tabs: 16 px
    // pictures with left margin 4 and right margin 2 add 22 px.
    if (isSideTab(m_tabPosition))
        return m_images->Height() + m_tabMargin.RightMargin() + m_tabMargin.TopMargin();
    return m_images->Width() + m_tabMargin.RightMargin() + m_tabMargin.LeftMargin();
}

int TExPageControl::GetImageIndex(int tabIndex) const
{
    if (OnGetImageIndex) {
        // The handler starts from the tab index and may change it.
        int imageIndex = tabIndex;
        OnGetImageIndex(const_cast<TExPageControl *>(this), tabIndex, imageIndex);
        return imageIndex;
    }
    if (tabIndex < 0 || tabIndex >= tabCount())
        return -1;
    const TExTabSheet *sheet = m_tabs[static_cast<std::size_t>(tabIndex)].sheet;
    // Without a handler, a tab in range never gets a negative index, so with pictures every such
    // tab gets the extra room.
    return sheet && sheet->ImageIndex() >= 0 ? sheet->ImageIndex() : 0;
}

const std::vector<QRect> &TExPageControl::tabRects() const
{
    // Worked out only after something cleared m_layoutValid. Example tab length: a 40 px caption
    // plus twice TabTextPadding, plus marginRoom when the tab has a picture.
    if (!m_layoutValid) {
        TabLayoutInput in;
        in.position = m_tabPosition;
        in.control = size();
        in.thickness = tabThickness();
        in.multiLine = m_multiLine;
        in.raggedRight = m_raggedRight;
        in.fixedLength = m_tabWidth;
        in.selected = m_tabIndex;
        const QFontMetrics metrics(font());
        const int room = marginRoom();
        for (std::size_t i = 0; i < m_tabs.size(); ++i)
            in.lengths.push_back(metrics.horizontalAdvance(m_tabs[i].text) + 2 * TabTextPadding
                                 + (GetImageIndex(static_cast<int>(i)) >= 0 ? room : 0));
        m_tabRects = layoutTabs(in);
        m_layoutValid = true;
    }
    return m_tabRects;
}

void TExPageControl::relayout()
{
    m_layoutValid = false;
    placeSheets();
    update();
}

void TExPageControl::placeSheets()
{
    // Every sheet, active or not, gets the same rect, so switching pages needs no resize.
    const QRect area = sheetRect();
    for (TExTabSheet *page : m_pages)
        page->setGeometry(area);
}

QRect TExPageControl::GetPageTabRect(int pageIndex) const
{
    const TExTabSheet *page = Pages(pageIndex);
    if (!page || !page->m_tabShowing)
        return {};
    const int tab = page->TabIndex();
    const auto &rects = tabRects();
    // When the layout has fewer rects than the tab's index needs, the result is an empty rect.
    return tab >= 0 && tab < static_cast<int>(rects.size()) ? rects[static_cast<std::size_t>(tab)] : QRect();
}

int TExPageControl::PageIndexAt(QPoint point) const
{
    const int tab = tabAt(tabRects(), point);
    if (tab < 0)
        return -1;
    return m_tabs[static_cast<std::size_t>(tab)].sheet->PageIndex();
}

QRect TExPageControl::sheetRect() const
{
    const TabStrip strip = tabStrip(tabRects(), m_tabPosition, size());
    const int w = width();
    const int h = height();
    // Inclusive corners 4 px inside the strip and the edges. Example with top tabs: a 200x150
    // control whose strip ends at y=20 gives (4,24) to (195,145), which is 192x122.
    switch (m_tabPosition) {
    case TTabPosition::tpTop:
        return QRect(QPoint(4, strip.maxBottom + 4), QPoint(w - 5, h - 5));
    case TTabPosition::tpBottom:
        return QRect(QPoint(4, 4), QPoint(w - 5, strip.minTop - 5));
    case TTabPosition::tpLeft:
        return QRect(QPoint(strip.maxRight + 4, 4), QPoint(w - 5, h - 5));
    case TTabPosition::tpRight:
        return QRect(QPoint(4, 4), QPoint(strip.minLeft - 5, h - 5));
    }
    // Only reached for a position outside the four cases: the whole control.
    return rect();
}

bool TExPageControl::IsOnCloseButton(int pageIndex, QPoint point) const
{
    const QRect tab = GetPageTabRect(pageIndex);
    if (tab.isNull())
        return false;
    QRect hot;
    if (m_tabPosition == TTabPosition::tpLeft) {
        // With the active tab's picture the place moves as that picture does.
        const bool picture = !m_tabBackGroundActive.isNull();
        const int left = tab.left() + m_tabMargin.LeftMargin() + (picture ? 2 : 0);
        const int bottom = tab.top() + tab.height() - m_tabMargin.TopMargin() + (picture ? m_tabOverlap : 0);
        // For left tabs the hot spot is measured up from the tab's bottom.
        hot = QRect(QPoint(left + 2, bottom - 13), QPoint(left + 13, bottom - 3));
    } else {
        const int left = tab.left() + m_tabMargin.LeftMargin();
        const int top = tab.top() + m_tabMargin.TopMargin();
        // A 12x11 hot spot at the tab's margin corner. Example: a tab at (10,0) with left margin 4
        // and top margin 3 gives (16,5) to (27,15).
        hot = QRect(QPoint(left + 2, top + 2), QPoint(left + 13, top + 12));
    }
    return hot.contains(point);
}

// --- events -----------------------------------------------------------------

QImage TExPageControl::paintTabs() const { return paintTabs(devicePixelRatioF()); }

QImage TExPageControl::paintTabs(qreal ratio) const { return TabPainter(*this, ratio).paint(); }

void TExPageControl::paintEvent(QPaintEvent *)
{
    // The tab control's own drawing of each tab: a handler paints the tab,
    // which the whole tab area painted next then covers. Raised tabs are
    // the style's: the tab control draws none of them itself.
    if (OnDrawTab && !m_tabBorder3D && !m_tabs.empty()) {
        // Detects a handler deleting the control, so painting stops instead of touching freed
        // memory. The rects are copied, so a relayout inside a handler can't invalidate the loop.
        QPointer<TExPageControl> alive(this);
        platform::TWidgetCanvas canvas(*this);
        const std::vector<QRect> rects = tabRects();
        for (std::size_t i = 0; i < rects.size() && alive && OnDrawTab; ++i)
            platform::guarded([&] { OnDrawTab(this, canvas, static_cast<int>(i), rects[i], int(i) == m_tabIndex); });
        if (!alive)
            return;
    }
    const platform::TWidgetColors colors(*this);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), paintTabs());
}

void TExPageControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout and the sheet geometry depend on the size.
    relayout();
}

void TExPageControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A press on the active tab's close button only arms the close: the closing itself happens on
    // release.
    if (!m_tabBorder3D && m_activePage && m_activePage->m_showClose && IsOnCloseButton(ActivePageIndex(), at)) {
        m_closePressed = true;
        update();
        return;
    }
    // A press outside every tab gives -1, which selectTab rejects. HandleLButtonDown runs in
    // either case.
    selectTab(tabAt(tabRects(), at));
    platform::guarded([&] { HandleLButtonDown(event); });
}

void TExPageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_closePressed;
    // The armed close is cleared on any release, whatever the button.
    m_closePressed = false;
    if (event->button() != Qt::LeftButton || !m_activePage)
        return;
    // Only a press on the close button closes: a press that selected the tab
    // may leave the pointer over the close button it now shows.
    if (wasPressed && m_activePage->m_showClose && IsOnCloseButton(ActivePageIndex(), event->position().toPoint()))
        closeActiveTab();
    else if (wasPressed)
        update();
}

void TExPageControl::mouseMoveEvent(QMouseEvent *event)
{
    // Raised tabs and tabs without a hover colour follow no mouse; tabs
    // drawn with a picture keep their look under it.
    if (m_tabBorder3D || m_tabHoverColor == platform::clNone)
        return;
    const QPoint at = event->position().toPoint();
    const int page = PageIndexAt(at);
    // Tab hover is tracked only without a background picture. The close button's hover is tracked
    // separately.
    if (m_tabBackGround.isNull() && page != m_hoverTab) {
        m_hoverTab = page;
        update();
    }
    if (m_activePage && m_activePage->m_showClose) {
        const bool over = IsOnCloseButton(ActivePageIndex(), at);
        if (over != m_hoverCloseButton) {
            m_hoverCloseButton = over;
            update();
        }
    }
}

void TExPageControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // With the pointer gone, nothing stays highlighted.
    m_hoverTab = -1;
    m_hoverCloseButton = false;
    update();
}

void TExPageControl::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Ctrl+Tab goes forward; Ctrl+Shift+Tab and Backtab go backward.
        SelectNextPage(!(event->modifiers() & Qt::ShiftModifier) && event->key() == Qt::Key_Tab);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TExPageControl::event(QEvent *event)
{
    // Ctrl+Tab from a control inside a sheet reaches here as a shortcut
    // override first; claim it so that it arrives as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Accepting the override keeps any shortcut from taking the key.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace controls
