#pragma once
// The grid's native text file: a header line "columns,rows", one line
// "cw index,width" per saved column and one line "column,row,text" per
// non-empty cell, multi-line texts kept on one line (LineBreaks.h). Lines
// end with CR LF; the bytes are the local code page (OemText.h), or
// UTF-16LE behind a byte-order mark.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace controls {

// The largest grid a file may ask for: a header beyond it is refused
// rather than followed into an allocation that cannot succeed.
inline constexpr int MaxNativeFileCols = 1 << 14;
inline constexpr int MaxNativeFileRows = 1 << 21;
// Nor may both counts together ask for more cells than this: a header of
// a few bytes would otherwise make every later save walk billions of cells.
inline constexpr std::int64_t MaxNativeFileCells = std::int64_t(1) << 26;
// Whether a grid of cols by rows stays within the cell limit.
inline bool withinNativeFileCells(std::int64_t cols, std::int64_t rows) { return cols * rows <= MaxNativeFileCells; }

// The bytes of the lines, each ended by CR LF.
QByteArray encodeNativeText(const QStringList &lines, bool unicode);
// The lines of a file's bytes: a byte-order mark selects UTF-16 or UTF-8,
// else UTF-8 when valid, else Windows-1252; CR LF, CR and LF all end a
// line.
QStringList decodeNativeText(const QByteArray &bytes);

// "cw c,w" and "c,r,text"; the text masked when it holds a CR or an LF.
QString nativeWidthLine(int col, int width);
QString nativeCellLine(int col, int row, const QString &text);

struct TNativeWidth {
    int col;
    int width;
};
struct TNativeCell {
    int col;
    int row;
    QString text; // still masked
};
// What a file holds. No header (an empty first line) keeps the grid's size.
struct TNativeTextFile {
    std::optional<int> cols;
    std::optional<int> rows;
    std::vector<TNativeWidth> widths;
    std::vector<TNativeCell> cells;
};
// Reads the lines. A header count that is no number, negative or beyond
// the limits above (counts and cells) gives nothing: the file is corrupt. Cell and width lines
// whose numbers do not read are skipped; their ranges are the caller's.
std::optional<TNativeTextFile> parseNativeText(const QStringList &lines);

} // namespace controls
