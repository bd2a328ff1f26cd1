// Part of TExStringGrid's class body: delimited, fixed-width, stream, HTML and
// aligned text. Included only by controls/grid/model/ExGrid.h, inside the
// class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== delimited, fixed-width, stream, HTML and aligned text (ExGridCsv.cpp,
// ExGridFixedText.cpp, ExGridTextStream.cpp, ExGridHtml.cpp, ExGridAscii.cpp) ===============
public:
bool QuoteEmptyCells() const;
void setQuoteEmptyCells(bool Value);
// Character 0: a comma when saving, detected when loading.
QChar Delimiter() const;
void setDelimiter(QChar Value);
bool AlwaysQuotes() const;
void setAlwaysQuotes(bool Value);
// Line breaks as "~", empty fields as "^".
bool JavaCSV() const;
void setJavaCSV(bool Value);
// Texts go out in, and come in from, the OEM code page.
bool OemConvert() const;
void setOemConvert(bool Value);
// Off: the first line of a delimited file (its header) is skipped.
bool LoadFirstRow() const;
void setLoadFirstRow(bool Value);
// UTF-8 with a byte-order mark when Unicode, else Windows-1252. A file
// that cannot be written raises ZOraZaziRarar.
void SaveToCSV(const QString &FileName, bool Unicode = false);
void AppendToCSV(const QString &FileName, bool Unicode = false);
// MaxRows <= 0 reads every line. An empty file changes nothing; an
// empty stream raises "File is empty".
void LoadFromCSV(const QString &FileName, int MaxRows = 0);
void InsertFromCSV(const QString &FileName, int MaxRows = 0);
void LoadFromCSVStream(QIODevice &AStream, int MaxRows = 0);
// The row count after the last delimited load.
int MaxRowCount() const { return FMaxRowCount; }
// Fixed-width text. Save: positions holds each saved column's width in
// characters; missing ones are appended (the longest line + 1). Load:
// positions holds the 1-based start of each column and the end of the
// last, sorted in place. Files that cannot be made or read raise
// ZOraZaziRarar.
void SaveToFixed(const QString &FileName, TIntList &positions);
void LoadFromFixed(const QString &FileName, TIntList &positions, bool DoTrim = true, int MaxRows = -1);
// The grid text stream, from and at the stream's position. The load
// stops at the first line that is no cell line and leaves the stream
// there; a header that does not read raises ZOraZaziRarar.
void SaveToStream(QIODevice &Stream);
void LoadFromStream(QIODevice &Stream);
// Another string grid's cells through the grid text stream; anything
// else changes nothing.
virtual void AssignCells(const QObject *Source);
// HTML: a table with one style class per distinct cell look, pictures
// as JPEG files in dir + "images". SaveToHTML opens the written file
// when asked, through DocumentOpener when set. A header or footer file,
// or a page appended to, that is there and cannot be read raises the
// plain file error, a missing header or footer file too.
THTMLSettings &HTMLSettings() { return *m_htmlSettings; }
const THTMLSettings &HTMLSettings() const { return *m_htmlSettings; }
QString SaveToHTMLString(const QString &dir);
void SaveToHTML(const QString &FileName, bool Show = false, bool Unicode = false);
void AppendToHTML(const QString &FileName, bool Show = false, bool Unicode = false);
std::function<void(const QString &FileName)> DocumentOpener;
// Aligned text: each column padded to its longest line + 1.
void SaveToASCII(const QString &FileName, bool Unicode = false);
void AppendToASCII(const QString &FileName, bool Unicode = false);

private:
int FMaxRowCount = 0;
// The text of the rows to save, handed to `take` a piece at a time, each
// piece whole rows: the first row alone, then runs of rows of a few dozen
// thousand characters. `rowsLeft` tells how many rows follow the piece.
void writeCsvRows(const std::function<void(QStringView piece, int rowsDone, int rowsLeft)> &take);
QString csvTextToSave();
// The file a Unicode save writes: the rows encoded as UTF-8 as they come,
// behind the byte-order mark, with no text of the whole file in between.
QByteArray csvUtf8ToSave();
void saveHtmlFile(const QString &FileName, bool Show, bool Unicode, bool append);
void saveAsciiFile(const QString &FileName, bool Unicode, bool append);
void loadCsvText(TCsvText &text, int MaxRows, bool insert);
// True when a save may pass over the cells that hold nothing.
bool sparseSave() const;
// The store columns of a row whose cells a save asks DoSaveCell for: those
// before the row's width in a sparse save (none for a row that holds
// nothing), else all of them.
int savedRowWidth(int ARow, bool sparse) const;
// Whether a descendant hears the rows a save announces: it overrides
// ExportNotification.
bool exportRowsHeard() const;
// Whether a save hook (OnSaveCell or a descendant's DoSaveCell) hears every
// cell saved, and a load hook every cell loaded: then no cell goes past it.
bool saveCellHeard() const;
bool loadCellHeard() const;
// The row a save visits after ARow, up to last + 1: the next one; in a
// sparse save that announces its rows to nobody, the next that holds cells.
int nextSavedRow(int ARow, int last, bool sparse) const;
