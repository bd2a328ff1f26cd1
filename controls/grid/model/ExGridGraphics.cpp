// The graphic object of a cell: attaching and removing it, the kind query,
// and the Add, Create, Get and Remove family. A cell owns its object; the
// grid's shared row check box is never put into a cell, so removing a
// cell's object can never free it.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/SelectionFlagRow.h"

#include <QIcon>
#include <QImage>
#include <QStringList>

#include "controls/base/paint/FilePicture.h"

namespace controls {

// Yields the cell's object only when it is a TCellGraphic; an empty cell or an object of any other
// kind gives null, which is why every getter below also checks for null.
TCellGraphic *TExStringGrid::graphicOf(TRealCol ACol, TDisplRow ARow) const
{
    return dynamic_cast<TCellGraphic *>(GetGraphicObjectEx(ACol.v, ARow.v));
}

TCellGraphic *TExStringGrid::GetCellGraphic(int ACol, int ARow)
{
    // With HotmailRowSelect on, column 0 is served by the one shared row check box object, filled
    // in from the selection on every call, unless the cell already holds an object that is not a
    // TCellGraphic, which gives null instead.
    if (ACol == 0 && m_mouseActions.HotmailRowSelect) {
        if (GetGraphicObjectEx(ACol, ARow) && !graphicOf(TRealCol(ACol), TDisplRow(ARow)))
            return nullptr;
        TCellGraphic &shared = *m_rowCheckGraphic;
        shared.FCellType = ctRowCheckBox;
        // Each shown row's mark, where the selection keeps it.
        const auto &flags = m_selection->rowSelect;
        // Row 0 is the header box that stands for all rows. FCellAngle 1 marks a partial selection
        // and FCellBoolean a full one. Example: RowCount 11 and FixedRows 1 give 10 rows. With 4
        // selected, the angle is 1 and the box false. With 10 selected, the angle is 0 and the box
        // true. With none selected, the angle is 0 and the box false.
        if (ARow == 0) {
            int selected = 0;
            for (int r = FixedRows(); r < RowCount(); ++r)
                selected += TGridSelection::flag(flags, selectionFlagRow(*this, r)) ? 1 : 0;
            shared.FCellAngle = selected > 0 && selected < RowCount() - FixedRows() ? 1 : 0;
            shared.FCellBoolean = selected >= RowCount() - FixedRows();
        } else {
            shared.FCellAngle = 0;
            shared.FCellBoolean = TGridSelection::flag(flags, selectionFlagRow(*this, ARow));
        }
        // Every caller gets the same instance, so the fields read from it hold only until the next
        // call for another row overwrites them.
        return &shared;
    }
    return graphicOf(TRealCol(ACol), TDisplRow(ARow));
}

TCellType TExStringGrid::GetCellType(int ACol, int ARow)
{
    // Negative coordinates are empty rather than an error. Column 0 under HotmailRowSelect reports
    // ctRowCheckBox without looking at what the cell holds.
    if (ACol < 0 || ARow < 0)
        return ctEmpty;
    if (ACol == 0 && m_mouseActions.HotmailRowSelect)
        return ctRowCheckBox;
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    return g ? g->FCellType : ctEmpty;
}

bool TExStringGrid::CellTypeInSet(int ACol, int ARow, std::initializer_list<TCellType> kinds)
{
    if (ACol < 0 || ARow < 0)
        return false;
    // Any cell inside a merged area answers with its base cell's kind. Going through
    // GetCellGraphic lets ctRowCheckBox match in column 0 under HotmailRowSelect.
    const TGridCoord base = BaseCell(ACol, ARow);
    const TCellGraphic *g = GetCellGraphic(base.X, base.Y);
    return g && std::find(kinds.begin(), kinds.end(), g->FCellType) != kinds.end();
}

TCellGraphic *TExStringGrid::AttachNewCellGraphic(int ACol, int ARow)
{
    auto graphic = std::make_unique<TCellGraphic>();
    TCellGraphic *raw = graphic.get();
    // The cell frees its previous object, with any payload it owned.
    SetGraphicObjectEx(ACol, ARow, std::move(graphic));
    // Comparing against the raw pointer detects a SetGraphicObjectEx that kept nothing. In that
    // case the new object is not the cell's, and callers then leave the cell unchanged.
    if (GetGraphicObjectEx(ACol, ARow) != raw)
        return nullptr; // outside the grid
    // The repaint goes to the column's display index, and only when hidden columns make it differ
    // from the real index.
    if (NumHiddenColumns() > 0 && DisplColIndex(ACol) != ACol)
        RepaintCell(DisplColIndex(ACol), ARow);
    return raw;
}

bool TExStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    // Returns false for a cell without an object. Otherwise the taken object is dropped here and
    // the cell is repainted at its display column.
    if (!GetGraphicObjectEx(ACol, ARow))
        return false;
    (void)TakeGraphicObjectEx(ACol, ARow);
    RepaintCell(DisplColIndex(ACol), ARow);
    return true;
}

// The kind is the one the grid reports for the cell, a descendant's too.
bool TExStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType kind)
{
    // The short-circuit means nothing is removed unless the reported kind matches.
    return GetCellType(ACol, ARow) == kind && RemoveCellGraphic(ACol, ARow);
}

// --- bitmaps, pictures, icons --------------------------------------------------------------------------

void TExStringGrid::AddBitmap(int ACol, int ARow, QImage *ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    // Outside the grid nothing is attached and the caller's image is not passed on.
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetBitmap(g->adoptCopy(ABmp), Transparent, hal, val);
}

QImage *TExStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    // The new image is adopted by the cell's object. The returned pointer therefore lasts only
    // until that object is replaced or removed, for example by a later Add or Create on the same
    // cell.
    QImage *bmp = g->adopt(std::make_unique<QImage>());
    g->SetBitmap(bmp, Transparent, hal, val);
    g->FCellCreated = true;
    return bmp;
}

QImage *TExStringGrid::GetBitmap(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    // The kind check matters because pictures also keep a QImage in CellBitmap. A picture cell
    // yields null here, and a bitmap cell yields null from GetPicture.
    return g && g->FCellType == ctBitmap ? static_cast<QImage *>(g->CellBitmap()) : nullptr;
}

void TExStringGrid::AddPicture(int ACol, int ARow, QImage *APicture, bool Transparent, TStretchMode StretchMode,
                               int padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetPicture(g->adoptCopy(APicture), Transparent, StretchMode, padding, hal, val);
}

QImage *TExStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                                     TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    QImage *picture = g->adopt(std::make_unique<QImage>());
    g->SetPicture(picture, Transparent, StretchMode, padding, hal, val);
    g->FCellCreated = true;
    return picture;
}

QImage *TExStringGrid::GetPicture(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    return g && g->FCellType == ctPicture ? static_cast<QImage *>(g->CellBitmap()) : nullptr;
}

void TExStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture *AFilePicture, bool Transparent,
                                   TStretchMode StretchMode, int padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow)) {
        // Unlike the other Add calls, the caller's file picture is stored as given, not adopted.
        // Its Lifetime goes to watchPayload, and a null one is stored with no watch.
        g->SetFilePicture(AFilePicture, Transparent, StretchMode, padding, hal, val);
        if (AFilePicture != nullptr)
            g->watchPayload(AFilePicture->Lifetime());
    }
}

TFilePicture *TExStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                               int padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    TFilePicture *file = g->adopt(std::make_unique<TFilePicture>());
    g->SetFilePicture(file, Transparent, StretchMode, padding, hal, val);
    g->FCellCreated = true;
    return file;
}

TFilePicture *TExStringGrid::GetFilePicture(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    return g && g->FCellType == ctFilePicture ? static_cast<TFilePicture *>(g->CellBitmap()) : nullptr;
}

void TExStringGrid::AddIcon(int ACol, int ARow, QIcon *AIcon, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetIcon(g->adoptCopy(AIcon), hal, val);
}

QIcon *TExStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    QIcon *icon = g->adopt(std::make_unique<QIcon>());
    g->SetIcon(icon, hal, val);
    g->FCellCreated = true;
    return icon;
}

// --- image lists ------------------------------------------------------------------------------------------

void TExStringGrid::setGridImages(platform::TImageList *images)
{
    m_gridImagesLink.Follow(images);
    // OnFree is set after Follow and clears the pointer when the list goes. From then on the image
    // calls act as if no list was ever set.
    m_gridImagesLink.OnFree = [this] { m_gridImages = nullptr; };
    m_gridImages = images;
}

void TExStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    // Without an image list no graphic is attached and the cell keeps its current object.
    if (!m_gridImages)
        return;
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetImageIdx(Aidx, hal, val);
}

bool TExStringGrid::GetImageIdx(int ACol, int ARow, int &idx)
{
    // On false, idx is left untouched. On true, the ctImageList check guarantees graphicOf is
    // non-null on the next line.
    if (!m_gridImages || GetCellType(ACol, ARow) != ctImageList)
        return false;
    idx = graphicOf(TRealCol(ACol), TDisplRow(ARow))->FCellIndex;
    return true;
}

void TExStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!m_gridImages)
        return;
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow)) {
        g->SetDataImage(Aidx, hal, val);
        // The index also becomes the cell's value, but only for an empty cell, so existing text
        // survives. Example: Aidx 3 on an empty cell makes the cell read 3.
        if (GetCellEx(ACol, ARow).isEmpty())
            setInts(ACol, ARow, Aidx);
    }
}

bool TExStringGrid::HasDataImage(int ACol, int ARow)
{
    // Looks at the merged area's base cell, so any cell of the area reports the base cell's data
    // image.
    const TGridCoord base = BaseCell(ACol, ARow);
    return GetCellType(base.X, base.Y) == ctDataImage;
}

void TExStringGrid::RemoveDataImage(int ACol, int ARow)
{
    // The cell's text is cleared even when the cell held no data image and nothing was removed.
    RemoveCellGraphicOfType(ACol, ARow, ctDataImage);
    SetCellEx(ACol, ARow, QString());
}

void TExStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!m_gridImages)
        return;
    // The callback lets a change to the cell's index list repaint just that cell through
    // CellImageListChanged.
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetMultiImage(ACol, ARow, Dir, hal, val,
                         [this](TIntList *List, int Col, int Row) { CellImageListChanged(List, Col, Row); });
}

// The changed list itself is ignored; only the real column is mapped to its display index for the
// repaint.
void TExStringGrid::CellImageListChanged(TIntList *, int Col, int Row) { RepaintCell(DisplColIndex(Col), Row); }

TIntList *TExStringGrid::CellImages(int ACol, int ARow)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    return g && g->FCellType == ctImages ? static_cast<TIntList *>(g->CellBitmap()) : nullptr;
}

// --- rotated text ------------------------------------------------------------------------------------------

void TExStringGrid::AddRotated(int ACol, int ARow, int AAngle, const QString &s)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow)) {
        g->SetAngle(AAngle);
        // The text is written only when the graphic was attached, so an out-of-grid call changes
        // neither.
        SetCellEx(ACol, ARow, s);
    }
}

void TExStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    // An existing graphic is reused and only its angle changes, whatever kind it was. A new one is
    // attached only for a cell without one.
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g)
        g = AttachNewCellGraphic(ACol, ARow);
    if (g)
        g->SetAngle(AAngle);
}

bool TExStringGrid::IsRotated(int ACol, int ARow, int &aAngle)
{
    if (GetCellType(ACol, ARow) != ctRotated)
        return false;
    // On false, aAngle is left untouched.
    aAngle = graphicOf(TRealCol(ACol), TDisplRow(ARow))->FCellAngle;
    return true;
}

// --- radio groups ------------------------------------------------------------------------------------------

// The caller's list itself is held, not a copy: the cell shows the texts
// the caller edits in it later, as callers of this operation expect. A
// QStringList is no QObject, so nothing can watch it go: the caller keeps
// the list alive as long as the cell holds it, or lets the cell own one
// (CreateRadio).
void TExStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList *sl)
{
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow)) {
        // A radio cell reuses the generic fields. FCellAngle holds the item count, FCellBoolean
        // the direction (any nonzero DirRadio), and FCellIndex the chosen item. Example: 3
        // strings, DirRadio 2 and IdxRadio 0 give a count of 3, true and 0.
        g->FCellType = ctRadio;
        g->setCellBitmap(g->adoptCopy(sl));
        g->FCellAngle = sl ? static_cast<int>(sl->size()) : 0;
        g->FCellBoolean = DirRadio != 0;
        g->FCellIndex = IdxRadio;
    }
}

QStringList *TExStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    QStringList *list = g->adopt(std::make_unique<QStringList>());
    g->FCellType = ctRadio;
    g->setCellBitmap(list);
    // The count starts at 0 because the owned list is new and empty.
    g->FCellAngle = 0;
    g->FCellBoolean = DirRadio != 0;
    g->FCellIndex = IdxRadio;
    g->FCellCreated = true;
    return list;
}

QStringList *TExStringGrid::GetRadioStrings(int ACol, int ARow)
{
    // Strings are read from the merged area's base cell. GetRadioIdx and SetRadioIdx below use the
    // cell exactly as given.
    const TGridCoord base = BaseCell(ACol, ARow);
    const TCellGraphic *g = graphicOf(TRealCol(base.X), TDisplRow(base.Y));
    return g && g->FCellType == ctRadio ? static_cast<QStringList *>(g->CellBitmap()) : nullptr;
}

bool TExStringGrid::GetRadioIdx(int ACol, int ARow, int &IdxRadio)
{
    const TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g || g->FCellType != ctRadio)
        return false;
    IdxRadio = g->FCellIndex;
    return true;
}

bool TExStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g || g->FCellType != ctRadio)
        return false;
    g->FCellIndex = IdxRadio;
    // Index -1 means no choice and also empties the cell's text. A non-radio cell returns false
    // above, before any repaint.
    if (IdxRadio == -1)
        SetCellEx(ACol, ARow, QString());
    RepaintCell(DisplColIndex(ACol), ARow);
    return true;
}

} // namespace controls
