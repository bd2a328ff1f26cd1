// The grid's themed parts: the theme's check boxes, radio buttons, header
// items and progress bars while the style's themes are on, the classic
// drawing while they are off or the theme draws none, and a change of
// style, of the themes' switch or of the library reaching the grid.
#include "../ViewFixture.h"
#include "controls/base/ThemeBinding.h"
#include "platform/ScopeGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/StyleThemes.h"
#include "support/FakeThemeLibrary.h"
#include "support/ThemedLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

using namespace controls;
using namespace viewtest;
using testsupport::ThemedLook;

namespace {

using S = QStyle::StateFlag;

QImage whiteImage(QSize size = {40, 40})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The style's element in a rectangle of a white image, for the grid.
template <typename Option>
QImage styleDrawn(const QWidget &grid, const QRect &rect, QStyle::State state,
                  void (*draw)(const Option &, QPainter &, const QWidget &))
{
    QImage image = whiteImage();
    QPainter painter(&image);
    const auto option = testsupport::styleOption<Option>(grid, rect, state);
    draw(option, painter, grid);
    return image;
}

void checkBox(const QStyleOptionButton &o, QPainter &p, const QWidget &w)
{
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, &w);
}

void radioButton(const QStyleOptionButton &o, QPainter &p, const QWidget &w)
{
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &o, &p, &w);
}

} // namespace

using ThemedCellsTest = ViewTest;

TEST_F(ThemedCellsTest, TheThemeStylesCheckBoxIsTheStylesOfCheckSizeAtTheTopLeft)
{
    const int size = grid.ControlLook().CheckSize;
    const struct {
        bool checked, grayed, enabled;
        QStyle::State state;
    } cases[] = {
        {true, false, true, S::State_Enabled | S::State_On},
        {false, false, false, S::State_Off},
        {false, true, true, S::State_Enabled | S::State_NoChange},
    };
    for (const auto &c : cases) {
        const auto render = [&] {
            QImage image = whiteImage();
            platform::TCanvas canvas(&image);
            grid.RenderCheckGlyph(canvas, platform::Rect(3, 4, 35, 36), c.checked, 0, false, csTheme, c.grayed,
                                  c.enabled);
            canvas.endPainting();
            return image;
        };
        const QImage expected = styleDrawn<QStyleOptionButton>(grid, QRect(3, 4, size, size), c.state, checkBox);
        EXPECT_NE(render(), expected) << "classic while themes are off";
        const ThemedLook look;
        EXPECT_EQ(render(), expected) << c.checked << c.grayed << c.enabled;
    }
}

TEST_F(ThemedCellsTest, TheThemeStylesRadioButtonIsSixteenPixels)
{
    const auto render = [&](bool on) {
        QImage image = whiteImage();
        platform::TCanvas canvas(&image);
        grid.RenderRadioGlyph(canvas, platform::Rect(0, 0, 40, 40), false, 1.0, csTheme, 1, 1, false, nullptr, false,
                              false, on ? 0 : -1, 1);
        canvas.endPainting();
        return image;
    };
    // An item without text stands centred across the rectangle, 2 pixels down.
    const QRect glyph(12, 2, 16, 16);
    const ThemedLook look;
    EXPECT_EQ(render(true), styleDrawn<QStyleOptionButton>(grid, glyph, S::State_Enabled | S::State_On, radioButton));
    EXPECT_EQ(render(false), styleDrawn<QStyleOptionButton>(grid, glyph, S::State_Enabled | S::State_Off, radioButton));
}

// In a cell the theme's radio button stands where a radio-size button
// would, centred across it and 2 pixels down.
TEST_F(ThemedCellsTest, ARadioButtonCellShowsTheThemesButton)
{
    grid.setOptions(grid.Options() | goEditing);
    TGridControlLook controls = grid.ControlLook();
    controls.ControlStyle = csTheme;
    grid.setControlLook(controls);
    const ThemedLook look;
    const TRect r = cell(1, 2);
    const platform::TPoint offset = grid.Appearance().XYOffset;
    const int side = grid.ControlLook().RadioSize;
    const QRect glyph(r.Left + 2 * offset.X + (side - 16) / 2, r.Top + offset.Y + 2, 16, 16);
    const QImage none = paint();
    for (const bool on : {true, false}) {
        grid.AddRadioButton(1, 2, on);
        QImage expected = none;
        {
            QPainter painter(&expected);
            radioButton(testsupport::styleOption<QStyleOptionButton>(
                            grid, glyph, S::State_Enabled | (on ? S::State_On : S::State_Off)),
                        painter, grid);
        }
        EXPECT_EQ(paint(), expected) << on;
        grid.RemoveRadioButton(1, 2);
    }
}

TEST_F(ThemedCellsTest, TheListViewHeaderIsTheThemesRightItemOrAClassicFace)
{
    grid.setLook(glListView);
    grid.setColCount(3);
    EXPECT_EQ(at(paint(), cell(1, 0).Left + 3, (cell(1, 0).Top + cell(1, 0).Bottom) / 2),
              platform::ColorToRGB(platform::clBtnFace))
        << "classic face";
    // Installed while the grid is there: the grid hears of it.
    testsupport::FakeThemeLibrary library;
    library.install();
    paint();
    // Away from the mouse every header is the right-hand item, the first
    // and the last as well.
    for (const int col : {0, 1, 2}) {
        const TRect header = cell(col, 0);
        const auto asked =
            std::find_if(library.drawn.begin(), library.drawn.end(), [&](const testsupport::ThemeCall &call) {
                return call.classList == "header" && call.rect.Left == header.Left;
            });
        ASSERT_NE(asked, library.drawn.end()) << col;
        EXPECT_EQ(asked->part, platform::HP_HEADERITEMRIGHT) << col;
        EXPECT_EQ(asked->state, platform::HIS_NORMAL);
        EXPECT_EQ(asked->rect.Top, header.Top);
    }
}

// Check-box and radio cells of the theme style show the classic glyph
// wherever the theme draws none: themes switched off while the grid is
// shown, or a library without the "button" class.
TEST_F(ThemedCellsTest, TheClassicGlyphStandsInWhereTheThemeDrawsNone)
{
    const auto showChecks = [](TExStringGrid &g, TControlStyle style) {
        TGridControlLook look = g.ControlLook();
        look.ControlStyle = style;
        g.setControlLook(look);
        g.AddCheckBox(1, 1, true, false);
        g.AddRadioButton(2, 1, true);
    };
    showChecks(grid, csTheme);
    TExStringGrid classicGrid;
    classicGrid.setScrollBars(ssNone);
    classicGrid.resize(grid.size());
    showChecks(classicGrid, csClassic);
    const QImage classic = classicGrid.paintToImage();
    const QRect cells = platform::toQRect(cell(1, 1)).united(platform::toQRect(cell(2, 1)));
    const auto cellsOf = [&](const QImage &image) { return image.copy(cells); };
    const auto noButtonClass = [](testsupport::FakeThemeLibrary &library) {
        const auto open = library.entries.OpenThemeData;
        library.entries.OpenThemeData = [open](const QObject *window, const QString &classList) {
            return classList == "button" ? HTHEME(0) : open(window, classList);
        };
        library.install();
    };
    const ThemedLook look;
    ASSERT_TRUE(grid.IsWinXP());
    EXPECT_NE(cellsOf(paint()), cellsOf(classic)) << "themed while themes are on";
    {
        platform::setThemesEnabled(false);
        EXPECT_FALSE(grid.IsWinXP()) << "the switch reaches the grid's flag";
        EXPECT_EQ(cellsOf(paint()), cellsOf(classic));
        platform::setThemesEnabled(true);
    }
    {
        testsupport::FakeThemeLibrary library;
        noButtonClass(library);
        ASSERT_TRUE(grid.IsWinXP());
        EXPECT_EQ(cellsOf(paint()), cellsOf(classic));
    }
}

// The grid asks whether themes are on through its binding: a library the
// binding cannot take leaves the grid classic though it says themes are on.
TEST_F(ThemedCellsTest, AGridWhoseBindingIsNotLoadedIsNotThemed)
{
    testsupport::FakeThemeLibrary library;
    library.entries.GetCurrentThemeName = nullptr;
    library.install();
    ASSERT_TRUE(platform::IsThemeActive());
    EXPECT_FALSE(grid.IsWinXP());
}

// The program's start may touch the grid's binding before the window layer
// installs the style; the grid still takes the themed look.
TEST_F(ThemedCellsTest, AGridBoundBeforeTheStyleIsInstalledIsThemed)
{
    platform::installThemeLibrary(std::nullopt);
    const platform::Finally reinstall([] { platform::installStyleThemes(); });
    ASSERT_FALSE(ExXPVS().Loaded());
    TExStringGrid early;
    EXPECT_FALSE(early.IsWinXP());
    platform::installStyleThemes();
    const ThemedLook look;
    EXPECT_TRUE(ExXPVS().Loaded());
    EXPECT_TRUE(early.IsWinXP());
    QImage image = whiteImage();
    {
        platform::TCanvas canvas(&image);
        early.RenderCheckGlyph(canvas, platform::Rect(0, 0, 40, 40), true, 0, false, csTheme, false, true);
    }
    const int size = early.ControlLook().CheckSize;
    EXPECT_EQ(image,
              styleDrawn<QStyleOptionButton>(early, QRect(0, 0, size, size), S::State_Enabled | S::State_On, checkBox));
}

TEST_F(ThemedCellsTest, AnXPProgressCellIsTheThemesBarWithItsShareOfChunk)
{
    TGridControlLook look = grid.ControlLook();
    look.ProgressXP = true;
    grid.setControlLook(look);
    grid.setColWidths(1, 104);
    grid.AddProgress(1, 1, platform::clRed, platform::clWhite);
    grid.setCells(1, 1, QStringLiteral("50"));
    const TRect r = cell(1, 1);
    const int y = (r.Top + r.Bottom) / 2;
    const auto redAt = [&](const QImage &image, int x) { return at(image, x, y) == platform::clRed; };
    const QImage classic = paint();
    EXPECT_TRUE(redAt(classic, r.Left + 10)) << "the grid's own bar";
    const ThemedLook themed;
    const QImage image = paint();
    EXPECT_FALSE(redAt(image, r.Left + 10));
    const QColor chunk = QApplication::palette().color(QPalette::Highlight);
    const auto chunkAt = [&](int x) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - chunk.red()) + std::abs(c.green() - chunk.green()) + std::abs(c.blue() - chunk.blue())
               < 90;
    };
    EXPECT_TRUE(chunkAt(r.Left + 20)) << "the chunk covers the first half";
    EXPECT_FALSE(chunkAt(r.Right - 20)) << "and not the second";
}

TEST_F(ThemedCellsTest, AChangeOfStyleIsTheThemesChange)
{
    EXPECT_FALSE(grid.IsWinXP());
    {
        const ThemedLook look;
        EXPECT_TRUE(grid.IsWinXP());
    }
    EXPECT_FALSE(grid.IsWinXP());
}
