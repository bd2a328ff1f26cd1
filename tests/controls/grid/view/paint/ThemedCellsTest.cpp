// The grid's themed parts: the theme's check boxes, radio buttons, header
// items and progress bars while the style's themes are on, the classic
// drawing while they are off, and a change of style reaching the grid.
#include "../ViewFixture.h"
#include "controls/base/FakeThemeLibrary.h"
#include "platform/draw/Canvas.h"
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

TEST_F(ThemedCellsTest, TheListViewHeaderIsTheThemesRightHeaderItemOrAClassicFace)
{
    grid.setLook(glListView);
    const TRect header = cell(1, 0);
    EXPECT_EQ(at(paint(), header.Left + 3, (header.Top + header.Bottom) / 2), platform::ColorToRGB(platform::clBtnFace))
        << "classic face";
    controls::test::FakeThemeLibrary library;
    library.install();
    QEvent themeChange(QEvent::StyleChange);
    QApplication::sendEvent(&grid, &themeChange);
    paint();
    const auto asked =
        std::find_if(library.drawn.begin(), library.drawn.end(), [&](const controls::test::ThemeCall &c) {
            return c.classList == "header" && c.rect.Left == header.Left;
        });
    ASSERT_NE(asked, library.drawn.end());
    EXPECT_EQ(asked->part, platform::HP_HEADERITEMRIGHT);
    EXPECT_EQ(asked->state, platform::HIS_NORMAL);
    EXPECT_EQ(asked->rect.Top, header.Top);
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
