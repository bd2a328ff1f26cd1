// The scroll hint: while a thumb is dragged a small window beside the
// pointer names the row or column the thumb points at.
#include "controls/grid/view/state/GridScrollState.h"

#include "platform/draw/ColorMath.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace controls {

// A frameless tool-tip window of the grid, gone with it.
class TScrollHintWindow : public QWidget {
public:
    // The grid is the parent, so the window is destroyed with the grid, and the ToolTip flag makes
    // it a separate top-level window over it.
    explicit TScrollHintWindow(QWidget *grid) : QWidget(grid, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("scrollHint"));
        // Showing the hint does not activate it, so the window holding the grid stays the active
        // one while the thumb is dragged.
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    QString Text() const { return m_text; }

    // The text's size within MaxWidth pixels, with the frame and margins.
    QRect CalcHintRect(int MaxWidth, const QString &text) const
    {
        // The 10000-pixel height leaves the height open. With word wrap the text is broken into
        // lines no wider than MaxWidth. Example: with MaxWidth 100, a text 60 wide and 15 high
        // gives a rectangle of 66 by 21.
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, MaxWidth, 10000), Qt::TextWordWrap, text);
        return {0, 0, r.width() + 2 * kMargin, r.height() + 2 * kMargin};
    }

    void ActivateHint(QRect rect, const QString &text, platform::TColor color)
    {
        m_text = text;
        m_color = color;
        // Kept on the screen the pointer is on.
        if (const QScreen *screen = QGuiApplication::screenAt(rect.topLeft())) {
            const QRect area = screen->availableGeometry();
            // The right and bottom edges are pulled in before the left and top are pushed out. A
            // hint larger than the area therefore ends with its top-left corner inside it. When no
            // screen lies under the corner, the rectangle is used as given.
            rect.moveRight(std::min(rect.right(), area.right()));
            rect.moveBottom(std::min(rect.bottom(), area.bottom()));
            rect.moveLeft(std::max(rect.left(), area.left()));
            rect.moveTop(std::max(rect.top(), area.top()));
        }
        setGeometry(rect);
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const platform::TWidgetColors colors(*this);
        QPainter p(this);
        p.fillRect(rect(), platform::toQColor(m_color));
        p.setPen(platform::toQColor(platform::readableOn(m_color, platform::clInfoText)));
        // A one-pixel pen draws a rectangle one pixel wider and taller, so it is shrunk by one to
        // keep the frame inside the window.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::TextWordWrap, m_text);
    }

private:
    static constexpr int kMargin = 3;
    QString m_text;
    platform::TColor m_color = platform::clInfoBk;
};

TScrollHintType TExStringGrid::ScrollHints() const { return scrolling().ScrollHints; }
void TExStringGrid::setScrollHints(TScrollHintType value) { scrolling().ScrollHints = value; }

void TExStringGrid::showScrollHint(const QString &text)
{
    TGridScrolling &s = scrolling();
    if (!s.HintWnd)
        s.HintWnd = new TScrollHintWindow(this);
    // Wrapping starts at 100 pixels. The hint's top-left sits 10 pixels right of the pointer.
    // Example: a pointer at (500, 300) and a 66 by 21 hint give (510, 300) to (575, 320), before
    // the screen clamp.
    QRect r = s.HintWnd->CalcHintRect(100, text);
    r.translate(QCursor::pos() + QPoint(10, 0));
    s.HintWnd->ActivateHint(r, text, HintColor());
    s.ScrollHintShow = true;
}

void TExStringGrid::hideScrollHint()
{
    TGridScrolling &s = scrolling();
    if (s.HintWnd)
        s.HintWnd->hide();
    // The flag is cleared even when no window was ever made.
    s.ScrollHintShow = false;
}

bool TExStringGrid::ScrollHintShowing() const { return scrolling().ScrollHintShow; }

QString TExStringGrid::ScrollHintText() const
{
    const TGridScrolling &s = scrolling();
    // After a hide the window keeps its last text, but an empty string is returned.
    return s.HintWnd && s.ScrollHintShow ? s.HintWnd->Text() : QString();
}

} // namespace controls
