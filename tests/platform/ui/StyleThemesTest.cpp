/*
 * Tests the theme layer that answers window-theme calls by drawing with the Qt application style.
 * themed draws one part in one state through TWindowTheme onto a white image, and styled draws
 * onto the same white image what the Qt style itself draws for that rectangle; most tests compare
 * the two pixel for pixel. A ThemedLook is held for the length of a test to turn themes on with a
 * known look, because the suite otherwise runs with themes off. Other tests cover theme-change
 * events, the sort arrow's direction, refused parts and states, closed handles, part sizes and the
 * scheme name.
 */
#include "platform/ui/StyleThemes.h"
#include "platform/ThemeParts.h"
#include "platform/ThemeService.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Geometry.h"
#include "support/ThemedLook.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::ThemedLook;

namespace {

// The image is 40x24 and the part covers 30x18 at (4, 3), leaving a white border on each side, so
// drawing outside the part rectangle shows up in the comparisons.
constexpr QSize kShot(40, 24);
const QRect kPart(4, 3, 30, 18);

QImage blank()
{
    QImage image(kShot, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The part as the theme service draws it for the window.
QImage themed(const QWidget &window, const QString &themeClass, int part, int state)
{
    QImage image = blank();
    TCanvas canvas(&image);
    const TWindowTheme theme(&window, themeClass);
    EXPECT_TRUE(theme) << themeClass.toStdString();
    // Rect takes left, top, right and bottom with the right and bottom edges exclusive, while
    // QRect::right() is inclusive: for x 4 and width 30 that is 33, and adding 1 gives 34.
    EXPECT_TRUE(theme.DrawBackground(canvas, part, state,
                                     Rect(kPart.left(), kPart.top(), kPart.right() + 1, kPart.bottom() + 1)))
        << themeClass.toStdString() << " " << part << " " << state;
    canvas.endPainting();
    return image;
}

QString schemeName()
{
    QString file, color, size;
    // A return of 0 is expected while themes are on; only the colour name is kept.
    EXPECT_EQ(installedThemeLibrary()->GetCurrentThemeName(file, color, size), 0);
    return color;
}

template <typename Option>
Option optionOf(const QWidget &window, QStyle::State state)
{
    // Fills a style option of the requested type for the part rectangle, in the given state.
    return testsupport::styleOption<Option>(window, kPart, state);
}

// What the style draws itself.
QImage styled(const std::function<void(QPainter &)> &draw)
{
    QImage image = blank();
    QPainter painter(&image);
    draw(painter);
    return image;
}

using S = QStyle::StateFlag;

} // namespace

TEST(StyleThemes, EachPartIsTheStylesElementInTheState)
{
    const ThemedLook look;
    QWidget window;
    // The application's style is the reference that the theme drawing must match.
    QStyle &style = *QApplication::style();
    const auto primitive = [&](QStyle::PrimitiveElement element, QStyle::State state) {
        return styled([&, element, state](QPainter &p) {
            const auto option = optionOf<QStyleOptionButton>(window, state);
            style.drawPrimitive(element, &option, &p, &window);
        });
    };
    const auto section = [&](QStyle::State state, QStyleOptionHeader::SectionPosition position) {
        return styled([&, state, position](QPainter &p) {
            auto option = optionOf<QStyleOptionHeader>(window, state);
            option.orientation = Qt::Horizontal;
            option.position = position;
            style.drawControl(QStyle::CE_HeaderSection, &option, &p, &window);
        });
    };
    // Each row pairs a theme class, part and state with the style call expected to give the same
    // pixels. The class names differ in case and include "edit;header" and "Explorer::TreeView";
    // all of them must open.
    const struct {
        const char *themeClass;
        int part;
        int state;
        std::function<QImage()> expected;
    } cases[] = {
        {"button", BP_PUSHBUTTON, PBS_HOT,
         [&] {
             return styled([&](QPainter &p) {
                 const auto option =
                     optionOf<QStyleOptionButton>(window, S::State_Enabled | S::State_Raised | S::State_MouseOver);
                 style.drawControl(QStyle::CE_PushButtonBevel, &option, &p, &window);
             });
         }},
        {"Button", BP_PUSHBUTTON, PBS_PRESSED,
         [&] {
             return styled([&](QPainter &p) {
                 const auto option = optionOf<QStyleOptionButton>(window, S::State_Enabled | S::State_Sunken);
                 style.drawControl(QStyle::CE_PushButtonBevel, &option, &p, &window);
             });
         }},
        {"button", BP_PUSHBUTTON, PBS_DEFAULTED,
         [&] {
             return styled([&](QPainter &p) {
                 auto option = optionOf<QStyleOptionButton>(window, S::State_Enabled | S::State_Raised);
                 option.features = QStyleOptionButton::DefaultButton;
                 style.drawControl(QStyle::CE_PushButtonBevel, &option, &p, &window);
             });
         }},
        {"button", BP_CHECKBOX, CBS_UNCHECKEDNORMAL,
         [&] { return primitive(QStyle::PE_IndicatorCheckBox, S::State_Enabled | S::State_Off); }},
        {"button", BP_CHECKBOX, CBS_CHECKEDHOT,
         [&] { return primitive(QStyle::PE_IndicatorCheckBox, S::State_Enabled | S::State_MouseOver | S::State_On); }},
        {"button", BP_CHECKBOX, CBS_MIXEDDISABLED,
         [&] { return primitive(QStyle::PE_IndicatorCheckBox, S::State_NoChange); }},
        {"button", BP_RADIOBUTTON, RBS_CHECKEDPRESSED,
         [&] { return primitive(QStyle::PE_IndicatorRadioButton, S::State_Enabled | S::State_Sunken | S::State_On); }},
        {"edit;header", HP_HEADERITEM, HIS_PRESSED,
         [&] { return section(S::State_Enabled | S::State_Sunken, QStyleOptionHeader::Middle); }},
        {"header", HP_HEADERITEMLEFT, HIS_NORMAL,
         [&] { return section(S::State_Enabled | S::State_Raised, QStyleOptionHeader::Beginning); }},
        {"header", HP_HEADERITEMRIGHT, HIS_HOT,
         [&] { return section(S::State_Enabled | S::State_MouseOver | S::State_Raised, QStyleOptionHeader::End); }},
        {"TREEVIEW", TVP_GLYPH, GLPS_OPENED,
         [&] { return primitive(QStyle::PE_IndicatorBranch, S::State_Enabled | S::State_Children | S::State_Open); }},
        {"Explorer::TreeView", TVP_HOTGLYPH, GLPS_CLOSED,
         [&] {
             return primitive(QStyle::PE_IndicatorBranch, S::State_Enabled | S::State_MouseOver | S::State_Children);
         }},
        {"Explorer::TreeView", TVP_TREEITEM, TREIS_SELECTED,
         [&] {
             return styled([&](QPainter &p) {
                 auto option = optionOf<QStyleOptionViewItem>(window, S::State_Enabled | S::State_Selected
                                                                          | S::State_Active | S::State_HasFocus);
                 // The selected item is drawn as the only one in its row, with its decoration
                 // selected, matching how the theme's selected tree item is expected to look.
                 option.showDecorationSelected = true;
                 option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
                 style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &p, &window);
             });
         }},
        {"TOOLTIP", TTP_STANDARD, 1,
         [&] {
             return styled([&](QPainter &p) {
                 const auto option = optionOf<QStyleOptionFrame>(window, S::State_Enabled);
                 style.drawPrimitive(QStyle::PE_PanelTipLabel, &option, &p, &window);
             });
         }},
        {"Progress", PP_BAR, 0,
         [&] {
             return styled([&](QPainter &p) {
                 auto option = optionOf<QStyleOptionProgressBar>(window, S::State_Enabled | S::State_Horizontal);
                 option.maximum = 100;
                 option.progress = 100;
                 style.drawControl(QStyle::CE_ProgressBarGroove, &option, &p, &window);
             });
         }},
    };
    for (const auto &c : cases) {
        const QImage drawn = themed(window, QString::fromLatin1(c.themeClass), c.part, c.state);
        EXPECT_EQ(drawn, c.expected()) << c.themeClass << " part " << c.part << " state " << c.state;
        // Also comparing against a blank image catches a case where both sides draw nothing and
        // would still match.
        EXPECT_NE(drawn, blank()) << c.themeClass << " part " << c.part << " draws something";
    }
}

// The table above holds for any window; here the window's state and the
// part's place show: a default button is not a plain one, the last header
// section is not a middle one, and an inactive window takes the inactive
// colours of its palette.
TEST(StyleThemes, TheDefaultButtonTheSectionsPlaceAndTheWindowsActivityShow)
{
    const ThemedLook look;
    QWidget window;
    // A defaulted button and a plain one must differ, as must the right-hand header section and a
    // middle one.
    EXPECT_NE(themed(window, "button", BP_PUSHBUTTON, PBS_DEFAULTED),
              themed(window, "button", BP_PUSHBUTTON, PBS_NORMAL));
    EXPECT_NE(themed(window, "header", HP_HEADERITEMRIGHT, HIS_NORMAL),
              themed(window, "header", HP_HEADERITEM, HIS_NORMAL));

    QPalette palette = window.palette();
    palette.setColor(QPalette::Inactive, QPalette::Button, Qt::red);
    palette.setColor(QPalette::Active, QPalette::Button, Qt::blue);
    window.setPalette(palette);
    // A positive value means red dominates at the part's centre, which is the inactive button
    // colour set here; a negative value means the active blue.
    const auto redness = [](const QImage &image) {
        const QColor c = image.pixelColor(kPart.center());
        return c.red() - c.blue();
    };
    // The window has not been shown, so it is inactive and the inactive colour group applies.
    ASSERT_FALSE(window.isActiveWindow());
    EXPECT_GT(redness(themed(window, "button", BP_PUSHBUTTON, PBS_NORMAL)), 0) << "inactive";
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    EXPECT_LT(redness(themed(window, "button", BP_PUSHBUTTON, PBS_NORMAL)), 0) << "active";
}

// Windows given colours of their own, the same colours, hand the style one
// palette, so that a picture the style keeps by the palette's cache key
// serves them all; other colours, or another colour group, another.
TEST(StyleThemes, WindowsOfTheSameColoursHandTheStyleOnePalette)
{
    const ThemedLook look;
    class KeyStyle : public QProxyStyle {
    public:
        void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const override
        {
            // Records the palette key handed to each control drawing; each themed call is expected
            // to draw exactly one control.
            keys.push_back(option->palette.cacheKey());
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        mutable std::vector<qint64> keys;
    };
    KeyStyle style;
    const auto keyOf = [&](QWidget &window, int state) {
        style.keys.clear();
        themed(window, "button", BP_PUSHBUTTON, state);
        EXPECT_EQ(style.keys.size(), 1u);
        // Returning 0 on an empty list lets the test continue after the size check fails.
        return style.keys.empty() ? 0 : style.keys.front();
    };
    const auto coloured = [&](QWidget &window, const QColor &colour) {
        // Each window gets KeyStyle, so that its theme drawing passes through the key recorder.
        window.setStyle(&style);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Button, colour);
        window.setPalette(palette);
    };
    QWidget first, second, other;
    coloured(first, Qt::red);
    coloured(second, Qt::red);
    coloured(other, Qt::blue);
    // The two red windows hold separate palettes with distinct keys, so equal keys while drawing
    // mean the theme layer handed the style one shared palette.
    ASSERT_NE(first.palette().cacheKey(), second.palette().cacheKey());
    EXPECT_EQ(keyOf(first, PBS_NORMAL), keyOf(second, PBS_NORMAL));
    EXPECT_NE(keyOf(first, PBS_NORMAL), keyOf(other, PBS_NORMAL));
    // The disabled state draws with another colour group, so it must use another palette key.
    EXPECT_NE(keyOf(first, PBS_NORMAL), keyOf(first, PBS_DISABLED));
}

// A Qt application always has a style: the suite's application installed
// the style's themes as it was made (the suites' main installs none), and
// only switching them off keeps a control classic.
TEST(StyleThemes, TheApplicationStartsWithTheStylesThemes)
{
    ASSERT_NE(installedThemeLibrary(), nullptr);
    // The suite's own setting is themes off; the test switches them back off at the end so later
    // tests start the same way.
    EXPECT_FALSE(IsThemeActive()) << "the suites switch them off";
    setThemesEnabled(true);
    EXPECT_TRUE(IsThemeActive());
    setThemesEnabled(false);
}

// Themes switched on or off, or another library installed, reach every
// window as the theme change Qt sends when the desktop's theme changes.
TEST(StyleThemes, EverySwitchAndLibraryIsAThemeChangeForEveryWindow)
{
    struct Counter : QWidget {
        int changes = 0;
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::ThemeChange)
                ++changes;
            return QWidget::event(event);
        }
    } window;
    setThemesEnabled(true);
    // One ThemeChange per change of state, sent even to a window never shown.
    EXPECT_EQ(window.changes, 1);
    setThemesEnabled(true);
    EXPECT_EQ(window.changes, 1) << "no change, no event";
    // Installing no library turns themes off; the entry points it returns are installed again
    // below, and that brings themes back.
    const std::optional<TThemeEntryPoints> style = installThemeLibrary(std::nullopt);
    EXPECT_EQ(window.changes, 2);
    EXPECT_FALSE(IsThemeActive()) << "no library, no themes";
    installThemeLibrary(style);
    EXPECT_EQ(window.changes, 3);
    EXPECT_TRUE(IsThemeActive());
    setThemesEnabled(false);
    // Four real changes give four events in all; repeating a setting already in place sends none.
    EXPECT_EQ(window.changes, 4);
}

namespace {

// Notes the indicator a header hands the style for its sort arrow.
class SortArrowProbe : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Only the header arrow is recorded, and only when the option really is a header option,
        // whose sortIndicator is read.
        if (element == PE_IndicatorHeaderArrow)
            if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option))
                seen = header->sortIndicator;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable std::optional<QStyleOptionHeader::SortIndicator> seen;
};

// The indicator Qt's own header view draws for a column sorted in order.
std::optional<QStyleOptionHeader::SortIndicator> headerViewIndicator(Qt::SortOrder order)
{
    // The probe wraps a new style of the application's style name, so the header paints as that
    // style would while the probe sees each primitive.
    SortArrowProbe probe(QApplication::style()->name());
    QStandardItemModel model(2, 1);
    QHeaderView header(Qt::Horizontal);
    header.setStyle(&probe);
    header.setModel(&model);
    header.setSortIndicatorShown(true);
    header.setSortIndicator(0, order);
    header.resize(120, 24);
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    // Rendering makes the header paint, so the probe sees its arrow; the image itself is not read.
    header.render(&image);
    return probe.seen;
}

} // namespace

TEST(StyleThemes, TheSortArrowPointsAsTheDesktopsHeaderViewDoes)
{
    const struct {
        Qt::SortOrder order;
        int state;
    } orders[] = {{Qt::AscendingOrder, HSAS_SORTEDUP}, {Qt::DescendingOrder, HSAS_SORTEDDOWN}};
    // Fusion and the Windows style draw the same indicator pointing opposite
    // ways: the arrow must follow the header view in both.
    for (const char *styleName : {"Fusion", "Windows"}) {
        // Switches the application's look to the named style for this pass of the loop.
        const ThemedLook look{QString::fromLatin1(styleName)};
        QWidget window;
        for (const auto &o : orders) {
            const auto indicator = headerViewIndicator(o.order);
            ASSERT_TRUE(indicator) << styleName << ": the header view draws a sort arrow";
            const QImage expected = styled([&](QPainter &p) {
                auto option = optionOf<QStyleOptionHeader>(window, S::State_Enabled);
                option.orientation = Qt::Horizontal;
                // The expected arrow uses the indicator the header view handed the style, so the
                // themed sorted-up and sorted-down states must follow that style's direction.
                option.sortIndicator = *indicator;
                QApplication::style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &p, &window);
            });
            const QImage drawn = themed(window, QStringLiteral("header"), HP_HEADERSORTARROW, o.state);
            EXPECT_EQ(drawn, expected) << styleName << " order " << o.order;
            EXPECT_NE(drawn, blank()) << styleName << " order " << o.order << " draws an arrow";
        }
    }
}

TEST(StyleThemes, UnknownClassesPartsAndStatesOpenOrDrawNothing)
{
    const ThemedLook look;
    // An unknown class name and an empty name open nothing, so the theme tests false.
    EXPECT_FALSE(TWindowTheme(nullptr, QStringLiteral("listview")));
    EXPECT_FALSE(TWindowTheme(nullptr, QString()));
    const TWindowTheme theme(nullptr, QStringLiteral("button"));
    ASSERT_TRUE(theme);
    const struct {
        int part, state;
    } refused[] = {{BP_CHECKBOX, 13}, {BP_CHECKBOX, 0}, {BP_RADIOBUTTON, 9}, {BP_PUSHBUTTON, 6}, {7, 1}};
    for (const auto &r : refused) {
        QImage image = blank();
        TCanvas canvas(&image);
        EXPECT_FALSE(theme.DrawBackground(canvas, r.part, r.state, Rect(0, 0, 20, 20))) << r.part << " " << r.state;
        canvas.endPainting();
        EXPECT_EQ(image, blank());
    }
    // The library's own handles: closed once, and a closed one draws nothing.
    const TThemeEntryPoints library = styleThemeEntryPoints();
    const HTHEME handle = library.OpenThemeData(nullptr, QStringLiteral("button"));
    // The first close of a handle returns 0; closing it again returns nonzero.
    EXPECT_EQ(library.CloseThemeData(handle), 0);
    EXPECT_NE(library.CloseThemeData(handle), 0);
    QImage image = blank();
    TCanvas canvas(&image);
    // Drawing with a handle already closed must fail with a nonzero result.
    EXPECT_NE(library.DrawThemeBackground(handle, canvas, BP_PUSHBUTTON, PBS_NORMAL, Rect(0, 0, 20, 20), nullptr), 0);
}

TEST(StyleThemes, SwitchedOffTheyAnswerAsClassicWindows)
{
    setThemesEnabled(false);
    EXPECT_FALSE(IsThemeActive());
    EXPECT_FALSE(TWindowTheme(nullptr, QStringLiteral("button")));
    QString file, color, size;
    // With themes off, asking for the current theme name fails.
    EXPECT_NE(installedThemeLibrary()->GetCurrentThemeName(file, color, size), 0);
    {
        // ThemedLook turns themes on for its scope, and when it ends the suite's off setting is
        // back.
        const ThemedLook look;
        EXPECT_TRUE(IsThemeActive());
        EXPECT_TRUE(TWindowTheme(nullptr, QStringLiteral("button")));
    }
    EXPECT_FALSE(IsThemeActive()) << "the suite's setting comes back";
}

TEST(StyleThemes, PartSizesAreTheStylesMetrics)
{
    const ThemedLook look;
    const QStyle &style = *QApplication::style();
    const struct {
        const char *themeClass;
        int part;
        QSize size; // empty: the part has no size of its own
    } cases[] = {
        {"button",
         BP_CHECKBOX,
         {style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight)}},
        {"button",
         BP_RADIOBUTTON,
         {style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
          style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)}},
        {"treeview", TVP_GLYPH, {9, 9}},
        {"explorer::treeview",
         TVP_GLYPH,
         {style.pixelMetric(QStyle::PM_SmallIconSize), style.pixelMetric(QStyle::PM_SmallIconSize)}},
        {"button", BP_PUSHBUTTON, {}},
    };
    for (const auto &c : cases) {
        const TWindowTheme theme(nullptr, QString::fromLatin1(c.themeClass));
        // PartSize gives an optional; value_or(QSize()) turns "no size" into an empty QSize, which
        // is what the push button row expects.
        EXPECT_EQ(theme.PartSize(c.part, 1).value_or(QSize()), c.size) << c.themeClass << " " << c.part;
    }
}

TEST(StyleThemes, TheSchemeNameIsTheStylesWithItsPalettesLightness)
{
    const ThemedLook look;
    QString file, color, size;
    ASSERT_EQ(installedThemeLibrary()->GetCurrentThemeName(file, color, size), 0);
    // The theme file name is the style's name, and the look ThemedLook sets by default is expected
    // to be Fusion.
    EXPECT_EQ(file.toLower(), "fusion");
    EXPECT_EQ(size, "NormalSize");
    const QPalette old = QApplication::palette();
    // Dark is light text on a darker face: the rule the windows' own colours follow.
    const struct {
        QColor face, text;
        const char *scheme;
    } cases[] = {{QColor(240, 240, 240), Qt::black, "Light"},
                 {QColor(30, 30, 30), Qt::white, "Dark"},
                 {QColor(90, 90, 90), QColor(20, 20, 20), "Light"}};
    // The third case is a mid-grey face with darker text, so it counts as Light even though the
    // face itself is fairly dark.
    for (const auto &c : cases) {
        QPalette palette = old;
        palette.setColor(QPalette::Window, c.face);
        palette.setColor(QPalette::Button, c.face);
        palette.setColor(QPalette::ButtonText, c.text);
        QApplication::setPalette(palette);
        EXPECT_EQ(schemeName(), c.scheme);
    }
    // Restores the application palette so later tests see the colours they started with.
    QApplication::setPalette(old);
}
