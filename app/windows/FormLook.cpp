/*
 * Chooses colours from one of two schemes, according to darkSystemColors(), and gives them to
 * widgets through followPalette. followPalette runs a look at once and runs it again on each
 * palette change of that widget. Each apply function sets its fixed properties once, and keeps
 * only the scheme colours inside the followed lambda, so a desktop scheme change repaints just
 * those. The follower is a child QObject of its widget, so it and its event filter go when the
 * widget goes.
 */
#include "app/windows/FormLook.h"

#include "controls/button/DialogKeys.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"

#include "platform/HandlerGuard.h"
#include "platform/SystemColors.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/QtColor.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace app {
namespace {

using namespace platform;

// The colours the looks give, by the desktop's scheme: the program's own on
// a light one; on a dark one the palette's, in which its texts are drawn.
struct TFormScheme {
    // One colour per TFormPart, in the enum's order.
    TColor form, titlePanel, buttonPanel, editableCells;
    TColor hotTrack;
    TColor activeTab, activeTabText, tabText;
    TColor blueText;
    TGridHeader gridHeader;
};

// On a light desktop: the program's fixed colours.
constexpr TFormScheme lightScheme{.form = FormColor,
                                  .titlePanel = clWhite,
                                  .buttonPanel = RGB(236, 233, 216),
                                  .editableCells = RGB(236, 233, 216),
                                  .hotTrack = clSkyBlue,
                                  .activeTab = clSkyBlue,
                                  .activeTabText = clWindowText,
                                  .tabText = clBlack,
                                  .blueText = clBlue,
                                  .gridHeader = {clWhite, clBtnFace}};
// On a dark desktop: system colour roles only, so the texts the palette draws stay readable on
// these faces.
constexpr TFormScheme darkScheme{.form = clBtnFace,
                                 .titlePanel = clWindow,
                                 .buttonPanel = clBtnFace,
                                 .editableCells = clBtnFace,
                                 .hotTrack = clHighlight,
                                 .activeTab = clHighlight,
                                 .activeTabText = clHighlightText,
                                 .tabText = clBtnText,
                                 .blueText = clHotLight,
                                 .gridHeader = {clBtnFace, clBtnFace}};

// Read on every call, so a look run after a scheme switch picks up the new colours.
const TFormScheme &scheme() { return darkSystemColors() ? darkScheme : lightScheme; }

// Gives a widget its look again whenever its palette changes: the scheme
// may have turned with it. A window hears of a new palette first, a child
// as its palette follows.
class TPaletteFollower : public QObject {
public:
    // Parented to the widget, so the filter is destroyed with it and never outlives the references
    // that apply captures.
    TPaletteFollower(QWidget &widget, std::function<void()> apply) : QObject(&widget), m_apply(std::move(apply))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Both kinds count: a palette set on the widget, and one coming from the application.
        const bool change = event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
        // A look that sets the widget's own palette changes it once more.
        if (change && !m_applying) {
            // The rollback restores false on leaving the block, so the next real change is
            // followed again.
            const QScopedValueRollback applying(m_applying, true);
            platform::guarded(m_apply);
        }
        // Never consumes the event: the widget still handles its palette change.
        return false;
    }

private:
    std::function<void()> m_apply;
    bool m_applying = false;
};

} // namespace

TColor formColor(TFormPart part)
{
    const TFormScheme &s = scheme();
    switch (part) {
    case TFormPart::Form:
        return s.form;
    case TFormPart::TitlePanel:
        return s.titlePanel;
    case TFormPart::ButtonPanel:
        return s.buttonPanel;
    case TFormPart::EditableCells:
        return s.editableCells;
    }
    // Reached only for a value outside the enum; it falls back to the form colour.
    return s.form;
}

TColor blueTextColor() { return scheme().blueText; }

TGridHeader gridHeader() { return scheme().gridHeader; }

// Glyph colours are checked against the form colour, which is the buttons' face in both schemes.
TColor glyphInk(TColor own) { return legibleOn(formColor(TFormPart::Form), own); }

TColor greyTextColor() { return darkSystemColors() ? MixColors(clBtnFace, clBtnText, 2, 3) : clGray; }

void followPalette(QWidget &widget, std::function<void()> apply)
{
    // Runs at once, so the look holds even if the palette never changes.
    apply();
    new TPaletteFollower(widget, std::move(apply));
}

void setBackground(QWidget &widget, TFormPart part)
{
    // Captures the widget by reference; that is sound because the follower dies with the widget.
    followPalette(widget, [&widget, part] {
        QPalette p = widget.palette();
        p.setColor(QPalette::Window, toQColor(formColor(part)));
        widget.setPalette(p);
    });
    // Without auto-fill the Window colour set in the palette would not be painted.
    widget.setAutoFillBackground(true);
}

void applyFormLook(QWidget &form)
{
    form.setFont(defaultFormFont());
    setBackground(form, TFormPart::Form);
    controls::routeDialogKeys(form);
}

void applyButtonLook(controls::TLbButton &button)
{
    // Style, light colour, pressed colour and font use do not depend on the scheme, so they are
    // set once outside the follower.
    button.setStyle(controls::TLbButtonStyle::bsEncarta);
    button.setLightColor(clGray);
    button.setColorWhenDown(RGB(255, 128, 0));
    button.setUseHotTrackFont(false);
    followPalette(button, [&button] {
        button.setColor(scheme().form);
        button.setHotTrackColor(scheme().hotTrack);
    });
}

void applyPageControlLook(controls::TExPageControl &pages)
{
    pages.setTabPosition(controls::TTabPosition::tpLeft);
    pages.setTabStyle(controls::TTabStyle::tsDotNet);
    pages.setMultiLine(true);
    pages.setLowerActive(0);
    // Captured by value so that every rerun sets the active tab in the same font, with the
    // scheme's text colour.
    const QFont verdana = makeFont(QStringLiteral("Verdana"), 10);
    pages.setFont(verdana);
    followPalette(pages, [&pages, verdana] {
        const TFormScheme &s = scheme();
        pages.setColor(s.form);
        pages.setDefaultTabColor(s.form);
        pages.setTabBackGroundColor(s.form);
        pages.setActiveColor(s.activeTab);
        pages.setDefaultTextColor(s.tabText);
        pages.setActiveFont({verdana, s.activeTabText});
    });
}

void applyLinkLook(platform::TLabel &label)
{
    followPalette(label, [&label] { label.setFontColor(blueTextColor()); });
}

void applyGreyLook(platform::TLabel &label)
{
    followPalette(label, [&label] { label.setFontColor(greyTextColor()); });
}

} // namespace app
