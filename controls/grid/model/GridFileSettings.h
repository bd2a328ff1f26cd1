#pragma once
// The string grid's settings of the files it saves and loads: which cells
// go out, how delimited text is written and read, the XML encoding. The
// grid keeps them in a part of their own, read and written through its
// accessors; only the files' sources include this.
#include <QChar>
#include <QString>

namespace controls {

struct TGridFileSettings {
    // The fixed cells join what is saved: all of them, or the fixed
    // columns or rows only.
    bool saveFixedCells = true;
    bool saveFixedCols = false;
    bool saveFixedRows = false;
    bool saveVirtCells = true;
    bool saveWithHTML = true;
    // Rich-text cells are saved as their RTF, not as their plain text.
    bool saveWithRTF = false;
    // Hidden columns are saved too, and loaded columns count them.
    bool saveHiddenCells = false;
    QString xmlEncoding = QStringLiteral("ISO-8859-1");
    bool quoteEmptyCells = true;
    // Character 0: a comma when saving, detected when loading.
    QChar delimiter;
    bool alwaysQuotes = false;
    // Line breaks as "~", empty fields as "^".
    bool javaCSV = false;
    // Texts go out in, and come in from, the OEM code page.
    bool oemConvert = false;
    // Off: the first line of a delimited file (its header) is skipped.
    bool loadFirstRow = true;
};

} // namespace controls
