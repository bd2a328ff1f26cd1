// Every way a text reaches the spin edit and the button edits, tried
// against every setting that refuses it: a refused edit keeps its text
// whichever way the text comes, and a length limit cuts every path alike.
#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/SpinEdit.h"

#include "InputPaths.h"

#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace controls;
using editortest::InputPath;
using editortest::inputPaths;
using editortest::pathClip;
using editortest::settle;

namespace {

// Pairs each editor's factory with a way to switch its editor off, since setEditorEnabled is not
// part of QLineEdit.
struct Kind {
    const char *name;
    std::function<QLineEdit *(QWidget *)> make;
    std::function<void(QLineEdit &)> editorOff;
};

// The unit button edit reaches setEditorEnabled through TEsgEditBtn, so it shares the second
// kind's switch.
const Kind kKinds[] = {
    {"spin edit", [](QWidget *w) { return new TEsgSpinEdit(w); },
     [](QLineEdit &e) { static_cast<TEsgSpinEdit &>(e).setEditorEnabled(false); }},
    {"button edit", [](QWidget *w) { return new TEsgEditBtn(w); },
     [](QLineEdit &e) { static_cast<TEsgEditBtn &>(e).setEditorEnabled(false); }},
    {"unit button edit", [](QWidget *w) { return new TEsgUnitEditBtn(w); },
     [](QLineEdit &e) { static_cast<TEsgEditBtn &>(e).setEditorEnabled(false); }},
};

// The edit is declared after window so the factory parents it to an already constructed window;
// each starts with text 12 and focus.
struct Window {
    QWidget window;
    QLineEdit *edit;
    explicit Window(const Kind &kind) : edit(kind.make(&window))
    {
        window.resize(400, 200);
        edit->setGeometry(20, 20, 160, 22);
        edit->setText(QStringLiteral("12"));
        window.show();
        window.activateWindow();
        edit->setFocus();
        settle();
    }
};

} // namespace

TEST(GuardsSweep, ARefusedEditorKeepsItsTextOnEveryPath)
{
    for (const Kind &kind : kKinds)
        for (const char *refusal : {"ReadOnly", "EditorEnabled off"})
            for (const InputPath &path : inputPaths()) {
                // A fresh window per combination keeps one path's effect, such as an undo history,
                // from carrying into the next.
                Window w(kind);
                // Reset each time so every pasting path offers the same text, whatever an earlier
                // cut left on the clipboard.
                QApplication::clipboard()->setText(pathClip());
                if (QString::fromLatin1(refusal) == QStringLiteral("ReadOnly"))
                    w.edit->setReadOnly(true);
                else
                    kind.editorOff(*w.edit);
                // With all selected, any typed, deleted or pasted input would replace the whole
                // 12, so any change shows in the text.
                w.edit->selectAll();
                const QString before = w.edit->text();
                path.send(*w.edit);
                settle();
                // The button edits keep only characters from the text without
                // their editor; Delete is a key, and the edit acts on it.
                const bool letThrough = QString::fromLatin1(kind.name).contains(QStringLiteral("button"))
                                        && QString::fromLatin1(refusal) != QStringLiteral("ReadOnly")
                                        && QString::fromLatin1(path.name) == QStringLiteral("Delete");
                // Delete on a button edit with its editor off is the only combination expected to
                // change the text.
                if (letThrough)
                    EXPECT_NE(w.edit->text(), before) << kind.name << " / " << refusal << " / " << path.name;
                else
                    EXPECT_EQ(w.edit->text(), before) << kind.name << " / " << refusal << " / " << path.name;
            }
}

TEST(GuardsSweep, ADisabledEditorKeepsItsText)
{
    for (const Kind &kind : kKinds) {
        Window w(kind);
        QApplication::clipboard()->setText(pathClip());
        w.edit->setEnabled(false);
        // Taken once: a single window runs every path in turn, and the text must stay the same
        // after each one.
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

TEST(GuardsSweep, MaxLengthHoldsOnEveryPath)
{
    for (const Kind &kind : kKinds)
        for (const InputPath &path : editortest::addingPaths()) {
            Window w(kind);
            QApplication::clipboard()->setText(pathClip());
            // Starting from 12, three typed 3s or the pasted 345 would each make 5 characters, one
            // over the limit.
            w.edit->setMaxLength(4);
            // The cursor goes to the end with nothing selected, so every adding path appends
            // instead of replacing.
            w.edit->setCursorPosition(int(w.edit->text().size()));
            path.send(*w.edit);
            settle();
            EXPECT_LE(w.edit->text().size(), 4)
                << kind.name << " / " << path.name << ": " << w.edit->text().toStdString();
        }
}
