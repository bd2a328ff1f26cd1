// The windows' look by the desktop's scheme: the program's own colours on
// a light desktop, the palette's faces on a dark one, turning both ways
// with a change of palette, every caption readable.
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/TabSheet.h"
#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::TColor;

// A minimal window with the parts the look functions colour: the form, a title panel, a button and
// a page control with one sheet. form is declared first, so it already exists when the later
// member initializers give it as parent, and as their Qt parent it deletes them.
struct Window {
    QWidget form;
    QWidget *title = new QWidget(&form);
    controls::TLbButton *button = new controls::TLbButton(&form);
    controls::TExPageControl *pages = new controls::TExPageControl(&form);
    Window()
    {
        // Each look is applied once, at construction. The tests then expect later palette changes
        // to recolour these same widgets.
        app::applyFormLook(form);
        app::setBackground(*title, app::TFormPart::TitlePanel);
        button->setCaption(QStringLiteral("Save Conf."));
        button->setGeometry(10, 60, 100, 26);
        app::applyButtonLook(*button);
        pages->setGeometry(10, 100, 300, 200);
        auto *sheet = new controls::TExTabSheet(pages);
        sheet->setCaption(QStringLiteral("Nodes"));
        app::applyPageControlLook(*pages);
    }

    struct Looks {
        QColor form, title;
        TColor button, hotTrack, activeTab, tabText;
    };
    // Gathers all six colours in one value, so each scheme check compares them together.
    Looks looks() const
    {
        return {form.palette().color(QPalette::Window),
                title->palette().color(QPalette::Window),
                button->Color(),
                button->HotTrackColor(),
                pages->ActiveColor(),
                pages->DefaultTextColor()};
    }
};

void expectLight(const Window::Looks &l)
{
    // The light scheme is made of fixed colours.
    EXPECT_EQ(l.form, QColor(248, 247, 237));
    EXPECT_EQ(l.title, QColor(Qt::white));
    EXPECT_EQ(l.button, app::FormColor);
    EXPECT_EQ(l.hotTrack, platform::clSkyBlue);
    EXPECT_EQ(l.activeTab, platform::clSkyBlue);
    EXPECT_EQ(l.tabText, platform::clBlack);
}

void expectDark(const Window::Looks &l)
{
    // Under the dark scheme each colour follows a system palette role instead of a fixed value.
    EXPECT_EQ(l.form, platform::toQColor(platform::clBtnFace));
    EXPECT_EQ(l.title, platform::toQColor(platform::clWindow));
    EXPECT_EQ(l.button, platform::clBtnFace);
    EXPECT_EQ(l.hotTrack, platform::clHighlight);
    EXPECT_EQ(l.activeTab, platform::clHighlight);
    EXPECT_EQ(l.tabText, platform::clBtnText);
}

TEST(FormLook, TheSchemeTurnsWithThePaletteBothWays)
{
    Window w;
    expectLight(w.looks());
    {
        // The PaletteLook applies the dark palette for this block. The light check after the block
        // relies on the previous palette coming back once it ends.
        const testsupport::PaletteLook dark(testsupport::darkPalette());
        expectDark(w.looks());
        const QImage button = w.button->grab().toImage();
        // The grabbed image is inset 3 pixels on each side, leaving the border out, before the
        // face and text colours are measured.
        const testsupport::FaceAndText seen = testsupport::faceAndText(button, button.rect().adjusted(3, 3, -3, -3));
        EXPECT_TRUE(testsupport::lightOnDark(seen)) << "the button's caption";
    }
    expectLight(w.looks());
}

TEST(FormLook, AWindowMadeUnderADarkPaletteHasItsFacesAtOnce)
{
    // The window is built after the dark palette is set, so it must take the dark faces without
    // waiting for a palette change.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    Window w;
    expectDark(w.looks());
    EXPECT_EQ(app::blueTextColor(), platform::clHotLight);
    EXPECT_EQ(app::formColor(app::TFormPart::EditableCells), platform::clBtnFace);
}

} // namespace
