#pragma once
// The tree's pop-up text over a node: the application's hint for the node,
// or the node's own text when its cell clips it. The tree's own window
// measures itself from the hint data the tree fills in, stays on the
// desktop, and draws the text whole or fades or slides it in, step by step
// on the tree's animation timer. A descendant tree may show its hints in a
// window of another class (HintWindowClass); one that does not derive from
// the tree's window gets the hint as a text.
#include "controls/vtree/TreeColumns.h"
#include "controls/vtree/TreeEvents.h"
#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/TreeLooks.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/GraphicsObjects.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vtree {

class TBaseLazyTreeWidget;

struct TLTHintData {
    TBaseLazyTreeWidget *Tree = nullptr;
    PLazyNode Node = nullptr;
    TColumnIndex Column = NoColumn;
    // The size an owner-drawn hint asked for.
    QRect HintRect;
    QString DefaultHint;
    QString HintText;
    TBiDiMode BidiMode = TBiDiMode::bdLeftToRight;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TLTTooltipLineBreakStyle LineBreakStyle = TLTTooltipLineBreakStyle::hlbDefault;
};

// What the tree decides for a hint at a cursor position: where the hint
// goes, the area within which it stays valid, the text of the platform's
// plain hint, and the tree's data for its own window (nil: no tree hint).
struct TLTHintInfo {
    QPoint CursorPos; // client coordinates
    QRect CursorRect; // client coordinates
    QPoint HintPos;   // screen coordinates
    QString HintStr;
    int HintMaxWidth = 0;
    const TLTHintData *HintData = nullptr;
};

// The hint window's rectangle moved, where it would leave the desktop, back
// onto it: first bottom and right, then top and left, so that a window
// larger than the desktop shows its top-left corner.
QRect keepHintOnDesktop(QRect Window, const QRect &Desktop);

// Set while a hint window goes (between its destruction and the next one
// made or hidden): a running hint animation stops, and a hint over the
// header shows without a pause.
bool HintWindowClosing();
// A tree window that goes while it animates raises the flag too: whatever
// animation of a hint still runs ends with it.
void RaiseHintWindowClosing();

// A hint window of any class: the text on the hint colour in a black frame,
// as the platform shows its hints. The tree's own window derives from it.
class THintWindow : public QWidget {
public:
    explicit THintWindow(QWidget *parent);
    ~THintWindow() override;

    // The window's rectangle for the hint, placed at the hint position by
    // its caller; empty for none. AData is the tree's data for the hint.
    virtual QRect CalcHintRect(int MaxWidth, const QString &AHint, const TLTHintData *AData);
    // Shows the window at Rect (screen) kept on Desktop. CursorPos is where
    // the mouse rests, in the tree's client coordinates.
    virtual void ActivateHint(QRect Rect, const QString &AHint, QPoint CursorPos, const QRect &Desktop);
    // The text the window shows.
    const QString &Caption() const { return m_caption; }
    // Whether a message to any window of the application closes the hint:
    // a mouse button, the wheel, a key, or a window going inactive, while
    // this window shows. Every message is asked about while it shows,
    // but those to the window itself, which its own handlers take.
    virtual bool IsHintMsg(const QEvent &Msg) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The screen's hint font, as it is now.
    static platform::TFont hintFont();

private:
    QString m_caption;
};

class TLazyTreeHintWindow : public THintWindow {
public:
    explicit TLazyTreeHintWindow(QWidget *parent);

    // The window's size for the data, placed with its top-left corner at
    // (-1, -1) of the hint position; empty for no hint. The hint string
    // plays no part: the window draws from the data.
    QRect CalcHintRect(int MaxWidth, const QString &AHint, const TLTHintData *AData) override;
    QRect CalcHintRect(int MaxWidth, const TLTHintData &Data) { return CalcHintRect(MaxWidth, {}, &Data); }
    // As any hint window, but keys leave the tree's hint up.
    bool IsHintMsg(const QEvent &Msg) const override;
    // Shows the window at Rect (screen) kept on Desktop, drawn whole or
    // animated. CursorPos (the tree's client coordinates) must still lie
    // in the tree's hint area, or the hint is cancelled.
    void ActivateHint(QRect Rect, const QString &AHint, QPoint CursorPos, const QRect &Desktop) override;
    void ActivateHint(QRect Rect, QPoint CursorPos, const QRect &Desktop)
    {
        ActivateHint(Rect, {}, CursorPos, Desktop);
    }
    // One step of the fade or slide; false ends the animation.
    bool AnimationStep(int Step, int StepSize);
    void RenderHint(int Step, int StepSize);
    const TLTHintData &HintData() const { return FHintData; }
    // What the window shows now, and the hint fully drawn.
    const QImage &Frame() const { return m_frame; }
    const QImage &DrawBuffer() const { return FDrawBuffer; }
    int TextHeight() const { return FTextHeight; }
    // What the screen shows under the window as it opens, the first frame
    // of a fade or slide: the screen's own pixels unless Grab stands in.
    void SetScreenGrab(TScreenGrab Grab) { m_grab = std::move(Grab); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Where the window system gives the window the mouse after all: a button
    // closes the hint (the click goes no further: its release would miss
    // the tree), the wheel closes it and scrolls the tree underneath, and
    // leaving the window outside the tree is leaving the tree.
    bool event(QEvent *event) override;

private:
    bool isTooltip() const;
    // False when the tree went away while the hint was drawn.
    bool drawHint(QImage &Buffer);
    // The theme's tooltip panel under a themed tree's hint; false when the
    // classic frame is drawn instead.
    bool drawThemedPanel(platform::TCanvas &Canvas, const platform::TRect &R);

    TLTHintData FHintData;
    QImage FBackground;
    QImage FDrawBuffer;
    QImage m_frame;
    TScreenGrab m_grab;
    // A fade draws this hint's frames, its last one too.
    bool m_fading = false;
    int FTextHeight = 0;
};

} // namespace vtree
