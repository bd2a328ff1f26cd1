// The grid's colours, fonts and looks in a text file of key=value lines
// (core/VisualPropsFile.h), one table of bindings for writing and reading.
// Reading applies each value as it comes: one that does not convert raises
// the conversion error there, and the values read before it stay applied.
#include "controls/grid/model/GridExchangeState.h"

#include "controls/base/Bands.h"
#include "controls/base/SearchFooter.h"
#include "controls/grid/model/BalloonSettings.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/VisualPropsFile.h"
#include "platform/AtomicFile.h"
#include "platform/ConversionError.h"
#include "platform/Error.h"
#include "platform/FileRead.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace controls {

namespace {

using G = TExStringGrid;

// A control look setting read from a file goes through the look's setter.
template <class Change>
void changeLook(G &g, Change change)
{
    // Copies the look, changes the copy, then writes it back through setControlLook so the
    // setter's own work runs.
    TGridControlLook look = g.ControlLook();
    change(look);
    g.setControlLook(look);
}
// So does a background setting, through the grid's setter.
template <class Change>
void changeBackGround(G &g, Change change)
{
    TBackGround back = g.Appearance().BackGround;
    change(back);
    g.setBackGround(back);
}
// A change checked and ready: applying it cannot fail.
using TApply = std::function<void(G &)>;

// One file key with its writer and reader. Reading is split into parsing, which may raise, and a
// returned TApply; an empty TApply means the key changes nothing.
struct TVisualProp {
    QString key;
    std::function<QString(G &)> write;
    // The change the file's value (nothing when missing) asks for; raises
    // the conversion error for a value that does not convert.
    std::function<TApply(G &, const std::optional<QString> &)> read;
};

// Writes the lowercase words that boolProp reads back.
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// A missing or blank value reads as clNone. Text that textToColor rejects raises platform::Error
// at parse time, before any change is applied.
TVisualProp colorProp(const char *key, std::function<platform::TColor(G &)> get,
                      std::function<void(G &, platform::TColor)> set)
{
    return {QString::fromLatin1(key), [get](G &g) { return colorToText(get(g)); },
            [set](G &, const std::optional<QString> &v) -> TApply {
                platform::TColor c = platform::clNone;
                if (v && !v->trimmed().isEmpty()) {
                    const auto parsed = textToColor(*v);
                    if (!parsed)
                        throw platform::Error(platform::notAnIntegerMessage(*v));
                    c = *parsed;
                }
                return [set, c](G &g) { set(g, c); };
            }};
}

// Only "true" after trimming, in any case, reads as true. A missing line or any other text reads
// as false, so this reader never raises.
TVisualProp boolProp(const char *key, std::function<bool(G &)> get, std::function<void(G &, bool)> set)
{
    return {QString::fromLatin1(key), [get](G &g) { return boolText(get(g)); },
            [set](G &, const std::optional<QString> &v) -> TApply {
                const bool b = v && v->trimmed().toUpper() == QStringLiteral("TRUE");
                return [set, b](G &g) { set(g, b); };
            }};
}

// A missing value leaves ok false, so it raises with an empty text, just like text that is not an
// integer.
int readInt(const std::optional<QString> &v)
{
    bool ok = false;
    const int i = v ? v->trimmed().toInt(&ok) : 0;
    if (!ok)
        throw platform::Error(platform::notAnIntegerMessage(v.value_or(QString())));
    return i;
}

// Integer keys are required: a missing or non-numeric value raises through readInt.
TVisualProp intProp(const char *key, std::function<int(G &)> get, std::function<void(G &, int)> set)
{
    return {QString::fromLatin1(key), [get](G &g) { return QString::number(get(g)); },
            [set](G &, const std::optional<QString> &v) -> TApply {
                const int i = readInt(v);
                return [set, i](G &g) { set(g, i); };
            }};
}

// An enumeration by its value names; a name that matches none changes nothing.
TVisualProp enumProp(const char *key, QStringList names, std::function<int(G &)> get, std::function<void(G &, int)> set)
{
    // An index outside the name list is written as an empty value.
    return {QString::fromLatin1(key),
            [names, get](G &g) {
                const int i = get(g);
                return i >= 0 && i < names.size() ? names[i] : QString();
            },
            [names, set](G &, const std::optional<QString> &v) -> TApply {
                // Names compare case-insensitively after trimming. An empty or unknown value
                // matches no name, and the returned empty TApply leaves the setting alone.
                const QString upper = v.value_or(QString()).trimmed().toUpper();
                for (int i = 0; i < names.size(); ++i)
                    if (!upper.isEmpty() && names[i].toUpper() == upper)
                        return [set, i](G &g) { set(g, i); };
                return {};
            }};
}

// Joins the set flags in a fixed order, so bold plus italic gives "fsBold,fsItalic" and a plain
// font gives an empty value.
QString styleText(const platform::FontStyle &s)
{
    QStringList names;
    if (s.bold)
        names << QStringLiteral("fsBold");
    if (s.italic)
        names << QStringLiteral("fsItalic");
    if (s.underline)
        names << QStringLiteral("fsUnderline");
    if (s.strikeOut)
        names << QStringLiteral("fsStrikeOut");
    return names.join(u',');
}

// Appends four keys, prefix.Color, prefix.Style, prefix.Size and prefix.Name, in that order. With
// applies false the values are still parsed, so bad ones still raise, but nothing is changed.
void fontProps(std::vector<TVisualProp> &table, const QString &prefix, std::function<platform::TFont &(G &)> font,
               bool applies = true)
{
    // The byte array is a temporary; it lives until colorProp has copied it into the key string.
    auto key = [&prefix](const char *part) { return (prefix + u'.' + QLatin1String(part)).toLatin1(); };
    auto maybe = [applies](TApply a) { return applies ? a : TApply{}; };
    table.push_back(colorProp(
        key("Color").constData(), [font](G &g) { return font(g).Color(); },
        [font](G &g, platform::TColor c) { font(g).setColor(c); }));
    // Wraps the reader colorProp built so the applies switch also covers the colour.
    table.back().read = [font, maybe, inner = table.back().read](G &g, const std::optional<QString> &v) {
        return maybe(inner(g, v));
    };
    table.push_back({prefix + QStringLiteral(".Style"), [font](G &g) { return styleText(font(g).Style()); },
                     [font, maybe](G &, const std::optional<QString> &v) -> TApply {
                         const QString t = v.value_or(QString());
                         platform::FontStyle s;
                         // Each flag is found by substring search, so order and separators do not
                         // matter. A missing line reads as no style at all.
                         s.bold = t.contains(QStringLiteral("fsBold"));
                         s.italic = t.contains(QStringLiteral("fsItalic"));
                         s.underline = t.contains(QStringLiteral("fsUnderline"));
                         s.strikeOut = t.contains(QStringLiteral("fsStrikeOut"));
                         return maybe([font, s](G &g) { font(g).setStyle(s); });
                     }});
    table.push_back({prefix + QStringLiteral(".Size"), [font](G &g) { return QString::number(font(g).Size()); },
                     [font, maybe](G &, const std::optional<QString> &v) -> TApply {
                         // A missing or non-numeric size raises, unlike Style and Name, which
                         // accept anything.
                         const int size = readInt(v);
                         return maybe([font, size](G &g) { font(g).setSize(size); });
                     }});
    table.push_back({prefix + QStringLiteral(".Name"), [font](G &g) { return font(g).Name(); },
                     [font, maybe](G &, const std::optional<QString> &v) -> TApply {
                         // Taken as it stands: a missing line reads as an empty name.
                         const QString name = v.value_or(QString());
                         return maybe([font, name](G &g) { font(g).setName(name); });
                     }});
}

// A name's position in each list is the enum value it stands for, so these lists must follow their
// enums' order.
const QStringList kControlStyles{"csClassic", "csFlat", "csWinXP", "csBorland", "csFenlo", "csGlyph", "csTheme"};
const QStringList kLooks{"glStandard", "glSoft",  "glClassic", "glFenlo",     "glXP",
                         "glListView", "glVista", "glWin7",    "glOffice2007"};
const QStringList kDisplays{"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"};
const QStringList kCells{"bcNormal", "bcFixed", "bcAll"};

// The properties in the order of the file.
std::vector<TVisualProp> visualProps()
{
    std::vector<TVisualProp> t;
    // Appearance is read through a const reference; its fields are written back through the grid's
    // own setters.
    auto &&ap = [](const G &g) -> const TGridAppearance & { return g.Appearance(); };
    t.push_back(colorProp(
        "Color", [](G &g) { return g.Color(); }, [](G &g, platform::TColor c) { g.setColor(c); }));
    t.push_back(colorProp(
        "HintColor", [](G &g) { return g.HintColor(); }, [](G &g, platform::TColor c) { g.setHintColor(c); }));
// Reads the named Appearance field and writes it through the matching grid setter set<name>.
#define APPEARANCE_COLOR(name)                                                                                         \
    t.push_back(colorProp(                                                                                             \
        #name, [ap](G &g) { return ap(g).name; }, [](G &g, platform::TColor c) { g.set##name(c); }))
    APPEARANCE_COLOR(SelectionColor);
    APPEARANCE_COLOR(SelectionColorTo);
    APPEARANCE_COLOR(SelectionMirrorColor);
    APPEARANCE_COLOR(SelectionMirrorColorTo);
    APPEARANCE_COLOR(SelectionTextColor);
    APPEARANCE_COLOR(URLColor);
    t.push_back(boolProp(
        "URLShow", [ap](G &g) { return ap(g).URLShow; }, [](G &g, bool b) { g.setURLShow(b); }));
    t.push_back(boolProp(
        "URLShowInText", [ap](G &g) { return ap(g).URLShowInText; }, [](G &g, bool b) { g.setURLShowInText(b); }));
    t.push_back(colorProp(
        "ScrollColor", [](G &g) { return g.ScrollColor(); }, [](G &g, platform::TColor c) { g.setScrollColor(c); }));
    t.push_back(colorProp(
        "ActiveRowColor", [](G &g) { return g.ActiveRowColor(); },
        [](G &g, platform::TColor c) { g.setActiveRowColor(c); }));
    t.push_back(boolProp(
        "ActiveRowShow", [](G &g) { return g.ActiveRowShow(); }, [](G &g, bool b) { g.setActiveRowShow(b); }));
    t.push_back(boolProp(
        "ActiveCellShow", [](G &g) { return g.ActiveCellShow(); }, [](G &g, bool b) { g.setActiveCellShow(b); }));
    fontProps(t, QStringLiteral("Font"), [](G &g) -> platform::TFont & { return g.Font(); });
    t.push_back(colorProp(
        "ActiveCellColor", [](G &g) { return g.ActiveCellColor(); },
        [](G &g, platform::TColor c) { g.setActiveCellColor(c); }));
    APPEARANCE_COLOR(ActiveCellColorTo);
#undef APPEARANCE_COLOR
    fontProps(t, QStringLiteral("ActiveCellFont"), [](G &g) -> platform::TFont & { return g.ActiveCellFont(); });
    fontProps(t, QStringLiteral("FixedFont"), [](G &g) -> platform::TFont & { return g.FixedFont(); });
    t.push_back(colorProp(
        "Balloon.BackgroundColor", [](G &g) { return g.Balloon().BackgroundColor; },
        [](G &g, platform::TColor c) { g.Balloon().BackgroundColor = c; }));
    t.push_back(colorProp(
        "Balloon.TextColor", [](G &g) { return g.Balloon().TextColor; },
        [](G &g, platform::TColor c) { g.Balloon().TextColor = c; }));
    // Stored values are clamped to 0..255 before narrowing, so 300 becomes 255 and -5 becomes 0.
    t.push_back(intProp(
        "Balloon.Transparency", [](G &g) { return int(g.Balloon().Transparency); },
        [](G &g, int v) { g.Balloon().Transparency = std::uint8_t(std::clamp(v, 0, 255)); }));
    t.push_back(colorProp(
        "Bands.PrimaryColor", [](G &g) { return g.Bands().PrimaryColor(); },
        [](G &g, platform::TColor c) { g.Bands().setPrimaryColor(c); }));
    t.push_back(colorProp(
        "Bands.SecondaryColor", [](G &g) { return g.Bands().SecondaryColor(); },
        [](G &g, platform::TColor c) { g.Bands().setSecondaryColor(c); }));
    t.push_back(boolProp(
        "Bands.Active", [](G &g) { return g.Bands().Active(); }, [](G &g, bool b) { g.Bands().setActive(b); }));
    // Goes through changeSortSettings rather than writing the field in place.
    t.push_back(colorProp(
        "SortSettings.IndexColor", [](G &g) { return g.SortSettings().IndexColor; },
        [](G &g, platform::TColor c) { g.changeSortSettings([c](TSortSettings &s) { s.IndexColor = c; }); }));
    t.push_back(colorProp(
        "FloatingFooter.Color", [](G &g) { return g.FloatingFooter().Color(); },
        [](G &g, platform::TColor c) { g.FloatingFooter().setColor(c); }));
// The setter takes auto so one macro serves colour and other fields; the value goes through
// changeLook.
#define LOOK_FIELD(maker, name)                                                                                        \
    t.push_back(maker(                                                                                                 \
        "ControlLook." #name, [](G &g) { return g.ControlLook().name; },                                               \
        [](G &g, auto v) { changeLook(g, [&](TGridControlLook &l) { l.name = v; }); }))
    t.push_back(intProp(
        "ControlLook.CheckSize", [](G &g) { return g.ControlLook().CheckSize; },
        [](G &g, int v) { changeLook(g, [&](TGridControlLook &l) { l.CheckSize = v; }); }));
    LOOK_FIELD(colorProp, Color);
    LOOK_FIELD(colorProp, CommentColor);
    t.push_back(enumProp(
        "ControlLook.ControlStyle", kControlStyles, [](G &g) { return int(g.ControlLook().ControlStyle); },
        [](G &g, int v) { changeLook(g, [&](TGridControlLook &l) { l.ControlStyle = TControlStyle(v); }); }));
    LOOK_FIELD(colorProp, FixedGradientFrom);
    LOOK_FIELD(colorProp, FixedGradientTo);
    t.push_back(intProp(
        "ControlLook.RadioSize", [](G &g) { return g.ControlLook().RadioSize; },
        [](G &g, int v) { changeLook(g, [&](TGridControlLook &l) { l.RadioSize = v; }); }));
    t.push_back(boolProp(
        "ControlLook.FlatButton", [](G &g) { return g.ControlLook().FlatButton; },
        [](G &g, bool b) { changeLook(g, [&](TGridControlLook &l) { l.FlatButton = b; }); }));
    LOOK_FIELD(colorProp, ProgressBorderColor);
    t.push_back(boolProp(
        "ControlLook.ProgressXP", [](G &g) { return g.ControlLook().ProgressXP; },
        [](G &g, bool b) { changeLook(g, [&](TGridControlLook &l) { l.ProgressXP = b; }); }));
#undef LOOK_FIELD
    // glCustom has no name: written empty, and an empty value keeps the look.
    t.push_back(enumProp(
        "Look", kLooks, [](G &g) { return int(g.Look()); }, [](G &g, int v) { g.setLook(TGridLook(v)); }));
    t.push_back(colorProp(
        "SearchFooter.Color", [](G &g) { return g.SearchFooter().Color(); },
        [](G &g, platform::TColor c) { g.SearchFooter().setColor(c); }));
    t.push_back(colorProp(
        "SearchFooter.ColorTo", [](G &g) { return g.SearchFooter().ColorTo(); },
        [](G &g, platform::TColor c) { g.SearchFooter().setColorTo(c); }));
// These fields are assigned directly on Grouping(), with no setter involved.
#define GROUPING(maker, name)                                                                                          \
    t.push_back(maker(                                                                                                 \
        "Grouping." #name, [](G &g) { return g.Grouping().name; }, [](G &g, auto v) { g.Grouping().name = v; }))
    GROUPING(colorProp, HeaderColor);
    GROUPING(colorProp, HeaderColorTo);
    GROUPING(colorProp, HeaderTextColor);
    GROUPING(boolProp, HeaderUnderline);
    GROUPING(colorProp, HeaderLineColor);
    GROUPING(intProp, HeaderLineWidth);
    GROUPING(colorProp, SummaryColor);
    GROUPING(colorProp, SummaryColorTo);
    GROUPING(colorProp, SummaryTextColor);
    GROUPING(boolProp, SummaryLine);
    GROUPING(colorProp, SummaryLineColor);
    GROUPING(intProp, SummaryLineWidth);
#undef GROUPING
    t.push_back(colorProp(
        "GridLineColor", [](G &g) { return g.GridLineColor(); },
        [](G &g, platform::TColor c) { g.setGridLineColor(c); }));
    t.push_back(colorProp(
        "GridFixedLineColor", [](G &g) { return g.GridFixedLineColor(); },
        [](G &g, platform::TColor c) { g.setGridFixedLineColor(c); }));
    // Background fields go through changeBackGround, which writes the whole background back
    // through setBackGround.
    t.push_back(intProp(
        "BackGround.Top", [ap](G &g) { return ap(g).BackGround.Top; },
        [](G &g, int v) { changeBackGround(g, [&](TBackGround &b) { b.Top = v; }); }));
    t.push_back(intProp(
        "BackGround.Left", [ap](G &g) { return ap(g).BackGround.Left; },
        [](G &g, int v) { changeBackGround(g, [&](TBackGround &b) { b.Left = v; }); }));
    t.push_back(enumProp(
        "BackGround.Display", kDisplays, [ap](G &g) { return int(ap(g).BackGround.Display); },
        [](G &g, int v) { changeBackGround(g, [&](TBackGround &b) { b.Display = TBackGroundDisplay(v); }); }));
    t.push_back(enumProp(
        "BackGround.Cells", kCells, [ap](G &g) { return int(ap(g).BackGround.Cells); },
        [](G &g, int v) { changeBackGround(g, [&](TBackGround &b) { b.Cells = TBackGroundCells(v); }); }));
    t.push_back(colorProp(
        "BackGround.Color", [ap](G &g) { return ap(g).BackGround.Color; },
        [](G &g, platform::TColor c) { changeBackGround(g, [&](TBackGround &b) { b.Color = c; }); }));
    t.push_back(colorProp(
        "BackGround.ColorTo", [ap](G &g) { return ap(g).BackGround.ColorTo; },
        [](G &g, platform::TColor c) { changeBackGround(g, [&](TBackGround &b) { b.ColorTo = c; }); }));
    return t;
}

// The order the reader takes the keys in: the file's, except that the grid
// line colours come before the grouping keys.
std::vector<const TVisualProp *> readingOrder(const std::vector<TVisualProp> &table)
{
    // Holds pointers into table, so the table must outlive the returned order.
    std::vector<const TVisualProp *> order;
    for (const TVisualProp &p : table)
        order.push_back(&p);
    const auto key = [](const QString &k) { return [k](const TVisualProp *p) { return p->key == k; }; };
    const auto grouping = std::find_if(order.begin(), order.end(), [](const TVisualProp *p) {
        return p->key.startsWith(QStringLiteral("Grouping."));
    });
    const auto lines = std::find_if(order.begin(), order.end(), key(QStringLiteral("GridLineColor")));
    const auto fixedLines = std::find_if(order.begin(), order.end(), key(QStringLiteral("GridFixedLineColor")));
    // Moves the two adjacent line-colour keys ahead of the first grouping key. [.., Grouping.*,
    // GridLineColor, GridFixedLineColor, ..] becomes [.., GridLineColor, GridFixedLineColor,
    // Grouping.*, ..]. If either key is missing or they are not adjacent, the order is unchanged.
    if (grouping < lines && fixedLines == lines + 1)
        std::rotate(grouping, lines, fixedLines + 1);
    return order;
}

} // namespace

// Writes every key in table order. A failed atomic write raises with the file name.
void TExStringGrid::SaveVisualProps(const QString &FileName)
{
    TVisualPropsFile file;
    for (const TVisualProp &p : visualProps())
        file.append(p.key, p.write(*this));
    if (!platform::writeFileAtomically(FileName, file.toBytes()))
        throw platform::Error(QStringLiteral("Cannot Create ") + FileName);
}

// A file that cannot be read raises before anything changes. A key absent from the file reaches
// its reader as no value: colours become clNone, bools false and enums unchanged, while integer
// keys raise.
void TExStringGrid::LoadVisualProps(const QString &FileName)
{
    const platform::FileRead read = platform::readWholeFile(FileName);
    if (!read.ok())
        throw platform::Error(QStringLiteral("Cannot open file ") + FileName);
    const TVisualPropsFile file = TVisualPropsFile::fromBytes(read.bytes);
    // The grid is invalidated on every exit, so a load that raises partway still repaints the
    // values already applied.
    platform::Finally repaint([this] { InvalidateGrid(); });
    // Kept in a local because readingOrder returns pointers into it.
    const std::vector<TVisualProp> table = visualProps();
    for (const TVisualProp *p : readingOrder(table))
        if (const TApply change = p->read(*this, file.value(p->key)))
            change(*this);
}

} // namespace controls
