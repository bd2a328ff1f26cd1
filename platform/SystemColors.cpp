#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QThread>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Where a system colour lives in a palette. A colour Qt has a role for owns
// that role; one Qt has none for (captions, borders, the desktop) borrows
// the role nearest to it in use, and a palette made from the classic scheme
// leaves that role to its owner.
struct TPaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    bool owner;
};

struct TSystemColor {
    // The colour of a standard desktop scheme: the answer without a palette.
    TColor classic;
    // NoRole: not a colour of the desktop, always the classic value.
    TPaletteSlot slot;
};

constexpr QPalette::ColorGroup Active = QPalette::Active;
constexpr QPalette::ColorGroup Inactive = QPalette::Inactive;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;
constexpr bool Owns = true;
constexpr bool Borrows = false;

constexpr std::array<TSystemColor, 31> systemColors = {{
    {RGB(200, 200, 200), {Active, QPalette::Mid, Owns}},               // 0 scroll bar
    {RGB(0, 0, 0), {Active, QPalette::Shadow, Borrows}},               // 1 desktop
    {RGB(153, 180, 209), {Active, QPalette::Highlight, Borrows}},      // 2 active caption
    {RGB(191, 205, 219), {Inactive, QPalette::Highlight, Borrows}},    // 3 inactive caption
    {RGB(240, 240, 240), {Active, QPalette::Window, Owns}},            // 4 menu
    {RGB(255, 255, 255), {Active, QPalette::Base, Owns}},              // 5 window
    {RGB(100, 100, 100), {Active, QPalette::Shadow, Borrows}},         // 6 window frame
    {RGB(0, 0, 0), {Active, QPalette::WindowText, Owns}},              // 7 menu text
    {RGB(0, 0, 0), {Active, QPalette::Text, Owns}},                    // 8 window text
    {RGB(0, 0, 0), {Active, QPalette::HighlightedText, Borrows}},      // 9 caption text
    {RGB(180, 180, 180), {Active, QPalette::Button, Borrows}},         // 10 active border
    {RGB(244, 247, 252), {Inactive, QPalette::Button, Borrows}},       // 11 inactive border
    {RGB(171, 171, 171), {Active, QPalette::Dark, Borrows}},           // 12 application workspace
    {RGB(51, 153, 255), {Active, QPalette::Highlight, Owns}},          // 13 highlight
    {RGB(255, 255, 255), {Active, QPalette::HighlightedText, Owns}},   // 14 highlight text
    {RGB(240, 240, 240), {Active, QPalette::Button, Owns}},            // 15 button face
    {RGB(160, 160, 160), {Active, QPalette::Dark, Owns}},              // 16 button shadow
    {RGB(109, 109, 109), {Disabled, QPalette::Text, Owns}},            // 17 grey text
    {RGB(0, 0, 0), {Active, QPalette::ButtonText, Owns}},              // 18 button text
    {RGB(67, 78, 84), {Inactive, QPalette::HighlightedText, Borrows}}, // 19 inactive caption text
    {RGB(255, 255, 255), {Active, QPalette::Light, Owns}},             // 20 button highlight
    {RGB(105, 105, 105), {Active, QPalette::Shadow, Owns}},            // 21 3D dark shadow
    {RGB(227, 227, 227), {Active, QPalette::Midlight, Owns}},          // 22 3D light
    {RGB(0, 0, 0), {Active, QPalette::ToolTipText, Owns}},             // 23 tooltip text
    {RGB(255, 255, 225), {Active, QPalette::ToolTipBase, Owns}},       // 24 tooltip background
    {RGB(0, 0, 0), {Active, QPalette::NoRole, Borrows}},               // 25 unused
    {RGB(0, 102, 204), {Active, QPalette::Link, Owns}},                // 26 hot-tracked item
    {RGB(185, 209, 234), {Active, QPalette::Highlight, Borrows}},      // 27 gradient of the active caption
    {RGB(215, 228, 242), {Inactive, QPalette::Highlight, Borrows}},    // 28 gradient of the inactive caption
    {RGB(51, 153, 255), {Active, QPalette::Highlight, Borrows}},       // 29 menu highlight
    {RGB(240, 240, 240), {Active, QPalette::Window, Borrows}},         // 30 menu bar
}};

bool validIndex(int index) { return index >= 0 && index < static_cast<int>(systemColors.size()); }

// Whether this thread is the application's. Every paint asks, so each
// thread keeps its answer for the application it last asked about.
bool onApplicationThread(const QCoreApplication &app)
{
    thread_local const QCoreApplication *askedFor = nullptr;
    thread_local bool answer = false;
    if (askedFor != &app) {
        askedFor = &app;
        answer = QThread::currentThread() == app.thread();
    }
    return answer;
}

// The palette is the interface thread's: it changes there, so it is read
// there only. A program without a GUI has none.
bool paletteReadable()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(app) && onApplicationThread(*app);
}

QColor qtColor(TColor color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

const TPaletteScope *&innermostScope()
{
    thread_local const TPaletteScope *scope = nullptr;
    return scope;
}

// A role read in the group the palette is drawn in, unless the system
// colour names the inactive or the disabled group itself.
TColor fromPalette(const QPalette &palette, QPalette::ColorGroup drawnIn, const TSystemColor &entry)
{
    const QPalette::ColorGroup group = entry.slot.group == Active ? drawnIn : entry.slot.group;
    const QColor color = palette.color(group, entry.slot.role);
    return RGB(color.red(), color.green(), color.blue());
}

int lightness(TColor color) { return qtColor(ColorToRGB(color)).lightness(); }

} // namespace

TPaletteScope::TPaletteScope(const QPalette &palette) : m_palette(palette), m_outer(innermostScope())
{
    innermostScope() = this;
}

TPaletteScope::~TPaletteScope() { innermostScope() = m_outer; }

TColor sysColor(int index)
{
    if (!validIndex(index))
        return clBlack;
    const TSystemColor &entry = systemColors[static_cast<std::size_t>(index)];
    if (entry.slot.role == QPalette::NoRole)
        return entry.classic;
    if (const TPaletteScope *scope = innermostScope())
        return fromPalette(scope->palette(), scope->palette().currentColorGroup(), entry);
    if (!paletteReadable())
        return entry.classic;
    return fromPalette(QGuiApplication::palette(), Active, entry);
}

TColor colorIn(const QPalette &palette, TColor color)
{
    const TPaletteScope scope(palette);
    return ColorToRGB(color);
}

TColor classicSysColor(int index)
{
    return validIndex(index) ? systemColors[static_cast<std::size_t>(index)].classic : clBlack;
}

bool darkSystemColors() { return lightness(clBtnText) > lightness(clBtnFace); }

QPalette withClassicSystemColors(QPalette palette)
{
    const auto ownedIn = [](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return std::any_of(systemColors.begin(), systemColors.end(), [&](const TSystemColor &entry) {
            return entry.slot.owner && entry.slot.group == group && entry.slot.role == role;
        });
    };
    for (const TSystemColor &entry : systemColors) {
        if (!entry.slot.owner)
            continue;
        palette.setColor(entry.slot.group, entry.slot.role, qtColor(entry.classic));
        // The desktop scheme has one value for active, inactive and disabled
        // windows, but for what it names for disabled ones (grey text).
        if (entry.slot.group != Active)
            continue;
        palette.setColor(Inactive, entry.slot.role, qtColor(entry.classic));
        if (!ownedIn(Disabled, entry.slot.role))
            palette.setColor(Disabled, entry.slot.role, qtColor(entry.classic));
    }
    return palette;
}

} // namespace platform
