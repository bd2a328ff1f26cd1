// The search panel's widgets, their places and its gradient. The glyphs
// are drawn here: a white arrow in a blue disc, a white cross on a red
// square, a small grid crossed by a yellow marker stroke.
#include "controls/grid/view/panels/SearchPanel.h"

#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/GridButton.h"
#include "controls/dropdown/paint/Gradient.h"
#include "controls/grid/model/ExGrid.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace controls {

using namespace platform;

// Scans for an "&" that is not half of a "&&" and returns the character after it in upper case.
// The loop stops one short of the end, so a trailing "&" yields nothing. Examples: "Find &next"
// gives 'N', "A&&B" gives null, and "&&&x" skips the pair and gives 'X'.
QChar AcceleratorOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // A doubled "&" is a literal ampersand, so i steps past its second half, which is then
        // never read as the start of an accelerator.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

namespace {

// Parks each "&&" as \x01 before removing the single "&" markers, so the remove cannot also erase
// a doubled pair; the pairs are then put back. Example: "Find &next && more" becomes "Find next &&
// more".
QString withoutAccelerator(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    // A button's own "&" would make it a second accelerator of its own.
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&&"));
    return caption;
}

// Where a glyph shows the panel through it: the bottom-left pixel's
// colour, which no glyph uses.
const QColor kGlyphGround(255, 0, 255);

enum class Glyph { ArrowDown, ArrowUp, Close, Highlight };

// Drawn without smoothing, so that every pixel is the glyph's or the
// ground's.
TBitmap drawGlyph(Glyph kind, bool enabled)
{
    // The close glyph is 14 square, matching the 14 by 14 place the layout gives the exit button;
    // the other glyphs are 16.
    const int size = kind == Glyph::Close ? 14 : 16;
    QImage pm(size, size, QImage::Format_RGB32);
    // Filling first leaves every pixel the shapes below do not cover in the ground colour.
    pm.fill(kGlyphGround);
    QPainter p(&pm);
    // A disabled glyph keeps its shape but is drawn in this single gray.
    const QColor gray(160, 160, 160);
    switch (kind) {
    case Glyph::ArrowDown:
    case Glyph::ArrowUp: {
        p.setPen(Qt::NoPen);
        p.setBrush(enabled ? QColor(40, 100, 200) : gray);
        // The disc is inset by half a pixel so its 15-pixel diameter stays within the 16-pixel
        // image.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QPainterPath arrow;
        if (kind == Glyph::ArrowDown) {
            // The down triangle has its flat edge at y 6 and its point at y 11; the up triangle
            // mirrors it with the flat edge at 10 and the point at 5. Both span x 4 to 12 around
            // the centre column, x 8.
            arrow.moveTo(4, 6);
            arrow.lineTo(12, 6);
            arrow.lineTo(8, 11);
        } else {
            arrow.moveTo(4, 10);
            arrow.lineTo(12, 10);
            arrow.lineTo(8, 5);
        }
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case Glyph::Close:
        p.setPen(Qt::NoPen);
        p.setBrush(enabled ? QColor(200, 40, 40) : gray);
        p.drawRoundedRect(QRectF(0, 0, 14, 14), 2, 2);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(4, 4), QPointF(10, 10));
        p.drawLine(QPointF(10, 4), QPointF(4, 10));
        break;
    case Glyph::Highlight:
        p.setPen(QPen(enabled ? QColor(90, 90, 90) : gray, 1));
        // i takes the values 2, 6, 10 and 14, giving four lines each way and a grid of three by
        // three cells.
        for (int i = 2; i <= 14; i += 4) {
            p.drawLine(QPointF(1, i), QPointF(15, i));
            p.drawLine(QPointF(i, 1), QPointF(i, 15));
        }
        // A 4-wide, round-capped yellow stroke with alpha 220 is drawn over the grid lines, so
        // they stay faintly visible beneath it; when disabled the stroke is opaque gray.
        p.setPen(QPen(enabled ? QColor(250, 220, 40, 220) : gray, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 12), QPointF(13, 4));
        break;
    }
    // The painter is ended so that all drawing on pm is finished before the image is wrapped.
    p.end();
    return TBitmap(pm);
}

// Draws both the enabled and the disabled form of the glyph up front, so a later change of enabled
// state needs no redraw.
TExGridButton *makeButton(QWidget *parent, const char *name, Glyph glyph)
{
    auto *button = new TExGridButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGlyphDisabled(drawGlyph(glyph, false));
    button->setGlyph(drawGlyph(glyph, true));
    return button;
}

} // namespace

TRetEdit::TRetEdit(QWidget *parent) : QLineEdit(parent) {}

// Return and keypad Enter are always taken, even when no handler is set, so QLineEdit never sees
// them. Ctrl chooses OnCtrlReturn over OnReturn. For Alt with typed text, OnDialogChar gets the
// text's first character, and only a true answer keeps the key from QLineEdit.
void TRetEdit::keyPressEvent(QKeyEvent *event)
{
    bool taken = false;
    guarded([&] {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const TNotifyEvent &handler = event->modifiers().testFlag(Qt::ControlModifier) ? OnCtrlReturn : OnReturn;
            if (handler)
                handler(this);
            taken = true;
        } else if (event->modifiers().testFlag(Qt::AltModifier) && !event->text().isEmpty() && OnDialogChar) {
            taken = OnDialogChar(event->text().front());
        }
    });
    if (taken)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

// The three search buttons start disabled because the edit starts empty; editChanged enables them
// once text appears. The exit button is never disabled here.
TSearchPanel::TSearchPanel(TExStringGrid *grid) : QWidget(grid), FGrid(grid)
{
    setObjectName(QStringLiteral("SearchPanel"));
    FEdit = new TRetEdit(this);
    FEdit->setObjectName(QStringLiteral("SearchEdit"));
    FEdit->setAutoFillBackground(true);
    FExitButton = makeButton(this, "SearchClose", Glyph::Close);
    FExitButton->setShowCaption(false);
    FForwardButton = makeButton(this, "SearchForward", Glyph::ArrowDown);
    FBackwardButton = makeButton(this, "SearchBackward", Glyph::ArrowUp);
    FHiliteButton = makeButton(this, "SearchHighlight", Glyph::Highlight);
    FHiliteButton->setStyle(TExGridButtonStyle::tasCheck);
    FMatchCase = new TExCheckBox(this);
    FMatchCase->setObjectName(QStringLiteral("SearchMatchCase"));
    // The check box starts without a caption. setCaptions gives it one, and layoutControls sizes
    // the box from that caption.
    FMatchCase->setCaption(QString());
    FMatchCase->setTransparent(true);
    for (TExGridButton *b : {FForwardButton, FBackwardButton, FHiliteButton})
        b->setEnabled(false);

    // Every button click and every Return goes through this lambda. It runs the panel's handler
    // inside guarded and passes the panel, not the button, as the sender.
    const auto fireEvent = [this](const TNotifyEvent &event) {
        guarded([&] {
            if (event)
                event(this);
        });
    };
    // textChanged fires for typing and for programmatic setText alike, so both paths update the
    // buttons.
    connect(FEdit, &QLineEdit::textChanged, this, [this] { guarded([&] { editChanged(); }); });
    // Return acts like the find-next button and Ctrl+Return like find-previous, firing the same
    // panel handlers.
    FEdit->OnReturn = [this, fireEvent](QObject *) { fireEvent(OnForwardClick); };
    FEdit->OnCtrlReturn = [this, fireEvent](QObject *) { fireEvent(OnBackwardClick); };
    // Alt+letter in the edit is forwarded to the grid's GridDialogChar, whose answer decides
    // whether the edit handles the key as well.
    FEdit->OnDialogChar = [this](QChar c) { return FGrid->GridDialogChar(c); };
    FForwardButton->OnClick = [this, fireEvent](QObject *) { fireEvent(OnForwardClick); };
    FBackwardButton->OnClick = [this, fireEvent](QObject *) { fireEvent(OnBackwardClick); };
    FHiliteButton->OnClick = [this, fireEvent](QObject *) { fireEvent(OnHighlightClick); };
    FExitButton->OnClick = [this, fireEvent](QObject *) { fireEvent(OnExitClick); };
    // Right-to-left positions depend on the panel's width, so this first layout is redone by
    // resizeEvent once the panel is sized.
    layoutControls();
}

// The buttons are updated before OnEditChange fires, so the handler already sees their new enabled
// state.
void TSearchPanel::editChanged()
{
    const bool hasText = !FEdit->text().isEmpty();
    for (TExGridButton *b : {FForwardButton, FBackwardButton, FHiliteButton})
        b->setEnabled(hasText);
    if (OnEditChange)
        OnEditChange(this);
}

// setColor and setColorTo only store the colour and repaint; paintEvent reads it.
void TSearchPanel::setColor(TColor value)
{
    m_color = value;
    update();
}

void TSearchPanel::setColorTo(TColor value)
{
    FColorTo = value;
    update();
}

// Storing and stripping captions does not re-run layoutControls. Caption fitting and the width of
// the match-case box are only recomputed at the next layout or resize.
void TSearchPanel::setCaptions(const QString &findNext, const QString &findPrev, const QString &matchCase,
                               const QString &highlight)
{
    FFindNextCaption = findNext;
    FFindPrevCaption = findPrev;
    FMatchCaseCaption = matchCase;
    FHighLightCaption = highlight;
    FForwardButton->setCaption(withoutAccelerator(findNext));
    FBackwardButton->setCaption(withoutAccelerator(findPrev));
    FHiliteButton->setCaption(withoutAccelerator(highlight));
    FMatchCase->setCaption(withoutAccelerator(matchCase));
}

void TSearchPanel::setHints(const QString &findNext, const QString &findPrev, const QString &close,
                            const QString &highlight)
{
    FForwardButton->setToolTip(findNext);
    FBackwardButton->setToolTip(findPrev);
    FExitButton->setToolTip(close);
    FHiliteButton->setToolTip(highlight);
}

// Clearing the flag takes Base from the panel's palette, not from whatever the edit had before it
// turned red.
void TSearchPanel::setNotFound(bool value)
{
    m_notFound = value;
    QPalette pal = FEdit->palette();
    pal.setColor(QPalette::Base, value ? toQColor(clRed) : palette().color(QPalette::Base));
    FEdit->setPalette(pal);
    FEdit->update();
}

namespace {

// The width a button needs: its glyph, the caption and the room around.
int neededWidth(const TExGridButton &button)
{
    // Example: a 16-pixel glyph, a spacing of 4 and a caption 60 pixels wide need 92, which is
    // more than the 90 the layout gives.
    constexpr int kRoom = 12;
    return button.Glyph().Width() + button.Spacing() + QFontMetrics(button.font()).horizontalAdvance(button.Caption())
           + kRoom;
}

// The captions were measured for narrower fonts than ours: a caption that
// does not fit its button is set condensed, then smaller, rather than cut.
void fitCaption(TExGridButton *button, const QFont &panelFont, int width)
{
    // Each fit restarts from the panel's font, so a font shrunk earlier is not shrunk again. The
    // steps are: condensed, then up to three reductions of 1 pixel, or of 0.5 point when the font
    // is sized in points. Example: 9pt tries 8.5, 8 and 7.5. After the third step the smallest
    // font is kept even if it still does not fit.
    QFont f = panelFont;
    button->setFont(f);
    if (neededWidth(*button) <= width)
        return;
    f.setStretch(QFont::Condensed);
    button->setFont(f);
    for (int step = 0; step < 3 && neededWidth(*button) > width; ++step) {
        if (f.pixelSize() > 0)
            f.setPixelSize(f.pixelSize() - 1);
        else
            f.setPointSizeF(f.pointSizeF() - 0.5);
        button->setFont(f);
    }
}

} // namespace

// Each control sits at a fixed offset within the 32-high panel. In right-to-left mode x becomes
// width − w − left; for example, the edit (left 25, width 110) in a 600-wide panel lands at x 465.
// A hidden button gets zero height, so its slot stays empty and the buttons after it do not move.
void TSearchPanel::layoutControls()
{
    for (TExGridButton *b : {FForwardButton, FBackwardButton, FHiliteButton})
        fitCaption(b, font(), 90);
    const bool rtl = FGrid->RightToLeft();
    const auto place = [&](QWidget *w, int left, int top, int width, int height) {
        const int x = rtl ? this->width() - width - left : left;
        w->setGeometry(x, top, width, height);
    };
    place(FEdit, 25, 6, 110, 21);
    place(FForwardButton, 140, 5, 90, FForwardButton->isHidden() ? 0 : 23);
    place(FBackwardButton, 235, 5, 90, FBackwardButton->isHidden() ? 0 : 23);
    place(FExitButton, 5, 7, 14, 14);
    place(FHiliteButton, 330, 5, 90, FHiliteButton->isHidden() ? 0 : 23);
    // Only the match-case box moves, taking the highlight button's slot at 330 when that button is
    // hidden.
    const int boxLeft = FHiliteButton->isHidden() ? 330 : 425;
    // The box, the caption from 15 pixels in, and a little room after it.
    const int boxWidth = std::max(QFontMetrics(FMatchCase->font()).horizontalAdvance(FMatchCase->Caption()) + 20, 20);
    place(FMatchCase, boxLeft, 8, boxWidth, FMatchCase->isHidden() ? 0 : 18);
}

// Relayout on every resize, because right-to-left positions are measured from the current width.
void TSearchPanel::resizeEvent(QResizeEvent *) { layoutControls(); }

void TSearchPanel::paintEvent(QPaintEvent *)
{
    guarded([&] {
        platform::TWidgetCanvas canvas(*this);
        const TRect r{0, 0, width(), height()};
        // clNone as ColorTo gives a plain fill; any other value gives a 32-step gradient from
        // Color to ColorTo.
        if (FColorTo == clNone)
            canvas.FillColor(r, m_color);
        else
            DrawGradient(canvas, m_color, FColorTo, 32, r, false);
        // A line along the top in the grid's line colour separates the panel from the grid above
        // it.
        canvas.Pen().setColor(FGrid->GridLineColor());
        canvas.MoveTo(0, 0);
        canvas.LineTo(width(), 0);
    });
}

} // namespace controls
