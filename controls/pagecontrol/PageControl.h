#pragma once
// The page control with its sheets: an ordered list of pages, one shown at a
// time, its tabs laid out, hit-tested and painted by the control itself
// (colours, gradients, captions turned for side tabs, close buttons, hover).
// A closed sheet is freed or kept, hidden, in a list it can be reopened from.
#include "controls/button/LbButtonFace.h"
#include "controls/pagecontrol/TabLayout.h"
#include "controls/pagecontrol/TabSheet.h"
#include "platform/Color.h"
#include "platform/NotifyEvent.h"
#include "platform/draw/Canvas.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TChangeLink;
class TImageList;
} // namespace platform

namespace controls {

enum class TTabStyle { tsClassic, tsDotNet };

// Extra room in each tab; a change is reported before it is stored.
using TMarginSize = std::int32_t;
// Overlap of the active tab's picture and split line, 0 to 15.
using TTabOverlapSize = int;
// New value, old value, which margin: 0 left, 1 top, 2 right.
using TMarginChange = std::function<void(TMarginSize newValue, TMarginSize oldValue, int index)>;

class TTabMargin {
public:
    int LeftMargin() const { return m_left; }
    void setLeftMargin(int value) { set(m_left, value, 0); }
    int TopMargin() const { return m_top; }
    void setTopMargin(int value) { set(m_top, value, 1); }
    int RightMargin() const { return m_right; }
    void setRightMargin(int value) { set(m_right, value, 2); }
    // Copies the three values without reporting a change.
    void Assign(const TTabMargin &other);

    TMarginChange OnMarginChange;

private:
    void set(int &field, int value, int index);
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
};

class TExPageControl;
using TCanChangeEvent = std::function<void(TExPageControl *, int fromPage, int toPage, bool &allowChange)>;

class TExPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TExPageControl(QWidget *parent = nullptr);
    ~TExPageControl() override;

    // The sheet shown, or none. Writing a sheet of another control, or one
    // whose tab is disabled, changes nothing; writing the active sheet only
    // reselects its tab; none leaves no active page.
    TExTabSheet *ActivePage() const { return m_activePage; }
    void setActivePage(TExTabSheet *sheet);
    int ActivePageIndex() const;
    void setActivePageIndex(int index);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TExTabSheet *Pages(int index) const;
    TExTabSheet *GetPage(int index) const;
    // A sheet of this control becomes the active page; then a page
    // control whose sheet holds this one shows that sheet, and so on out.
    // A sheet shown by code (show(), setVisible) is passed here.
    virtual void ShowControl(QWidget *control);

    // The next page after (or before) a page, wrapping round; only pages whose
    // tab is visible when asked. None when there is no other.
    TExTabSheet *FindNextPage(TExTabSheet *CurPage, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);

    // Closed sheets kept by name (the sheet's object name).
    bool OpenClosedTab(const QString &tabName);
    void OpenAllClosedTabs();
    QStringList closedTabNames() const;

    TTabPosition TabPosition() const { return m_tabPosition; }
    void setTabPosition(TTabPosition position);
    TTabStyle TabStyle() const { return m_tabStyle; }
    void setTabStyle(TTabStyle style);
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    bool RaggedRight() const { return m_raggedRight; }
    void setRaggedRight(bool ragged);
    // Kept for the forms that set it. Rows of tabs here always turn so that
    // the selected tab's row lies next to the sheet: the layout is this
    // control's own, as Qt has no tab control with several rows whose rows
    // before the selected one could move to the opposite side, and the
    // tabs are painted along one edge only.
    bool ScrollOpposite() const { return m_scrollOpposite; }
    void setScrollOpposite(bool scrollOpposite) { m_scrollOpposite = scrollOpposite; }
    // Depth of a row of tabs; 0 takes it from the font.
    int TabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    // Length of every tab along the strip; 0 sizes each by its text.
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    TTabMargin &TabMargin() { return m_tabMargin; }
    TTabOverlapSize TabOverlap() const { return m_tabOverlap; }
    void setTabOverlap(TTabOverlapSize overlap);
    int LowerActive() const { return m_lowerActive; }
    void setLowerActive(int pixels);

    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor color);
    platform::TColor DefaultTextColor() const { return m_defaultTextColor; }
    void setDefaultTextColor(platform::TColor color);
    platform::TColor DefaultTabColor() const { return m_defaultTabColor; }
    void setDefaultTabColor(platform::TColor color);
    platform::TColor DefaultTabColorTo() const { return m_defaultTabColorTo; }
    void setDefaultTabColorTo(platform::TColor color);
    platform::TColor ActiveColor() const { return m_activeColor; }
    void setActiveColor(platform::TColor color);
    platform::TColor ActiveColorTo() const { return m_activeColorTo; }
    void setActiveColorTo(platform::TColor color);
    platform::TColor TabBorderColor() const { return m_tabBorderColor; }
    void setTabBorderColor(platform::TColor color);
    platform::TColor TabSheetBorderColor() const { return m_tabSheetBorderColor; }
    void setTabSheetBorderColor(platform::TColor color);
    platform::TColor TabBackGroundColor() const { return m_tabBackGroundColor; }
    void setTabBackGroundColor(platform::TColor color);
    platform::TColor TabHoverColor() const { return m_tabHoverColor; }
    void setTabHoverColor(platform::TColor color) { m_tabHoverColor = color; }
    platform::TColor TabHoverColorTo() const { return m_tabHoverColorTo; }
    void setTabHoverColorTo(platform::TColor color) { m_tabHoverColorTo = color; }
    platform::TColor TabHoverBorder() const { return m_tabHoverBorder; }
    void setTabHoverBorder(platform::TColor color) { m_tabHoverBorder = color; }
    bool TabSheet3D() const { return m_tabSheet3D; }
    void setTabSheet3D(bool value);
    // Refused with tsDotNet: that style needs the line joining tab and sheet.
    bool TabSplitLine() const { return m_tabSplitLine; }
    void setTabSplitLine(bool value);
    bool RoundEdges() const { return m_roundEdges; }
    void setRoundEdges(bool value);
    bool ShowFocus() const { return m_showFocus; }
    void setShowFocus(bool value) { m_showFocus = value; }
    bool FreeOnClose() const { return m_freeOnClose; }
    void setFreeOnClose(bool value) { m_freeOnClose = value; }
    // Caption font of the active tab (and of every tab at the bottom).
    const TLbFont &ActiveFont() const { return m_activeFont; }
    void setActiveFont(const TLbFont &font);
    void setFont(const QFont &font);
    platform::TImageList *Images() const { return m_images; }
    void setImages(platform::TImageList *images);

    // The tabs and the frame round the sheet as the style draws a tab
    // widget's, a highlighted tab filled in the highlight colour; none of the
    // control's own colours, pictures, hover or close buttons then, and a
    // press on a close button's place closes nothing.
    bool TabBorder3D() const { return m_tabBorder3D; }
    void setTabBorder3D(bool value);
    // Pictures stretched along each tab in place of its fill and edges; the
    // active tab takes TabBackGroundActive when there is one.
    const QImage &TabBackGround() const { return m_tabBackGround; }
    void setTabBackGround(const QImage &picture);
    const QImage &TabBackGroundActive() const { return m_tabBackGroundActive; }
    void setTabBackGroundActive(const QImage &picture);
    // Drawn in place of the close box in every state, transparent by its
    // lower-left pixel, at most 12 x 11 pixels of it.
    const QImage &CloseGlyph() const { return m_closeGlyph; }
    void setCloseGlyph(const QImage &glyph);

    static constexpr std::uint32_t VersionNr = 0x01040000;
    // The four bytes of VersionNr, most significant first: "1.4.0.0".
    static QString Version();

    // ---- docking ----
    // With DockSite a control docked in becomes the only child of a new
    // sheet, captioned by its window title; undocking frees that sheet.
    // A control whose DragKind is dkDock docks by being dragged onto the
    // control; a docked control's tab drags it out to float.
    bool DockSite() const { return m_dockSite; }
    void setDockSite(bool value) { m_dockSite = value; }
    // The new sheet, or none without DockSite or for a control docked here
    // already. The sheet's tab shows while the control is visible; a
    // visible control's sheet becomes active.
    TExTabSheet *DockClient(QWidget *client);
    // The control leaves its sheet as a window of its own where it stood;
    // the next page becomes active and the sheet is freed.
    void UndockClient(QWidget *client);
    // The same, the window placed at a rectangle of the screen.
    void FloatClient(QWidget *client, const QRect &screenRect);
    // The sheet a docked control sits on, or none.
    TExTabSheet *GetDockClientPage(QWidget *client) const;
    // The docked control whose tab is at a point of the control, or none.
    QWidget *GetDockClientFromMousePos(QPoint point) const;
    // The page control a control is docked in, or none.
    static TExPageControl *HostDockSite(const QWidget *client);

    // Whether a dragged control may dock here (not one docked here already)
    // and the rectangle of the screen it would dock to.
    virtual void GetSiteInfo(QWidget *client, QRect &influenceRect, QPoint mousePos, bool &canDock) const;
    // A control dragged over: the place it would take is the whole control;
    // GetSiteInfo says whether it may dock.
    virtual void DockOver(QWidget *client, QPoint mousePos, QRect &dockRect, bool &accept) const;
    // A control dropped here docks.
    void DockDrop(QWidget *client, QPoint mousePos);
    // Told when a control is dropped or dragged over here; may refuse.
    std::function<void(TExPageControl *, QWidget *client, QPoint mousePos, bool &accept)> OnDockOver;
    std::function<void(TExPageControl *, QWidget *client, QPoint mousePos)> OnDockDrop;
    std::function<void(TExPageControl *, QWidget *client, QRect &influenceRect, QPoint mousePos, bool &canDock)>
        OnGetSiteInfo;

    // Each tab as the tab control draws it, before the control paints its
    // whole tab area over it: (canvas, tab index, tab rectangle, whether it
    // is the selected tab). Not raised for the raised tabs (TabBorder3D).
    std::function<void(TExPageControl *, platform::TCanvas &canvas, int tabIndex, const QRect &rect, bool active)>
        OnDrawTab;
    // Asked for a tab's picture: (tab index, picture index).
    std::function<void(TExPageControl *, int tabIndex, int &imageIndex)> OnGetImageIndex;
    // Asked before the user moves to another page: (from, to, allow).
    TCanChangeEvent OnCanChange;
    // Asked after OnCanChange allowed the change.
    std::function<void(TExPageControl *, bool &allowChange)> OnChanging;
    // Raised when the user selects another page (not when code writes it).
    platform::TNotifyEvent OnChange;

    // Geometry, in the control's coordinates.
    QRect GetPageTabRect(int pageIndex) const;
    int PageIndexAt(QPoint point) const;
    QRect sheetRect() const;
    bool IsOnCloseButton(int pageIndex, QPoint point) const;
    // The text a tab is sized by (the platform's tab text).
    QString tabText(int tabIndex) const;
    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    int TabIndex() const { return m_tabIndex; }
    int hoverTab() const { return m_hoverTab; }

    // The whole tab area as it is painted now, into an image of the
    // control's size (the shown sheet not included) at the control's device
    // pixel ratio, or at the ratio given.
    QImage paintTabs() const;
    QImage paintTabs(qreal ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The steps of docking in and out.
    TExTabSheet *HandleDockClient(QWidget *client);
    // The docking control goes onto its new sheet.
    virtual void DoAddDockClient(QWidget *client, TExTabSheet &sheet);
    void HandleUnDockClient(QWidget *client);
    // The control left: the next page becomes active and its sheet goes.
    virtual void DoRemoveDockClient(QWidget *client);
    // A docked control's title and visibility reach its sheet.
    void HandleDockNotification(QWidget *client, TExTabSheet &sheet, QEvent *event);
    // A press on a docked control's tab starts dragging it (past a few
    // pixels); a double click lets it float.
    void HandleLButtonDown(QMouseEvent *event);
    void HandleLButtonDblClk(QMouseEvent *event);

    // The sheet of the selected tab becomes the active page; none without
    // a selected tab.
    virtual void ActivateTabPage();
    // The user selected another tab: its page becomes active, then OnChange.
    virtual void Change();
    // The picture a tab reserves room for as the tabs are laid out: with
    // OnGetImageIndex set, the event's answer (starting from the tab's
    // index); else the sheet's picture, 0 for a sheet without one. Below 0
    // the tab makes no room.
    virtual int GetImageIndex(int tabIndex) const;
    // Asked before the user moves to the page: OnCanChange, then
    // OnChanging.
    virtual bool CanChange(int targetPage);
    // Whether the tab may be selected: its sheet is enabled.
    virtual bool CanShowTab(int tabIndex) const;

private:
    friend class TExTabSheet;
    friend class TabPainter;

    struct Tab {
        QString text;
        TExTabSheet *sheet;
    };

    // A dock site takes a control not docked here yet that does not hold it.
    bool canDockHere(const QWidget *client) const;
    void ChangeActivePage(TExTabSheet *page);
    // OnChange, then a repaint.
    void TabChanged();
    void MarginChanged(TMarginSize newValue, TMarginSize oldValue, int index);
    void ActiveFontChanged();
    bool selectTab(int tabIndex);
    void InsertPage(TExTabSheet *page);
    void RemovePage(TExTabSheet *page);
    void InsertTab(TExTabSheet *page);
    void DeleteTab(TExTabSheet *page, int tabIndex);
    void MoveTab(int from, int to);
    void UpdateTab(TExTabSheet *page);
    void UpdateTabWidth(TExTabSheet *page);
    void forgetClosed(TExTabSheet *page);
    void closeActiveTab();
    void relayout();
    void placeSheets();
    const std::vector<QRect> &tabRects() const;
    int tabThickness() const;
    // What the margins and a picture add to every tab's length.
    int marginRoom() const;

    std::vector<TExTabSheet *> m_pages;
    TExTabSheet *m_activePage = nullptr;
    std::vector<Tab> m_tabs;
    int m_tabIndex = -1;
    mutable std::vector<QRect> m_tabRects;
    mutable bool m_layoutValid = false;
    std::vector<std::pair<QString, TExTabSheet *>> m_closedTabs;

    TTabPosition m_tabPosition = TTabPosition::tpTop;
    TTabStyle m_tabStyle = TTabStyle::tsClassic;
    bool m_multiLine = false;
    bool m_raggedRight = false;
    bool m_scrollOpposite = false;
    int m_tabHeight = 0;
    int m_tabWidth = 0;
    TTabMargin m_tabMargin;
    int m_tabOverlap = 0;
    int m_lowerActive = 2;
    platform::TColor m_color = platform::clBtnFace;
    platform::TColor m_defaultTextColor = platform::clBlack;
    platform::TColor m_defaultTabColor = platform::clBtnFace;
    platform::TColor m_defaultTabColorTo = platform::clNone;
    platform::TColor m_activeColor = platform::clBtnFace;
    platform::TColor m_activeColorTo = platform::clNone;
    platform::TColor m_tabBorderColor = platform::clGray;
    platform::TColor m_tabSheetBorderColor = platform::clGray;
    platform::TColor m_tabBackGroundColor = platform::clBtnFace;
    platform::TColor m_tabHoverColor = platform::clNone;
    platform::TColor m_tabHoverColorTo = platform::clNone;
    platform::TColor m_tabHoverBorder = platform::clNone;
    bool m_tabSheet3D = false;
    bool m_tabSplitLine = false;
    bool m_roundEdges = false;
    bool m_showFocus = false;
    bool m_freeOnClose = false;
    TLbFont m_activeFont;
    platform::TImageList *m_images = nullptr;
    std::unique_ptr<platform::TChangeLink> m_imagesLink;
    bool m_tabBorder3D = false;
    QImage m_tabBackGround;
    QImage m_tabBackGroundActive;
    QImage m_closeGlyph;
    bool m_dockSite = false;
    // Docked controls and their sheets.
    std::vector<std::pair<QPointer<QWidget>, QPointer<TExTabSheet>>> m_docked;
    // The sheet of the control leaving, freed once it has left.
    QPointer<TExTabSheet> m_undockingPage;
    int m_hoverTab = -1;
    bool m_hoverCloseButton = false;
    bool m_closePressed = false;
    // Set while the page becoming active is shown: not a show by code.
    bool m_showingPage = false;
};

} // namespace controls
