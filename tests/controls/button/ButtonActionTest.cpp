// The button linked to a Qt action: what the action says shows on the
// button, a click triggers it, and its picture stands in for a missing glyph.
#include "ButtonMouse.h"
#include "controls/button/LbButton.h"

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

using buttontest::mouse;
using controls::TLbButton;

namespace {

// A shown dialog owning a button. order logs OnClick, and any action trigger a test adds, so the
// order of the two can be checked.
struct ActionForm {
    QDialog dialog;
    // The button is parented to the dialog and is deleted with it.
    TLbButton *button = new TLbButton(&dialog);
    QStringList order;

    ActionForm()
    {
        button->setGeometry(10, 10, 100, 23);
        button->OnClick = [this](QObject *) { order << QStringLiteral("OnClick"); };
        dialog.resize(200, 100);
        dialog.show();
    }
    // A click made of two real events, a press and then a release.
    void click()
    {
        mouse(*button, QEvent::MouseButtonPress);
        mouse(*button, QEvent::MouseButtonRelease);
    }
};

// A 20 by 20 picture: clear, with a red square in its middle.
QIcon redSquare()
{
    // A new QPixmap's contents are uninitialised, so it is cleared to transparent before the red
    // square covers pixels 5 to 14 on each axis.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(5, 5, 10, 10, Qt::red);
    return QIcon(pixmap);
}

// Compares only the RGB bits, with alpha masked off, and returns at the first matching pixel. An
// empty image gives false.
bool holds(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Linking copies the action's text, enabled state, tooltip (as the Hint) and visibility, and later
// changes to the action follow on the button.
TEST(LbButtonAction, TheActionGivesCaptionEnabledHintAndVisibilityAsTheyChange)
{
    ActionForm f;
    TLbButton &b = *f.button;
    auto action = std::make_unique<QAction>(QStringLiteral("&Save"));
    action->setToolTip(QStringLiteral("Saves the network"));
    action->setEnabled(false);
    b.setAction(action.get());
    EXPECT_EQ(b.Action(), action.get());
    EXPECT_EQ(b.Caption(), QStringLiteral("&Save"));
    EXPECT_FALSE(b.isEnabled());
    EXPECT_EQ(b.Hint(), QStringLiteral("Saves the network"));
    EXPECT_TRUE(b.isVisible());

    action->setText(QStringLiteral("Save &all"));
    action->setEnabled(true);
    action->setToolTip(QStringLiteral("Saves everything"));
    EXPECT_EQ(b.Caption(), QStringLiteral("Save &all"));
    EXPECT_TRUE(b.isEnabled());
    EXPECT_EQ(b.Hint(), QStringLiteral("Saves everything"));
    action->setVisible(false);
    EXPECT_FALSE(b.isVisible());
    action->setVisible(true);
    EXPECT_TRUE(b.isVisible());

    // Unlinked, the button keeps what it has and follows no more.
    b.setAction(nullptr);
    action->setText(QStringLiteral("Other"));
    EXPECT_EQ(b.Caption(), QStringLiteral("Save &all"));
    b.setAction(action.get());
    // Destroying a linked action clears the link: Action() becomes null.
    action.reset();
    EXPECT_EQ(b.Action(), nullptr);
}

// A mouse click runs OnClick first and then triggers the action. Calling Click() directly does
// both again, which makes four entries.
TEST(LbButtonAction, AClickRunsOnClickThenTheAction)
{
    ActionForm f;
    QAction action(QStringLiteral("Go"), &f.dialog);
    QObject::connect(&action, &QAction::triggered, [&f] { f.order << QStringLiteral("action"); });
    f.button->setAction(&action);
    f.click();
    EXPECT_EQ(f.order, (QStringList{QStringLiteral("OnClick"), QStringLiteral("action")}));
    f.button->Click();
    EXPECT_EQ(f.order.size(), 4);
    // A disabled action disables the button: a click does neither.
    action.setEnabled(false);
    f.click();
    EXPECT_EQ(f.order.size(), 4);
}

TEST(LbButtonAction, TheActionsPictureBecomesTheGlyphOfAButtonWithoutOne)
{
    // Each case states whether the button has its own glyph and whether the action has a picture,
    // and expects a glyph from the picture only when the button had none.
    struct Case {
        const char *name;
        bool buttonHasGlyph;
        bool actionHasPicture;
        bool glyphFromPicture;
    };
    const Case cases[] = {
        {"no glyph, a picture", false, true, true},
        {"a glyph of its own", true, true, false},
        {"no picture", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActionForm f;
        TLbButton &b = *f.button;
        QImage own(18, 18, QImage::Format_ARGB32);
        own.fill(Qt::blue);
        if (c.buttonHasGlyph)
            b.setGlyph(own);
        QAction action(QStringLiteral("Save"), &f.dialog);
        if (c.actionHasPicture)
            action.setIcon(redSquare());
        b.setAction(&action);
        if (c.glyphFromPicture) {
            // The 20 by 20 picture becomes a single glyph. (0,19) lies outside the red square, so
            // it reads as opaque fuchsia, and (10,10) lies inside it, so it reads as opaque red.
            ASSERT_EQ(b.Glyph().size(), QSize(20, 20));
            EXPECT_EQ(b.NumGlyphs(), 1);
            EXPECT_EQ(b.Glyph().pixel(0, 19), 0xFFFF00FFu) << "clear parts show the transparent colour";
            EXPECT_EQ(b.Glyph().pixel(10, 10), 0xFFFF0000u);
            const QImage face = b.paintFace();
            EXPECT_TRUE(holds(face, 0xFF0000));
            EXPECT_FALSE(holds(face, 0xFF00FF)) << "the fuchsia is never painted";
            // A picture that changes later leaves the glyph it gave.
            const QImage first = b.Glyph();
            // Clearing the action's icon leaves the copied glyph as it was.
            action.setIcon(QIcon());
            EXPECT_EQ(b.Glyph(), first);
        } else if (c.buttonHasGlyph) {
            // The button's own glyph comes back in ARGB32, unchanged by the action's picture.
            EXPECT_EQ(b.Glyph(), own.convertToFormat(QImage::Format_ARGB32));
            EXPECT_EQ(b.NumGlyphs(), 1);
        } else {
            // With no glyph and no picture, the glyph is null or has no height, and the count is
            // 0.
            EXPECT_TRUE(b.Glyph().isNull() || b.Glyph().height() == 0);
            EXPECT_EQ(b.NumGlyphs(), 0);
        }
    }
}

} // namespace
