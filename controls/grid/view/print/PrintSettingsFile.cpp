// The print settings in an INI file: the section's layout is grid_core's;
// here the grid's fonts go in and out of it.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/PrintSettingsIni.h"
#include "controls/grid/view/print/GridPrinting.h"

namespace controls {

// Frees a TPrintSettings held by a TPart; newPrintSettings hands out that ownership, ignoring the
// grid it is given.
void TExStringGrid::TPartDeleter::operator()(TPrintSettings *part) const { delete part; }

TExStringGrid::TPart<TPrintSettings> TExStringGrid::newPrintSettings(TExStringGrid &)
{
    return TPart<TPrintSettings>(new TPrintSettings);
}

namespace {

// Packs the font's four style flags into one bit set, e.g. bold and underline give kPrintFontBold
// | kPrintFontUnderline, so the INI code can work with plain values rather than a TFont.
TPrintFontValues valuesOf(const platform::TFont &font)
{
    const platform::FontStyle s = font.Style();
    return {font.Name(), font.Size(),
            (s.bold ? kPrintFontBold : 0) | (s.italic ? kPrintFontItalic : 0) | (s.underline ? kPrintFontUnderline : 0)
                | (s.strikeOut ? kPrintFontStrikeOut : 0),
            font.Color()};
}

// Reverses valuesOf: each set bit of Style turns on its style, and any clear bit turns it off.
void applyTo(platform::TFont &font, const TPrintFontValues &v)
{
    font.setName(v.Name);
    font.setSize(v.Size);
    font.setStyle({(v.Style & kPrintFontBold) != 0, (v.Style & kPrintFontItalic) != 0,
                   (v.Style & kPrintFontUnderline) != 0, (v.Style & kPrintFontStrikeOut) != 0});
    font.setColor(v.Color);
}

} // namespace

void TGridPrinting::SavePrintSettings(const QString &Key, const QString &Section)
{
    const TPrintSettings &settings = m_grid.PrintSettings();
    platform::TIniFileOnDisk file(Key);
    // The three fonts travel as plain values beside the settings, because the INI writer never
    // sees TFont.
    const TPrintIniFonts fonts{valuesOf(settings.Font), valuesOf(settings.HeaderFont), valuesOf(settings.FooterFont)};
    WritePrintSettingsIni(file.data(), Section, settings, fonts);
    QString error;
    // The error text UpdateFile reports is dropped; only the key goes into the exception.
    if (!file.UpdateFile(&error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Key);
}

void TGridPrinting::LoadPrintSettings(const QString &Key, const QString &Section)
{
    TPrintSettings &settings = m_grid.PrintSettings();
    platform::TIniFileOnDisk file(Key);
    // Seeded with the current fonts, so whatever ReadPrintSettingsIni leaves in them is put back
    // unchanged by the applyTo calls below.
    TPrintIniFonts fonts{valuesOf(settings.Font), valuesOf(settings.HeaderFont), valuesOf(settings.FooterFont)};
    ReadPrintSettingsIni(file.data(), Section, settings, fonts);
    applyTo(settings.Font, fonts.Font);
    applyTo(settings.HeaderFont, fonts.HeaderFont);
    applyTo(settings.FooterFont, fonts.FooterFont);
    // The file is written back as read, created when it was not there.
    QString error;
    if (!file.UpdateFile(&error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Key);
}

} // namespace controls
