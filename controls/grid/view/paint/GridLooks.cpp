// The grid's looks and colour sets: the Look switch, the named styles, the
// XP schemes, the flat colour tones, and following the Office colour
// scheme through the shared theme notifier.
#include "controls/base/OfficeTheme.h"
#include "controls/base/SearchFooter.h"
#include "controls/base/ThemeBinding.h"
#include "controls/base/ThemeNotifier.h"
#include "controls/base/paint/ColorSteps.h"
#include "controls/dropdown/paint/PopupAppearance.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/state/GridEditState.h"
#include "controls/grid/view/state/GridHoverState.h"

#include "platform/HandlerGuard.h"

#include <QPainter>

namespace controls {

using platform::clBtnFace;
using platform::clNone;
using platform::TColor;

// --- the drop-down editors' header and footer -----------------------------------------

struct TDropDownStrips {
    THeaderAppearance Header;
    TFooterAppearance Footer;
};

// m_strips starts empty and is created only by strips(), on first use.
TDropDownStripsSlot::TDropDownStripsSlot() = default;
TDropDownStripsSlot::~TDropDownStripsSlot() = default;

// Copying goes through operator=, so the copy gets strips of its own rather than sharing the
// source's.
TDropDownStripsSlot::TDropDownStripsSlot(const TDropDownStripsSlot &other) { *this = other; }

TDropDownStripsSlot &TDropDownStripsSlot::operator=(const TDropDownStripsSlot &other)
{
    // A source that never created its strips leaves this slot's as they are; they are not reset.
    if (&other == this || !other.m_strips)
        return *this;
    strips().Header.Assign(other.m_strips->Header);
    strips().Footer.Assign(other.m_strips->Footer);
    return *this;
}

// Although const, the first call creates the default header and footer, so callers always get a
// valid object.
TDropDownStrips &TDropDownStripsSlot::strips() const
{
    if (!m_strips)
        m_strips = std::make_unique<TDropDownStrips>();
    return *m_strips;
}

THeaderAppearance &TGridControlLook::DropDownHeader() const { return m_dropDownStrips.strips().Header; }
TFooterAppearance &TGridControlLook::DropDownFooter() const { return m_dropDownStrips.strips().Footer; }

// --- the gradient colours set through the control look reach the grid -----------------

namespace {

// Both ends default to clNone, so {} stands for no colours.
struct TGradientPair {
    TColor From = clNone;
    TColor To = clNone;
};

// A colour set through the control look: stored there, and in the grid's
// unless none (the fixed ones as RGB, the hover and pressed ones as they are).
class LookWriter {
public:
    LookWriter(TGridControlLook &look, TGridAppearance &grid) : m_look(look), m_grid(grid) {}

    // The control look takes both colours even when none, while the grid takes each only when set,
    // converted to RGB. fixed(clNone, clNone) therefore clears the control look's pair but leaves
    // the grid's as it is.
    void fixed(TColor from, TColor to)
    {
        m_look.FixedGradientFrom = from;
        m_look.FixedGradientTo = to;
        if (platform::isColorSet(from))
            m_grid.FenloGradientFrom = platform::ColorToRGB(from);
        if (platform::isColorSet(to))
            m_grid.FenloGradientTo = platform::ColorToRGB(to);
    }
    void fixedMirror(TColor from, TColor to)
    {
        m_look.FixedGradientMirrorFrom = m_grid.FenloGradientMirrorFrom = from;
        m_look.FixedGradientMirrorTo = m_grid.FenloGradientMirrorTo = to;
    }
    // The upper pair and the border reach the grid only when set, but the mirror pair always does.
    void hover(TGradientPair upper, TGradientPair lower, TColor border)
    {
        m_look.FixedGradientHoverFrom = upper.From;
        m_look.FixedGradientHoverTo = upper.To;
        setIf(m_grid.FenloGradientHoverFrom, upper.From);
        setIf(m_grid.FenloGradientHoverTo, upper.To);
        m_look.FixedGradientHoverMirrorFrom = m_grid.FenloGradientHoverMirrorFrom = lower.From;
        m_look.FixedGradientHoverMirrorTo = m_grid.FenloGradientHoverMirrorTo = lower.To;
        m_look.FixedGradientHoverBorder = border;
        setIf(m_grid.FenloGradientHoverBorder, border);
    }
    void down(TGradientPair upper, TGradientPair lower, TColor border)
    {
        m_look.FixedGradientDownFrom = upper.From;
        m_look.FixedGradientDownTo = upper.To;
        setIf(m_grid.FenloGradientDownFrom, upper.From);
        setIf(m_grid.FenloGradientDownTo, upper.To);
        m_look.FixedGradientDownMirrorFrom = m_grid.FenloGradientDownMirrorFrom = lower.From;
        m_look.FixedGradientDownMirrorTo = m_grid.FenloGradientDownMirrorTo = lower.To;
        m_look.FixedGradientDownBorder = border;
        setIf(m_grid.FenloGradientDownBorder, border);
    }
    // The control look's colours after creation; of the grid's hover and
    // pressed colours only the mirror ones follow, so a style that sets no
    // hover colours of its own leaves the grid's as they were.
    void init()
    {
        m_look.Init();
        // Only the grid's mirror hover and pressed colours are cleared; its upper ones and borders
        // stay.
        m_grid.FenloGradientHoverMirrorFrom = m_grid.FenloGradientHoverMirrorTo = clNone;
        m_grid.FenloGradientDownMirrorFrom = m_grid.FenloGradientDownMirrorTo = clNone;
    }
    // The grid's own fixed gradient, the control look untouched.
    void gridFixed(TGradientPair upper, TGradientPair lower = {})
    {
        // All four are written unconditionally, and lower defaults to clNone, so gridFixed(upper)
        // also clears the mirror.
        m_grid.FenloGradientFrom = upper.From;
        m_grid.FenloGradientTo = upper.To;
        m_grid.FenloGradientMirrorFrom = lower.From;
        m_grid.FenloGradientMirrorTo = lower.To;
    }

private:
    static void setIf(TColor &field, TColor value)
    {
        if (platform::isColorSet(value))
            field = value;
    }

    TGridControlLook &m_look;
    TGridAppearance &m_grid;
};

void selectionColors(TGridAppearance &look, TColor from, TColor to, TColor text)
{
    look.SelectionColor = from;
    look.SelectionColorTo = to;
    look.SelectionTextColor = text;
}

// The metro glyphs of the flat look, 16 by 16: a framed box, ticked or
// not, and a ring, with a dot or not.
QImage metroGlyph(bool radio, bool on)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0x44, 0x44, 0x44));
    if (radio) {
        // Antialiasing is only for the ring; the box and the tick stay on whole pixels.
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        if (on) {
            p.setBrush(QColor(0x44, 0x44, 0x44));
            p.drawEllipse(QRectF(5, 5, 6, 6));
        }
    } else {
        p.drawRect(1, 1, 13, 13);
        if (on) {
            QPen tick(QColor(0x44, 0x44, 0x44), 2);
            p.setPen(tick);
            // A two-pixel pen draws the tick as a check mark inside the 13-pixel box.
            p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
        }
    }
    return image;
}

// Registered with the shared theme notifier for the grid: the Office
// scheme's change reaches the grid through it.
class ThemeFollower : public QObject {
public:
    // The grid is the parent, so the follower is deleted with the grid.
    explicit ThemeFollower(TExStringGrid *grid) : QObject(grid), m_grid(grid) {}

    bool event(QEvent *e) override
    {
        if (e->type() != TOfficeThemeChangeEvent::EventType)
            return QObject::event(e);
        platform::guarded([this] {
            m_grid->AdaptToOfficeTheme();
            m_grid->update();
        });
        // The theme event is consumed here and not passed to QObject.
        return true;
    }

private:
    TExStringGrid *m_grid;
};

void searchFooterColors(TExStringGrid &grid, TColor from, TColor to)
{
    grid.SearchFooter().setColor(from);
    grid.SearchFooter().setColorTo(to);
}

// The two pairs go through changeSortSettings together.
void sortHeaderColors(TExStringGrid &grid, TGradientPair upper, TGradientPair lower)
{
    grid.changeSortSettings([&](TSortSettings &sort) {
        sort.HeaderColor = upper.From;
        sort.HeaderColorTo = upper.To;
        sort.HeaderMirrorColor = lower.From;
        sort.HeaderMirrorColorTo = lower.To;
    });
}

// The colours that set the Windows Vista and Windows 7 styles apart.
struct WindowsStyle {
    TGridLook look;
    TGradientPair fixedUpper, fixedLower;
    TGradientPair hoverUpper, hoverLower;
    TColor hoverBorder;
    TGradientPair downUpper, downLower;
    TColor downBorder;
    TGradientPair active;
    TGradientPair footer;
    TGridSelectionStyle selection;
};

// The initializers follow the member order: look, fixed upper and lower, hover upper, lower and
// border, pressed upper, lower and border, active cell, search footer, selection style.
constexpr WindowsStyle kVista{glVista,
                              {0xFFFFFF, 0xFFFFFF},
                              {0xFAF8F7, 0xF4F2F1},
                              {0xFFF7E3, 0xFFF7E3},
                              {0xFFEDBD, 0xFBE7B7},
                              0xE3C993,
                              {0xF9E4BC, 0xF9E4BC},
                              {0xF7D68D, 0xF5D18A},
                              0xAE904F,
                              {0xFDF8F1, 0xFCEFD5},
                              {0xFFFFFF, 0xF4F2F1},
                              ssVista};
constexpr WindowsStyle kWindows7{glWin7,
                                 {0xFDFCFA, 0xFAF0E6},
                                 {0xF4E6DC, 0xF7E9DD},
                                 {0xFEFBF8, 0xFAF2ED},
                                 {0xF4E4D7, 0xE8D2C1},
                                 0xEEE8E3,
                                 {0xF1E8DD, 0xF1E4D8},
                                 {0xECDBCF, 0xEDDCCF},
                                 0xD5BCAA,
                                 {0xFCEBDC, 0xFCDBC1},
                                 {0xFDFCFA, 0xF7E9DD},
                                 ssWin7};

// The steps the named styles are made of.
struct StyleSteps {
    TExStringGrid &grid;
    TGridAppearance &look;
    LookWriter &writer;

    // The start colour goes through the setter; the end colour is stored in the appearance
    // directly.
    void active(TColor from, TColor to) const
    {
        grid.setActiveCellColor(from);
        look.ActiveCellColorTo = to;
    }
    void lines(TColor gridLines, TColor fixedLines) const
    {
        grid.setGridLineColor(gridLines);
        grid.setGridFixedLineColor(fixedLines);
    }
    // A fixed gradient without mirror that the control look carries too.
    void fixedAlsoInLook(TColor from, TColor to) const
    {
        writer.gridFixed({from, to});
        writer.fixed(from, to);
    }
    void office2003(TColor from, TColor to) const
    {
        // setLook comes first: when the look changes it clears the gradients and, for glXP,
        // lookColors writes its own colours. The steps below then override them.
        grid.setLook(glXP);
        fixedAlsoInLook(from, to);
        searchFooterColors(grid, from, clNone);
        active(0x94E6FB, 0x1595EE);
        selectionColors(look, 0x94E6FB, 0x1595EE, 0x000000);
        lines(0xC0C0C0, 0x808080);
    }
    void office2010(TColor face, TColor fixedLines, TColor sortHeader) const
    {
        grid.setLook(glOffice2007);
        sortHeaderColors(grid, {sortHeader, sortHeader}, {sortHeader, sortHeader});
        searchFooterColors(grid, face, face);
        writer.gridFixed({face, face}, {face, face});
        writer.hover({0x6BDFFF, 0xAFEFFF}, {0xAFEFFF, 0xE6FCFF}, 0x3ABFE8);
        writer.down({0x5BD5FF, 0x64E0FF}, {0x64E0FF, 0x71EFFF}, 0x308AC2);
        active(0x5BD5FF, 0x71EFFF);
        // This clears only the control look's fixed pair; the grid keeps face, because fixed skips
        // none for the grid.
        writer.fixed(clNone, clNone);
        selectionColors(look, 0xFFDBB7, clNone, 0x000000);
        // setLook(glOffice2007) has just chosen ssOffice2007, and the 2010 styles take the default
        // selection style after it.
        grid.setSelectionStyle(ssDefault);
        lines(0xC0C0C0, fixedLines);
    }
    void windows(const WindowsStyle &style) const
    {
        grid.setLook(style.look);
        writer.gridFixed(style.fixedUpper, style.fixedLower);
        writer.hover(style.hoverUpper, style.hoverLower, style.hoverBorder);
        writer.down(style.downUpper, style.downLower, style.downBorder);
        // The sorted column's header is the same in both.
        sortHeaderColors(grid, {0xFCF9F2, 0xFCF9F2}, {0xF9F1E1, 0xF6ECD8});
        active(style.active.From, style.active.To);
        writer.fixed(clNone, clNone);
        searchFooterColors(grid, style.footer.From, style.footer.To);
        selectionColors(look, 0xEACAB6, clNone, 0x000000);
        grid.setSelectionStyle(style.selection);
        lines(0xECECF0, 0xD4D2D1);
    }
};

} // namespace

// --- the look ---------------------------------------------------------------------------

TGridLook TExStringGrid::Look() const { return Appearance().Look; }

void TExStringGrid::setLook(TGridLook Value)
{
    TGridAppearance &look = writableAppearance();
    // An unchanged look returns early. This is also what stops the recursion when SetStyle below
    // calls setLook with the same value.
    if (look.Look == Value)
        return;
    // The new look is stored before the switch, so the SetStyle calls below find it already set
    // and their setLook returns at once.
    look.Look = Value;
    LookWriter writer(m_controlLook, writableAppearance());
    // Any look but glCustom starts from cleared fixed gradients in both stores and a cleared sort
    // header; glCustom keeps all of them.
    if (Value != glCustom) {
        writer.fixed(clNone, clNone);
        writer.gridFixed({});
        m_controlLook.FixedGradientMirrorFrom = m_controlLook.FixedGradientMirrorTo = clNone;
        writableSortSettings().HeaderColor = clNone;
    }
    switch (Value) {
    case glVista:
        SetStyle(gsWindowsVista);
        hover().Style = tsWindowsVista;
        setSelectionStyle(ssVista);
        break;
    case glWin7:
        SetStyle(gsWindows7);
        hover().Style = tsWindows7;
        setSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        SetStyle(gsOffice2007Luna);
        hover().Style = tsOffice2007Luna;
        setSelectionStyle(ssOffice2007);
        break;
    case glCustom:
        break;
    // The plain looks from glStandard to glListView get their colours from lookColors.
    default:
        lookColors(Value);
        break;
    }
    // Every change of look ends on normal scroll bars and a single border in this colour.
    setScrollType(ssNormal);
    setBorderSingle(true);
    look.BorderColor = 0xB99D7F;
    update();
    // While loading, the footer is left for later.
    if (!Loading())
        UpdateFooter();
}

// The colours of the plain looks (glStandard to glListView).
void TExStringGrid::lookColors(TGridLook Value)
{
    TGridAppearance &look = writableAppearance();
    // The plain looks give the drop-down editors the XP style; the styled
    // looks leave them the style they have.
    if (!IsDesigning())
        applyEditorStyle(tsWindowsXP);
    setSelectionStyle(ssDefault);
    // While loading, only the editor style and the selection style are set; the colours come
    // through reapplyLoadedLook.
    if (Loading())
        return;
    LookWriter writer(m_controlLook, writableAppearance());
    const bool plain = Value == glStandard || Value == glSoft || Value == glClassic;
    if (plain) {
        setFixedColor(clBtnFace);
        writer.fixed(clBtnFace, clNone);
    } else {
        // glFenlo, glXP and glListView get a white-to-button-face fixed gradient.
        writer.fixed(0xFFFFFF, clBtnFace);
    }
    setGridFixedLineColor(0x808080);
    writer.fixedMirror(clNone, clNone);
    setGridLineColor(0xC0C0C0);
    if (Value == glFenlo || Value == glXP) {
        setActiveCellColor(0xEACAB6);
        look.ActiveCellColorTo = clNone;
        selectionColors(look, 0xEACAB6, clNone, 0x000000);
        // The footer takes the grid's fixed gradient as written above, before the next line
        // changes its end colour for glFenlo.
        searchFooterColors(*this, look.FenloGradientFrom, look.FenloGradientTo);
        writer.fixed(0xFFFFFF, Value == glXP ? clBtnFace : 0xC0C0C0);
        // The borders passed are the control look's current ones, so the hover and pressed borders
        // stay as they were.
        writer.hover({0xCFD0D1, 0xBEC6C8}, {0xBEC6C8, 0xABBCBF}, m_controlLook.FixedGradientHoverBorder);
        writer.down({0x868788, 0x737C7E}, {0x737C7E, 0x627376}, m_controlLook.FixedGradientDownBorder);
    } else {
        setActiveCellColor(0x808080);
        look.ActiveCellColorTo = clNone;
        look.SelectionColor = platform::clHighlight;
        look.SelectionTextColor = platform::clHighlightText;
        searchFooterColors(*this, clBtnFace, clBtnFace);
    }
}

// --- the named styles -------------------------------------------------------------------

void TExStringGrid::SetStyle(TExGridStyle AStyle)
{
    TGridAppearance &look = writableAppearance();
    // Every style starts from system highlight colours, the default selection style, no sort
    // header colours and a freshly initialised control look.
    selectionColors(look, platform::clHighlight, clNone, platform::clHighlightText);
    setSelectionStyle(ssDefault);
    sortHeaderColors(*this, {}, {});
    LookWriter writer(m_controlLook, writableAppearance());
    writer.init();

    const StyleSteps steps{*this, look, writer};

    switch (AStyle) {
    case gsOffice2003Blue:
        steps.office2003(0xFCE1CB, 0xE0A57D);
        break;
    case gsOffice2003Silver:
        steps.office2003(0xECE2E1, 0xB39698);
        break;
    case gsOffice2003Olive:
        steps.office2003(0xCFF0EA, 0x8CC0B1);
        break;
    case gsOffice2003Classic:
        setLook(glXP);
        writer.gridFixed({0xFFFFFF, 0xCCD4D8});
        writer.fixed(clNone, clNone);
        searchFooterColors(*this, 0xFFFFFF, clNone);
        steps.active(0xD8D5D4, 0xD8D5D4);
        steps.lines(0xC0C0C0, 0x808080);
        break;
    case gsOffice2007Luna:
        setLook(glOffice2007);
        steps.active(0x9DD8F9, 0x5EC1F1);
        steps.fixedAlsoInLook(0xFBF9F6, 0xE8DBD2);
        searchFooterColors(*this, 0xFBF9F6, clNone);
        steps.lines(0xF1EDEB, 0xD1BBA4);
        selectionColors(look, 0x5EC1F1, clNone, 0x000000);
        writer.hover({0xE4E2DF, 0xDBD3CD}, {0xDBD3CD, 0xD2C5BC}, 0xB79F87);
        writer.down({0xE4C19D, 0xE4C19D}, {0xE4C19D, 0xE4C19D}, 0xE4C19D);
        if (look.Look == glOffice2007)
            setSelectionStyle(ssOffice2007);
        break;
    case gsOffice2007Obsidian:
        setLook(glOffice2007);
        steps.active(0x9DD8F9, 0x5EC1F1);
        steps.fixedAlsoInLook(0xF7F7F7, 0xDEDEDE);
        searchFooterColors(*this, 0xF7F7F7, clNone);
        steps.lines(0xE5D7D0, 0x808080);
        selectionColors(look, 0x5EC1F1, clNone, 0x000000);
        break;
    case gsOffice2007Silver:
        setLook(glOffice2007);
        steps.active(0x99CCFF, 0x699CFF);
        look.FenloGradientFrom = 0xF3F3F1;
        look.FenloGradientTo = 0xCAC9C8;
        writer.fixed(0xF3F3F1, 0xCAC9C8);
        // The end colour is whatever mirror end the grid holds now, cleared by setLook if the look
        // changed.
        searchFooterColors(*this, 0xF3F3F1, look.FenloGradientMirrorTo);
        steps.lines(0xE5D7D0, 0x808080);
        selectionColors(look, 0x95C7F5, clNone, 0x000000);
        break;
    case gsWindowsXP:
        setLook(glXP);
        steps.active(clBtnFace, clBtnFace);
        writer.gridFixed({clBtnFace, clBtnFace});
        writer.fixed(clNone, clNone);
        searchFooterColors(*this, clBtnFace, clNone);
        steps.lines(0xC0C0C0, 0x808080);
        break;
    // Whidbey leaves the look as it is and sets only colours.
    case gsWhidbey:
        steps.active(0x94E6FB, 0x1595EE);
        writer.gridFixed({0xFFFFFF, clBtnFace});
        writer.fixed(clNone, clNone);
        searchFooterColors(*this, 0xFFFFFF, clNone);
        steps.lines(0xC0C0C0, 0x808080);
        break;
    // gsCustom keeps only the resets above.
    case gsCustom:
        break;
    case gsWindowsVista:
        steps.windows(kVista);
        break;
    case gsWindows7:
        steps.windows(kWindows7);
        break;
    case gsTerminal:
        setLook(glStandard);
        break;
    case gsOffice2010Blue:
        steps.office2010(0xF5E7DA, 0xC7B0A0, 0xD6CEC7);
        break;
    case gsOffice2010Silver:
        steps.office2010(0xE8E3DF, 0xBAB5B1, 0xAAAAAA);
        break;
    case gsOffice2010Black:
        steps.office2010(0x6A6A6A, 0x444444, 0xBABABA);
        break;
    }
    update();
}

void TExStringGrid::SetComponentStyle(TFenloStyle AStyle)
{
    hover().Style = AStyle;
    // The style is converted by numeric value, so the two enums' values must line up.
    SetStyle(TExGridStyle(AStyle));
    // The look switch inside may have stored the style of its own kind.
    hover().Style = AStyle;
    applyEditorStyle(AStyle);
    // A named style drops metro scroll bars; tsCustom keeps them.
    if (AStyle != tsCustom && ScrollType() == ssMetro)
        setScrollType(ssNormal);
}

TFenloStyle TExStringGrid::ComponentStyle() const { return hover().Style; }

void TExStringGrid::SetTheme(TXPColorScheme Scheme)
{
    TGridAppearance &look = writableAppearance();
    LookWriter writer(m_controlLook, writableAppearance());
    const auto scheme = [&](TGradientPair fixed, TGradientPair mirror, TGradientPair footer) {
        writer.gridFixed(fixed, mirror);
        searchFooterColors(*this, footer.From, footer.To);
        setActiveCellColor(0x94E6FB);
        look.ActiveCellColorTo = 0x1595EE;
        // fixed comes after gridFixed, so the control look gets the pair too and the grid's pair
        // is rewritten as RGB. The mirror set by gridFixed stays.
        writer.fixed(fixed.From, fixed.To);
    };
    switch (Scheme) {
    case xpBlue:
        scheme({0xFCE1CB, 0xE0A57D}, {}, {0xFCE1CB, 0xE0A57D});
        break;
    case xpGreen:
        scheme({0xCFF0EA, 0x8CC0B1}, {}, {0xCFF0EA, 0x8CC0B1});
        break;
    case xpGray:
        scheme({0xECE2E1, 0xB39698}, {}, {0xECE2E1, 0xB39698});
        break;
    case vistaAero:
        scheme({0xFFFFFF, 0xFFFFFF}, {0xFAF8F7, 0xF4F2F1}, {0xECE2E1, 0xB39698});
        break;
    case xpNone:
        setActiveCellColor(0xFFFFFF);
        look.ActiveCellColorTo = 0xFFD9B3;
        writer.gridFixed({0xFFFFFF, clBtnFace});
        writer.fixed(clNone, clNone);
        searchFooterColors(*this, 0xFFFFFF, 0xFFD9B3);
        break;
    }
}

void TExStringGrid::SetColorTones(const TColorTones &ATones)
{
    TGridAppearance &look = writableAppearance();
    look.Tones = ATones;
    // glClassic comes first because setLook resets colours, the scroll type and the border. The
    // lines below then overwrite those with the tones, metro scroll bars and no single border.
    setLook(glClassic);
    look.Flat = true;
    setScrollType(ssMetro);
    setFixedColor(ATones.Foreground.BrushColor);
    setColor(ATones.Background.BrushColor);
    FixedFont().setColor(ATones.Foreground.TextColor);
    FixedFont().setName(DefaultUIFontName());
    Font().setColor(ATones.Background.TextColor);
    Font().setName(DefaultUIFontName());
    selectionColors(look, ATones.Selected.BrushColor, clNone, ATones.Selected.TextColor);
    setGridLineColor(0xE6E6E6);
    setGridFixedLineColor(ScaleColorPercent(ATones.Foreground.BrushColor, -20));
    setBorderSingle(false);
    // Check boxes and radio buttons are drawn from the four metro glyphs made below.
    m_controlLook.ControlStyle = csGlyph;
    m_controlLook.CheckedGlyph = metroGlyph(false, true);
    m_controlLook.UnCheckedGlyph = metroGlyph(false, false);
    m_controlLook.RadioOffGlyph = metroGlyph(true, false);
    m_controlLook.RadioOnGlyph = metroGlyph(true, true);
    m_controlLook.FlatButton = true;
    FloatingFooter().setColor(ATones.Foreground.BrushColor);
    searchFooterColors(*this, ATones.Foreground.BrushColor, ATones.Foreground.BrushColor);
    look.CellNode.setNodeType(cnFlat);
    applyEditorTones();
    update();
}

const TColorTones &TExStringGrid::ColorTones() const { return Appearance().Tones; }

// --- following the Office colour scheme ----------------------------------------------------

void TExStringGrid::AdaptToOfficeTheme()
{
    TGridHover &h = hover();
    const TOfficeTheme theme = CurrentOfficeTheme(platform::settingsStore());
    // An unchanged Office scheme does nothing, so repeated style or palette events do not reapply
    // a style.
    if (theme == h.OldOfficeTheme)
        return;
    // Indexed by the theme's value, so this order must match TOfficeTheme's up to otUnknown.
    static constexpr TFenloStyle styleOf[] = {
        tsOffice2003Blue,   tsOffice2003Silver,   tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
        tsOffice2007Silver, tsOffice2007Obsidian, tsOffice2010Blue,  tsOffice2010Silver,  tsOffice2010Black,
    };
    if (theme < otUnknown)
        SetComponentStyle(styleOf[theme]);
    // An unknown scheme is still recorded, so it is not looked at again until the scheme changes.
    h.OldOfficeTheme = theme;
}

bool TExStringGrid::IsWinXP() const { return FIsWinXP && ExXPVS().IsThemeActive(); }

void TExStringGrid::changeEvent(QEvent *event)
{
    TBaseGrid::changeEvent(event);
    // Only style, palette and theme changes go further; every event still reaches the base grid
    // first.
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::PaletteChange
        && event->type() != QEvent::ThemeChange)
        return;
    platform::guarded([this] {
        if (AutoThemeAdapt() && !IsDesigning())
            AdaptToOfficeTheme();
        // An open default editor holds the cell's colours as they were
        // when it opened: it takes them again as the cell does.
        if (TInplaceEditor *editor = CellEditor(); editor != nullptr && EditorMode())
            showLikeTheCell(editor->inplaceWidget(), Col(), Row());
        update();
    });
}

bool TExStringGrid::AutoThemeAdapt() const { return hover().AutoThemeAdapt; }

void TExStringGrid::setAutoThemeAdapt(bool Value)
{
    TGridHover &h = hover();
    if (h.AutoThemeAdapt == Value)
        return;
    h.AutoThemeAdapt = Value;
    // The search footer follows the same switch.
    SearchFooter().setAutoThemeAdapt(Value);
    if (Value) {
        AdaptToOfficeTheme();
        update();
    }
    // While loading, registration with the notifier is left for later.
    if (!Loading())
        followOfficeTheme(Value);
}

void TExStringGrid::followOfficeTheme(bool Value)
{
    TGridHover &h = hover();
    TThemeNotifier *notifier = SharedThemeNotifier(nullptr);
    if (Value) {
        // The follower is created once and reused on every later switch on.
        if (!h.ThemeFollower)
            h.ThemeFollower = new ThemeFollower(this); // owned by the grid as its child
        notifier->RegisterWindow(h.ThemeFollower);
    } else if (h.ThemeFollower) {
        // Switching off only unregisters; the follower stays with the grid for reuse.
        notifier->UnRegisterWindow(h.ThemeFollower);
    }
}

void TExStringGrid::reapplyLoadedLook()
{
    // While loading the setter only stored glFenlo: its colours come now.
    if (Look() != glFenlo)
        return;
    // Setting glCustom first makes setLook see a change, so it does not return early and runs the
    // full glFenlo path.
    writableAppearance().Look = glCustom;
    setLook(glFenlo);
}

// --- names ------------------------------------------------------------------------------------

QString TExStringGrid::GridLookName(TGridLook ALook, const QString &Text)
{
    static const char *const names[] = {"glStandard", "glSoft",  "glClassic", "glFenlo",     "glXP",
                                        "glListView", "glVista", "glWin7",    "glOffice2007"};
    // For every look below glCustom the name comes from the table, indexed by the look's value;
    // glCustom and above return Text.
    return ALook < glCustom ? QString::fromLatin1(names[ALook]) : Text;
}

QString TExStringGrid::GridLookDisplayName(TGridLook ALook, const QString &Text)
{
    static const char *const names[] = {"Standard", "Soft",          "Classic",   "Fenlo",     "Windows XP",
                                        "ListView", "Windows Vista", "Windows 7", "Office2007"};
    return ALook < glCustom ? QString::fromLatin1(names[ALook]) : Text;
}

void TExStringGrid::setControlLook(const TGridControlLook &Value)
{
    TGridControlLook &look = m_controlLook;
    // A repaint is needed when any control, glyph or comment setting differs.
    const bool repaints =
        look.CheckSize != Value.CheckSize || look.RadioSize != Value.RadioSize
        || look.ControlStyle != Value.ControlStyle || look.Color != Value.Color || look.FlatButton != Value.FlatButton
        || look.ProgressMarginX != Value.ProgressMarginX || look.ProgressMarginY != Value.ProgressMarginY
        || look.ProgressXP != Value.ProgressXP || look.DropDownAlwaysVisible != Value.DropDownAlwaysVisible
        || look.SpinButtonsAlwaysVisible != Value.SpinButtonsAlwaysVisible
        || look.NoDisabledCheckRadioLook != Value.NoDisabledCheckRadioLook
        || look.NoDisabledButtonLook != Value.NoDisabledButtonLook || look.CommentColor != Value.CommentColor
        || look.CheckedGlyph != Value.CheckedGlyph || look.UnCheckedGlyph != Value.UnCheckedGlyph
        || look.RadioOnGlyph != Value.RadioOnGlyph || look.RadioOffGlyph != Value.RadioOffGlyph;
    // A changed fixed-gradient colour reaches the grid's: the fixed ones as
    // RGB and unless none, the mirror ones always, the hover and pressed
    // ones as they are and unless none.
    TGridAppearance &grid = writableAppearance();
    bool gridChanged = false;
    const auto pass = [&gridChanged](TColor was, TColor now, TColor &gridColor, bool unlessNone, bool rgb) {
        // Each colour is passed on only when it changed. For example, FixedGradientFrom going from
        // clNone to clBtnFace stores ColorToRGB(clBtnFace) in the grid, while a change to clNone
        // on a fixed colour is skipped.
        if (was == now || (unlessNone && !platform::isColorSet(now)))
            return;
        const TColor value = rgb ? platform::ColorToRGB(now) : now;
        // The grid counts as changed only if its stored colour actually differs.
        gridChanged = gridChanged || gridColor != value;
        gridColor = value;
    };
    pass(look.FixedGradientFrom, Value.FixedGradientFrom, grid.FenloGradientFrom, true, true);
    pass(look.FixedGradientTo, Value.FixedGradientTo, grid.FenloGradientTo, true, true);
    pass(look.FixedGradientMirrorFrom, Value.FixedGradientMirrorFrom, grid.FenloGradientMirrorFrom, false, false);
    pass(look.FixedGradientMirrorTo, Value.FixedGradientMirrorTo, grid.FenloGradientMirrorTo, false, false);
    pass(look.FixedGradientHoverFrom, Value.FixedGradientHoverFrom, grid.FenloGradientHoverFrom, true, false);
    pass(look.FixedGradientHoverTo, Value.FixedGradientHoverTo, grid.FenloGradientHoverTo, true, false);
    pass(look.FixedGradientHoverMirrorFrom, Value.FixedGradientHoverMirrorFrom, grid.FenloGradientHoverMirrorFrom,
         false, false);
    pass(look.FixedGradientHoverMirrorTo, Value.FixedGradientHoverMirrorTo, grid.FenloGradientHoverMirrorTo, false,
         false);
    pass(look.FixedGradientHoverBorder, Value.FixedGradientHoverBorder, grid.FenloGradientHoverBorder, true, false);
    pass(look.FixedGradientDownFrom, Value.FixedGradientDownFrom, grid.FenloGradientDownFrom, true, false);
    pass(look.FixedGradientDownTo, Value.FixedGradientDownTo, grid.FenloGradientDownTo, true, false);
    pass(look.FixedGradientDownMirrorFrom, Value.FixedGradientDownMirrorFrom, grid.FenloGradientDownMirrorFrom, false,
         false);
    pass(look.FixedGradientDownMirrorTo, Value.FixedGradientDownMirrorTo, grid.FenloGradientDownMirrorTo, false, false);
    pass(look.FixedGradientDownBorder, Value.FixedGradientDownBorder, grid.FenloGradientDownBorder, true, false);
    // The popup strips stay the grid's own; a look that has its own is
    // copied into them.
    look = Value;
    if (repaints || gridChanged)
        update();
}

} // namespace controls
