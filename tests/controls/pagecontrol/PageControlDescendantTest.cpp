// What a descendant of the page control and of its sheets replaces: which
// tab may be selected, the question before a change, the change itself,
// the page a tab activates, and the sheets' show and hide notices.
#include "controls/pagecontrol/PageControl.h"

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
    int refusedTab = -1;

protected:
    bool CanShowTab(int tabIndex) const override
    {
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
};

class TProbeSheet : public TExTabSheet {
public:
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
        sheets.push_back(new TProbeSheet(&control, control.calls));
        sheets.back()->setCaption(QString::fromLatin1(caption));
    }
    control.setActivePage(sheets[0]);
    control.show();
    control.calls.clear();

    // A tab the descendant refuses is not even asked about.
    control.refusedTab = 1;
    releaseOnTab(control, 1);
    EXPECT_TRUE(control.calls.isEmpty()) << control.calls.join(", ").toStdString();
    EXPECT_EQ(control.ActivePage(), sheets[0]);

    releaseOnTab(control, 2);
    EXPECT_EQ(control.calls, (QStringList{"CanChange 2", "Change", "ActivateTabPage", "show Gamma  ", "hide Alpha  "}));
    EXPECT_EQ(control.ActivePage(), sheets[2]);
}

} // namespace
