// The header's events take the tree's and the header's own virtual
// operations: a descendant that overrides one is called where the event
// would be raised, without any handler assigned.
#include "HeaderColumns.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>

namespace vtreetest {
namespace {

// Records every header operation it overrides and raises nothing.
class RecordingHeader : public TLTHeader {
public:
    // The header writes into the tree's own calls list, so header and tree operations are checked
    // in one place.
    RecordingHeader(TBaseLazyTree *Tree, QStringList &Calls) : TLTHeader(Tree), m_calls(Calls) {}
    void NotifyBeforeColumnWidthTracking(TColumnIndex, TShiftState) override
    {
        m_calls << "NotifyBeforeColumnWidthTracking";
    }
    // Answering false refuses the width tracking, which is why column 0 still measures 80 at the
    // end of the test.
    bool QueryColumnWidthTracking(TColumnIndex, TShiftState, QPoint &, QPoint) override
    {
        m_calls << "QueryColumnWidthTracking";
        return false;
    }
    void NotifyAfterColumnWidthTracking(TColumnIndex) override { m_calls << "NotifyAfterColumnWidthTracking"; }
    // A null menu means no popup is shown; only the query itself is recorded.
    QMenu *QueryHeaderPopupMenu(TColumnIndex, QPoint) override
    {
        m_calls << "QueryHeaderPopupMenu";
        return nullptr;
    }

private:
    QStringList &m_calls;
};

// A tree with the header above that records the tree's header operations.
class RecordingTree : public TLazyStringTreeWidget {
public:
    RecordingTree()
        : TLazyStringTreeWidget(nullptr,
                                [this](TBaseLazyTree *Tree) { return std::make_unique<RecordingHeader>(Tree, calls); })
    {
        // No border, so header strip coordinates start at the columns' left edge: column 0 spans 0
        // to 80, column 1 spans 80 to 180, column 2 spans 180 to 240.
        SetBorderStyle(TBorderStyle::bsNone);
        resize(300, 100);
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        for (int width : {80, 100, 60})
            FHeader.Columns().Add().SetWidth(width);
        FHeader.SetOptions(FHeader.Options() + TLTHeaderOption::hoVisible);
        RecalcHeaderRect();
        // The setup's own width and option changes may already have raised operations; they are
        // dropped so each case sees only its own.
        calls.clear();
    }

    QStringList calls;

protected:
    void NotifyHeaderClick(const TLTHeaderHitInfo &) override { calls << "NotifyHeaderClick"; }
    void NotifyHeaderDblClick(const TLTHeaderHitInfo &) override { calls << "NotifyHeaderDblClick"; }
    void NotifyHeaderMouseDown(TMouseButton, TShiftState, int, int) override { calls << "NotifyHeaderMouseDown"; }
    void NotifyHeaderMouseMove(TShiftState, int, int) override { calls << "NotifyHeaderMouseMove"; }
    void NotifyHeaderMouseUp(TMouseButton, TShiftState, int, int) override { calls << "NotifyHeaderMouseUp"; }
    void NotifyHeaderDragged(TColumnIndex, int) override { calls << "NotifyHeaderDragged"; }
    void NotifyHeaderDraggedOut(TColumnIndex, QPoint) override { calls << "NotifyHeaderDraggedOut"; }
    // Answering true lets a drag go on, which the NotifyHeaderDragged and NotifyHeaderDraggedOut
    // cases need.
    bool QueryHeaderDragging(TColumnIndex) override
    {
        calls << "QueryHeaderDragging";
        return true;
    }
    void RaiseHeaderDraw(platform::TCanvas *, TLazyTreeColumn *, QRect, bool, bool, TLTDropMarkMode) override
    {
        calls << "RaiseHeaderDraw";
    }
    void QueryHeaderPaintElements(THeaderPaintInfo &, THeaderPaintElements &Elements) override
    {
        calls << "QueryHeaderPaintElements";
        // The answer is a non-empty set, hpeText alone, rather than the empty set.
        Elements = {THeaderPaintElement::hpeText};
    }
    void RaiseAdvancedHeaderDraw(THeaderPaintInfo &, THeaderPaintElements) override
    {
        calls << "RaiseAdvancedHeaderDraw";
    }
    void QueryHeaderCursor(TCursor &) override { calls << "QueryHeaderCursor"; }
    void NotifyColumnResize(TColumnIndex Column) override
    {
        calls << "NotifyColumnResize";
        // After recording, the base class's resize handling still runs, so layout follows the new
        // width.
        TLazyStringTreeWidget::NotifyColumnResize(Column);
    }
    void NotifyColumnVisibilityChanged(TColumnIndex, bool) override { calls << "NotifyColumnVisibilityChanged"; }
};

class HeaderEventLayerTest : public ::testing::Test {
protected:
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *strip = headerStripOf(tree);
        // A release carries no buttons, a move carries whatever press() recorded, and a press or
        // double click carries its own button. Example: press({40, 9}) then move gives a move with
        // LeftButton held, which is a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? heldButtons
                                                                         : Qt::MouseButtons(button);
        // The local point is in strip coordinates; the global point is mapped from the strip, so
        // both agree.
        QMouseEvent event(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        heldButtons = button;
        mouse(QEvent::MouseButtonPress, at, button);
    }
    void move(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        heldButtons = Qt::NoButton;
        mouse(QEvent::MouseButtonRelease, at, button);
    }
    TLTHeader &header() { return *tree.Header(); }

    RecordingTree tree;
    // A default QFlags is zero, so a move before any press holds no button and is just hovering.
    Qt::MouseButtons heldButtons;
};

TEST_F(HeaderEventLayerTest, EveryHeaderEventTakesItsOverriddenOperation)
{
    // Two pixels past Qt's drag threshold, so the first move surely starts a drag and is not taken
    // for a jittery click.
    const int beyond = QApplication::startDragDistance() + 2;
    const struct {
        const char *operation;
        std::function<void()> act;
    } cases[] = {
        {"NotifyHeaderMouseDown",
         [&] {
             // x 40 lies in the middle of column 0, and y 9 lies within the header's height.
             press({40, 9});
             release({40, 9});
         }},
        {"NotifyHeaderMouseUp",
         [&] {
             press({40, 9});
             release({40, 9});
         }},
        {"NotifyHeaderClick",
         [&] {
             press({40, 9});
             release({40, 9});
         }},
        {"NotifyHeaderMouseMove",
         [&] {
             move({40, 9});
         }},
        {"NotifyHeaderDblClick",
         [&] {
             press({40, 9});
             release({40, 9});
             // The double click follows a complete click, as a real double click does.
             mouse(QEvent::MouseButtonDblClick, {40, 9});
             release({40, 9});
         }},
        {"QueryHeaderDragging",
         [&] {
             press({40, 9});
             // This move crosses the threshold; the next one carries the column over column 2 (180
             // to 240), where it is released.
             move({40 + beyond, 9});
             move({200, 9});
             release({200, 9});
         }},
        {"NotifyHeaderDragged",
         [&] {
             press({40, 9});
             move({40 + beyond, 9});
             move({200, 9});
             release({200, 9});
         }},
        {"NotifyHeaderDraggedOut",
         [&] {
             press({40, 9});
             move({40 + beyond, 9});
             // After the drag starts, the column moves only five more pixels before release.
             move({45 + beyond, 9});
             release({45 + beyond, 9});
         }},
        {"QueryHeaderCursor",
         [&] {
             // x 79 is the last pixel of column 0, on its right border, where the header asks
             // which cursor to show.
             move({79, 9});
         }},
        {"NotifyColumnResize", [&] { header().Columns()[1].SetWidth(120); }},
        {"NotifyColumnVisibilityChanged",
         [&] {
             TLazyTreeColumn &column = header().Columns()[2];
             // Hiding column 2 by clearing its coVisible option.
             column.SetOptions(column.Options() - TLTColumnOption::coVisible);
         }},
        {"RaiseHeaderDraw",
         [&] {
             // hoOwnerDraw on the header, vsOwnerDraw on the column and an assigned OnHeaderDraw
             // are combined here; the empty handler only has to exist.
             header().SetOptions(header().Options() + TLTHeaderOption::hoOwnerDraw);
             header().Columns()[0].SetStyle(TLazyTreeColumnStyle::vsOwnerDraw);
             tree.OnHeaderDraw = [](HeaderSender, TCanvasPtr, TLazyTreeColumn *, QRect, bool, bool, TLTDropMarkMode) {};
             // The header is painted into an image, so no real paint event is needed.
             tree.paintHeaderToImage();
         }},
        {"QueryHeaderPaintElements",
         [&] {
             // Both advanced handlers are assigned, and the header is owner-drawn.
             header().SetOptions(header().Options() + TLTHeaderOption::hoOwnerDraw);
             tree.OnHeaderDrawQueryElements = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements &) {};
             tree.OnAdvancedHeaderDraw = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements) {};
             tree.paintHeaderToImage();
         }},
        {"RaiseAdvancedHeaderDraw",
         [&] {
             header().SetOptions(header().Options() + TLTHeaderOption::hoOwnerDraw);
             tree.OnHeaderDrawQueryElements = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements &) {};
             tree.OnAdvancedHeaderDraw = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements) {};
             tree.paintHeaderToImage();
         }},
        // The header's own operations.
        {"NotifyBeforeColumnWidthTracking",
         [&] {
             // Pressing on column 0's right border and dragging to 90 is a width tracking gesture.
             press({79, 9});
             move({90, 9});
             release({90, 9});
         }},
        {"QueryColumnWidthTracking",
         [&] {
             press({79, 9});
             move({90, 9});
             release({90, 9});
         }},
        {"NotifyAfterColumnWidthTracking",
         [&] {
             press({79, 9});
             move({90, 9});
             release({90, 9});
         }},
        {"QueryHeaderPopupMenu",
         [&] {
             // Only a right button press and release asks for the popup menu.
             press({40, 9}, Qt::RightButton);
             release({40, 9}, Qt::RightButton);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        for (TColumnIndex i = 0; i < 3; ++i)
            header().Columns()[i].SetPosition(TColumnPosition(i));
        tree.calls.clear();
        c.act();
        // The list is searched rather than compared, because one gesture raises several
        // operations.
        EXPECT_TRUE(tree.calls.contains(QString::fromLatin1(c.operation)))
            << tree.calls.join(QLatin1Char(' ')).toStdString();
    }
    // The tracking's own answer holds: the column kept its width.
    EXPECT_EQ(header().Columns()[0].Width(), 80);
}

} // namespace
} // namespace vtreetest
