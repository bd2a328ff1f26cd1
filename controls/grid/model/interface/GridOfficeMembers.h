// Part of TExStringGrid's class body: spreadsheet, document and database
// exchange. Included only by controls/grid/model/ExGrid.h, inside the class,
// which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== spreadsheet, document and database exchange (ExGridXls.cpp, ExGridDoc.cpp,
// ExGridMdb.cpp) ==================================================================
public:
// Workbooks are .xlsx packages (read, written new, or a sheet put into
// an existing one) and .xls files (read); documents are .odt packages
// (written new, or a table put into an existing one); Access databases
// are read through mdbtools (loadRecordsIntoGrid, GridRecordImport.h).
// A file that does not read raises platform::EOleSysError with the
// reason; a target of another kind raises ZOraZaziRarar naming the kind
// that is written. The busy cursor shows meanwhile.
QStringList GetXLSSheets(const QString &FileName);
void LoadFromXLS(const QString &Filename);
void LoadFromXLSSheet(const QString &Filename, const QString &SheetName);
void SaveToXLS(const QString &Filename, bool CreateNewSheet);
void SaveToXLSSheet(const QString &Filename, const QString &SheetName);
void SaveToDOC(const QString &Filename, bool CreateNewDocument);
void AppendToDoc(const QString &Filename, const QString &Bookmark);
void LoadFromMDBSQL(const QString &Filename, const QString &SQL);
void LoadFromMDBTable(const QString &Filename, const QString &Table);
// A workbook load reports how far its reading got through
// OnFileProgress; called from there (or from what that lets run), this
// stops the load at its next report, which then raises EOleSysError and
// leaves the cells as they were.
void CancelFileLoad() { m_fileLoadCancelled = true; }

private:
bool m_fileLoadCancelled = false;
// LoadFromXLS, LoadFromXLSSheet: the active or the named sheet.
void loadWorkbookSheet(const QString &Filename, const QString *SheetName);
// SaveToXLSSheet: the sheet into the workbook, a new one or the file's.
void saveXlsxWorkbook(const QString &Filename, const QString &SheetName);
