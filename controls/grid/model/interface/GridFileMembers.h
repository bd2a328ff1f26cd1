// Part of TExStringGrid's class body: native files, binary cell streams, XML
// and copying a grid. Included only by controls/grid/model/ExGrid.h, inside
// the class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== native files, binary cell streams, XML and copying (ExGridExportBounds.cpp,
// ExGridNativeText.cpp, ExGridBinaryStream.cpp, ExGridXml.cpp, ExGridAssign.cpp) ========
public:
// What the files save (the settings of every file kind; stored, read
// when a file is saved or loaded).
bool SaveVirtCells() const;
void setSaveVirtCells(bool Value);
bool SaveWithHTML() const;
void setSaveWithHTML(bool Value);
// Rich-text cells are saved as their RTF, not as their plain text.
bool SaveWithRTF() const;
void setSaveWithRTF(bool Value);
// Hidden columns are saved too (real columns), and loaded columns
// count them.
bool SaveHiddenCells() const;
void setSaveHiddenCells(bool Value);
enum TGridExportState : std::uint8_t {
    esExportStart,
    esExportNewRow,
    esExportDone,
    esExportSelRow,
    esExportFail,
    esExportNextRow
};
// The fixed cells join what is saved: all of them, or the fixed
// columns or rows only.
bool SaveFixedCells() const;
void setSaveFixedCells(bool Value);
bool SaveFixedCols() const;
void setSaveFixedCols(bool Value);
bool SaveFixedRows() const;
void setSaveFixedRows(bool Value);
int SaveStartCol() const;
int SaveStartRow() const;
int SaveEndCol() const;
int SaveEndRow() const;
int SaveColCount() const;
int SaveRowCount() const;
// A percentage, fired only when it changed.
TGridProgressEvent OnFileProgress;
virtual void ExportNotification(TGridExportState AState, int ARow) {}
// Native text file; a file that cannot be written raises ZOraZaziRarar,
// one that cannot be read the plain file error. Loading lets timers and
// posted work run between lines but no user input, and stops when the
// grid is freed meanwhile.
void SaveToFile(const QString &FileName, bool Unicode = false);
void LoadFromFile(const QString &FileName);
// The binary cell stream. A stream that does not read raises
// EReadError and leaves the grid as it was; a file that cannot be read,
// the stream's or a file picture's, the plain file error.
void SaveToBinFile(const QString &FileName);
void LoadFromBinFile(const QString &FileName);
QByteArray SaveToBinStream();
// Real columns, display rows, inclusive.
QByteArray SaveRectToBinStream(const platform::TRect &Rect);
void LoadFromBinStream(QByteArrayView Stream);
void LoadAtPointFromBinStream(QPoint Point, QByteArrayView Stream);
// The cell as a number; 0 for an empty cell; raises ZOraZaziRarar
// naming the first bad character.
double CellToReal(int ACol, int ARow);
const QString &XMLEncoding() const;
void setXMLEncoding(const QString &Value);
void SaveToXML(const QString &FileName, const QString &ListDescr, const QString &RecordDescr,
               const QStringList *FieldDescr, bool ExportEmptyCells);
void LoadFromXML(const QString &FileName, bool LevelToRow, bool LoadFieldDescr);
// Another string grid's settings, sizes and cells; anything else
// changes nothing.
virtual void Assign(const QObject *Source);
// The number a cell stream names its grid by: one per grid, never 0. It
// stands in for the window handle, which a Qt widget has only once made
// native and which may change while the grid lives.
int GridID() const;

private:
struct TGridFileSettings &fileSettings() { return *m_fileSettings; }
const TGridFileSettings &fileSettings() const { return *m_fileSettings; }
mutable int m_gridId = 0;
void fireFileProgress(int percent, int &last);
