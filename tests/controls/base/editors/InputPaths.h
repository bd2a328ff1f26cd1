#pragma once
// Every way a text reaches a line edit, past its value setter: typed and
// editing keys, the clipboard's keys, the selection's middle-button paste,
// a drop, an input method's commit and the context menu's actions. The
// guard sweeps run each against each setting that refuses input.
#include "EditorEvents.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace editortest {

inline void dropText(QWidget &w, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(w.width() / 2, w.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
}

inline void commitText(QWidget &w, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&w, &event);
}

// Only a platform with a selection (X11) pastes it; elsewhere the row
// shows nothing.
inline void middlePaste(QWidget &w, const QString &text)
{
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    const QPoint at(w.width() / 2, w.height() / 2);
    mouse(w, QEvent::MouseButtonPress, at, Qt::MiddleButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::MiddleButton);
}

// Opens the context menu and triggers the named action, if it is enabled.
inline void menuAction(QWidget &w, const QString &objectName)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen = true;
        for (QAction *action : menu->actions())
            if (action->objectName() == objectName && action->isEnabled())
                action->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w, &event);
    EXPECT_TRUE(seen) << "no context menu";
}

// The clipboard's text for the pasting paths.
inline const QString &pathClip()
{
    static const QString clip = QStringLiteral("345");
    return clip;
}

struct InputPath {
    const char *name;
    std::function<void(QLineEdit &)> send;
    bool menu = false;
};

inline const std::vector<InputPath> &inputPaths()
{
    static const std::vector<InputPath> paths = {
        {"typed key", [](QLineEdit &e) { key(e, Qt::Key_7, QStringLiteral("7")); }},
        {"Backspace", [](QLineEdit &e) { key(e, Qt::Key_Backspace, QStringLiteral("\b")); }},
        {"Delete",
         [](QLineEdit &e) {
             e.setCursorPosition(0);
             key(e, Qt::Key_Delete);
         }},
        {"Ctrl+V", [](QLineEdit &e) { key(e, Qt::Key_V, {}, Qt::ControlModifier); }},
        {"Shift+Insert", [](QLineEdit &e) { key(e, Qt::Key_Insert, {}, Qt::ShiftModifier); }},
        {"Ctrl+X", [](QLineEdit &e) { key(e, Qt::Key_X, {}, Qt::ControlModifier); }},
        {"Shift+Delete", [](QLineEdit &e) { key(e, Qt::Key_Delete, {}, Qt::ShiftModifier); }},
        {"Ctrl+Z", [](QLineEdit &e) { key(e, Qt::Key_Z, {}, Qt::ControlModifier); }},
        {"middle paste", [](QLineEdit &e) { middlePaste(e, pathClip()); }},
        {"drop", [](QLineEdit &e) { dropText(e, pathClip()); }},
        {"input method", [](QLineEdit &e) { commitText(e, pathClip()); }},
        {"menu Paste", [](QLineEdit &e) { menuAction(e, QStringLiteral("edit-paste")); }, true},
        {"menu Cut", [](QLineEdit &e) { menuAction(e, QStringLiteral("edit-cut")); }, true},
        {"menu Delete", [](QLineEdit &e) { menuAction(e, QStringLiteral("edit-delete")); }, true},
        {"menu Undo", [](QLineEdit &e) { menuAction(e, QStringLiteral("edit-undo")); }, true},
    };
    return paths;
}

// The paths that add text, for a length limit.
inline std::vector<InputPath> addingPaths()
{
    std::vector<InputPath> adding{{"typed keys", [](QLineEdit &e) {
                                       for (int i = 0; i < 3; ++i)
                                           key(e, Qt::Key_3, QStringLiteral("3"));
                                   }}};
    for (const InputPath &path : inputPaths())
        for (const char *name : {"Ctrl+V", "Shift+Insert", "middle paste", "drop", "input method", "menu Paste"})
            if (QString::fromLatin1(path.name) == QString::fromLatin1(name))
                adding.push_back(path);
    return adding;
}

} // namespace editortest
