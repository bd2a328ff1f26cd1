// Form controls in mini-HTML cells, with real presses and keys: the
// editors open over the controls, leaving them rewrites VALUE, Tab walks
// the controls of a cell, CHECK and RADIO toggle in the text.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/base/HtmlControls.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/editors/CellFormControls.h"
#include "platform/ui/ShellOpen.h"
#include "support/ThemedLook.h"

#include <QComboBox>
#include <QFocusEvent>

#include <optional>

using namespace controls;
using viewtest::KeyGrid;

namespace {

const QString kForm = QStringLiteral(
    R"(<CONTROL TYPE="EDIT" ID="name" VALUE="abc" WIDTH="60"> <CONTROL TYPE="CHECK" ID="ok" VALUE="FALSE" WIDTH="16">)"
    R"( <CONTROL TYPE="PASSWORD" ID="pw" VALUE="" WIDTH="60"> <CONTROL TYPE="MASK" ID="date" VALUE="" WIDTH="70" PROP="99/99/9999;1;_">)");

struct FormControls : KeyGrid {
    std::vector<QString> done;
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setOptions(grid->Options() | goEditing);
        grid->setColWidths(1, 380);
        grid->setRowHeights(1, 30);
        grid->setCells(1, 1, kForm);
        grid->OnControlEditDone = [this](TExStringGrid *, int ARow, int ACol, const QString &id, const QString &type,
                                         const QString &value) {
            done.push_back(QStringLiteral("%1,%2 %3 %4 %5").arg(ACol).arg(ARow).arg(id, type, value));
        };
        at(1, 1);
    }
    QString value(const QString &id) const
    {
        QString v;
        GetHtmlControlValue(grid->Cells(1, 1), id, v);
        return v;
    }
    // Where the cell draws the control.
    QRect controlRect(const QString &id) const
    {
        const TGridAppearance &look = grid->Appearance();
        platform::TRect r = grid->CellRect(1, 1);
        r.Left += look.XYOffset.X + 1;
        r.Top += look.XYOffset.Y + 1;
        r.Right -= look.XYOffset.X;
        platform::TCanvas &canvas = grid->Canvas();
        canvas.Font().Assign(grid->Font());
        THtmlDrawParams params;
        params.HitTestOnly = true;
        params.ControlID = id;
        THtmlDrawResult found;
        DrawHtmlText(canvas, grid->Cells(1, 1), r, params, found);
        return platform::toQRect(found.HitControlRect);
    }
    void press(const QString &id)
    {
        const QPoint p = controlRect(id).center();
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, p);
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
    TControlEdit *edit() const { return grid->ControlEdit(); }
};

// With the cell shown as HTML, Enter and F2 on it do nothing: its controls
// open under the mouse. Shown as plain text, the keys open its first
// control that takes typing.
TEST_F(FormControls, EnterAndF2OpenTheControlsOnlyOfACellNotShownAsHtml)
{
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_Return}) {
        key(k);
        EXPECT_FALSE(grid->ControlEditing()) << k;
        EXPECT_EQ(grid->EditCtrl(), nullptr) << k;
    }
    grid->setEnableHTML(false);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->ControlEditing());
    EXPECT_EQ(edit()->text(), QStringLiteral("abc"));
    grid->EndControlEdit();
}

// A control that a key opens writes its value into its own cell, also
// with a hidden column before it.
TEST_F(FormControls, AKeyOpenedControlPastAHiddenColumnWritesItsOwnCell)
{
    grid->setColWidths(2, 380);
    grid->setCells(1, 1, QStringLiteral("left alone"));
    grid->setCells(2, 1, kForm);
    grid->setEnableHTML(false);
    grid->HideColumn(1);
    at(1, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->ControlEditing());
    edit()->selectAll();
    type(QStringLiteral("xyz"));
    key(Qt::Key_Return);
    QString v;
    GetHtmlControlValue(grid->Cells(2, 1), QStringLiteral("name"), v);
    EXPECT_EQ(v, QStringLiteral("xyz"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("left alone"));
}

TEST_F(FormControls, AClickOpensTheEditAndEnterWritesItsValue)
{
    press(QStringLiteral("name"));
    ASSERT_TRUE(grid->ControlEditing());
    ASSERT_TRUE(edit()->isVisible());
    EXPECT_EQ(edit()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(controlRect(QStringLiteral("name")).intersects(edit()->geometry()));
    edit()->selectAll();
    type(QStringLiteral("new \"value\""));
    key(Qt::Key_Return);
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(value(QStringLiteral("name")), QStringLiteral("new \"value\""));
    EXPECT_EQ(done, (std::vector<QString>{QStringLiteral("1,1 name EDIT new \"value\"")}));
    EXPECT_EQ(value(QStringLiteral("ok")), QStringLiteral("FALSE")) << "the other controls stay";
}

// The editor opens where the cell draws the control, behind the grid's
// pictures before it.
TEST_F(FormControls, TheEditOpensBehindAPictureOfTheGrid)
{
    platform::TImageList images(40, 16);
    QPixmap red(40, 16);
    red.fill(Qt::red);
    images.Add(red);
    grid->setGridImages(&images);
    grid->setCells(1, 1, QStringLiteral(R"(<IMG src="idx:0"><CONTROL TYPE="EDIT" ID="name" VALUE="abc" WIDTH="60">)"));
    // The middle of the edit, drawn after the picture's 40 pixels.
    const QPoint p(grid->CellRect(1, 1).Left + 40 + 30, controlRect(QStringLiteral("name")).center().y());
    viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, p);
    viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, p);
    ASSERT_TRUE(edit()->isVisible());
    EXPECT_GE(edit()->geometry().left(), grid->CellRect(1, 1).Left + 40);
    key(Qt::Key_Return);
    grid->setGridImages(nullptr);
}

TEST_F(FormControls, TabWalksTheTypedControlsThenTheGridHasTheFocus)
{
    press(QStringLiteral("name"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(edit()->isVisible()) << "CHECK is passed over";
    EXPECT_EQ(edit()->echoMode(), QLineEdit::Password);
    type(QStringLiteral("se"));
    EXPECT_EQ(edit()->displayText(), QStringLiteral("**"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(edit()->isVisible());
    EXPECT_EQ(edit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit()->inputMask(), QStringLiteral("00/00/0000;_")) << "the cell's mask";
    type(QStringLiteral("01022025"));
    key(Qt::Key_Tab);
    EXPECT_FALSE(grid->ControlEditing());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(value(QStringLiteral("pw")), QStringLiteral("se"));
    EXPECT_EQ(value(QStringLiteral("date")), QStringLiteral("01/02/2025"));
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(done[1].startsWith(QStringLiteral("1,1 pw PASSWORD")));
}

// Tab lays the cell out as it is drawn: where the text wraps, a width
// one margin wider would put the next control on another line, and its
// edit still opens over the control as drawn.
TEST_F(FormControls, TabOpensTheNextEditOverTheControlWhereTheTextWraps)
{
    grid->setRowHeights(1, 60);
    grid->setCells(1, 1,
                   QStringLiteral(R"(<CONTROL TYPE="EDIT" ID="name" VALUE="a" WIDTH="40"> )"
                                  R"(<CONTROL TYPE="EDIT" ID="next" VALUE="b" WIDTH="40">)"));
    const auto laidOut = [&](int extraRight) {
        const TGridAppearance &look = grid->Appearance();
        platform::TRect r = grid->CellRect(1, 1);
        r.Left += look.XYOffset.X + 1;
        r.Top += look.XYOffset.Y + 1;
        r.Right -= look.XYOffset.X - extraRight;
        platform::TCanvas &canvas = grid->Canvas();
        canvas.Font().Assign(grid->Font());
        THtmlDrawParams params;
        params.HitTestOnly = true;
        params.ControlID = QStringLiteral("next");
        THtmlDrawResult found;
        DrawHtmlText(canvas, grid->Cells(1, 1), r, params, found);
        return platform::toQRect(found.HitControlRect);
    };
    int width = 0;
    for (int w = 60; w < 200 && width == 0; ++w) {
        grid->setColWidths(1, w);
        if (laidOut(0).top() != laidOut(grid->Appearance().XYOffset.X).top())
            width = w;
    }
    ASSERT_GT(width, 0) << "no width where one margin moves the control";
    grid->setColWidths(1, width);
    const QRect drawn = controlRect(QStringLiteral("next"));
    press(QStringLiteral("name"));
    ASSERT_TRUE(grid->ControlEditing());
    key(Qt::Key_Tab);
    ASSERT_TRUE(edit()->isVisible());
    EXPECT_TRUE(drawn.intersects(edit()->geometry()));
    key(Qt::Key_Return);
}

TEST_F(FormControls, CheckTogglesOnAPress)
{
    int clicks = 0;
    grid->OnControlClick = [&](TExStringGrid *, int, int, const QString &id, const QString &type, const QString &v) {
        ++clicks;
        EXPECT_EQ(id, QStringLiteral("ok"));
        EXPECT_EQ(type, QStringLiteral("CHECK"));
        EXPECT_EQ(v, QStringLiteral("TRUE"));
    };
    press(QStringLiteral("ok"));
    EXPECT_EQ(value(QStringLiteral("ok")), QStringLiteral("TRUE"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(grid->ControlEditing()) << "a check box has no editor";
}

// A box on a line made taller by an edit after it stands on the line's
// bottom and is hit, as every control of the line, from the line's top for
// its own height.
TEST_F(FormControls, CheckAndRadioAreHitFromTheLinesTopOnATallLine)
{
    for (const char *type : {"CHECK", "RADIO"}) {
        const QString cell = QStringLiteral(R"(<CONTROL TYPE="%1" ID="b" VALUE="%2" WIDTH="16"> )"
                                            R"(<CONTROL TYPE="EDIT" ID="e" VALUE="" WIDTH="60">)");
        grid->setCells(1, 1, cell.arg(QLatin1String(type), "TRUE"));
        const QImage on = grid->paintToImage();
        grid->setCells(1, 1, cell.arg(QLatin1String(type), "FALSE"));
        const QImage off = grid->paintToImage();
        // The mark's box lies inside the drawn box.
        QRect mark;
        const platform::TRect r = grid->CellRect(1, 1);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (on.pixel(x, y) != off.pixel(x, y))
                    mark |= QRect(x, y, 1, 1);
        ASSERT_FALSE(mark.isEmpty()) << type;
        const QRect hit = controlRect(QStringLiteral("b"));
        ASSERT_EQ(hit.height(), 16) << type;
        const QPoint lower(mark.center().x(), mark.bottom());
        ASSERT_FALSE(hit.contains(lower)) << type << ": the line is taller than the box";
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, lower);
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, lower);
        EXPECT_EQ(value(QStringLiteral("b")), QStringLiteral("FALSE")) << type;
        const QPoint upper(mark.center().x(), hit.top() + 2);
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, upper);
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, upper);
        EXPECT_EQ(value(QStringLiteral("b")), QStringLiteral("TRUE")) << type;
    }
}

TEST_F(FormControls, RadioSetsOneAndClearsTheOthers)
{
    grid->setCells(
        1, 1,
        QStringLiteral(
            R"(<CONTROL TYPE="RADIO" ID="a" VALUE="TRUE" WIDTH="16"> A <CONTROL TYPE="RADIO" ID="b" VALUE="FALSE" WIDTH="16"> B)"));
    press(QStringLiteral("b"));
    EXPECT_EQ(value(QStringLiteral("a")), QStringLiteral("FALSE"));
    EXPECT_EQ(value(QStringLiteral("b")), QStringLiteral("TRUE"));
}

TEST_F(FormControls, AReadOnlyCellOnlyTellsTheClick)
{
    grid->setReadOnly(1, 1, true);
    std::vector<QString> anchors;
    grid->OnAnchorClick = [&](TExStringGrid *, int, int, const QString &anchor, bool &) { anchors.push_back(anchor); };
    // What the owner leaves is followed as a link; a control names no address.
    std::vector<QString> opened;
    const platform::ShellOpenHook previous =
        platform::setShellOpenHook([&](const QString &address) { opened.push_back(address); });
    press(QStringLiteral("ok"));
    press(QStringLiteral("name"));
    platform::setShellOpenHook(previous);
    EXPECT_EQ(anchors, (std::vector<QString>{QStringLiteral("ctrl"), QStringLiteral("ctrl")}));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(value(QStringLiteral("ok")), QStringLiteral("FALSE"));
    EXPECT_FALSE(grid->ControlEditing());
}

// A BUTTON control is drawn pressed while the mouse holds it: in the classic
// look only the button under the press, in the themed look every button of
// the text; the release draws the cell as before.
TEST_F(FormControls, AButtonIsDrawnPressedWhileHeld)
{
    grid->setCells(1, 1,
                   QStringLiteral(R"(<CONTROL TYPE="BUTTON" ID="go" VALUE="Go" WIDTH="60"> )"
                                  R"(<CONTROL TYPE="BUTTON" ID="stop" VALUE="Stop" WIDTH="60">)"));
    std::vector<QString> clicked;
    grid->OnControlClick = [&](TExStringGrid *, int, int, const QString &id, const QString &type, const QString &) {
        clicked.push_back(id + u' ' + type);
    };
    const QRect go = controlRect(QStringLiteral("go"));
    const QRect stop = controlRect(QStringLiteral("stop"));
    ASSERT_FALSE(go.intersects(stop));
    const auto shown = [this] { return grid->grab().toImage(); };
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "themed" : "classic");
        std::optional<testsupport::ThemedLook> look;
        if (themed)
            look.emplace();
        clicked.clear();
        const QImage up = shown();
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, go.center());
        const QImage held = shown();
        EXPECT_NE(up.copy(go), held.copy(go)) << "the held button is drawn pressed";
        if (themed)
            EXPECT_NE(up.copy(stop), held.copy(stop)) << "the themed look presses every button";
        else
            EXPECT_EQ(up.copy(stop), held.copy(stop)) << "only the button under the press";
        EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("go BUTTON")});
        EXPECT_FALSE(grid->ControlEditing()) << "a button has no editor";
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, go.center());
        EXPECT_EQ(up, shown()) << "the release draws it up again";

        // Losing the focus lets go of it too.
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, stop.center());
        EXPECT_NE(up.copy(stop), shown().copy(stop));
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(grid, &out);
        EXPECT_EQ(up, shown());
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, stop.center());
    }
}

// The edit sits at a fixed place in the control's rectangle: 1 pixel in
// from its left, 8 down from its top, 4 narrower and 14 high.
TEST_F(FormControls, APressOnAnEditOpensItAtItsRectangle)
{
    press(QStringLiteral("name"));
    ASSERT_TRUE(edit()->isVisible());
    const QRect c = controlRect(QStringLiteral("name"));
    EXPECT_EQ(edit()->geometry(), QRect(c.left() + 1, c.top() + 8, c.width() - 4, 14));
    edit()->setFocus();
    grid->setFocus(); // leaving the editor is its end
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_EQ(done.size(), 1u);
    grid->EndControlEdit();
    EXPECT_EQ(done.size(), 1u) << "one end only";
}

TEST_F(FormControls, ComboListAndFreeText)
{
    grid->setCells(1, 1, QStringLiteral(R"(<CONTROL TYPE="COMBO" ID="c" VALUE="two" WIDTH="80">)"));
    bool editable = false;
    grid->OnControlComboList = [&](TExStringGrid *, int, int, const QString &, const QString &, const QString &,
                                   QStringList &values, bool &edit, int &) {
        values = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        edit = editable;
    };
    int selected = -1;
    grid->OnControlComboSelect = [&](TExStringGrid *, int, int, int index, const QString &, const QString &) {
        selected = index;
    };
    press(QStringLiteral("c"));
    QComboBox *combo = grid->ControlCombo();
    ASSERT_TRUE(combo->isVisible());
    // A pixel left of the control's box and 4 down, as wide as the box.
    const QRect box = controlRect(QStringLiteral("c"));
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(box.left() - 1, box.top() + 4));
    EXPECT_EQ(combo->width(), box.width());
    EXPECT_NE(qobject_cast<TEsgComboBox *>(combo), nullptr) << "the editors' own combo box, flat look and all";
    combo->hidePopup();
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("two"));
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(selected, 2);
    grid->setFocus();
    grid->EndControlEdit();
    EXPECT_EQ(value(QStringLiteral("c")), QStringLiteral("three"));

    editable = true;
    press(QStringLiteral("c"));
    combo->hidePopup();
    ASSERT_TRUE(combo->isEditable());
    combo->setEditText(QStringLiteral("free"));
    grid->setFocus();
    grid->EndControlEdit();
    EXPECT_EQ(value(QStringLiteral("c")), QStringLiteral("free"));
}

} // namespace
