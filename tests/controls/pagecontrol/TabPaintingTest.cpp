#include "controls/pagecontrol/TabPainting.h"
#include "controls/pagecontrol/PageControl.h"

#include "platform/draw/Fonts.h"
#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <gtest/gtest.h>

using namespace controls;
using platform::TColor;

namespace {

const TColor FormColor = platform::RGB(248, 247, 237);

QColor q(TColor c) { return platform::toQColor(platform::ColorToRGB(c)); }

// The network dialog's page control: tabs on the left, .NET style, the form
// colour for tabs and sheets, the active tab sky blue, captions 10 pixels up.
struct NetworkLook {
    QWidget form;
    TExPageControl *control = new TExPageControl(&form);
    std::vector<TExTabSheet *> sheets;

    explicit NetworkLook(std::initializer_list<const char *> captions = {"Nodes     ", "Variables     "})
    {
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, q(FormColor));
        form.setPalette(palette);
        control->setGeometry(0, 0, 400, 300);
        control->setTabPosition(TTabPosition::tpLeft);
        control->setTabStyle(TTabStyle::tsDotNet);
        control->setMultiLine(true);
        control->setColor(FormColor);
        control->setDefaultTabColor(FormColor);
        control->setTabBackGroundColor(FormColor);
        control->setActiveColor(platform::clSkyBlue);
        control->TabMargin().setTopMargin(10);
        control->TabMargin().setRightMargin(20);
        control->setLowerActive(0);
        control->setFont(platform::makeFont(QStringLiteral("Verdana"), 10));
        control->setActiveFont({platform::makeFont(QStringLiteral("Verdana"), 10), platform::clBlack});
        for (const char *caption : captions) {
            auto *sheet = new TExTabSheet(control);
            sheet->setCaption(QString::fromLatin1(caption));
            sheets.push_back(sheet);
        }
    }
    QRect tab(int page) const { return control->GetPageTabRect(page); }
};

QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 140 && c.green() < 140 && c.blue() < 140)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

TEST(TabPainting, GradientBandsRoundHalvesToEven)
{
    QImage image(12, 2, QImage::Format_ARGB32_Premultiplied);
    const auto reds = [&image] {
        std::vector<int> row;
        for (int x = 0; x < image.width(); ++x)
            row.push_back(image.pixelColor(x, 0).red());
        return row;
    };
    image.fill(QColor(99, 99, 99));
    {
        platform::TCanvas canvas(&image);
        DrawTabGradient(canvas, platform::RGB(0, 0, 0), platform::RGB(10, 0, 0), true, QRect(0, 0, 10, 2), 4);
    }
    // Bands start at round(i * 2.5) = 0, 2, 5, 8 and are 3 long; colours
    // round(i * 10 / 4) = 0, 2, 5, 8. The last band runs one past the right.
    EXPECT_EQ(reds(), (std::vector<int>{0, 0, 2, 2, 2, 5, 5, 5, 8, 8, 8, 99}));

    image.fill(QColor(99, 99, 99));
    {
        platform::TCanvas canvas(&image);
        DrawTabGradient(canvas, platform::RGB(7, 0, 0), platform::RGB(10, 0, 0), true, QRect(0, 0, 10, 2), 0);
    }
    EXPECT_EQ(reds(), (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 99})) << "no steps is one band";
}

TEST(TabPainting, TheActiveSideTabIsSkyBlueAndOpenTowardTheSheet)
{
    NetworkLook f;
    const QImage image = f.control->paintTabs();
    const QRect active = f.tab(0);
    const int right = active.left() + active.width();
    const int bottom = active.top() + active.height();
    const QColor sky = q(platform::clSkyBlue);
    const QColor grey = q(platform::clGray);

    EXPECT_EQ(image.pixelColor(active.left() + 3, active.top() + 3), sky);
    EXPECT_EQ(image.pixelColor(active.left() + 5, active.top()), grey) << "outer side";
    EXPECT_EQ(image.pixelColor(active.left() - 1, active.center().y()), grey) << "far side";
    EXPECT_EQ(image.pixelColor(active.left() + 5, bottom), grey) << "inner side";
    EXPECT_EQ(image.pixelColor(right, active.top() + 5), q(FormColor)) << "open toward the sheet";

    const QRect other = f.tab(1);
    const int otherBottom = other.top() + other.height();
    EXPECT_EQ(image.pixelColor(other.left() + 3, other.top() + 3), q(FormColor));
    EXPECT_EQ(image.pixelColor(right, other.center().y()), grey) << "closed toward the sheet";
    EXPECT_EQ(image.pixelColor(other.left() + 5, otherBottom - 2), sky) << "separator of the last tab";
    EXPECT_EQ(image.pixelColor(other.left() + 5, otherBottom - 3), sky);
    EXPECT_NE(image.pixelColor(other.left() + 5, otherBottom - 4), sky);
}

TEST(TabPainting, NoSeparatorAboveTheActiveTab)
{
    NetworkLook f{"one     ", "two     ", "three     "};
    f.control->setActivePageIndex(1);
    const QImage image = f.control->paintTabs();
    const QColor sky = q(platform::clSkyBlue);
    const QRect first = f.tab(0);
    const QRect last = f.tab(2);
    EXPECT_NE(image.pixelColor(first.left() + 5, first.top() + first.height() - 2), sky);
    EXPECT_EQ(image.pixelColor(last.left() + 5, last.top() + last.height() - 2), sky);
}

TEST(TabPainting, SideCaptionsReadUpwardFromFourteenPixelsAboveTheTabBottom)
{
    NetworkLook f;
    const QImage image = f.control->paintTabs();
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QRect tab = f.tab(page);
        const QRect ink = inkBox(image, tab.adjusted(2, 1, -1, -4));
        ASSERT_FALSE(ink.isEmpty());
        const int start = tab.top() + tab.height() - 14;
        EXPECT_LE(ink.bottom(), start - 1);
        EXPECT_GE(ink.bottom(), start - 4);
        EXPECT_GT(ink.height(), 2 * ink.width()) << "a caption turned on its side";
        EXPECT_GE(ink.left(), tab.left() + 1);
    }
}

TEST(TabPainting, ADisabledTabKeepsItsFillWithGreyText)
{
    NetworkLook f;
    f.sheets[1]->setTabEnable(false);
    const QImage image = f.control->paintTabs();
    const QRect tab = f.tab(1);
    EXPECT_EQ(image.pixelColor(tab.left() + 3, tab.top() + 3), q(FormColor));
    const QRect ink = inkBox(image, tab.adjusted(2, 1, -1, -4));
    ASSERT_FALSE(ink.isEmpty());
    int darkest = 255;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).red());
    EXPECT_NEAR(darkest, 128, 4);
}

TEST(TabPainting, AHighlightedTabShowsTheHighlightWhereTheTabsAreRaised)
{
    NetworkLook f;
    f.control->setActivePage(f.sheets[0]);
    const auto inside = [&] { return QPoint(f.tab(1).left() + 3, f.tab(1).top() + 3); };
    f.sheets[1]->setHighlighted(true);
    // The owner-drawn tabs paint over the window system's highlight.
    EXPECT_EQ(f.control->paintTabs().pixelColor(inside()), q(FormColor));
    f.control->setTabBorder3D(true);
    EXPECT_EQ(f.control->paintTabs().pixelColor(inside()), f.control->palette().color(QPalette::Highlight));
    f.sheets[1]->setHighlighted(false);
    EXPECT_NE(f.control->paintTabs().pixelColor(inside()), f.control->palette().color(QPalette::Highlight));
}

// Raised, the tabs and the frame round the sheet are the style's: none of
// the control's own colours shows, and they come back with the flat tabs.
TEST(TabPainting, RaisedTabsAreTheStylesWithoutTheControlsColours)
{
    for (const TTabPosition position : {TTabPosition::tpTop, TTabPosition::tpLeft}) {
        NetworkLook f;
        f.control->setTabPosition(position);
        f.control->setActiveColor(platform::clRed);
        f.control->setTabSheetBorderColor(platform::clBlue);
        for (TExTabSheet *sheet : f.sheets)
            sheet->setTabColor(platform::clLime);
        f.control->setActivePage(f.sheets[0]);
        const auto owned = [&] {
            QSet<QRgb> seen;
            const QImage image = f.control->paintTabs();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    seen.insert(image.pixel(x, y) & 0xFFFFFFu);
            return QStringList{seen.contains(0xFF0000u) ? "active colour" : "",
                               seen.contains(0x00FF00u) ? "tab colour" : "",
                               seen.contains(0x0000FFu) ? "sheet border colour" : ""}
                .join(u' ')
                .simplified()
                .toStdString();
        };
        EXPECT_EQ(owned(), "active colour tab colour sheet border colour");
        f.control->setTabBorder3D(true);
        EXPECT_EQ(owned(), "") << int(position);
        f.control->setTabBorder3D(false);
        EXPECT_EQ(owned(), "active colour tab colour sheet border colour");
    }
}

TEST(TabPainting, ATabColourToGivesSixteenBandsInItsDirection)
{
    for (const bool gradient : {true, false}) {
        SCOPED_TRACE(gradient ? "gradient" : "plain");
        QWidget form;
        auto *control = new TExPageControl(&form);
        control->resize(300, 200);
        control->setTabStyle(TTabStyle::tsDotNet);
        auto *first = new TExTabSheet(control);
        first->setCaption(QStringLiteral("first  "));
        auto *second = new TExTabSheet(control);
        second->setCaption(QStringLiteral("second  "));
        second->setTabColor(platform::clRed);
        second->setTabColorTo(gradient ? platform::clBlue : platform::clNone);
        const QImage image = control->paintTabs();
        const QRect tab = control->GetPageTabRect(1);
        QSet<QRgb> bands;
        for (int y = tab.top() - 1; y < tab.top() + tab.height(); ++y) {
            const QColor c = image.pixelColor(tab.left() + 2, y);
            if (c.green() == 0 && c.red() + c.blue() >= 200)
                bands.insert(c.rgb());
        }
        EXPECT_EQ(bands.size(), gradient ? 16 : 1);
    }
}

TEST(TabPainting, WithoutTabsTheStripAndFrameTakeTheirDefaultPlaces)
{
    QWidget form;
    auto *control = new TExPageControl(&form);
    control->resize(200, 100);
    control->setTabPosition(TTabPosition::tpLeft);
    control->setTabBackGroundColor(platform::clYellow);
    control->setTabSheetBorderColor(platform::clRed);
    const QImage image = control->paintTabs();
    EXPECT_EQ(image.pixelColor(0, 50), q(platform::clYellow));
    EXPECT_EQ(image.pixelColor(1, 50), q(platform::clYellow));
    EXPECT_EQ(image.pixelColor(2, 50), q(platform::clRed)) << "the frame at x = 2";
    EXPECT_EQ(image.pixelColor(198, 50), q(platform::clRed));
    EXPECT_EQ(image.pixelColor(100, 98), q(platform::clRed));
    EXPECT_EQ(image.pixelColor(199, 50), q(platform::clBtnFace)) << "the outermost pixels in the control colour";
}

TEST(TabPainting, TheSplitLineJoinsTheActiveTabToTheSheetUnlessSwitchedOff)
{
    for (const bool splitLine : {false, true}) {
        QWidget form;
        auto *control = new TExPageControl(&form);
        control->resize(300, 200);
        control->setTabPosition(TTabPosition::tpLeft);
        control->setTabSplitLine(splitLine);
        auto *sheet = new TExTabSheet(control);
        sheet->setCaption(QStringLiteral("first  "));
        const QImage image = control->paintTabs();
        const QRect tab = control->GetPageTabRect(0);
        const QColor edge = image.pixelColor(tab.left() + tab.width(), tab.center().y());
        EXPECT_EQ(edge, q(splitLine ? platform::clGray : platform::clBtnFace)) << "split line " << splitLine;
    }
}

// Over classic tabs with a picture at the left the split line reaches two
// pixels further down than over the others.
TEST(TabPainting, TheSplitLineOfClassicPicturedLeftTabsReachesTwoFurther)
{
    struct Case {
        TTabStyle style;
        bool picture;
        bool further;
    };
    const Case cases[] = {
        {TTabStyle::tsClassic, true, true},
        {TTabStyle::tsDotNet, true, false},
        {TTabStyle::tsClassic, false, false},
    };
    for (const Case &k : cases) {
        QWidget form;
        auto *control = new TExPageControl(&form);
        control->resize(300, 200);
        control->setTabPosition(TTabPosition::tpLeft);
        control->setTabStyle(k.style);
        if (k.picture) {
            QImage picture(4, 30, QImage::Format_ARGB32);
            picture.fill(QColor(0, 0, 255));
            control->setTabBackGround(picture);
        }
        auto *sheet = new TExTabSheet(control);
        sheet->setCaption(QStringLiteral("first  "));
        const QImage image = control->paintTabs();
        const QRect tab = control->GetPageTabRect(0);
        const int x = tab.left() + tab.width();
        const int end = tab.top() + tab.height() + control->TabOverlap();
        EXPECT_EQ(image.pixelColor(x, end + 1), q(k.further ? platform::clBtnFace : platform::clGray))
            << "classic " << (k.style == TTabStyle::tsClassic) << " picture " << k.picture;
        EXPECT_EQ(image.pixelColor(x, end + 2), q(platform::clGray));
    }
}

// The tab under the mouse is followed only where the tabs are flat and
// without a picture, and only with a hover colour.
TEST(TabPainting, TheHoverTabFollowsTheMouseOnlyOverFlatTabsWithoutAPicture)
{
    struct Case {
        bool border3D;
        bool picture;
        bool hoverColour;
        bool follows;
    };
    const Case cases[] = {
        {false, false, true, true},
        {true, false, true, false},
        {false, true, true, false},
        {false, false, false, false},
    };
    for (const Case &k : cases) {
        QWidget form;
        auto *control = new TExPageControl(&form);
        control->resize(300, 200);
        control->setTabPosition(TTabPosition::tpLeft);
        for (const char *caption : {"first  ", "second  "})
            (new TExTabSheet(control))->setCaption(QString::fromLatin1(caption));
        control->setTabBorder3D(k.border3D);
        if (k.picture) {
            QImage picture(4, 30, QImage::Format_ARGB32);
            picture.fill(QColor(0, 0, 255));
            control->setTabBackGround(picture);
        }
        control->setTabHoverColor(k.hoverColour ? platform::clYellow : platform::clNone);
        const QPoint at = control->GetPageTabRect(1).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        EXPECT_EQ(control->hoverTab(), k.follows ? 1 : -1)
            << "3D " << k.border3D << " picture " << k.picture << " colour " << k.hoverColour;
    }
}

namespace {

struct TopTabs {
    TExPageControl control;
    TExTabSheet *sheet = new TExTabSheet(&control);
    TopTabs()
    {
        control.setGeometry(0, 0, 300, 200);
        sheet->setCaption(QStringLiteral("Nodes  "));
    }
    QRect tab() const { return control.GetPageTabRect(0); }
};

} // namespace

// The active tab is lowered, its close box with it; the hot and the pressed
// box stand where the mouse finds the button, which does not move.
TEST(TabPainting, TheHotAndPressedCloseBoxesStayWhereTheButtonIsFound)
{
    TopTabs f;
    f.sheet->setShowClose(true);
    f.control.setTabHoverColor(platform::clYellow);
    ASSERT_EQ(f.control.LowerActive(), 2);
    const QRect tab = f.tab();
    const int x0 = tab.left() + f.control.TabMargin().LeftMargin();
    const int y0 = tab.top() + f.control.TabMargin().TopMargin();
    const QPoint onButton(x0 + 8, y0 + 7);
    ASSERT_TRUE(f.control.IsOnCloseButton(0, onButton));
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(at), QPointF(f.control.mapToGlobal(at)), button,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&f.control, &event);
    };
    // The top edge of the box, a few pixels in from its left.
    const auto topEdge = [&](int shift) { return f.control.paintTabs().pixelColor(x0 + 7, y0 + 2 + shift); };
    EXPECT_EQ(topEdge(2), q(platform::clGray));
    send(QEvent::MouseMove, onButton, Qt::NoButton);
    EXPECT_EQ(topEdge(0), q(platform::clBlack));
    send(QEvent::MouseButtonPress, onButton, Qt::LeftButton);
    EXPECT_EQ(topEdge(0), q(platform::clBlack));
    EXPECT_EQ(f.control.paintTabs().pixelColor(x0 + 7, y0 + 3), q(platform::clSilver));
}

TEST(TabPainting, ACloseGlyphStandsInForTheCloseBoxTransparentByItsCorner)
{
    TopTabs f;
    f.sheet->setShowClose(true);
    // A red square on a green ground, the lower-left pixel naming the ground.
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::green);
    for (int y = 2; y < 9; ++y)
        for (int x = 2; x < 9; ++x)
            glyph.setPixelColor(x, y, Qt::red);
    const QImage before = f.control.paintTabs();
    f.control.setCloseGlyph(glyph);
    const QImage after = f.control.paintTabs();
    const QRect tab = f.tab();
    int red = 0;
    int green = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
        for (int x = tab.left(); x <= tab.right(); ++x) {
            red += after.pixelColor(x, y) == QColor(Qt::red);
            green += after.pixelColor(x, y) == QColor(Qt::green);
        }
    EXPECT_EQ(red, 49);
    EXPECT_EQ(green, 0);
    EXPECT_NE(before, after);
}

// The close box is white; the captions after it are written on the tabs'
// own colour, not on white patches.
TEST(TabPainting, CaptionsAfterACloseBoxStandOnTheTabsColour)
{
    TopTabs f;
    f.control.setDefaultTabColor(platform::clNavy);
    auto *second = new TExTabSheet(&f.control);
    second->setCaption(QStringLiteral("Variables"));
    second->setTabColor(platform::clNavy);
    for (TExTabSheet *sheet : {f.sheet, second})
        sheet->setShowClose(true);
    f.control.setActivePageIndex(0);
    const QImage image = f.control.paintTabs();
    const QRect tab = f.control.GetPageTabRect(1);
    // Right of the close box, which ends 13 pixels past the tab's margin.
    const int pastBox = tab.left() + f.control.TabMargin().LeftMargin() + 14;
    int white = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
        for (int x = pastBox; x <= tab.right(); ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_EQ(white, 0);
}

// An inactive tab's caption is black on the palette's button face: on a
// dark palette's face it turns light.
TEST(TabPainting, InactiveCaptionsReadOnADarkPalettesFace)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    TopTabs f;
    auto *second = new TExTabSheet(&f.control);
    second->setCaption(QStringLiteral("Variables"));
    f.control.setActivePageIndex(0);
    const QImage image = f.control.paintTabs();
    const testsupport::FaceAndText seen =
        testsupport::faceAndText(image, f.control.GetPageTabRect(1).adjusted(2, 2, -2, -2));
    EXPECT_TRUE(testsupport::lightOnDark(seen))
        << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
}

// The close box's white fill stays in the box: the caption after it is
// written on the tab's own colour, the active tab's and the others' alike.
TEST(TabPainting, TheCaptionAfterACloseBoxLiesOnTheTabColour)
{
    TopTabs f;
    auto *other = new TExTabSheet(&f.control);
    other->setCaption(QStringLiteral("Variables  "));
    for (TExTabSheet *sheet : {f.sheet, other}) {
        sheet->setShowClose(true);
        sheet->setTabColor(platform::clYellow);
    }
    f.control.setActiveColor(platform::clNone);
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        const QImage image = f.control.paintTabs();
        const QRect tab = f.control.GetPageTabRect(page);
        // From past the box (its right edge at Left + 14) to the tab's end.
        const QRect caption(QPoint(tab.left() + 16, tab.top() + 2), QPoint(tab.right() - 2, tab.bottom() - 2));
        int white = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                white += image.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_EQ(white, 0);
        EXPECT_FALSE(inkBox(image, caption).isEmpty());
    }
}

TEST(TabPainting, ATabBackGroundPictureIsStretchedAlongTheTabAndTheActiveOneTakesItsOwn)
{
    TopTabs f;
    auto *second = new TExTabSheet(&f.control);
    second->setCaption(QStringLiteral("Variables  "));
    // The lower-left pixel names the clear colour.
    QImage plain(4, 30, QImage::Format_ARGB32);
    plain.fill(QColor(0, 0, 255));
    plain.setPixelColor(0, 29, Qt::green);
    QImage active(4, 30, QImage::Format_ARGB32);
    active.fill(QColor(255, 0, 255));
    active.setPixelColor(0, 29, Qt::green);
    f.control.setTabBackGround(plain);
    f.control.setTabBackGroundActive(active);
    ASSERT_EQ(f.control.ActivePageIndex(), 0);
    const QImage image = f.control.paintTabs();
    const auto countIn = [&](const QRect &r, const QColor &c) {
        int n = 0;
        for (int x = r.left() + 2; x < r.right() - 2; ++x)
            n += image.pixelColor(x, r.top() + 2) == c;
        return n;
    };
    const QRect first = f.control.GetPageTabRect(0);
    const QRect next = f.control.GetPageTabRect(1);
    EXPECT_EQ(countIn(first, QColor(255, 0, 255)), first.width() - 4 - 1);
    EXPECT_EQ(countIn(next, QColor(0, 0, 255)), next.width() - 4 - 1);
}

// On tabs at the left, the active tab's own picture reaches over the sheet
// by the overlap: its close box goes down with it (and the place that
// closes also 2 pixels right); without the picture neither moves.
TEST(TabPainting, TheActivePicturesOverlapMovesALeftTabsCloseBox)
{
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 200));
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with the active picture" : "without");
        TExPageControl control;
        control.setGeometry(0, 0, 300, 200);
        control.setTabPosition(TTabPosition::tpLeft);
        control.setLowerActive(0);
        control.setTabOverlap(5);
        auto *sheet = new TExTabSheet(&control);
        sheet->setCaption(QStringLiteral("Nodes  "));
        sheet->setShowClose(true);
        control.setActivePageIndex(0);
        if (withPicture)
            control.setTabBackGroundActive(picture);
        const QRect tab = control.GetPageTabRect(0);
        const int down = withPicture ? 5 : 0;
        const int bottom = tab.top() + tab.height();
        const QImage image = control.paintTabs();
        EXPECT_EQ(image.pixelColor(tab.left() + 2, bottom + down - 13), QColor(128, 128, 128)) << "the box's corner";
        EXPECT_EQ(control.IsOnCloseButton(0, QPoint(tab.left() + 15, bottom - 3 + down)), withPicture);
        EXPECT_EQ(control.IsOnCloseButton(0, QPoint(tab.left() + 4, bottom - 13)), !withPicture);
    }
}

// A tab picture keeps its ends and stretches a slice of its middle; its
// lower-left pixel's colour is clear.
TEST(TabPainting, ATabPictureStretchesItsMiddleAndKeepsItsEnds)
{
    // 6 x 10: two green rows, red, blue, two yellow rows; the lower-left
    // pixel of what is stretched magenta.
    QImage picture(6, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixelColor(x, y, y < 2 ? Qt::green : y < 5 ? Qt::red : y < 8 ? Qt::blue : Qt::yellow);
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "along the height" : "along the width");
        QImage source = vertical ? picture : picture.transformed(QTransform().rotate(-90));
        source.setPixelColor(0, source.height() - 1, Qt::magenta);
        const QImage out = stretchedTabPicture(source, 30, vertical);
        // Read along the stretch, at the column (row) away from the key.
        const auto at = [&](int along) { return vertical ? out.pixelColor(3, along) : out.pixelColor(along, 3); };
        ASSERT_EQ(vertical ? out.height() : out.width(), 30);
        int green = 0;
        int yellow = 0;
        for (int i = 0; i < 30; ++i) {
            green += at(i) == QColor(Qt::green);
            yellow += at(i) == QColor(Qt::yellow);
        }
        EXPECT_EQ(green, 2);
        EXPECT_EQ(yellow, 2);
        EXPECT_EQ(at(0), QColor(Qt::green));
        EXPECT_EQ(at(29), QColor(Qt::yellow));
        EXPECT_EQ(out.pixelColor(0, out.height() - 1).alpha(), 0) << "the lower-left pixel's colour is clear";
    }
}

// The active tab's own picture is drawn after the other tabs: a neighbour's
// picture reaching over it by the overlap lies under it.
TEST(TabPainting, TheActiveTabsPictureLiesOverItsNeighbours)
{
    const auto solid = [](QColor colour) {
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(colour);
        picture.setPixelColor(0, 19, Qt::magenta);
        return picture;
    };
    TExPageControl control;
    control.setGeometry(0, 0, 300, 200);
    control.setTabPosition(TTabPosition::tpLeft);
    control.setTabOverlap(10);
    for (const char *caption : {"Nodes  ", "Variables  "})
        (new TExTabSheet(&control))->setCaption(QString::fromLatin1(caption));
    control.setTabBackGround(solid(Qt::red));
    control.setTabBackGroundActive(solid(Qt::blue));
    control.setActivePageIndex(1);
    const QRect first = control.GetPageTabRect(0);
    const QRect second = control.GetPageTabRect(1);
    ASSERT_EQ(second.top(), first.bottom() + 1) << "the second tab below the first";
    const QImage image = control.paintTabs();
    EXPECT_EQ(image.pixelColor(second.left() + 3, second.top() + 2), QColor(Qt::blue));
}

// Drawn after the others over its own picture, the active top tab writes
// its caption in the active font but the sheet's text colour; without that
// picture in the active font's colour.
TEST(TabPainting, AnActiveTabOverItsOwnPictureTakesTheSheetsTextColour)
{
    QImage picture(4, 30, QImage::Format_ARGB32);
    picture.fill(QColor(240, 240, 240));
    picture.setPixelColor(0, 29, Qt::green);
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with the active picture" : "without");
        TopTabs f;
        TLbFont active = f.control.ActiveFont();
        active.color = platform::clRed;
        f.control.setActiveFont(active);
        f.sheet->setTextColor(platform::clBlue);
        if (withPicture)
            f.control.setTabBackGroundActive(picture);
        const QImage image = f.control.paintTabs();
        const QRect tab = f.tab();
        int red = 0;
        int blue = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x) {
                red += image.pixelColor(x, y) == QColor(Qt::red);
                blue += image.pixelColor(x, y) == QColor(Qt::blue);
            }
        EXPECT_EQ(red > 0, !withPicture);
        EXPECT_EQ(blue > 0, withPicture);
    }
}

// The active tab drawn over its own picture keeps its focus outline off the
// far end the picture reaches over by the overlap; along the length of the
// tab, at the top and at the side alike.
TEST(TabPainting, TheFocusOutlineOverTheActivePictureStopsShortByTheOverlap)
{
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(QColor(230, 230, 250));
    constexpr int overlap = 6;
    for (const TTabPosition position : {TTabPosition::tpTop, TTabPosition::tpLeft})
        for (const bool withPicture : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(position == TTabPosition::tpTop ? "top" : "left",
                                  withPicture ? "with the active picture" : "without")
                             .toStdString());
            QWidget window;
            window.resize(320, 220);
            auto *control = new TExPageControl(&window);
            control->setGeometry(0, 0, 300, 200);
            control->setTabPosition(position);
            control->setTabOverlap(overlap);
            control->setShowFocus(true);
            // Blank captions: the only dark ink on the tab is the outline.
            auto *sheet = new TExTabSheet(control);
            sheet->setCaption(QStringLiteral("            "));
            if (withPicture)
                control->setTabBackGroundActive(picture);
            window.show();
            QApplication::setActiveWindow(&window);
            control->setFocus();
            ASSERT_TRUE(control->hasFocus());
            const QRect tab = control->GetPageTabRect(0);
            const QRect outline = inkBox(control->paintTabs(), tab.adjusted(1, 1, -1, -1));
            const int shorter = withPicture ? overlap : 0;
            const int left = position == TTabPosition::tpLeft ? tab.left() - 1 : tab.left();
            EXPECT_EQ(outline.left(), left + 5);
            EXPECT_EQ(outline.top(), tab.top() + 3);
            if (position == TTabPosition::tpTop) {
                EXPECT_EQ(outline.right(), tab.right() - 5 - shorter);
                EXPECT_EQ(outline.bottom(), tab.bottom() - 3);
            } else {
                EXPECT_EQ(outline.right(), tab.right() - 5);
                EXPECT_EQ(outline.bottom(), tab.bottom() - 3 - shorter);
            }
        }
}

// The active tab drawn over its own picture lies a pixel toward the sheet
// when it is lowered and a pixel away from it when it is not; a tab drawn
// in its turn with the common picture lies where its rectangle says.
TEST(TabPainting, TheActivePictureMovesAPixelByWhetherTheTabIsLowered)
{
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    picture.setPixelColor(0, 19, Qt::magenta);
    struct Case {
        bool ownPicture;
        int lowerActive;
        int fromTabLeft;
    };
    // A left tab's rectangle starts a pixel left of its laid-out place.
    for (const Case &k : {Case{false, 0, -1}, Case{true, 0, -2}, Case{true, 2, 0}}) {
        SCOPED_TRACE(
            QStringLiteral("own picture %1, lowered by %2").arg(k.ownPicture).arg(k.lowerActive).toStdString());
        TExPageControl control;
        control.setGeometry(0, 0, 300, 200);
        control.setTabPosition(TTabPosition::tpLeft);
        control.setLowerActive(k.lowerActive);
        (new TExTabSheet(&control))->setCaption(QStringLiteral("Nodes  "));
        if (k.ownPicture)
            control.setTabBackGroundActive(picture);
        else
            control.setTabBackGround(picture);
        const QRect tab = control.GetPageTabRect(0);
        ASSERT_GE(tab.left(), 2);
        const QImage image = control.paintTabs();
        const int row = tab.top() + 2;
        int first = -1;
        for (int x = 0; x < tab.right() && first < 0; ++x)
            if (image.pixelColor(x, row) == QColor(Qt::blue))
                first = x;
        EXPECT_EQ(first, tab.left() + k.fromTabLeft);
    }
}

// A caption on a tab picture reads on the picture: a light picture keeps
// the black caption dark on a dark palette, whose own face would turn it
// light.
TEST(TabPainting, ACaptionOnAPictureReadsOnThePictureNotThePalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    QImage light(24, 24, QImage::Format_ARGB32);
    light.fill(QColor(225, 230, 240));
    for (const bool activeOwn : {false, true}) {
        SCOPED_TRACE(activeOwn ? "the active tab's own picture" : "the common picture");
        TopTabs f;
        f.sheet->setCaption(QStringLiteral("Variables"));
        if (activeOwn)
            f.control.setTabBackGroundActive(light);
        else
            f.control.setTabBackGround(light);
        const QImage image = f.control.paintTabs();
        const QRect tab = f.tab().adjusted(3, 3, -3, -3);
        int dark = 0;
        int bright = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x) {
                const int lightness = image.pixelColor(x, y).lightness();
                dark += lightness < 100;
                bright += lightness > 245;
            }
        EXPECT_GT(dark, 10) << "a dark caption on the light picture";
        EXPECT_EQ(bright, 0);
    }
}

namespace {

// The 2 x 2 blocks of an image drawn at a ratio of 2 that are not one
// colour: none where tabs drawn at ratio 1 were scaled up pixel by pixel.
int unevenBlocks(const QImage &image, const QRect &area)
{
    int uneven = 0;
    for (int y = area.top() * 2; y + 1 < (area.bottom() + 1) * 2; y += 2)
        for (int x = area.left() * 2; x + 1 < (area.right() + 1) * 2; x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++uneven;
        }
    return uneven;
}

} // namespace

// On a screen scaled twice the tabs are drawn at the device pixels: the
// captions are as sharp as the dialog's own labels, not their pixels
// doubled. Raised tabs too.
TEST(TabPainting, TabsAtAPixelRatioOfTwoAreDrawnAtTheirPixels)
{
    for (const bool raised : {false, true}) {
        NetworkLook f;
        f.control->setTabBorder3D(raised);
        const QImage image = f.control->paintTabs(2);
        EXPECT_EQ(image.devicePixelRatio(), 2.0) << raised;
        EXPECT_EQ(image.size(), QSize(800, 600)) << raised;
        EXPECT_GT(unevenBlocks(image, f.tab(0)), 0) << raised;
        EXPECT_EQ(f.control->paintTabs(1).devicePixelRatio(), 1.0) << raised;
    }
}
