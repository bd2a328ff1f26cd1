// The hint window of cell and sizing hints. A wide text gets 8 pixels of
// horizontal margin, a mini-HTML text 16; both get 4 vertically.
#include "controls/grid/view/hints/HintWindow.h"
#include "controls/base/CellText.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/ExGrid.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/DrawFlags.h"
#include "platform/ui/WidgetColors.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace controls {

using platform::TCanvas;
using platform::TRect;

namespace {

// The width every hint is measured within when it opens; the width of the rectangle passed to
// ActivateHint is not used for this.
constexpr int kMeasureWidth = 1008;
// Added to the text height for the window, and shared by the wide and the mini-HTML texts.
constexpr int kVerticalMargin = 4;

} // namespace

// Draws (or, with a null painter's canvas, measures) a mini-HTML hint in
// the renderer's hint colours.
THtmlDrawResult THTMLHintWindow::drawHtml(TCanvas &canvas, const QString &text, const TRect &r) const
{
    // Anchor and shadow colours are fixed here rather than taken from the grid; the picture
    // sources stay null until a grid lends them.
    THtmlDrawParams params;
    params.AnchorColor = platform::RGB(0, 0, 255);
    params.ShadowColor = platform::RGB(128, 128, 128);
    params.Images = m_images;
    params.PictureContainer = m_pictureContainer;
    params.PictureCache = m_pictureCache;
    THtmlDrawResult result;
    DrawHtmlText(canvas, text, r, params, result);
    return result;
}

// The mouse passes through a hint, as it does through the cell below it: a
// hint over its own cell must not take the mouse from the grid and close.
THTMLHintWindow::THTMLHintWindow(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
{
    // The hint shows without becoming the active window, so the grid keeps the keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // When the followed image list is freed, the pointer is dropped and the window repaints, so
    // drawHtml never reaches a freed list.
    m_imagesLink.OnFree = [this] {
        m_images = nullptr;
        update();
    };
}

// Classifies m_text, so it is only meaningful after ActivateHint has stored the text.
bool THTMLHintWindow::wide() const { return GetCellTextKind(m_text, true) == ckWideText; }

platform::TSize THTMLHintWindow::measure(const QString &text, int maxWidth)
{
    // A 1x1 image gives a canvas to measure on without showing anything.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(platform::TFont());
    if (GetCellTextKind(text, true) == ckWideText) {
        if (!FontName.isEmpty())
            canvas.Font().setName(FontName);
        // The zero-height rectangle is grown by DT_CALCRECT to the text's bounds, and its size is
        // the result.
        TRect r = platform::Rect(0, 0, maxWidth, 0);
        canvas.DrawText(DecodeWideCellText(text), r,
                        platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
        return {r.Right - r.Left, r.Bottom - r.Top};
    }
    // A tall 4096-pixel box lets the renderer report the full height; only the widest line and the
    // total height are used.
    const THtmlDrawResult result = drawHtml(canvas, text, platform::Rect(0, 0, maxWidth, 4096));
    return {result.MaxLineWidth, result.TotalHeight};
}

// AData is ignored here; the rectangle is the bare text size at the origin.
TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString &AHint, const QObject * /*AData*/)
{
    const platform::TSize size = measure(AHint, MaxWidth);
    return platform::Rect(0, 0, size.cx, size.cy);
}

void THTMLHintWindow::ActivateHint(TRect Rect, const QString &AHint)
{
    m_text = AHint;
    const bool isWide = wide();
    const int margin = isWide ? 8 : 16;
    m_wideCaption = isWide ? DecodeWideCellText(AHint) : QString();
    const platform::TSize size = measure(AHint, kMeasureWidth);
    m_textWidth = size.cx;
    m_textHeight = size.cy;
    // For example, mini-HTML measured at 100x14 gives a 116x18 window.
    Rect.Right = Rect.Left + m_textWidth + margin;
    Rect.Bottom = Rect.Top + m_textHeight + kVerticalMargin;
    // Kept 2 pixels inside the right and bottom edges of its screen.
    QScreen *screen = QGuiApplication::screenAt(QPoint(Rect.Left, Rect.Top));
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        const int right = area.x() + area.width();
        const int bottom = area.y() + area.height();
        if (Rect.Right > right) {
            // Keeps the width and moves the window left: with a right edge at 1920, Left 1850 and
            // width 116, Left becomes 1802 and Right 1918.
            Rect.Left = right - 2 - (Rect.Right - Rect.Left);
            Rect.Right = Rect.Left + margin + m_textWidth;
        }
        if (Rect.Bottom > bottom) {
            // For example, with a screen bottom at 1080 and Top 1070, a height of 18 becomes
            // Bottom 1078 and Top 1060.
            Rect.Bottom = bottom - 2;
            Rect.Top = Rect.Bottom - m_textHeight - kVerticalMargin;
        }
    }
    setGeometry(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    show();
    raise();
    update();
}

void THTMLHintWindow::takePictures(const QObject *AData)
{
    // Any other AData, or null, returns early and leaves the pictures of an earlier hint in place.
    const auto *grid = dynamic_cast<const TExStringGrid *>(AData);
    if (grid == nullptr)
        return;
    THtmlDrawParams params;
    grid->htmlDrawParams(params);
    // Following the list arms OnFree; the const_cast is there only because Follow takes a
    // non-const list.
    m_imagesLink.Follow(const_cast<platform::TImageList *>(params.Images));
    m_images = params.Images;
    m_pictureContainer = params.PictureContainer;
    m_pictureCache = params.PictureCache;
}

void THTMLHintWindow::ActivateHintData(TRect Rect, const QString &AHint, const QObject *AData)
{
    // Pictures are taken first because ActivateHint measures through drawHtml, which uses them.
    takePictures(AData);
    ActivateHint(Rect, AHint);
}

void THTMLHintWindow::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    const TRect client = platform::Rect(0, 0, width(), height());
    // Fills the background, then draws light top and left edges and dark bottom and right edges.
    canvas.FillColor(client, m_color);
    canvas.Pen().setWidth(1);
    canvas.Pen().setColor(platform::cl3DLight);
    canvas.MoveTo(0, client.Bottom - 1);
    canvas.LineTo(0, 0);
    canvas.LineTo(client.Right - 1, 0);
    canvas.Pen().setColor(platform::cl3DDkShadow);
    canvas.MoveTo(0, client.Bottom - 1);
    canvas.LineTo(client.Right - 1, client.Bottom - 1);
    canvas.LineTo(client.Right - 1, 0);
    TRect r = client;
    r.Left += 4;
    r.Right -= 4;
    // Centres the text vertically; for example, height 18 and text 14 give Top 2. The 4-pixel
    // insets fit the wide margin of 8 exactly.
    r.Top = (client.Bottom - m_textHeight) / 2;
    r.Bottom = r.Top + m_textHeight + 8;
    // m_wideCaption is only set for wide texts, because ActivateHint clears it for the others.
    if (!m_wideCaption.isEmpty()) {
        if (!FontName.isEmpty())
            canvas.Font().setName(FontName);
        canvas.SetBkMode(platform::TRANSPARENT);
        canvas.DrawText(m_wideCaption, r, platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    } else {
        drawHtml(canvas, m_text, r);
    }
}

} // namespace controls
