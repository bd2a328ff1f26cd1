/*
 * Drives docking drags with synthetic mouse and key events. A floating line edit dragged onto a
 * page control becomes a sheet, a docked tab dragged away floats again, and short moves, drops on
 * the own site, Escape, refusals and non-dockable kinds leave the layout as it was. Desk builds
 * the shared scene. mouse sends one event in the receiving widget's coordinates, and drag plays a
 * whole press, move, move and release, then flushes deferred deletions so TDockDrag::current() is
 * checked after the drag has ended. TProbeSite overrides the site's docking hooks to log each call
 * and optionally refuse.
 */
#include "controls/pagecontrol/DockDrag.h"
#include "controls/pagecontrol/PageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A window with a page control of one sheet at the screen's top left, and a
// floating control far from it.
struct Desk {
    QWidget window;
    // Parented to the window in the constructor, so the window deletes it; the client is not owned
    // by the window and is deleted by the destructor.
    TExPageControl *control;
    QLineEdit *client = new QLineEdit;
    // A test may pass a subclass such as TProbeSite. Desk takes it over by parenting it to its
    // window.
    explicit Desk(TExPageControl *site = new TExPageControl) : control(site)
    {
        control->setParent(&window);
        window.setGeometry(0, 0, 420, 320);
        control->setGeometry(10, 10, 400, 300);
        new TExTabSheet(control);
        control->Pages(0)->setCaption(QStringLiteral("Nodes  "));
        control->setDockSite(true);
        window.show();
        client->setWindowTitle(QStringLiteral("Meter"));
        // At 600,500 the client lies well outside the control's 10..410 by 10..310 area, so a drag
        // starts away from the site.
        client->setGeometry(600, 500, 160, 24);
        client->show();
        setDragKind(*client, TDragKind::dkDock);
        setDragMode(*client, TDragMode::dmAutomatic);
        // Lets the shown windows settle before tests map points to global coordinates.
        QCoreApplication::processEvents();
    }
    ~Desk() { delete client; }
    // A global point inside the control's page area, below the tabs, used as the drop target.
    QPoint onControl() const { return control->mapToGlobal(QPoint(200, 150)); }
};

// The mouse as the widget holding it sees it: positions are global.
void mouse(QWidget &widget, QEvent::Type type, QPoint global)
{
    const QPointF local = widget.mapFromGlobal(QPointF(global));
    // A release reports no button held. Moves carry no button of their own but report the left
    // button as held, as during a real drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void drag(QWidget &handle, QPoint from, QPoint to)
{
    mouse(handle, QEvent::MouseButtonPress, from);
    // A small first move, then the jump to the target, so the drag sees more than one move before
    // the drop.
    mouse(handle, QEvent::MouseMove, from + QPoint(2, 0));
    mouse(handle, QEvent::MouseMove, to);
    mouse(handle, QEvent::MouseButtonRelease, to);
    // Objects queued with deleteLater during the drop are removed now, before the test checks the
    // result.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DockDrag, AControlDraggedOntoTheControlBecomesASheet)
{
    Desk d;
    const QPoint grip = d.client->mapToGlobal(QPoint(20, 10));
    mouse(*d.client, QEvent::MouseButtonPress, grip);
    // Press and move without a release: the drag is still running and TDockDrag::current() reports
    // it.
    mouse(*d.client, QEvent::MouseMove, d.onControl());
    TDockDrag *drag = TDockDrag::current();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->DragTarget(), d.control);
    // The place shown is the whole page control.
    EXPECT_EQ(drag->DockRect(), QRect(d.control->mapToGlobal(QPoint(0, 0)), d.control->size()));
    mouse(*d.client, QEvent::MouseButtonRelease, d.onControl());
    // After the release, deferred deletions are flushed, and only then is no drag current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TDockDrag::current(), nullptr);
    ASSERT_EQ(d.control->PageCount(), 2);
    TExTabSheet *sheet = d.control->GetDockClientPage(d.client);
    ASSERT_NE(sheet, nullptr);
    // The new sheet's caption is taken from the client's window title.
    EXPECT_EQ(sheet->Caption(), QStringLiteral("Meter"));
    EXPECT_EQ(d.control->ActivePage(), sheet);
    EXPECT_EQ(TExPageControl::HostDockSite(d.client), d.control);
}

TEST(DockDrag, ATabDraggedOutFloatsWhereItWasDroppedAndItsSheetGoes)
{
    Desk d;
    // The client is docked by code first, so sheet 1 is its tab and the drag starts from that tab.
    ASSERT_NE(d.control->DockClient(d.client), nullptr);
    const QPoint tab = d.control->mapToGlobal(d.control->GetPageTabRect(1).center());
    const QPoint away(700, 600);
    // Offset of the client's top-left from the press point, checked again after the drop.
    const QPoint grabbed = d.client->mapToGlobal(QPoint(0, 0)) - tab;
    // The drag starts on the page control's tab, not on the client.
    drag(*d.control, tab, away);
    EXPECT_EQ(d.control->PageCount(), 1);
    EXPECT_EQ(d.control->GetDockClientPage(d.client), nullptr);
    EXPECT_TRUE(d.client->isWindow());
    // It stands where the drop put it, as far from the pointer as the
    // control was from the press.
    EXPECT_EQ(d.client->geometry().topLeft() - away, grabbed);
    // With the client's sheet gone, the first sheet is active again.
    EXPECT_EQ(d.control->ActivePage(), d.control->Pages(0));
}

TEST(DockDrag, ShortMovesDropsOnItsOwnSiteAndEscapeChangeNothing)
{
    Desk d;
    ASSERT_NE(d.control->DockClient(d.client), nullptr);
    const QPoint tab = d.control->mapToGlobal(d.control->GetPageTabRect(1).center());
    struct Case {
        const char *name;
        QPoint to;
        bool escape;
    } cases[] = {
        {"a move shorter than the drag distance", tab + QPoint(1, 1), false},
        {"let go over its own page control", d.onControl(), false},
        {"escape before letting go", QPoint(700, 600), true},
    };
    for (const Case &c : cases) {
        // Each case starts from the docked state; since no case changes anything, the same tab
        // position stays valid.
        mouse(*d.control, QEvent::MouseButtonPress, tab);
        mouse(*d.control, QEvent::MouseMove, c.to);
        if (c.escape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape is sent to the control while the drag is running; the release that follows
            // must not dock or undock.
            QApplication::sendEvent(d.control, &escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        mouse(*d.control, QEvent::MouseButtonRelease, c.to);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still two sheets: the client stays docked in every case.
        EXPECT_EQ(d.control->PageCount(), 2) << c.name;
        EXPECT_EQ(TExPageControl::HostDockSite(d.client), d.control) << c.name;
    }
}

TEST(DockDrag, OnlyADockSiteTakesADraggedControlAndOnlyADockableOneStartsDragging)
{
    Desk d;
    // Not a dock site: the drag onto it must leave the client floating.
    d.control->setDockSite(false);
    const QPoint grip = d.client->mapToGlobal(QPoint(20, 10));
    drag(*d.client, grip, d.onControl());
    EXPECT_EQ(d.control->PageCount(), 1);
    EXPECT_TRUE(d.client->isWindow());

    d.control->setDockSite(true);
    // A plain drag kind does not dock. The test also checks that the drag leaves the kind and mode
    // as set.
    setDragKind(*d.client, TDragKind::dkDrag);
    const QPoint grip2 = d.client->mapToGlobal(QPoint(20, 10));
    drag(*d.client, grip2, d.onControl());
    EXPECT_EQ(d.control->PageCount(), 1);
    EXPECT_EQ(DragKind(*d.client), TDragKind::dkDrag);
    EXPECT_EQ(DragMode(*d.client), TDragMode::dmAutomatic);

    // A refusal by the site's event keeps the control floating.
    setDragKind(*d.client, TDragKind::dkDock);
    // Refusing in OnDockOver keeps the client floating even though the control is a dock site.
    d.control->OnDockOver = [](TExPageControl *, QWidget *, QPoint, bool &accept) { accept = false; };
    drag(*d.client, d.client->mapToGlobal(QPoint(20, 10)), d.onControl());
    EXPECT_EQ(d.control->PageCount(), 1);
    d.control->OnDockOver = nullptr;
    // Each refused drop moved the window there; it would cover the place.
    EXPECT_EQ(d.client->geometry().topLeft(), d.onControl() - QPoint(20, 10));
    // Back at its start, away from the control, so the next drag begins off the site.
    d.client->move(600, 500);
    drag(*d.client, d.client->mapToGlobal(QPoint(20, 10)), d.onControl());
    EXPECT_EQ(d.control->PageCount(), 2);
}

// A site that logs its docking steps and may refuse every control.
class TProbeSite : public TExPageControl {
public:
    // Mutable because GetSiteInfo and DockOver are const overrides that still log.
    mutable QStringList calls;
    bool refuse = false;

    void GetSiteInfo(QWidget *client, QRect &influenceRect, QPoint mousePos, bool &canDock) const override
    {
        calls << QStringLiteral("GetSiteInfo");
        TExPageControl::GetSiteInfo(client, influenceRect, mousePos, canDock);
        // The base runs first, so its answer is overridden only when refusal is set.
        if (refuse)
            canDock = false;
    }
    void DockOver(QWidget *client, QPoint mousePos, QRect &dockRect, bool &accept) const override
    {
        calls << QStringLiteral("DockOver");
        TExPageControl::DockOver(client, mousePos, dockRect, accept);
    }

protected:
    void DoAddDockClient(QWidget *client, TExTabSheet &sheet) override
    {
        calls << QStringLiteral("DoAddDockClient");
        TExPageControl::DoAddDockClient(client, sheet);
    }
    void DoRemoveDockClient(QWidget *client) override
    {
        calls << QStringLiteral("DoRemoveDockClient");
        TExPageControl::DoRemoveDockClient(client);
    }
};

TEST(DockDrag, ADescendantsDockingStepsTakeEffect)
{
    auto *site = new TProbeSite;
    Desk d(site);
    // Refuses from the start, so the first drag must ask GetSiteInfo yet never add a sheet.
    site->refuse = true;
    drag(*d.client, d.client->mapToGlobal(QPoint(20, 10)), d.onControl());
    EXPECT_TRUE(site->calls.contains(QStringLiteral("GetSiteInfo")));
    EXPECT_EQ(site->PageCount(), 1);
    EXPECT_FALSE(site->calls.contains(QStringLiteral("DoAddDockClient")));

    site->refuse = false;
    site->calls.clear();
    // The refused drop left the client over the control; moving it back makes the second drag a
    // real move onto the site.
    d.client->move(600, 500);
    drag(*d.client, d.client->mapToGlobal(QPoint(20, 10)), d.onControl());
    ASSERT_EQ(site->PageCount(), 2);
    EXPECT_TRUE(site->calls.contains(QStringLiteral("DockOver")));
    // The add hook runs exactly once for one successful drop.
    EXPECT_EQ(site->calls.count(QStringLiteral("DoAddDockClient")), 1);
    site->calls.clear();
    // Undocking by code runs only the remove hook, and the logged list must hold nothing else.
    site->UndockClient(d.client);
    EXPECT_EQ(site->calls, QStringList{QStringLiteral("DoRemoveDockClient")});
    EXPECT_EQ(site->PageCount(), 1);
}

TEST(DockDrag, AControlDockedInOneSiteMovesToAnother)
{
    Desk d;
    QWidget second;
    // A second top-level window to the right of the first, holding another dock site.
    second.setGeometry(450, 0, 300, 200);
    auto *other = new TExPageControl(&second);
    other->setGeometry(0, 0, 300, 200);
    other->setDockSite(true);
    second.show();
    QCoreApplication::processEvents();
    ASSERT_NE(d.control->DockClient(d.client), nullptr);
    const QPoint tab = d.control->mapToGlobal(d.control->GetPageTabRect(1).center());
    drag(*d.control, tab, other->mapToGlobal(QPoint(150, 100)));
    EXPECT_EQ(d.control->PageCount(), 1);
    // The other site had no sheets, so it now holds the moved client's sheet alone.
    EXPECT_EQ(other->PageCount(), 1);
    EXPECT_EQ(TExPageControl::HostDockSite(d.client), other);
    // The client now lives inside the second window, which is destroyed before Desk. Unparenting
    // it here leaves it for Desk's destructor to delete once.
    d.client->setParent(nullptr);
}

} // namespace
