/*
 * Checks TCustomButtonPanel, a widget that lays out and paints a collection of TButtonItem keys
 * and reports each click as a key index through OnButtonClick. Panel wraps one panel of a chosen
 * type, builds its keys and records the clicked indices; its mouse helper fills the button fields
 * the way Qt does for press, release and move. Calculator panels get a fixed grid of 28 keys,
 * while custom panels keep the bounds set on each key. The tests measure layout, hot and pressed
 * tracking, disabled keys, copies of keys and appearances, and, from grabbed images, where
 * pictures and captions land. TProbeKeys overrides the virtual steps to record the order in which
 * reset, click and repaint call them.
 */
#include "controls/dropdown/ButtonPanel.h"
#include "controls/dropdown/CalculatorDropDown.h"

#include "controls/base/editors/EditorEvents.h"
#include "platform/draw/Canvas.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace controls;
using editortest::solid;

namespace {

struct Panel {
    TCustomButtonPanel panel;
    std::vector<int> clicks;
    explicit Panel(TButtonPanelType type = plCalculator)
    {
        // The type is set before BuildButtons, so the build follows it; at 228x150 the calculator
        // gets the key sizes the tests check.
        panel.setButtonPanelType(type);
        panel.resize(228, 150);
        panel.BuildButtons();
        panel.OnButtonClick = [this](QObject *, int index) { clicks.push_back(index); };
    }
    // The centre of the key's rectangle; for an index out of range, GetButtonRect gives a
    // rectangle whose left edge is -1.
    QPoint centre(int index) const { return panel.GetButtonRect(index).center(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton pressed = Qt::LeftButton)
    {
        // As in real Qt events, only a press lists its button among those held, and a move carries
        // no triggering button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? pressed : Qt::NoButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : pressed;
        QMouseEvent event(type, QPointF(at), QPointF(panel.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&panel, &event);
    }
    void click(QPoint at)
    {
        // The move comes first so the key is hot before the press, as it would be under a real
        // pointer.
        mouse(QEvent::MouseMove, at);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    // Appends a key with the given caption and bounds and returns it, so callers can chain setTag
    // or setSpecial.
    TButtonItem &addKey(const QString &caption, QRect r)
    {
        TButtonItem &key = panel.Buttons().Add();
        key.setCaption(caption);
        key.setBounds(r.x(), r.y(), r.width(), r.height());
        return key;
    }
};

// The columns of the panel's picture where a colour shows inside a rectangle.
std::pair<int, int> columnsOf(const QImage &image, QRect r, QRgb colour)
{
    // Both stay -1 when the colour never shows inside r.
    int first = -1;
    int last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (image.pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                // A column counts once, so the scan moves on to the next column after its first
                // hit.
                break;
            }
    return {first, last};
}

TEST(ButtonPanel, ACalculatorArrangesKeysOf34By26InsideItsMargins)
{
    Panel p;
    // Index 11 is the 7 key, with tag 7 and name BTN_7; indices -1 and 28 fall outside the 28
    // keys.
    ASSERT_EQ(p.panel.ButtonCount(), 28);
    EXPECT_EQ(p.panel.GetButtonRect(11).size(), QSize(34, 26));
    EXPECT_EQ(p.panel.Buttons().Items(11).Tag(), 7);
    EXPECT_EQ(p.panel.Buttons().Items(11).Name(), QStringLiteral("BTN_7"));
    EXPECT_EQ(p.panel.Buttons().Items(3).CaptionColor(), 128);
    EXPECT_EQ(p.panel.Buttons().Items(11).CaptionColor(), platform::clWhite);
    EXPECT_EQ(p.panel.GetButtonRect(-1).left(), -1);
    EXPECT_EQ(p.panel.GetButtonRect(28).left(), -1);
    // Back, CE and C share the top row from the "7" column to the right edge
    // of the "sqrt" column in thirds, C taking the remainder.
    const QRect back = p.panel.GetButtonRect(1);
    const QRect ce = p.panel.GetButtonRect(2);
    const QRect c = p.panel.GetButtonRect(3);
    EXPECT_EQ(back.left(), p.panel.GetButtonRect(11).left());
    EXPECT_EQ(back.width(), ce.width());
    EXPECT_EQ(c.left() + c.width(), p.panel.GetButtonRect(27).left() + 34);
    // Keys on a row sit 4 pixels apart.
    EXPECT_EQ(ce.left(), back.left() + back.width() + 4);
    EXPECT_GE(c.width(), back.width());
    // A point on the line "7" and "8" share belongs to "7".
    EXPECT_EQ(p.panel.ButtonAtPos(p.panel.GetButtonRect(12).topLeft()), 11);
}

TEST(ButtonPanel, ResetBuildsTheCalculatorKeysAfresh)
{
    Panel p;
    p.panel.Buttons().Items(11).setCaption(QStringLiteral("seven"));
    // BuildButtons run on the edited collection keeps the deletion, leaving 27 keys; only
    // ResetButtons brings back all 28 and the original caption.
    p.panel.Buttons().Delete(0);
    p.panel.BuildButtons();
    EXPECT_EQ(p.panel.ButtonCount(), 27);
    p.panel.ResetButtons();
    EXPECT_EQ(p.panel.ButtonCount(), 28);
    EXPECT_EQ(p.panel.Buttons().Items(11).Caption(), QStringLiteral("7"));
}

TEST(ButtonPanel, AClickCountsWhereItWasPressed)
{
    Panel p;
    // Pressing marks the key as down; releasing over another key clicks nothing and clears the
    // down key.
    p.mouse(QEvent::MouseButtonPress, p.centre(11));
    EXPECT_EQ(p.panel.ButtonDown(), 11);
    p.mouse(QEvent::MouseButtonRelease, p.centre(12));
    EXPECT_TRUE(p.clicks.empty());
    EXPECT_EQ(p.panel.ButtonDown(), -1);
    p.click(p.centre(11));
    EXPECT_EQ(p.clicks, std::vector<int>{11});
}

TEST(ButtonPanel, EveryMouseButtonClicksAKey)
{
    // Left, right and middle buttons all press and click a key.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Panel p;
        p.mouse(QEvent::MouseButtonPress, p.centre(11), button);
        EXPECT_EQ(p.panel.ButtonDown(), 11) << button;
        p.mouse(QEvent::MouseButtonRelease, p.centre(11), button);
        EXPECT_EQ(p.clicks, std::vector<int>{11}) << button;
    }
}

TEST(ButtonPanel, LeavingClearsTheHotKey)
{
    Panel p;
    p.mouse(QEvent::MouseMove, p.centre(12));
    // Moving the mouse over a key makes it hot, and a Leave event clears that.
    EXPECT_EQ(p.panel.ButtonHot(), 12);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&p.panel, &leave);
    EXPECT_EQ(p.panel.ButtonHot(), -1);
}

TEST(ButtonPanel, ADisabledKeyIsNeverHotNorPressed)
{
    Panel p;
    p.mouse(QEvent::MouseMove, p.centre(12));
    ASSERT_EQ(p.panel.ButtonHot(), 12);
    // Disabling the hot key takes its hot look away.
    p.panel.Buttons().Items(12).setEnabled(false);
    EXPECT_EQ(p.panel.ButtonHot(), -1);
    p.mouse(QEvent::MouseMove, p.centre(11));
    ASSERT_EQ(p.panel.ButtonHot(), 11);
    // Moving onto a disabled key clears the hot one.
    p.mouse(QEvent::MouseMove, p.centre(12));
    EXPECT_EQ(p.panel.ButtonHot(), -1);
    p.click(p.centre(12));
    EXPECT_EQ(p.panel.ButtonDown(), -1);
    EXPECT_TRUE(p.clicks.empty());
    // Setting a disabled key as hot or down by code is ignored, and both still read -1.
    p.panel.SetButtonHot(12);
    p.panel.SetButtonDown(12);
    EXPECT_EQ(p.panel.ButtonHot(), -1);
    EXPECT_EQ(p.panel.ButtonDown(), -1);
    p.panel.Buttons().Items(12).setEnabled(true);
    p.click(p.centre(12));
    EXPECT_EQ(p.clicks, std::vector<int>{12});
}

TEST(ButtonPanel, ACustomPanelKeepsTheUsersKeysWhereTheUserPutThem)
{
    // A custom panel starts with no keys.
    Panel p(plCustom);
    EXPECT_EQ(p.panel.ButtonCount(), 0);
    p.addKey(QStringLiteral("Start"), QRect(10, 10, 60, 30)).setTag(100);
    p.addKey(QStringLiteral("Stop"), QRect(80, 10, 60, 30)).setTag(101);
    p.panel.BuildButtons();
    // ResetButtons on a custom panel clears the user's keys rather than rebuilding them.
    p.panel.ResetButtons();
    ASSERT_EQ(p.panel.ButtonCount(), 0);
    p.addKey(QStringLiteral("Start"), QRect(10, 10, 60, 30));
    p.addKey(QStringLiteral("Stop"), QRect(80, 10, 60, 30));
    p.panel.resize(300, 200);
    // ArrangeButtons keeps each custom key's bounds, and a click at (100, 20) hits the second key.
    p.panel.ArrangeButtons();
    EXPECT_EQ(p.panel.GetButtonRect(1), QRect(80, 10, 60, 30));
    p.click(QPoint(100, 20));
    EXPECT_EQ(p.clicks, std::vector<int>{1});
    // A calculator's keys arrange again when the type changes to it.
    p.panel.Buttons().Items(0).setName(QStringLiteral("BTN_7"));
    // Switching to the calculator lays out the key named BTN_7: (300 - 16 - 8) / 6 = 46 wide and
    // (200 - 16 - 4) / 5 = 36 high. The unnamed key keeps its place.
    p.panel.setButtonPanelType(plCalculator);
    EXPECT_EQ(p.panel.GetButtonRect(0).size(), QSize((300 - 16 - 8) / 6, (200 - 16 - 4) / 5));
    EXPECT_EQ(p.panel.GetButtonRect(1), QRect(80, 10, 60, 30));
}

// A key's face is the palette's button, its caption black: on a dark
// palette's face the caption turns light.
TEST(ButtonPanel, KeyCaptionsReadOnADarkPalettesFaces)
{
    // The panel is grabbed while dark is in scope.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    Panel p(plCustom);
    p.addKey(QStringLiteral("Start"), QRect(10, 10, 80, 30));
    p.panel.resize(100, 50);
    const QImage image = p.panel.grab().toImage();
    // The sampled rectangle is the key's 10,10,80,30 inset by 4 on each side, the same inner area
    // the later tests use.
    const testsupport::FaceAndText seen = testsupport::faceAndText(image, QRect(14, 14, 72, 22));
    EXPECT_TRUE(testsupport::lightOnDark(seen))
        << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
}

TEST(ButtonPanel, KeysCopyTheirLooksButNotTheirPlaces)
{
    TButtonItems from;
    TButtonItem &source = from.Add();
    source.setCaption(QStringLiteral("A"));
    source.setCaptionColor(platform::clRed);
    source.setTag(7);
    source.setImageIndex(2);
    source.setImage(solid(QSize(4, 4), Qt::red));
    source.setEnabled(false);
    source.setName(QStringLiteral("KEY_A"));
    source.setBounds(1, 2, 3, 4);
    source.setSpecial(true);
    TButtonItems to;
    TButtonItem &copy = to.Add();
    // Assign copies the looks, the tag, the image and the name, but not the bounds (GetRect comes
    // back empty) and not Special.
    copy.Assign(source);
    EXPECT_EQ(copy.Caption(), QStringLiteral("A"));
    EXPECT_EQ(copy.CaptionColor(), platform::clRed);
    EXPECT_EQ(copy.Tag(), 7);
    EXPECT_EQ(copy.ImageIndex(), 2);
    EXPECT_EQ(copy.Image().size(), QSize(4, 4));
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.Name(), QStringLiteral("KEY_A"));
    EXPECT_EQ(copy.GetRect(), QRect());
    EXPECT_FALSE(copy.Special());
    // Inserting at 0 puts the new item first and moves the copy to index 1, so Index follows the
    // position.
    EXPECT_EQ(to.Insert(0).Index(), 0);
    EXPECT_EQ(copy.Index(), 1);
}

TEST(ButtonPanel, TheExtentOfAKeyFollowsTheLayout)
{
    Panel p(plCustom);
    p.panel.setCaptionGap(3);
    TButtonItem &key = p.addKey(QStringLiteral("Wide caption"), QRect(0, 0, 10, 10));
    key.setImage(solid(QSize(16, 20), Qt::red));
    p.addKey(QString(), QRect(0, 0, 10, 10)).setImage(solid(QSize(24, 12), Qt::red));
    // A canvas on a 1x1 scratch image measures the caption in the panel's font, so the expected
    // sizes use the same text extent.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    platform::TCanvas canvas(&scratch);
    canvas.Font().Assign(p.panel.ButtonAppearance().Font());
    const platform::TSize text = canvas.TextExtent(QStringLiteral("Wide caption"));
    struct Case {
        TItemLayout layout;
        QSize expected;
    };
    // The picture part takes the widest picture, 24 from the second key, and the tallest, 20 from
    // the first. Eight pixels of padding are added, plus the 3-pixel gap between picture and
    // caption: for ilCaptionRight the width is 8 + 24 + 3 + the text width.
    const Case cases[] = {
        {ilCaptionRight, QSize(8 + 24 + 3 + text.cx, std::max(20, text.cy) + 8)},
        {ilCaptionLeft, QSize(8 + 24 + 3 + text.cx, std::max(20, text.cy) + 8)},
        {ilCaptionTop, QSize(std::max(24, text.cx) + 8, 8 + 20 + 3 + text.cy)},
        {ilCaptionBottom, QSize(std::max(24, text.cx) + 8, 8 + 20 + 3 + text.cy)},
    };
    for (const Case &c : cases) {
        p.panel.setButtonLayout(c.layout);
        QSize size;
        p.panel.GetButtonExtent(size);
        EXPECT_EQ(size, c.expected) << int(c.layout);
    }
    // Without captions there is no gap.
    key.setCaption(QString());
    p.panel.setButtonLayout(ilCaptionRight);
    QSize size;
    p.panel.GetButtonExtent(size);
    // With no caption on any key, the gap drops out and the extent is 32 by 28.
    EXPECT_EQ(size, QSize(8 + 24, 20 + 8));
}

TEST(ButtonPanel, TheLayoutPutsThePictureBesideOrAboveTheCaption)
{
    Panel p(plCustom);
    p.panel.setCaptionGap(2);
    const QRect r(10, 10, 120, 60);
    TButtonItem &key = p.addKey(QStringLiteral("Go"), r);
    const QRgb red = qRgb(255, 0, 0);
    key.setImage(solid(QSize(12, 12), Qt::red));
    const QRect inner = r.adjusted(4, 4, -4, -4);
    // Finds the red picture's columns and its top row in a grab of the panel; its height is known
    // to be 12.
    const auto picture = [&](TItemLayout layout) {
        p.panel.setButtonLayout(layout);
        const QImage image = p.panel.grab().toImage();
        const auto [left, right] = columnsOf(image, r, red);
        int top = -1;
        for (int y = r.top(); y <= r.bottom() && top < 0; ++y)
            if (image.pixel(left, y) == red)
                top = y;
        return QRect(left, top, right - left + 1, 12);
    };
    const QRect right = picture(ilCaptionRight);
    EXPECT_EQ(right.left(), inner.left());
    // The inner area is 112x52 at (14, 14), so with the caption on the right the picture's top is
    // 14 + (52 - 12) / 2 = 34.
    EXPECT_EQ(right.top(), inner.top() + (inner.height() - 12) / 2);
    const QRect left = picture(ilCaptionLeft);
    // With the caption on the left, the picture moves right of the caption, more than 6 pixels in
    // from the inner edge.
    EXPECT_GT(left.left(), inner.left() + 6);
    EXPECT_EQ(left.top(), right.top());
    const QRect bottom = picture(ilCaptionBottom);
    EXPECT_EQ(bottom.top(), inner.top());
    // With the caption at the bottom, the picture is centred across: 14 + (112 - 12) / 2 = 64.
    EXPECT_EQ(bottom.left(), inner.left() + (inner.width() - 12) / 2);
    const QRect top = picture(ilCaptionTop);
    EXPECT_GT(top.top(), inner.top() + 6);
    EXPECT_EQ(top.left(), bottom.left());
}

// A caption above its picture stands in the middle of the key's height less
// the picture's, wherever the picture then comes.
TEST(ButtonPanel, ACaptionOnTopIsCentredInTheHeightLessThePicture)
{
    Panel p(plCustom);
    p.panel.setCaptionGap(2);
    const QRect r(10, 10, 120, 60);
    TButtonItem &key = p.addKey(QStringLiteral("Go"), r);
    key.setImage(solid(QSize(12, 12), Qt::red));
    p.panel.setButtonLayout(ilCaptionTop);
    const QImage image = p.panel.grab().toImage();
    const QRect inner = r.adjusted(4, 4, -4, -4);
    int top = -1;
    int bottom = -1;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb px = image.pixel(x, y);
            // Caption ink is any non-red pixel darker than grey 100; its first and last rows give
            // the caption's vertical extent.
            if (px != qRgb(255, 0, 0) && qGray(px) < 100) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    ASSERT_GE(top, 0);
    const int middle = inner.top() + (inner.height() - 12) / 2;
    // The middle works out to 14 + (52 - 12) / 2 = 34; the 4-pixel slack allows for the font's own
    // metrics.
    EXPECT_NEAR((top + bottom) / 2, middle, 4);
}

TEST(ButtonPanel, ImageListPicturesShowGreyOnADisabledKey)
{
    Panel p(plCustom);
    auto images = std::make_unique<platform::TImageList>(16, 16);
    images->Add(QPixmap::fromImage(solid(QSize(16, 16), Qt::red)));
    p.panel.setImages(images.get());
    TButtonItem &key = p.addKey(QString(), QRect(10, 10, 40, 30));
    key.setImageIndex(0);
    const QRgb red = qRgb(255, 0, 0);
    // While the key is enabled, the red picture from the list shows; once it is disabled, no pure
    // red pixel is left.
    EXPECT_NE(columnsOf(p.panel.grab().toImage(), key.GetRect(), red).first, -1);
    key.setEnabled(false);
    EXPECT_EQ(columnsOf(p.panel.grab().toImage(), key.GetRect(), red).first, -1);
    // The list going away leaves the panel without it.
    images.reset();
    EXPECT_EQ(p.panel.Images(), nullptr);
}

TEST(ButtonPanel, PaintsEveryKeyAsAButtonWithItsCaption)
{
    Panel p;
    const QImage image = p.panel.grab().toImage();
    // The key's face differs from its caption's ink somewhere inside it.
    const QRect seven = p.panel.GetButtonRect(11);
    bool ink = false;
    // The face colour is sampled 3 pixels inside the key, and the area 6 pixels in is searched for
    // any pixel that differs from it.
    const QRgb face = image.pixel(seven.left() + 3, seven.top() + 3);
    for (int y = seven.top() + 6; y < seven.bottom() - 6 && !ink; ++y)
        for (int x = seven.left() + 6; x < seven.right() - 6 && !ink; ++x)
            ink = image.pixel(x, y) != face;
    EXPECT_TRUE(ink);
}

} // namespace

namespace {

// What a descendant replaces: the key area, the painting, the invalidation
// and the click of a key, and the steps that fill and arrange the keys.
class TProbeKeys : public TCustomButtonPanel {
public:
    // The name of each overridden step, recorded in the order of the calls.
    QStringList calls;
    QRect area;
    // The key area comes from the test rather than from the panel's size.
    void GetButtonArea(QRect &rect) const override { rect = area; }
    void DrawButton(int index, platform::TCanvas &canvas) override
    {
        // Keys are filled solid red, so grabs can tell key pixels from the ground.
        canvas.FillColor(platform::fromQRect(GetButtonRect(index)), platform::clRed);
    }
    void InvalidateButton(int index) override
    {
        calls << QStringLiteral("invalidate %1").arg(index);
        TCustomButtonPanel::InvalidateButton(index);
    }
    // The base is not called, so OnButtonClick never fires, which is why told stays 0.
    void ButtonClick(int index) override { calls << QStringLiteral("click %1").arg(index); }
    void ClearButtons() override
    {
        calls << QStringLiteral("clear");
        TCustomButtonPanel::ClearButtons();
    }
    void BuildButtons() override
    {
        calls << QStringLiteral("build");
        TCustomButtonPanel::BuildButtons();
    }
    void ArrangeButtons() override
    {
        calls << QStringLiteral("arrange");
        TCustomButtonPanel::ArrangeButtons();
    }
};

TEST(ButtonPanel, ADescendantsOverridesTakeEffect)
{
    TProbeKeys keys;
    keys.area = QRect(0, 0, 68, 54);
    keys.resize(228, 150);
    keys.ResetButtons();
    // ResetButtons clears, builds and arranges, in that order.
    EXPECT_EQ(keys.calls, QStringList({"clear", "build", "arrange"}));
    // Keys of (68 - 8) / 6 by (54 - 4) / 5 from the area's corner.
    EXPECT_EQ(keys.GetButtonRect(0), QRect(0, 0, 10, 10));
    int told = 0;
    keys.OnButtonClick = [&](QObject *, int) { ++told; };
    keys.calls.clear();
    const QPoint seven = keys.GetButtonRect(11).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(seven), QPointF(keys.mapToGlobal(seven)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&keys, &event);
    }
    EXPECT_TRUE(keys.calls.contains(QStringLiteral("invalidate 11")));
    // The press and release invalidate key 11, and the click is the last step recorded.
    EXPECT_EQ(keys.calls.last(), QStringLiteral("click 11"));
    EXPECT_EQ(told, 0);
    const QImage image = editortest::shot(keys);
    EXPECT_EQ(QColor(image.pixel(seven)), QColor(Qt::red));
    // (100, 120) lies outside the 68x54 key area, so it is not red.
    EXPECT_NE(QColor(image.pixel(100, 120)), QColor(Qt::red));
}

// A key that becomes hot or pressed is drawn at once; only the key it takes
// over from (when there is one) is invalidated.
TEST(ButtonPanel, TheNewHotOrPressedKeyIsDrawnAtOnceAndOnlyTheOldOneInvalidated)
{
    struct Recording : TProbeKeys {
        std::vector<int> drawn;
        void DrawButton(int index, platform::TCanvas &canvas) override
        {
            drawn.push_back(index);
            TProbeKeys::DrawButton(index, canvas);
        }
    };
    Recording keys;
    // The area is the 228x150 panel less 8 on each side.
    keys.area = QRect(8, 8, 212, 134);
    keys.resize(228, 150);
    keys.BuildButtons();
    keys.show();
    // Pending paints are flushed first so the recordings start empty.
    editortest::settle();
    const QPoint seven = keys.GetButtonRect(11).center(), eight = keys.GetButtonRect(12).center();
    const struct {
        QEvent::Type type;
        QPoint at;
        int drawnAtOnce;
        QStringList invalidated;
    } steps[] = {
        {QEvent::MouseMove, seven, 11, {}},
        {QEvent::MouseMove, eight, 12, {"invalidate 11"}},
        {QEvent::MouseButtonPress, eight, 12, {}},
    };
    for (const auto &step : steps) {
        keys.calls.clear();
        keys.drawn.clear();
        const Qt::MouseButtons held = step.type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const Qt::MouseButton button = step.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(step.type, QPointF(step.at), QPointF(keys.mapToGlobal(step.at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&keys, &event);
        EXPECT_NE(std::find(keys.drawn.begin(), keys.drawn.end(), step.drawnAtOnce), keys.drawn.end())
            << step.drawnAtOnce;
        EXPECT_EQ(keys.calls, step.invalidated) << step.drawnAtOnce;
    }
}

// The collection's copy keeps what places the keys and how they read: a
// custom panel's copied keys show and click where the original's did.
TEST(ButtonPanel, ACopiedCollectionKeepsThePlacesAndTheSpecialLook)
{
    Panel from(plCustom);
    from.addKey(QStringLiteral("Start"), QRect(10, 10, 60, 30)).setSpecial(true);
    from.addKey(QStringLiteral("Stop"), QRect(80, 10, 60, 30));
    Panel to(plCustom);
    // Unlike TButtonItem::Assign, setButtons carries each key's bounds and its Special flag.
    to.panel.setButtons(from.panel.Buttons());
    ASSERT_EQ(to.panel.ButtonCount(), 2);
    EXPECT_EQ(to.panel.GetButtonRect(1), QRect(80, 10, 60, 30));
    EXPECT_TRUE(to.panel.Buttons().Items(0).Special());
    EXPECT_FALSE(to.panel.Buttons().Items(1).Special());
    to.click(QPoint(100, 20));
    EXPECT_EQ(to.clicks, std::vector<int>{1});
}

// A colour writer tells a change only when the value changes; the shine
// colour and the glow colours tell nothing; a copy tells for each colour it
// changes, not for the caption colours.
TEST(ButtonPanel, TheAppearanceTellsItsColourChanges)
{
    TButtonAppearance look;
    int changes = 0;
    look.OnChange = [&changes] { ++changes; };
    // Writing the colour it already has tells nothing.
    look.setColor(look.Color());
    EXPECT_EQ(changes, 0);
    look.setColor(platform::clRed);
    look.setBorderColorHot(platform::clBlue);
    look.setColorDisabledTo(platform::clGreen);
    look.setTextColor(platform::clNavy);
    look.setSpecialTextColor(platform::clPurple);
    // Five different colour writers, one change each.
    EXPECT_EQ(changes, 5);
    look.setShineColor(platform::clBlack);
    // GlowColorHot is a plain field, so writing it runs no handler.
    look.GlowColorHot = platform::clBlack;
    look.setFont(platform::TFont());
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(look.Color(), platform::clRed);
    EXPECT_EQ(look.ShineColor(), platform::clBlack);
    TButtonAppearance other;
    other.setColorTo(platform::clYellow);
    changes = 0;
    // The counter is reset first, so only the changes Assign makes are counted.
    look.Assign(other);
    // Color, BorderColorHot, ColorDisabledTo, ColorTo and the shine colour
    // back; the caption colours are copied without telling.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(look == other);
    // A copy is not tied to the original's handler.
    TButtonAppearance copy = look;
    copy.setColor(platform::clFuchsia);
    EXPECT_EQ(changes, 4);
}

// On a form the panel repaints for a changed colour of its appearance; in a
// popup it is painted when the popup shows.
TEST(ButtonPanel, AColourChangeRepaintsAPanelOnAForm)
{
    Panel p;
    p.panel.show();
    // The first paint is flushed before the filter goes in, so only later repaints are counted.
    QApplication::processEvents();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Only Paint events are counted; returning false lets the panel still paint.
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    p.panel.installEventFilter(&paints);
    p.panel.ButtonAppearance().setColorHot(platform::clRed);
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    QWidget window;
    auto *dropDown = TExCustomDropDown::create<TExCalculatorDropdown>(&window);
    // Once the panel is attached to a drop-down, a colour change no longer repaints it.
    p.panel.setExDropDown(dropDown);
    paints.count = 0;
    p.panel.ButtonAppearance().setColorHot(platform::clBlue);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
}

TEST(ButtonPanel, ADropDownDeletedFirstLeavesThePanelOnItsOwn)
{
    Panel p;
    QWidget window;
    auto *dropDown = TExCustomDropDown::create<TExCalculatorDropdown>(&window);
    p.panel.setExDropDown(dropDown);
    EXPECT_EQ(p.panel.ExDropDown(), dropDown);
    // Deleting the drop-down clears the panel's pointer to it.
    delete dropDown;
    EXPECT_EQ(p.panel.ExDropDown(), nullptr);
    // On its own, the panel draws its frame.
    const QImage image = editortest::shot(p.panel);
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
}

TEST(ButtonPanel, TheGroundTakesThePanelsColour)
{
    Panel p;
    EXPECT_EQ(p.panel.Color(), platform::clBtnFace);
    p.panel.setColor(platform::clYellow);
    const QImage image = editortest::shot(p.panel);
    // (3, 3) sits inside the frame, on the ground.
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::yellow));
}

} // namespace

namespace {

TEST(ButtonPanel, AKeyThatGoesOrIsDisabledIsNoLongerHotOrPressed)
{
    Panel p;
    p.panel.SetButtonHot(27);
    p.panel.SetButtonDown(26);
    // Disabling the pressed key clears ButtonDown but leaves a different hot key alone.
    p.panel.Buttons().Items(26).setEnabled(false);
    EXPECT_EQ(p.panel.ButtonDown(), -1);
    EXPECT_EQ(p.panel.ButtonHot(), 27);
    // Deleting the hot key clears ButtonHot.
    p.panel.Buttons().Delete(27);
    EXPECT_EQ(p.panel.ButtonHot(), -1);
    // A release over where the key stood clicks nothing.
    p.mouse(QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_TRUE(p.clicks.empty());
}

} // namespace
