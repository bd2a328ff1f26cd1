#pragma once
// The string tree in a window: the base tree's window with the text layer
// on it. Every cell shows the text the application gives for it, measured
// and drawn here (shortened with "..." where a column cuts it, wrapped in a
// multiline node), edited in place by the string editor, and rendered as
// HTML, RTF, text and CSV for the clipboard and the exports.
#include "controls/vtree/LazyStringTree.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeExport.h"

namespace vtree {

class TLazyStringTreeWidget : public TBaseLazyTreeWidget, public TCustomLazyStringTree {
public:
    explicit TLazyStringTreeWidget(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TLazyStringTree"); }

    // ---- Texts in the window -------------------------------------------------
    // The tree font's cell height and the width of "..." in it.
    int TextHeight() const { return FTextHeight; }
    int EllipsisWidth() const { return FEllipsisWidth; }
    // The main text's width with its margins (cached for the main column; a
    // multiline cell takes its whole column).
    int MeasureNodeWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column) override;
    int MeasureStaticTextWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column) override;
    // The height a cell's text needs (S empty: the cell's text).
    virtual int ComputeNodeHeight(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column, QString S = {});
    void GetTextInfo(PLazyNode Node, TColumnIndex Column, platform::TFont &AFont, platform::TRect &R,
                     QString &Text) override;
    // Both the window and the text layer forget what a node showed.
    void InvalidateNode(PLazyNode Node) override;

    // ---- Exports and the clipboard's texts -------------------------------------
    // The bytes a format number holds on the clipboard, terminator included;
    // empty for a format the tree does not render.
    QByteArray ContentToClipboard(std::uint32_t Format, TLSTTextSourceType Source);
    QString ContentToHTML(TLSTTextSourceType Source, const QString &Caption = {});
    QByteArray ContentToRTF(TLSTTextSourceType Source);
    QString ContentToText(TLSTTextSourceType Source, const QString &Separator);
    QString ContentToText(TLSTTextSourceType Source, QChar Separator)
    {
        return ContentToText(Source, QString(Separator));
    }
    QString ContentToUnicode(TLSTTextSourceType Source, QChar Separator)
    {
        return ContentToText(Source, QString(Separator));
    }
    void ContentToCustom(TLSTTextSourceType Source);
    // The top-level nodes' texts per column as a UTF-8 file, written whole
    // or not at all: false for no file name; a file that cannot be written
    // raises platform::Error.
    bool SaveToCSVFile(const QString &FileNameWithPath, bool IncludeHeading);
    // The node records, then the text renderings of the selected (or cut
    // and copied) nodes.
    HRESULT RenderOLEData(const QString &MimeType, QByteArray &Medium, bool ForClipboard) override;

protected:
    // A descendant passes the class of its options object, of its header, or both.
    TLazyStringTreeWidget(QWidget *parent, const THeaderClass &TreeHeaderClass);
    TLazyStringTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass);
    TLazyStringTreeWidget(QWidget *parent, const OptionsFactory &TreeOptionsClass, const THeaderClass &TreeHeaderClass);

    // With toAutoSpanColumns a left-to-right cell widens over the empty
    // left-to-right cells after it; gives the next column to paint.
    TColumnIndex SpanCellRect(TLTPaintInfo &PaintInfo) override;
    // The cell's texts: the main one, then the static one beside it.
    void PaintNodeContent(TLTPaintInfo &PaintInfo) override;
    // What a descendant changes to draw or measure the texts its own way.
    virtual void DrawCellText(TLTPaintInfo &PaintInfo, const QString &Text);
    virtual void DrawCellStaticText(TLTPaintInfo &PaintInfo, const QString &Text);
    // The width a non-empty text takes on the canvas, without its margins.
    virtual int MeasureCellTextWidth(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                     const QString &Text);
    // OnPaintText: the handler may change the canvas's font (FontChanged
    // tells, while the font is hooked).
    virtual void NotifyPaintText(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column, TLSTTextType TextType);
    virtual QString FitTextToWidth(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column, const QString &S,
                                   int Width, int EllipsisWidth);
    virtual void RenderCellText(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column, const QString &Text,
                                platform::TRect R, unsigned Flags);
    virtual platform::TSize MeasureTextExtent(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                              const QString &Text);
    // The canvas's font and colour for a cell's main text.
    void ApplyTextFontColors(TLTPaintInfo &PaintInfo);
    // The metrics of the new font, and every measured width forgotten.
    void TreeFontChanged() override;
    void MainColumnChanged() override;
    // Texts read the other way measure anew.
    void changeEvent(QEvent *event) override;
    // OnCreateEditor's editor, else the string tree's own.
    platform::InterfaceRef<ILTEditLink> CreateEditLink(PLazyNode Node, TColumnIndex Column) override;

    PLazyNode exportFirst(TLSTTextSourceType Source);
    PLazyNode exportNext(PLazyNode Node, TLSTTextSourceType Source);
    bool passesExportMode(PLazyNode Node) const;
    bool exportNodeAllowed(TLTExportType Type, PLazyNode Node);
    // The visible columns in display order; one null entry without columns.
    std::vector<TLazyTreeColumn *> exportColumns() const;
    // The font a cell's text is drawn in: the tree's, as OnPaintText leaves
    // it on Canvas for the text type.
    const platform::TFont &exportFont(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                      TLSTTextType Type);
    int maxExportLevel(TLSTTextSourceType Source, bool ApplyExportMode);

private:
    void measureFont();

    int FTextHeight = 0;
    int FEllipsisWidth = 0;
};

} // namespace vtree
