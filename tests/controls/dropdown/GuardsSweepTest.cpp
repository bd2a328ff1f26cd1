// Every way a text reaches a drop-down edit, tried against every setting
// that refuses it: a refused edit keeps its text whichever way the text
// comes (keys, the clipboard's keys, the selection's middle-button paste,
// a drop, an input method's commit, the context menu), and a length limit
// cuts every path alike.
#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/DropDownEdit.h"
#include "controls/dropdown/ImagePickerDropDown.h"
#include "controls/dropdown/MemoDropDown.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/TimePickerDropDown.h"
#include "controls/dropdown/TrackBarDropDown.h"

#include "controls/base/editors/InputPaths.h"
#include "support/ManualIntervalTimer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace controls;
using editortest::InputPath;
using editortest::inputPaths;
using editortest::pathClip;
using editortest::settle;

namespace {

std::unique_ptr<platform::IntervalTimer> manualTimer()
{
    return std::unique_ptr<platform::IntervalTimer>(new testsupport::ManualIntervalTimer);
}

struct Kind {
    const char *name;
    std::function<TExCustomDropDown *(QWidget *)> make;
};

const Kind kKinds[] = {
    {"plain",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExCustomDropDown>(w);
         d->setText(QStringLiteral("12"));
         return d;
     }},
    {"number",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExCustomDropDown>(w);
         d->setEditType(TDropDownEditType::etNumeric);
         d->setText(QStringLiteral("12"));
         return d;
     }},
    {"track bar",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExTrackBarDropDown>(w);
         d->setPosition(3);
         return d;
     }},
    {"memo",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExMemoDropDown>(w);
         d->setMemoText({QStringLiteral("12")});
         return d;
     }},
    {"calculator",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExCalculatorDropdown>(w);
         d->setValue(12);
         return d;
     }},
    {"time picker",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExTimePickerDropDown>(w);
         d->setTime(QTime(10, 11, 12));
         return d;
     }},
    {"detail",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExDetailDropDown>(w, manualTimer());
         TDetailItem item;
         item.Caption = QStringLiteral("12");
         d->Items().Add(item);
         d->setItemIndex(0);
         return d;
     }},
    {"image",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExImagePickerDropDown>(w, manualTimer());
         d->setText(QStringLiteral("12"));
         return d;
     }},
    {"colour",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<TExColorPickerDropDown>(w, manualTimer());
         d->AddDefaultColors();
         d->setItemIndex(0);
         return d;
     }},
    {"multi-column",
     [](QWidget *w) {
         auto *d = TExCustomDropDown::create<multicol::TExMultiColumnDropDown>(w);
         d->Columns().Add();
         d->Items().Add()->setText({QStringLiteral("12")});
         d->setItemIndex(0);
         return d;
     }},
};

struct Refusal {
    const char *name;
    std::function<void(TExCustomDropDown &)> set;
};

const Refusal kRefusals[] = {
    {"ReadOnly", [](TExCustomDropDown &d) { d.setReadOnly(true); }},
    {"EditorEnabled off", [](TExCustomDropDown &d) { d.setEditorEnabled(false); }},
};

struct Window {
    QWidget window;
    TExCustomDropDown *edit;
    explicit Window(const Kind &kind) : edit(kind.make(&window))
    {
        window.resize(400, 200);
        edit->setGeometry(20, 20, 160, 22);
        window.show();
        window.activateWindow();
        edit->setFocus();
        settle();
    }
};

} // namespace

// A refused edit keeps its text on every path, whatever the kind.
TEST(GuardsSweep, ARefusedDropDownKeepsItsTextOnEveryPath)
{
    for (const Kind &kind : kKinds)
        for (const Refusal &refusal : kRefusals)
            for (const InputPath &path : inputPaths()) {
                Window w(kind);
                QApplication::clipboard()->setText(pathClip());
                refusal.set(*w.edit);
                // A selection for the cut and the delete to take.
                w.edit->selectAll();
                const QString before = w.edit->text();
                path.send(*w.edit);
                settle();
                EXPECT_EQ(w.edit->text(), before) << kind.name << " / " << refusal.name << " / " << path.name;
            }
}

// A disabled edit takes nothing: Qt sends it no input, and what is sent
// anyway is dropped too.
TEST(GuardsSweep, ADisabledDropDownKeepsItsText)
{
    for (const Kind &kind : kKinds) {
        Window w(kind);
        QApplication::clipboard()->setText(pathClip());
        w.edit->setEnabled(false);
        const QString before = w.edit->text();
        for (const InputPath &path : inputPaths()) {
            if (path.menu)
                continue; // a disabled widget gets no context menu
            path.send(*w.edit);
            settle();
            EXPECT_EQ(w.edit->text(), before) << kind.name << " / " << path.name;
        }
    }
}

// The program still sets the value of a read-only edit.
TEST(GuardsSweep, CodeSetsTheTextOfAReadOnlyDropDown)
{
    Window w(kKinds[0]);
    w.edit->setReadOnly(true);
    w.edit->setText(QStringLiteral("99"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("99"));
    w.edit->setReadOnly(false);
    w.edit->setEditorEnabled(false);
    w.edit->setText(QStringLiteral("98"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("98"));
}

// MaxLength cuts typed keys, pastes, drops and commits alike: the text
// never grows past it.
TEST(GuardsSweep, MaxLengthHoldsOnEveryPath)
{
    for (const InputPath &path : editortest::addingPaths()) {
        Window w(kKinds[0]);
        QApplication::clipboard()->setText(pathClip());
        w.edit->setMaxLength(4);
        w.edit->setCursorPosition(w.edit->text().size());
        path.send(*w.edit);
        settle();
        EXPECT_LE(w.edit->text().size(), 4) << path.name << ": " << w.edit->text().toStdString();
    }
}
