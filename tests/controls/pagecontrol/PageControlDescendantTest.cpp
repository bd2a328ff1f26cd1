// What a descendant of the page control and of its sheets replaces: which
// tab may be selected, the question before a change, the change itself,
// the page a tab activates, the picture a tab makes room for, and the
// sheets' show and hide notices.
#include "controls/pagecontrol/PageControl.h"
#include "platform/draw/ImageList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

#include <gtest/gtest.h>

using controls::TExPageControl;
using controls::TExTabSheet;

namespace {

// Both log into a list that outlives them: the sheets hide as the control
// goes.
class TProbePageControl : public TExPageControl {
public:
    explicit TProbePageControl(QStringList &log) : calls(log) {}
    QStringList &calls;
    // -1 refuses no tab; a test sets the index of a tab that may not be shown.
    int refusedTab = -1;

protected:
    bool CanShowTab(int tabIndex) const override
    {
        // The base rule still applies to every other tab, so the override can only narrow the
        // choice.
        return tabIndex != refusedTab && TExPageControl::CanShowTab(tabIndex);
    }
    bool CanChange(int targetPage) override
    {
        calls << QStringLiteral("CanChange %1").arg(targetPage);
        return TExPageControl::CanChange(targetPage);
    }
    void Change() override
    {
        calls << QStringLiteral("Change");
        TExPageControl::Change();
    }
    void ActivateTabPage() override
    {
        calls << QStringLiteral("ActivateTabPage");
        TExPageControl::ActivateTabPage();
    }

public:
    // When true, ShowControl only logs and skips the base, so the active page stays as it was.
    bool keepsPage = false;
    void ShowControl(QWidget *control) override
    {
        // Logs the caption of the sheet asked to show, before deciding whether the base handles
        // it.
        calls << QStringLiteral("ShowControl ") + static_cast<TExTabSheet *>(control)->Caption();
        if (!keepsPage)
            TExPageControl::ShowControl(control);
    }
};

class TProbeSheet : public TExTabSheet {
public:
    // Passing the control makes the sheet one of its pages; the log is shared with the control.
    TProbeSheet(TProbePageControl *control, QStringList &calls) : TExTabSheet(control), m_calls(calls) {}

protected:
    void DoShow() override
    {
        m_calls << QStringLiteral("show ") + Caption();
        TExTabSheet::DoShow();
    }
    void DoHide() override
    {
        m_calls << QStringLiteral("hide ") + Caption();
        TExTabSheet::DoHide();
    }

private:
    QStringList &m_calls;
};

// A press with the left button held and a release with none, both at the centre of the tab's
// rectangle.
void releaseOnTab(TExPageControl &control, int page)
{
    const QPointF at = control.GetPageTabRect(page).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    }
}

TEST(PageControlDescendant, TabChoiceChangeAndActivationGoThroughItsOverrides)
{
    QStringList calls;
    TProbePageControl control(calls);
    control.resize(400, 300);
    std::vector<TProbeSheet *> sheets;
    for (const char *caption : {"Alpha  ", "Beta  ", "Gamma  "}) {
        // Each sheet logs into the same list as the control, so the order of control and sheet
        // steps can be compared.
        sheets.push_back(new TProbeSheet(&control, control.calls));
        sheets.back()->setCaption(QString::fromLatin1(caption));
    }
    control.setActivePage(sheets[0]);
    control.show();
    // Setup steps are dropped, so only the clicks' calls are checked.
    control.calls.clear();

    // A tab the descendant refuses is not even asked about.
    control.refusedTab = 1;
    releaseOnTab(control, 1);
    EXPECT_TRUE(control.calls.isEmpty()) << control.calls.join(", ").toStdString();
    EXPECT_EQ(control.ActivePage(), sheets[0]);

    releaseOnTab(control, 2);
    // The change is asked about, made and activated; then the new sheet shows before the old one
    // hides.
    EXPECT_EQ(control.calls, (QStringList{"CanChange 2", "Change", "ActivateTabPage", "show Gamma  ", "hide Alpha  "}));
    EXPECT_EQ(control.ActivePage(), sheets[2]);
}

TEST(PageControlDescendant, ASheetShownByCodeGoesThroughShowControl)
{
    QStringList calls;
    TProbePageControl control(calls);
    control.resize(400, 300);
    // Plain sheets here: only the control logs, so each entry is a ShowControl call.
    std::vector<TExTabSheet *> sheets;
    for (const char *caption : {"Alpha  ", "Beta  ", "Gamma  "}) {
        sheets.push_back(new TExTabSheet(&control));
        sheets.back()->setCaption(QString::fromLatin1(caption));
    }
    control.setActivePage(sheets[0]);
    control.show();
    control.calls.clear();
    // Showing a sheet that is not active goes through ShowControl, which makes it active and hides
    // the old sheet.
    sheets[1]->show();
    EXPECT_EQ(control.calls, QStringList{"ShowControl Beta  "});
    EXPECT_EQ(control.ActivePage(), sheets[1]);
    EXPECT_FALSE(sheets[0]->isVisible());
    // A descendant that keeps its page has the last word.
    control.keepsPage = true;
    control.calls.clear();
    // setVisible(true) takes the same path as show().
    sheets[2]->setVisible(true);
    EXPECT_EQ(control.calls, QStringList{"ShowControl Gamma  "});
    EXPECT_EQ(control.ActivePage(), sheets[1]);
    // Activating a page shows it without asking again.
    control.keepsPage = false;
    control.calls.clear();
    control.setActivePage(sheets[0]);
    // setActivePage shows the new sheet itself, so ShowControl is not called for it.
    EXPECT_FALSE(control.calls.contains(QStringLiteral("ShowControl Alpha  ")));
}

TEST(PageControlDescendant, ShowingAnInnerSheetShowsTheOuterSheetHoldingIt)
{
    QStringList calls;
    TProbePageControl outer(calls);
    outer.resize(400, 300);
    auto *first = new TExTabSheet(&outer);
    first->setCaption(QStringLiteral("First  "));
    auto *holder = new TExTabSheet(&outer);
    holder->setCaption(QStringLiteral("Holder  "));
    // An inner page control on the outer control's second sheet.
    auto *inner = new TExPageControl(holder);
    auto *innerA = new TExTabSheet(inner);
    auto *innerB = new TExTabSheet(inner);
    inner->setActivePage(innerA);
    outer.setActivePage(first);
    outer.show();
    outer.calls.clear();
    // Showing the inner sheet makes it active inside the inner control, and the outer control's
    // ShowControl is asked for the holder sheet, not the inner one.
    innerB->show();
    EXPECT_EQ(inner->ActivePage(), innerB);
    EXPECT_EQ(outer.calls, QStringList{"ShowControl Holder  "});
    EXPECT_EQ(outer.ActivePage(), holder);
}

// A tab the descendant gives no picture makes no room for one; the others
// keep theirs, as does every tab of the plain control.
class TPicturelessTab : public TExPageControl {
public:
    // -1 leaves every tab its picture.
    int bareTab = -1;

protected:
    int GetImageIndex(int tabIndex) const override
    {
        // An image index of -1 means the tab has no picture.
        return tabIndex == bareTab ? -1 : TExPageControl::GetImageIndex(tabIndex);
    }
};

TEST(PageControlDescendant, TheRoomForATabsPictureGoesThroughItsOverride)
{
    // Pictures 16 pixels wide and 12 high.
    platform::TImageList pictures(16, 12);
    TPicturelessTab plain;
    TPicturelessTab bare;
    bare.bareTab = 1;
    for (TPicturelessTab *control : {&plain, &bare}) {
        control->resize(400, 300);
        control->setImages(&pictures);
        for (int i = 0; i < 2; ++i)
            (new TExTabSheet(control))->setCaption(QStringLiteral("Same  "));
    }
    const int withPicture = plain.GetPageTabRect(1).width();
    EXPECT_EQ(plain.GetPageTabRect(0).width(), withPicture);
    EXPECT_EQ(bare.GetPageTabRect(0).width(), withPicture);
    // The bare tab loses exactly the picture's 16 pixels of width.
    EXPECT_EQ(bare.GetPageTabRect(1).width(), withPicture - 16);
}

} // namespace
