// The item drop-down cell editors: detail picker (edDetailDropDown),
// multi-column drop-down (edGridDropDown), colour picker
// (edColorPickerDropDown) and image picker (edImagePickerDropDown), and
// the grid's accessors of their controls.
#include "controls/grid/view/editors/GridDropDownEditors.h"

#include "controls/base/editors/EditorKeys.h"
#include "platform/draw/ImageList.h"

namespace controls {

namespace {

class TDetailEditor final : public TGridDropDownEditor {
public:
    explicit TDetailEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        setControl(TExCustomDropDown::create<TGridDetailPickerDropDown>(&grid, *this));
    }
    TGridDetailPickerDropDown *detail() const { return static_cast<TGridDetailPickerDropDown *>(control()); }

protected:
    bool editorEnabled() const override { return true; }
    // The open list keeps its moves (PageUp, PageDown, Up, Down) unless Alt
    // is held: the drop-down's own key step takes them before the grid's.
    bool isGridKey(int key, Qt::KeyboardModifiers shift, bool popup) const override
    {
        if (popup && !shift.testFlag(Qt::AltModifier) && isListMoveKey(key) && key != Qt::Key_End)
            return false;
        return TGridDropDownEditor::isGridKey(key, shift, popup);
    }
    void valueIn(const TEditorOpening &at) override { control()->setText(at.text); }
    void shown(const TEditorOpening &) override
    {
        if (const int i = detail()->Items().IndexOf(control()->Text()); i >= 0)
            detail()->setItemIndex(i);
    }
};

class TMultiColumnEditor final : public TGridDropDownEditor {
public:
    explicit TMultiColumnEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        setControl(TExCustomDropDown::create<TGridGridDropDown>(&grid, *this));
    }
    TGridGridDropDown *list() const { return static_cast<TGridGridDropDown *>(control()); }

protected:
    bool editorEnabled() const override { return true; }
    void valueIn(const TEditorOpening &at) override
    {
        TGridGridDropDown &c = *list();
        // Items the application added in OnGetEditorProp take effect.
        c.BeginUpdate();
        c.EndUpdate();
        const int i = at.text.isEmpty() ? 0 : c.GetItemIndex(at.text);
        if (i >= 0 && i < c.RowCount())
            c.setItemIndex(i);
        c.setText(at.text);
    }
};

class TColorEditor final : public TGridDropDownEditor {
public:
    explicit TColorEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridColorDropDown>(&grid, *this);
        c->AddDefaultColors();
        c->OnSelect = [this](QObject *) {
            if (isOpen() && !loading())
                this->grid().DoColorSelect();
        };
        setControl(c);
    }
    TGridColorDropDown *picker() const { return static_cast<TGridColorDropDown *>(control()); }

    // The colour's text is what the cell takes: the cell's check sees it.
    std::optional<QString> value() const override { return picker()->SelectedColorText(); }

    void commit(TEditorCommit &target) override
    {
        if (!closePopupKeepingChoice())
            return;
        platform::TColor color = picker()->SelectedColor();
        // Looking at a colour changes nothing: no text, no colour, no event.
        if (color == m_openColor)
            return;
        TExStringGrid &g = grid();
        const int col = target.realCol().v;
        const int row = target.row().v;
        QString text = picker()->SelectedColorText();
        if (g.OnColorSelected)
            g.OnColorSelected(&g, col, row, color, text);
        if (text != g.Cells(col, row))
            g.StoreEditText(col, row, text);
        if (g.GetCellType(col, row) == ctShape)
            g.SetShapeColor(col, row, color);
        else
            g.setColors(col, row, color);
    }

protected:
    bool takesCellColor() const override { return false; }
    // The colour chosen stays chosen whatever text the check leaves: the
    // commit stores the colour and its text.
    void showChecked(const QString &) override {}
    void valueIn(const TEditorOpening &at) override
    {
        TExStringGrid &g = grid();
        m_openColor = g.GetCellType(at.realCol.v, at.row.v) == ctShape ? g.GetShapeColor(at.realCol.v, at.row.v)
                                                                       : g.Colors(at.realCol.v, at.row.v);
        picker()->setSelectedColor(m_openColor);
        m_openColor = picker()->SelectedColor();
    }
    bool isGridKey(int key, Qt::KeyboardModifiers shift, bool popup) const override
    {
        if (isEditorLeaveKey(key))
            return true;
        return (isListMoveKey(key) || key == Qt::Key_Home) && !popup && !shift.testFlag(Qt::AltModifier);
    }
    // Up and Down leave the cell; only Enter commits here.
    bool commitKey(int key) const override { return key == Qt::Key_Return || key == Qt::Key_Enter; }

private:
    platform::TColor m_openColor = platform::clNone;
};

class TImageEditor final : public TGridDropDownEditor {
public:
    explicit TImageEditor(TExStringGrid &grid) : TGridDropDownEditor(grid)
    {
        auto *c = TExCustomDropDown::create<TGridImageDropDown>(&grid, *this);
        c->OnSelect = [this](QObject *) {
            if (isOpen() && !loading())
                this->grid().DoImageSelect();
        };
        setControl(c);
    }
    TGridImageDropDown *picker() const { return static_cast<TGridImageDropDown *>(control()); }

    // A data image cell takes the index chosen as its text: the cell's
    // check sees that text (an index left as it opened, the cell's own).
    // An image list cell keeps its text, which the picker does not touch.
    std::optional<QString> value() const override
    {
        if (m_kind != ctDataImage)
            return std::nullopt;
        const int index = picker()->ImageIndex();
        return index == m_openIndex ? opening().text : QString::number(index);
    }

    void commit(TEditorCommit &target) override
    {
        if (!closePopupKeepingChoice())
            return;
        int index = picker()->ImageIndex();
        if (m_kind == ctNone || index == m_openIndex)
            return;
        TExStringGrid &g = grid();
        const int col = target.realCol().v;
        const int row = target.row().v;
        if (g.OnImageSelected)
            g.OnImageSelected(&g, col, row, index);
        if (m_kind == ctImageList) {
            if (TCellGraphic *cell = g.GetCellGraphic(col, row); cell != nullptr && cell->FCellType == ctImageList) {
                cell->FCellIndex = index;
                g.RepaintCell(g.displOf(target.realCol()).v, row);
            }
        } else if (const QString text = QString::number(index); text != g.Cells(col, row)) {
            g.StoreEditText(col, row, text);
        }
    }

protected:
    bool takesCellColor() const override { return false; }
    // The image chosen stays chosen whatever text the check leaves: the
    // edit shows its caption, and the commit stores the index.
    void showChecked(const QString &) override {}
    void valueIn(const TEditorOpening &at) override
    {
        TExStringGrid &g = grid();
        TGridImageDropDown &c = *picker();
        const TCellType type = g.GetCellType(at.realCol.v, at.row.v);
        m_kind = type == ctImageList || type == ctDataImage ? type : ctNone;
        m_openIndex = -1;
        if (m_kind == ctNone)
            return;
        c.setImages(g.GridImages());
        if (c.Items().Count() == 0)
            c.AddImagesFromImageList();
        int index = -1;
        if (m_kind == ctImageList)
            g.GetImageIdx(at.realCol.v, at.row.v, index);
        else
            index = g.Ints(at.realCol.v, at.row.v);
        c.setImageIndex(index);
        m_openIndex = c.ImageIndex();
        const int item = c.ItemIndex();
        c.setText(m_openIndex == -1 || !c.Items().isValid(item) ? QString() : c.Items().at(item).Caption);
    }

private:
    TCellType m_kind = ctNone;
    int m_openIndex = -1;
};

} // namespace

std::unique_ptr<TGridSpecialEditor> makeGridDetailPickerDropDown(TExStringGrid &grid)
{
    return std::make_unique<TDetailEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridGridDropDown(TExStringGrid &grid)
{
    return std::make_unique<TMultiColumnEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridColorDropDown(TExStringGrid &grid)
{
    return std::make_unique<TColorEditor>(grid);
}
std::unique_ptr<TGridSpecialEditor> makeGridImageDropDown(TExStringGrid &grid)
{
    return std::make_unique<TImageEditor>(grid);
}

TGridDetailPickerDropDown *TExStringGrid::DetailPickerDropDown()
{
    return specialEditorControl<TGridDetailPickerDropDown>(*this, edDetailDropDown);
}
TGridGridDropDown *TExStringGrid::GridDropDown()
{
    return specialEditorControl<TGridGridDropDown>(*this, edGridDropDown);
}
TGridColorDropDown *TExStringGrid::ColorPickerDropDown()
{
    return specialEditorControl<TGridColorDropDown>(*this, edColorPickerDropDown);
}
TGridImageDropDown *TExStringGrid::ImagePickerDropDown()
{
    return specialEditorControl<TGridImageDropDown>(*this, edImagePickerDropDown);
}

void TExStringGrid::DoColorSelect()
{
    if (!OnColorSelect)
        return;
    TGridColorDropDown *picker = ColorPickerDropDown();
    OnColorSelect(this, Col(), Row(), picker->SelectedColor(), picker->SelectedColorText());
}

void TExStringGrid::DoImageSelect()
{
    if (OnImageSelect)
        OnImageSelect(this, Col(), Row(), ImagePickerDropDown()->ItemIndex());
}

} // namespace controls
