// The grid's editors under the desktop's palette: a combo box and a check
// box in the palette's system colours, and a combo in a system colour
// following a change of palette.
#include "controls/base/editors/EsgCombo.h"
#include "controls/base/editors/ExCheckBox.h"

#include "EditorEvents.h"
#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace controls;
using testsupport::darkPalette;
using testsupport::PaletteLook;

namespace {

struct EditorsWindow {
    QWidget window;
    TEsgComboBox *combo = new TEsgComboBox(&window);
    TExCheckBox *box = new TExCheckBox(&window);
    EditorsWindow()
    {
        window.resize(300, 80);
        combo->setGeometry(10, 10, 150, 22);
        combo->addItems({QStringLiteral("Wireless"), QStringLiteral("Wired")});
        combo->setCurrentIndex(0);
        box->setGeometry(10, 40, 150, 24);
        box->setCaption(QStringLiteral("Send SND_NKE"));
    }
};

std::string describe(const testsupport::FaceAndText &seen)
{
    return seen.face.name().toStdString() + " " + seen.lightest.name().toStdString();
}

} // namespace

TEST(EditorsPalette, ADarkPaletteGivesLightCaptionsOnTheComboAndTheCheckBox)
{
    const PaletteLook dark(darkPalette());
    EditorsWindow w;
    const QImage image = w.window.grab().toImage();
    const QRect comboText = w.combo->geometry().adjusted(2, 2, -w.combo->ButtonWidth() - 2, -2);
    const testsupport::FaceAndText combo = testsupport::faceAndText(image, comboText);
    EXPECT_TRUE(testsupport::lightOnDark(combo)) << describe(combo);
    const testsupport::FaceAndText box = testsupport::faceAndText(image, w.box->geometry());
    EXPECT_TRUE(testsupport::lightOnDark(box)) << describe(box);
}

TEST(EditorsPalette, AComboInASystemColourFollowsAPaletteChangeOneInItsOwnKeepsIt)
{
    EditorsWindow w;
    auto *own = new TEsgComboBox(&w.window);
    own->setColor(platform::clYellow);
    const QColor classicBox = w.combo->palette().color(QPalette::Base);
    {
        const PaletteLook dark(darkPalette());
        EXPECT_EQ(w.combo->palette().color(QPalette::Base), darkPalette().color(QPalette::Base));
        EXPECT_EQ(own->palette().color(QPalette::Base), QColor(Qt::yellow));
    }
    EXPECT_EQ(w.combo->palette().color(QPalette::Base), classicBox);
}

// A flat combo in its parent's colour takes the parent's new colour, with
// its list open or while disabled, and keeps it once closed or enabled.
TEST(EditorsPalette, AFlatComboInItsParentsColourFollowsAPaletteChange)
{
    enum class State { Open, Disabled };
    for (const State state : {State::Open, State::Disabled}) {
        SCOPED_TRACE(state == State::Open ? "open" : "disabled");
        EditorsWindow w;
        w.window.show();
        w.combo->setFlat(true);
        if (state == State::Open)
            w.combo->showPopup();
        else
            w.combo->setEnabled(false);
        const auto parents = [&] { return w.window.palette().color(w.window.backgroundRole()); };
        {
            const PaletteLook dark(darkPalette());
            EXPECT_EQ(platform::toQColor(w.combo->Color()), parents());
            EXPECT_EQ(w.combo->palette().color(QPalette::Base), darkPalette().color(QPalette::Window));
            if (state == State::Open)
                w.combo->hidePopup();
            else
                w.combo->setEnabled(true);
            EXPECT_EQ(w.combo->palette().color(QPalette::Base), darkPalette().color(QPalette::Window));
        }
        EXPECT_EQ(platform::toQColor(w.combo->Color()), parents());
        EXPECT_NE(parents(), darkPalette().color(QPalette::Window));
    }
}

namespace {

// Counts the palette changes each object is sent, from its making on.
struct PaletteChanges : QObject {
    std::vector<const QObject *> receivers;
    PaletteChanges() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            receivers.push_back(watched);
        return false;
    }
    long long of(const QObject *object) const { return std::count(receivers.begin(), receivers.end(), object); }
};

} // namespace

// A grid's combo editor is made, given its face and shown at every edit:
// its palette is set once, and shows the face it was given, or the
// window colour's when none was given.
TEST(EditorsPalette, AComboEditorTakesItsFaceInOnePaletteChange)
{
    struct Case {
        const char *name;
        bool flat;
        QPalette::ColorRole face;
    };
    for (const Case &c : {Case{"flat, in its parent's colour", true, QPalette::Window},
                          Case{"plain, in the window colour", false, QPalette::Base}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 80);
        window.show();
        PaletteChanges changes;
        auto *combo = new TEsgComboBox(&window);
        combo->addItems({QStringLiteral("kWh"), QStringLiteral("MWh")});
        combo->setFlat(c.flat);
        combo->setGeometry(10, 10, 150, 22);
        combo->show();
        combo->repaint();
        EXPECT_EQ(changes.of(combo), 1);
        const QColor face = window.palette().color(c.face);
        EXPECT_EQ(combo->palette().color(QPalette::Base), face);
        EXPECT_EQ(combo->palette().color(QPalette::Button), face);
    }
}
