// Part of TExStringGrid's class body: the one graphic object a cell may hold:
// pictures, icons, images, rotated text and radio groups. Included only by
// controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// --- cell graphics ----------------------------------------------------------------------
// The cell's graphic (real column, display row); in column 0 with
// HotmailRowSelect the grid's shared row check box.
virtual TCellGraphic *GetCellGraphic(int ACol, int ARow);
virtual TCellType GetCellType(int ACol, int ARow);
// The kind of a cell's object, as the grid (or a descendant) reports it.
TCellType CellTypes(int ACol, int ARow) { return GetCellType(ACol, ARow); }
bool CellTypeInSet(int ACol, int ARow, std::initializer_list<TCellType> kinds);
TCellGraphic *AttachNewCellGraphic(int ACol, int ARow);
bool RemoveCellGraphic(int ACol, int ARow);
bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType kind);
// The payloads are the caller's unless a Create operation made them.
void AddBitmap(int ACol, int ARow, QImage *ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
QImage *CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
QImage *GetBitmap(int ACol, int ARow);
bool HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }
bool RemoveBitmap(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }
void AddPicture(int ACol, int ARow, QImage *APicture, bool Transparent, TStretchMode StretchMode, int padding,
                TCellHAlign hal, TCellVAlign val);
QImage *CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding, TCellHAlign hal,
                      TCellVAlign val);
QImage *GetPicture(int ACol, int ARow);
bool HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }
bool RemovePicture(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctPicture); }
void AddFilePicture(int ACol, int ARow, TFilePicture *AFilePicture, bool Transparent, TStretchMode StretchMode,
                    int padding, TCellHAlign hal, TCellVAlign val);
TFilePicture *CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                                TCellHAlign hal, TCellVAlign val);
TFilePicture *GetFilePicture(int ACol, int ARow);
bool RemoveFilePicture(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctFilePicture); }
void AddIcon(int ACol, int ARow, QIcon *AIcon, TCellHAlign hal, TCellVAlign val);
QIcon *CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
bool RemoveIcon(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctIcon); }
// The image-list kinds need GridImages set; without it nothing happens.
// The list is not owned: one deleted first is none.
platform::TImageList *GridImages() const { return m_gridImages; }
void setGridImages(platform::TImageList *images);
// The image list a cell's images index into (ACol a real column): GridImages,
// unless a descendant answers per cell.
virtual void *GridImageList(int ACol, int ARow) const { return GridImages(); }
void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
bool GetImageIdx(int ACol, int ARow, int &idx);
bool RemoveImageIdx(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImageList); }
void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
bool HasDataImage(int ACol, int ARow);
void RemoveDataImage(int ACol, int ARow);
void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
TIntList *CellImages(int ACol, int ARow);
// The change handler of a multi-image cell's index list: repaints the cell
// (a real column and a display row, as the list keeps them).
void CellImageListChanged(TIntList *List, int Col, int Row);
bool RemoveMultiImage(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImages); }
void AddRotated(int ACol, int ARow, int AAngle, const QString &s);
void SetRotated(int ACol, int ARow, int AAngle);
bool IsRotated(int ACol, int ARow, int &aAngle);
bool RemoveRotated(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRotated); }
void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList *sl);
QStringList *CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
QStringList *GetRadioStrings(int ACol, int ARow);
bool IsRadio(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctRadio; }
bool RemoveRadio(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRadio); }
bool GetRadioIdx(int ACol, int ARow, int &IdxRadio);
bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
// The shared row check box of column 0 (HotmailRowSelect); never a cell's.
const TCellGraphic *SharedRowCheckGraphic() const { return m_rowCheckGraphic.get(); }
