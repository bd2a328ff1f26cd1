#pragma once
// The table of 800 user-interface texts, each looked up by its name: built-in
// English texts, overlaid by a .lng file of the chosen language, which gives
// each text by its number.
#include "app/TextIds.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace app {

struct AppState;

inline constexpr int Lang_Text_Count = 800;
// The language of the built-in texts, the one that needs no .lng file.
inline constexpr char BuiltinLanguageName[] = "English";

// The built-in English text of a number (0..799); empty outside.
QString builtinText(int number);

class LanguageTable {
public:
    // Starts with the built-in texts, so lookups work before any load.
    LanguageTable();

    // The 800 built-in English texts, in index order.
    void Load_Default_Texts();

    // Overlays the table from one .lng file; a file that cannot be read
    // changes nothing. Never adds or removes slots.
    void Load_Lng_File(const QString &path);

    // Overlays the table from the decoded text of a .lng file.
    void applyLngText(const QString &text);

    // Overlays the table from the bytes of a .lng file, as applyLngText of
    // decodeLngBytes would, decoding a piece of about chunkBytes at a time.
    static constexpr qsizetype LngChunkBytes = 64 * 1024;
    void applyLngBytes(const QByteArray &bytes, qsizetype chunkBytes = LngChunkBytes);

    // The text of id; an id outside the table gives an empty text.
    const QString &text(TextId id) const;
    // Every text by its number, as a language file addresses them.
    const QStringList &texts() const { return Lang_Texts; }
    int count() const { return static_cast<int>(Lang_Texts.size()); }

private:
    // False when bytes checked as UTF-8 are not.
    bool applyLngChunks(QByteArrayView bytes, int encoding, qsizetype chunkBytes);
    // One line of a .lng file; a later line for the same index wins.
    void applyLngLine(QStringView line);

    QStringList Lang_Texts;
};

// The process-wide table.
LanguageTable &languageTable();

// Shorthand for languageTable().text(id).
const QString &text(TextId id);

// The texts the program started with, kept by the main window once it has
// loaded them: the captions of the windows that never follow a language
// change take their texts from here. Until they are kept, the table's.
void keepStartupTexts();
const QString &startupText(TextId id);

// Built-in texts, then Language_Dir/<Language_Name>.lng; when that file is
// missing, Language_Name becomes "English" and English.lng is used if present.
void Load_Language(AppState &state);
void Load_Language(); // on app::state()

// One line of a .lng file: the index and the text it sets, or nothing when
// the line is ignored. Indexes must lie in 0..textCount-1.
std::optional<std::pair<int, QString>> parseLngLine(const QString &line, int textCount = Lang_Text_Count);

// The text of a .lng file: a UTF-8 or UTF-16 byte-order mark selects that
// encoding; bytes that are valid UTF-8 are read as UTF-8; anything else as
// Windows-1252, the code page such files were written in.
QString decodeLngBytes(const QByteArray &bytes);

} // namespace app
