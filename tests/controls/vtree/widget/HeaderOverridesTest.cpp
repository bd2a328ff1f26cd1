// A descendant header: what it overrides is what the tree, the header strip,
// the column menu, the keys and the streams use.
#include "HeaderColumns.h"

#include "controls/vtree/widget/HeaderPopupMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>
#include <vector>

namespace vtreetest {
namespace {

// Each answer of the base header can be turned off or widened, each call is
// counted, and the header carries a setting of its own through its stream
// and its Assign.
class OwnHeader : public TLTHeader {
public:
    using TLTHeader::TLTHeader;

    bool CanStoreColumns() const override { return storesColumns; }
    bool FindSplitterColumn(QPoint P) override { return findsSplitters && TLTHeader::FindSplitterColumn(P); }
    bool InHeader(QPoint P) const override { return hasStrip && TLTHeader::InHeader(P); }
    // The lower edge reaches six pixels into the strip when widened.
    bool InHeaderSplitterArea(QPoint P) const override
    {
        // With the band widened, a header without hoVisible never offers its lower edge, whatever
        // the point.
        if (wideLowerEdge)
            return Options().contains(TLTHeaderOption::hoVisible) && P.y() >= -6 && P.y() <= 2;
        return TLTHeader::InHeaderSplitterArea(P);
    }
    bool HandleHeaderMessage(QEvent *Message) override
    {
        // Only this press type is answered here; returning true marks it handled, so the base
        // never sees it, while every other message still reaches the base handler.
        if (swallowsPresses && Message->type() == QEvent::NonClientAreaMouseButtonPress)
            return true;
        return TLTHeader::HandleHeaderMessage(Message);
    }
    void RefreshTreeFrame() override
    {
        // Skipping the base call leaves the strip's size and visibility as they were, which is
        // what the frame refresh test relies on.
        if (refreshesFrame)
            TLTHeader::RefreshTreeFrame();
    }
    void AutoFitColumns(bool Animated, TSmartAutoFitType SmartAutoFitType, TColumnIndex RangeStartCol,
                        TColumnIndex RangeEndCol) override
    {
        // Only records the requested range, in call order, and fits nothing, so column widths stay
        // as they were.
        fits.emplace_back(RangeStartCol, RangeEndCol);
    }
    void SaveToStream(QIODevice &Stream) const override
    {
        TLTHeader::SaveToStream(Stream);
        // The base data comes first; the unit follows as UTF-8 with a zero byte, so a reader knows
        // where the text ends.
        Stream.write(unit.toUtf8().append('\0'));
    }
    void LoadFromStream(QIODevice &Stream) override
    {
        // The base must read first so the stream stands just past its data when the unit text
        // starts.
        TLTHeader::LoadFromStream(Stream);
        QByteArray text;
        char c = 0;
        // Reading stops at the zero byte or at the stream's end; a stream that ends early yields
        // whatever text was read, possibly empty.
        while (Stream.getChar(&c) && c != '\0')
            text.append(c);
        unit = QString::fromUtf8(text);
    }
    void Assign(const TLTHeader &Source) override
    {
        TLTHeader::Assign(Source);
        // Only another OwnHeader supplies a unit; a plain header as source leaves this header's
        // unit untouched.
        if (const auto *own = dynamic_cast<const OwnHeader *>(&Source))
            unit = own->unit;
    }

    // The switches default to the base behaviour, and each test turns off or widens only what it
    // checks.
    bool storesColumns = true;
    bool findsSplitters = true;
    bool hasStrip = true;
    bool wideLowerEdge = false;
    bool swallowsPresses = false;
    bool refreshesFrame = true;
    std::vector<std::pair<TColumnIndex, TColumnIndex>> fits;
    QString unit;
};

// The probe builds its header through this, so the fixture's and the stream test's trees carry an
// OwnHeader.
const TreeWidgetProbe::THeaderClass ownHeaderClass = [](TBaseLazyTree *Tree) {
    return std::make_unique<OwnHeader>(Tree);
};

// Writes the header into an in-memory buffer and returns the bytes, without touching any file.
QByteArray savedHeader(const TLTHeader &Header)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    Header.SaveToStream(stream);
    return stream.data();
}

void loadHeader(TLTHeader &Header, const QByteArray &Bytes)
{
    QBuffer stream;
    // The data is set before opening read-only, so reading starts at its first byte.
    stream.setData(Bytes);
    stream.open(QIODevice::ReadOnly);
    Header.LoadFromStream(stream);
}

// A tree of 300 pixels under a visible header of its own class with three
// columns of 80, 100 and 60 pixels, and its strip.
class HeaderOverrides : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip = showThreeColumns(tree);
        ASSERT_NE(strip, nullptr);
    }
    // The static_cast holds only because the fixture's tree is built with ownHeaderClass.
    OwnHeader &header() { return static_cast<OwnHeader &>(*tree.Header()); }
    void mouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Held = Qt::LeftButton)
    {
        // A move reports no button of its own, while a press or release names the left one; Held
        // gives the buttons down after the event.
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, QPointF(At), QPointF(strip->mapToGlobal(At)), button, Held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }
    // Presses at From, moves to To and releases there.
    void pull(QPoint From, QPoint To)
    {
        mouse(QEvent::MouseButtonPress, From);
        mouse(QEvent::MouseMove, To);
        // The release passes NoButton as held, since the left button has just gone up.
        mouse(QEvent::MouseButtonRelease, To, Qt::NoButton);
    }

    TreeWidgetProbe tree{ownHeaderClass};
    QWidget *strip = nullptr;
};

TEST_F(HeaderOverrides, ItsSplitterLookupAndItsStripDecideWhetherAColumnEdgeResizes)
{
    struct Case {
        bool findsSplitters;
        bool hasStrip;
        int width;
    };
    // Only when both answers pass does the edge drag resize the first column to 120; turning off
    // either leaves it at 80.
    for (const Case c : {Case{true, true, 120}, Case{false, true, 80}, Case{true, false, 80}}) {
        // The width is reset each round so one case's drag cannot change the next one's start.
        header().Columns()[0].SetWidth(80);
        header().findsSplitters = c.findsSplitters;
        header().hasStrip = c.hasStrip;
        // The first column's right edge, then 40 pixels further.
        pull({82, 9}, {120, 9});
        EXPECT_EQ(header().Columns()[0].Width(), c.width) << c.findsSplitters << c.hasStrip;
        // An empty state set shows the drag finished.
        EXPECT_TRUE(header().States().empty());
    }
}

TEST_F(HeaderOverrides, ItsLowerEdgeIsWhereTheHeightIsPulled)
{
    // Without hoHeightResize no lower edge drag changes the height at all.
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeightResize);
    // Five pixels above the lower edge: the middle column, unless the edge reaches there.
    pull({120, 14}, {120, 24});
    // By default y 14 is not on the edge, so the press lands on the middle column and the 19-pixel
    // height stays.
    EXPECT_EQ(header().Height(), 19);
    header().wideLowerEdge = true;
    // The height grows by how far the mouse went below the lower edge.
    pull({120, 14}, {120, 24});
    // y 14 is five pixels above the edge at 19, inside the widened band, and y 24 is five below
    // it, so 19 + 5 = 24.
    EXPECT_EQ(header().Height(), 24);
}

TEST_F(HeaderOverrides, ItsMessageHandlingSeesTheStripsMouseFirst)
{
    // Click sorting makes the sort column show whether the press reached a column; x 120 lies in
    // the middle one, which spans 80 to 180.
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeaderClickAutoSort);
    header().swallowsPresses = true;
    pull({120, 9}, {120, 9});
    EXPECT_EQ(header().SortColumn(), NoColumn) << "the press never reached the column";
    header().swallowsPresses = false;
    pull({120, 9}, {120, 9});
    EXPECT_EQ(header().SortColumn(), 1);
}

// The strip is laid out again through the header's frame refresh only.
TEST_F(HeaderOverrides, ItsFrameRefreshLaysTheStripOut)
{
    header().refreshesFrame = false;
    header().SetHeight(30);
    // Neither the height nor the hiding below reaches the strip while the refresh is off.
    EXPECT_EQ(strip->height(), 19);
    header().SetOptions(header().Options() - TLTHeaderOption::hoVisible);
    EXPECT_TRUE(strip->isVisible());
    header().refreshesFrame = true;
    // The header is shown again first, so the new height is applied to a visible strip.
    header().SetOptions(header().Options() + TLTHeaderOption::hoVisible);
    header().SetHeight(31);
    EXPECT_EQ(strip->height(), 31);
    header().SetOptions(header().Options() - TLTHeaderOption::hoVisible);
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(HeaderOverrides, ItsFittingIsWhatTheSplitterTheMenuAndTheKeysAskFor)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoDblClickResize);
    // A double click on the middle column's right edge.
    mouse(QEvent::MouseButtonPress, {182, 9});
    mouse(QEvent::MouseButtonRelease, {182, 9}, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, {182, 9});
    mouse(QEvent::MouseButtonRelease, {182, 9}, Qt::NoButton);
    TLTHeaderPopupMenu menu(&tree);
    menu.SetPopupComponent(&tree);
    // With this option alone, the menu's first action is its fit item.
    menu.SetOptions({TLTHeaderPopupOption::poResizeToFitItem});
    menu.RebuildItems();
    menu.actions()[0]->trigger();
    tree.setFocus();
    // Ctrl with the keypad plus asks the tree to fit columns.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("+"));
    QApplication::sendEvent(&tree, &plus);
    using Range = std::pair<TColumnIndex, TColumnIndex>;
    // The splitter asks for column 1 alone; the menu and the key ask with NoColumn at both ends.
    EXPECT_EQ(header().fits, (std::vector<Range>{{1, 1}, {NoColumn, NoColumn}, {NoColumn, NoColumn}}));
    EXPECT_EQ(header().Columns()[1].Width(), 100) << "the override fitted nothing";
}

TEST_F(HeaderOverrides, AHeaderThatKeepsItsColumnsOutOfItsStreamKeepsThemWhenReading)
{
    // A tree with the base header class, whose stream holds two columns, X and Y, and sort column
    // 1.
    TreeWidgetProbe plain;
    showHeaderColumns(plain, {40, 40}, {QStringLiteral("X"), QStringLiteral("Y")});
    plain.Header()->SetSortColumn(1);
    const QByteArray plainBytes = savedHeader(*plain.Header());

    header().storesColumns = false;
    // With columns kept out, loading keeps the three own columns yet still reads the sort column
    // that follows them.
    loadHeader(header(), plainBytes);
    ASSERT_EQ(header().Columns().Count(), 3);
    EXPECT_EQ(header().Columns()[0].Text(), QStringLiteral("A"));
    EXPECT_EQ(header().SortColumn(), 1) << "the rest of the stream is read";
    // Its own stream then holds no columns, so the plain header loading it is left with none.
    loadHeader(*plain.Header(), savedHeader(header()));
    EXPECT_EQ(plain.Header()->Columns().Count(), 0);

    header().storesColumns = true;
    loadHeader(header(), plainBytes);
    ASSERT_EQ(header().Columns().Count(), 2);
    EXPECT_EQ(header().Columns()[1].Text(), QStringLiteral("Y"));
}

TEST_F(HeaderOverrides, ItsStreamAndItsAssignCarryWhatItAdds)
{
    header().unit = QStringLiteral("kWh");
    TreeWidgetProbe loaded{ownHeaderClass};
    // The saved bytes carry the unit after the base data, and loading restores both.
    loadHeader(*loaded.Header(), savedHeader(*tree.Header()));
    EXPECT_EQ(static_cast<OwnHeader &>(*loaded.Header()).unit, QStringLiteral("kWh"));
    EXPECT_EQ(loaded.Header()->Columns().Count(), 3);

    TreeWidgetProbe assigned{ownHeaderClass};
    // The tree's Assign reaches the header's Assign, where the OwnHeader branch copies the unit.
    assigned.Assign(tree);
    EXPECT_EQ(static_cast<OwnHeader &>(*assigned.Header()).unit, QStringLiteral("kWh"));
    EXPECT_EQ(assigned.Header()->Columns().Count(), 3);
}

TEST(HeaderAssign, TakesOverTheSettingsColumnsAndTheWindowsImagesAndMenu)
{
    TreeWidgetProbe source;
    source.resize(300, 100);
    showHeaderColumns(source, {80, 100, 60});
    TLTHeader &from = *source.Header();
    from.SetOptions(from.Options() + TLTHeaderOption::hoAutoResize);
    from.SetAutoSizeIndex(1);
    from.SetMainColumn(2);
    from.SetSortColumn(1);
    from.SetSortDirection(TSortDirection::sdDescending);
    from.SetStyle(TLTHeaderStyle::hsPlates);
    from.SetBackground(platform::clRed);
    THeaderFont font = from.Font();
    font.Style = 1;
    from.SetFont(font);
    platform::TImageList images(16, 16);
    QMenu menu;
    // The images and the menu are set on the tree, yet the header's Assign is what carries them to
    // the target tree.
    source.SetHeaderImages(&images);
    source.SetHeaderPopupMenu(&menu);

    TreeWidgetProbe target;
    target.resize(300, 100);
    TLTHeader &to = *target.Header();
    to.Assign(from);
    ASSERT_EQ(to.Columns().Count(), 3);
    EXPECT_EQ(to.Columns()[2].Text(), QStringLiteral("C"));
    EXPECT_EQ(to.AutoSizeIndex(), 1) << "copying the columns keeps the auto-size column";
    EXPECT_EQ(to.MainColumn(), 2);
    EXPECT_EQ(to.SortColumn(), 1);
    EXPECT_EQ(to.SortDirection(), TSortDirection::sdDescending);
    EXPECT_EQ(to.Style(), TLTHeaderStyle::hsPlates);
    EXPECT_EQ(to.Background(), platform::clRed);
    EXPECT_EQ(to.Font(), font);
    // The options compare whole, hoAutoResize included.
    EXPECT_EQ(to.Options(), from.Options());
    EXPECT_EQ(target.HeaderImages(), &images);
    EXPECT_EQ(target.HeaderPopupMenu(), &menu);
}

} // namespace
} // namespace vtreetest
