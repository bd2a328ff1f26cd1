// A release clicks only the button that saw its press: a key pressed to
// close a message box must not click the button the focus returns to.
#include "ButtonMouse.h"
#include "controls/button/LbButton.h"
#include "support/KeyStrokes.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using buttontest::mouse;
using controls::TLbButton;
using testsupport::keyPress;
using testsupport::keyRelease;
using testsupport::keyStroke;

namespace {

// A shown, active dialog with a line edit and a focused button. Each click increments clicks, so a
// case can count how many times the button fired.
struct ButtonAndEdit {
    QDialog dialog;
    QLineEdit *edit = new QLineEdit(&dialog);
    TLbButton *button = new TLbButton(&dialog);
    int clicks = 0;

    ButtonAndEdit()
    {
        edit->setGeometry(10, 40, 100, 20);
        button->setGeometry(10, 10, 100, 23);
        button->OnClick = [this](QObject *) { ++clicks; };
        dialog.resize(200, 100);
        dialog.show();
        dialog.activateWindow();
        // Processes the show and activation events first, so setFocus lands on a button in an
        // active window.
        QApplication::processEvents();
        button->setFocus();
    }
};

} // namespace

TEST(LbButtonRelease, OnlyTheReleaseOfAPressTheButtonSawClicks)
{
    // Every case below is run once for each of these three keys.
    const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    const struct {
        const char *name;
        std::function<void(ButtonAndEdit &, int key)> strokes;
        int clicks;
    } cases[] = {
        {"press and release", [](ButtonAndEdit &f, int k) { keyStroke(*f.button, k); }, 1},
        {"release alone", [](ButtonAndEdit &f, int k) { keyRelease(*f.button, k); }, 0},
        {"pressed in another widget",
         [](ButtonAndEdit &f, int k) {
             keyPress(*f.edit, k);
             keyRelease(*f.button, k);
         },
         0},
        {"another key's release",
         [](ButtonAndEdit &f, int k) {
             keyPress(*f.button, k);
             // Releases a key other than the one pressed: Return after a Space press, and Space
             // after any other key.
             keyRelease(*f.button, k == Qt::Key_Space ? Qt::Key_Return : Qt::Key_Space);
         },
         0},
        {"the focus left between press and release",
         [](ButtonAndEdit &f, int k) {
             keyPress(*f.button, k);
             // Moving the focus away and back in between must make the button forget the earlier
             // press.
             f.edit->setFocus();
             f.button->setFocus();
             keyRelease(*f.button, k);
         },
         0},
        {"a second release",
         [](ButtonAndEdit &f, int k) {
             // The full stroke clicks once, and the extra release that follows must not click a
             // second time.
             keyStroke(*f.button, k);
             keyRelease(*f.button, k);
         },
         1},
        {"the mouse's release after a key press",
         [](ButtonAndEdit &f, int k) {
             keyPress(*f.button, k);
             mouse(*f.button, QEvent::MouseButtonRelease);
         },
         0},
        {"the mouse's release while the key is held, then the key's",
         [](ButtonAndEdit &f, int k) {
             keyPress(*f.button, k);
             // A right-button press and release while the key is held must not clear the key's
             // press, so the key's release still clicks once.
             mouse(*f.button, QEvent::MouseButtonPress, Qt::RightButton);
             mouse(*f.button, QEvent::MouseButtonRelease, Qt::RightButton);
             keyRelease(*f.button, k);
         },
         1},
        {"a key's release after a mouse press",
         [](ButtonAndEdit &f, int k) {
             mouse(*f.button, QEvent::MouseButtonPress);
             keyRelease(*f.button, k);
         },
         0},
    };
    for (const int key : keys)
        for (const auto &c : cases) {
            // A new dialog for every key and case, so no press from an earlier run carries over.
            ButtonAndEdit f;
            ASSERT_TRUE(f.button->hasFocus());
            c.strokes(f, key);
            EXPECT_EQ(f.clicks, c.clicks) << c.name << ", key " << key;
        }
}

TEST(LbButtonRelease, AMouseReleaseClicksOnlyAfterThePressItFollows)
{
    ButtonAndEdit f;
    // A release with no press before it does not click. After that, one press followed by two
    // releases clicks once.
    mouse(*f.button, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.clicks, 0);
    mouse(*f.button, QEvent::MouseButtonPress);
    mouse(*f.button, QEvent::MouseButtonRelease);
    mouse(*f.button, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.clicks, 1);
}

// The click opens a box that Enter's press closes; that Enter's release
// then reaches the button the focus went back to.
TEST(LbButtonRelease, TheEnterThatClosesABoxOpenedByTheClickDoesNotClickAgain)
{
    ButtonAndEdit f;
    int boxes = 0;
    // The click opens a modal box. The zero-delay timer runs inside exec's event loop, accepts the
    // box and sends a Return release to the button while the box is still up.
    f.button->OnClick = [&](QObject *) {
        ++f.clicks;
        QDialog box(&f.dialog);
        box.resize(80, 40);
        QTimer::singleShot(0, &box, [&] {
            ++boxes;
            box.accept();
            keyRelease(*f.button, Qt::Key_Return);
        });
        // Bounded: the box closes itself if the step above never ran.
        QTimer::singleShot(5000, &box, &QDialog::reject);
        box.exec();
        // Focus returns to the button, which is where the release that closed the box would
        // arrive.
        f.button->setFocus();
    };
    // The stroke's release clicks and opens the box. Neither the release sent from inside the box
    // nor this later one may click again.
    keyStroke(*f.button, Qt::Key_Return);
    keyRelease(*f.button, Qt::Key_Return);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(f.clicks, 1);
}
