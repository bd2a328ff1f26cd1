// Shows a string grid of meter readings with the cell kinds the grid
// paints: node rows with their tree, progress bars, push buttons, comment
// marks, check boxes, a bordered column and a background gradient, in the
// XP look with its window border, sorted by address; an address that is no
// number is refused with a balloon under the editor. With --grouped the
// rows are grouped by medium instead of holding nodes, and a note holds a
// link whose column a double click on its header border sizes; --merged
// adds that each group's header is one merged cell from its text on. With
// --office2007 the grid takes the Office 2007 Luna style with hot headers,
// a drop-down button on each header, cell hints, balloons and a sizeable
// fixed column.
// With --scrolling there are 300 meters, thumbs sized by pixels, scroll
// hints on both bars and wheel-button panning both ways; --metro adds the
// thin Metro bars. With --search the grid has 40 meters, a footer of sums
// and counts under its cells and the search panel at its bottom (Ctrl+F).
// With --objects it shows the cell objects instead (ratings, shapes,
// progress kinds, buttons, an expand button, a scroll-bar cell, a marker, a
// cell the program draws itself, check boxes at the top, middle and bottom
// of a tall row, a transparent and an opaque bitmap, a rotated header with
// its sort indicator, an icon at its own size and a column fitted to rich
// text) and prints what the mouse does to them.
// With --editors each column edits its cells in one of the special editors
// (spin with always-visible buttons, pick list with its button shown, date,
// edit button, unit, date and time, check box, push button, then the
// drop-down editors: track bar, memo, calculator, time picker, detail
// picker, multi-column list, colour and image pickers, grid drop-down, a
// time under the edit mask "!90:00;1;_" and an up-down date kept within
// May 2024; with --narrow the grid drop-down holds 2,000 devices, narrows
// its rows down to those whose address holds the typed text and sorts by
// a header click),
// Enter moves on to the next cell, and the editing events are printed
// (the grid's exit too, when the focus goes to the note field below it);
// with --refuse every cell's check refuses the value, printed as it asks;
// a click places the editor's caret and the meters show their pictures.
// With --print a print preview window shows the grid's printed pages
// (PageDown/PageUp turn them, P prints them to the PDF file given by --pdf,
// grid_demo.pdf in the working folder by default).
// With --native FILE, Ctrl+S saves the grid's cells to FILE as the grid's
// native text file and Ctrl+O loads them back, each printing what it did.
// With --panel the grid sits on a panel that scrolls as a whole, under a
// plain Qt header sorted as the grid is; Shift+wheel over the grid scrolls
// the panel, which takes the wheel the grid offers it.
// With --dark the demo starts in the Fusion style with a dark palette;
// Ctrl+D switches between the dark palette and the style's own; Ctrl+N
// steps the node glyphs through their kinds.
// With --hidden the Address and Battery columns and the second meter's row
// are hidden, and every check box press is printed (real column, display
// row, state); --row-checks adds the check marks of column 0 that select
// their rows, each change printed as the rows selected.
// With --row-looks the row under the mouse takes the hover colour, the
// current row the active-row colour, and a selected range the Vista
// selection faces.
// With --screenshot FILE the window is saved as a PNG and the program ends.
#include "PanelDemo.h"
#include "PrintPreviewWindow.h"
#include "controls/base/DateText.h"
#include "controls/base/SearchFooter.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/grid/model/BalloonSettings.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridCellPainter.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/view/editors/EditorControls.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "controls/griddropdown/GridExGridDropDownEditor.h"
#include "platform/draw/ImageList.h"
#include "platform/ui/StyleThemes.h"
#include "tests/support/DarkPalette.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygon>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

namespace {

using namespace controls;

// A signal-strength meter the program draws itself.
class SignalBars : public TInterfacedPersistent, public IGridCellPainter {
public:
    void Draw(platform::TCanvas &Canvas, const platform::TRect &R, int, int ARow, bool, TExStringGrid *) override
    {
        const int bars = ARow % 5;
        for (int i = 0; i < 4; ++i) {
            const int h = 4 + i * 4;
            const platform::TRect bar =
                platform::Rect(R.Left + 6 + i * 7, R.Bottom - 4 - h, R.Left + 11 + i * 7, R.Bottom - 4);
            Canvas.FillColor(bar, i < bars ? 0x2E8B57 : 0xD3D3D3);
        }
    }
    int GetWidth() override { return 40; }
    int GetHeight() override { return 20; }
    bool IsBackground() override { return false; }
};

// With --screenshot FILE the window is saved as a PNG once it shows, and
// the program ends.
void screenshotOnRequest(const QStringList &arguments, QWidget &window)
{
    const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
    if (shot <= 0 || shot + 1 >= arguments.size())
        return;
    const QString file = arguments[shot + 1];
    QTimer::singleShot(300, &window, [&window, file] {
        window.grab().save(file);
        QApplication::quit();
    });
}

void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// One row per kind: its name, the object, and a second object beside it.
void showObjects(TExStringGrid &grid, SignalBars &signal)
{
    grid.setColCount(4);
    grid.setRowCount(14);
    grid.setDefaultRowHeight(26);
    grid.setColWidths(0, 120);
    grid.setColWidths(1, 170);
    grid.setColWidths(2, 170);
    grid.setColWidths(3, 170);
    grid.setColumnHeaders(
        {QStringLiteral("Kind"), QStringLiteral("Object"), QStringLiteral("Another"), QStringLiteral("And another")});
    grid.ShowColumnHeaders();
    int row = 1;
    const auto name = [&](const QString &text) { grid.setCells(0, row, text); };

    name(QStringLiteral("Rating"));
    grid.AddRating(1, row, 5, 0x00A5FF, 0xC8C8C8);
    grid.setFloats(1, row, 2.4);
    grid.AddRating(2, row, 3, 0x0000FF, 0xC8C8C8);
    grid.setFloats(2, row, 3);
    ++row;
    name(QStringLiteral("Shapes"));
    grid.AddShape(1, row, csCircle, 0x00C000, 0x006000, haBeforeText, vaCenter);
    grid.setCells(1, row, QStringLiteral("online"));
    grid.AddShape(2, row, csTriangleUp, 0x0000E0, 0x000080, haBeforeText, vaCenter);
    grid.setCells(2, row, QStringLiteral("rising"));
    grid.AddShape(3, row, csStar, 0x00D7FF, 0x0080C0, haCenter, vaCenter);
    ++row;
    name(QStringLiteral("Progress"));
    // Black on the bar and beside it: the inverse colours the bar takes
    // without text colours would write violet on its green.
    grid.AddProgressEx(1, row, 0x3CB371, 0x000000, 0xFFFFFF, 0x000000);
    grid.setInts(1, row, 64);
    grid.AddProgressFormatted(2, row, 0xC08040, 0xFFFFFF, 0xF0F0F0, 0x000000, QStringLiteral("%.0f l"), 0, 500);
    grid.setInts(2, row, 180);
    grid.AddExProgress(3, row, 0, 200);
    grid.setInts(3, row, 150);
    ++row;
    name(QStringLiteral("Pie, range"));
    grid.AddProgressPie(1, row, 0x0000C0, 70);
    grid.setCells(1, row, QStringLiteral("70 %"));
    grid.AddRangeIndicator(2, row, 100, 0x0000FF, 0x00A000, false);
    grid.setInts(2, row, -40);
    grid.AddRangeIndicator(3, row, 100, 0x0000FF, 0x00A000, false);
    grid.setInts(3, row, 75);
    ++row;
    name(QStringLiteral("Buttons"));
    grid.AddButton(1, row, 70, 20, QStringLiteral("Scan"), haLeft, vaCenter);
    QImage *glyph = grid.CreateBitButton(2, row, 80, 20, QStringLiteral("Save"), haLeft, vaCenter);
    *glyph = QImage(12, 12, QImage::Format_RGB32);
    glyph->fill(QColor(255, 0, 255));
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x)
            glyph->setPixel(x, y, qRgb(0, 90, 200));
    grid.setCells(3, row, QStringLiteral("clicks: 0"));
    ++row;
    name(QStringLiteral("Expand"));
    grid.AddExpand(1, row, 70);
    grid.setCells(1, row, QStringLiteral("Details of meter 7:\r\nbattery 3.6 V\r\nlast read 12:40"));
    ++row;
    name(QStringLiteral("Scroll bar"));
    grid.setRowHeights(row, 44);
    grid.setCells(1, row, QStringLiteral("Line one\r\nLine two\r\nLine three\r\nLine four\r\nLine five"));
    grid.AddScrollBar(1, row, true);
    ++row;
    name(QStringLiteral("Comment, marker"));
    grid.setCells(1, row, QStringLiteral("replaced"));
    grid.AddComment(1, row, QStringLiteral("Battery replaced in May"));
    grid.setCells(2, row, QStringLiteral("Adress 17"));
    grid.AddMarker(2, row, 0, 6);
    ++row;
    name(QStringLiteral("Painter"));
    grid.AddInterfacedCell(1, row, &signal);
    grid.AddInterfacedCell(2, row + 1, &signal);
    row += 2;
    // Check boxes placed by the grid's vertical alignment when they were added.
    name(QStringLiteral("Check boxes"));
    grid.setRowHeights(row, 44);
    const TVAlignment placements[] = {vtaTop, vtaCenter, vtaBottom};
    const QString words[] = {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
    for (int i = 0; i < 3; ++i) {
        grid.setVAlignment(placements[i]);
        grid.AddCheckBox(1 + i, row, i != 1, false);
        grid.setCells(1 + i, row, words[i]);
    }
    grid.setVAlignment(vtaTop);
    ++row;
    // A bitmap whose corner colour (magenta) lets the cell show through,
    // beside one drawn whole.
    name(QStringLiteral("Bitmaps"));
    for (const bool transparent : {true, false}) {
        QImage *bitmap = grid.CreateBitmap(transparent ? 1 : 2, row, transparent, haBeforeText, vaCenter);
        *bitmap = QImage(16, 16, QImage::Format_RGB32);
        bitmap->fill(QColor(255, 0, 255));
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
                bitmap->setPixel(x, y, qRgb(0, 140, 60));
        grid.setCells(transparent ? 1 : 2, row, transparent ? QStringLiteral("transparent") : QStringLiteral("opaque"));
    }
    ++row;
    // An icon at its picture's own size, and a line of rich text whose
    // column is fitted to it.
    name(QStringLiteral("Icon, rich text"));
    QPixmap arrow(24, 24);
    arrow.fill(Qt::transparent);
    {
        QPainter painter(&arrow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 120, 215));
        painter.drawPolygon(QPolygon({QPoint(3, 4), QPoint(21, 12), QPoint(3, 20)}));
    }
    static QIcon icon;
    icon = QIcon(arrow);
    grid.AddIcon(1, row, &icon, haBeforeText, vaCenter);
    grid.setCells(1, row, QStringLiteral("forward"));
    grid.setCells(3, row,
                  QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\b Rich\\b0  \\cf1 text\\cf0  "
                                 "{\\fs28 fitted} whole}"));
    grid.AutoSizeCol(3, 0);
    grid.AutoSizeRow(row);
    // A rotated header keeps its column's sort indicator.
    grid.setRowHeights(0, 64);
    grid.AddRotated(3, 0, 90, QStringLiteral("Rotated"));
    grid.changeSortSettings([](TSortSettings &s) {
        s.Show = true;
        s.Column = 3;
    });
    grid.setMultilinecells(true);
    grid.setOptions(grid.Options() | goEditing);

    int clicks = 0;
    grid.OnButtonClick = [&grid, clicks](TExStringGrid *, int ACol, int ARow) mutable {
        ++clicks;
        grid.setCells(3, ARow, QStringLiteral("clicks: %1").arg(clicks));
        print(QStringLiteral("button %1,%2").arg(ACol).arg(ARow));
    };
    grid.OnRatingChange = [](TExStringGrid *, int ACol, int ARow, double &NewRate, bool &) {
        print(QStringLiteral("rating %1,%2 = %3").arg(ACol).arg(ARow).arg(NewRate));
    };
    grid.OnExpandClick = [](TExStringGrid *, int ACol, int ARow, bool Expanded) {
        print(QStringLiteral("expand %1,%2 %3").arg(ACol).arg(ARow).arg(Expanded ? "open" : "closed"));
    };
    grid.OnScrollCell = [](TExStringGrid *, int ACol, int ARow, int Pos, int, int Max) {
        print(QStringLiteral("scroll %1,%2 = %3 of %4").arg(ACol).arg(ARow).arg(Pos).arg(Max));
    };
}

void showEditors(TExStringGrid &grid, bool narrow)
{
    static const TEditorType kinds[] = {edSpinEdit,
                                        edComboList,
                                        edDateEdit,
                                        edEditBtn,
                                        edUnitEditBtn,
                                        edDateTimeEdit,
                                        edFloatSpinEdit,
                                        edButton,
                                        edTrackbarDropDown,
                                        edMemoDropDown,
                                        edCalculatorDropDown,
                                        edTimePickerDropDown,
                                        edDetailDropDown,
                                        edGridDropDown,
                                        edColorPickerDropDown,
                                        edImagePickerDropDown,
                                        edExGridDropDown,
                                        edNormal,
                                        edDateEditUpDown};
    constexpr int kMaskColumn = 18;
    constexpr int kColumns = int(std::size(kinds)) + 1;
    registerGridExGridDropDownEditor();
    grid.setColCount(kColumns);
    grid.setRowCount(12);
    grid.setColumnHeaders({QStringLiteral("Meter"),     QStringLiteral("Address"),     QStringLiteral("Medium"),
                           QStringLiteral("Installed"), QStringLiteral("Key"),         QStringLiteral("Flow"),
                           QStringLiteral("Last read"), QStringLiteral("Factor"),      QStringLiteral("Action"),
                           QStringLiteral("Level"),     QStringLiteral("Notes"),       QStringLiteral("Sum"),
                           QStringLiteral("Read at"),   QStringLiteral("Medium kind"), QStringLiteral("Model"),
                           QStringLiteral("Colour"),    QStringLiteral("Icon"),        QStringLiteral("Device"),
                           QStringLiteral("Opens at"),  QStringLiteral("Checked")});
    grid.ShowColumnHeaders();
    for (int c = 1; c < kColumns; ++c)
        grid.setColWidths(c, c == 6 ? 150 : 96);
    static platform::TImageList icons(16, 16);
    for (const QColor color : {QColor(Qt::red), QColor(Qt::darkGreen), QColor(Qt::blue)}) {
        QPixmap p(16, 16);
        p.fill(color);
        icons.Add(p);
    }
    grid.setGridImages(&icons);
    const QStringList media{QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas")};
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.setCells(0, row, QStringLiteral(R"(<IMG src="idx:%1"> Meter %2)").arg(row % 3).arg(row));
        grid.setCells(1, row, QString::number(row * 7));
        grid.setCells(2, row, media[row % 3]);
        grid.setCells(3, row, QStringLiteral("%1/05/2024").arg(row + 10));
        grid.setCells(4, row, QStringLiteral("A1B2C3"));
        grid.setCells(5, row, QStringLiteral("%1m3").arg(row));
        grid.setCells(6, row, QStringLiteral("%1/06/2024 10:%2").arg(row + 10).arg(row + 10));
        grid.setCells(7, row, QStringLiteral("1.25"));
        grid.setCells(8, row, QStringLiteral("Scan"));
        grid.setCells(9, row, QString::number(row % 10));
        grid.setCells(10, row, QStringLiteral("Cellar\nLeft wall"));
        grid.setCells(11, row, QString::number(row * 12));
        grid.setCells(12, row, QStringLiteral("07:%1:00").arg(row + 10));
        grid.setCells(13, row, media[row % 3]);
        grid.setCells(14, row, row % 2 ? QStringLiteral("Multical 21") : QStringLiteral("Flowiq 2200"));
        grid.setColors(15, row, row % 2 ? 0x80FFFF : 0xFFC080);
        grid.AddDataImage(16, row, 0, haCenter, vaCenter);
        grid.setCells(16, row, QString::number(row % 3));
        grid.setCells(17, row, row % 2 ? QStringLiteral("Bravo") : QStringLiteral("Alpha"));
        grid.setCells(kMaskColumn, row, QStringLiteral("%1:30").arg(row % 12));
        grid.setCells(kMaskColumn + 1, row, QStringLiteral("%1/05/2024").arg(row + 10));
    }
    grid.OnGetEditMask = [](TExStringGrid *, int ACol, int, QString &Value) {
        if (ACol == kMaskColumn)
            Value = QStringLiteral("!90:00;1;_");
    };
    DateTimePicker(grid)->setMinDate(*encodeDate(2024, 5, 1));
    DateTimePicker(grid)->setMaxDate(*encodeDate(2024, 5, 31));
    for (const char *medium : {"Water", "Heat", "Gas"}) {
        TDetailItem item;
        item.Caption = QString::fromLatin1(medium);
        item.Notes = QStringLiteral("<i>a medium</i>");
        grid.DetailPickerDropDown()->Items().Add(item);
    }
    TGridGridDropDown *models = grid.GridDropDown();
    models->Columns().Add()->setHeader(QStringLiteral("Model"));
    models->Columns().Add()->setHeader(QStringLiteral("Medium"));
    for (const auto &[model, medium] :
         {std::pair{"Multical 21", "Water"}, {"Flowiq 2200", "Water"}, {"Multical 603", "Heat"}})
        models->Items().Add()->setText({QString::fromLatin1(model), QString::fromLatin1(medium)});
    TGridExGridDropDown *devices = ExGridDropDown(grid);
    devices->Columns().Add()->setHeader(QStringLiteral("Device"));
    devices->Columns().Add()->setHeader(QStringLiteral("Address"));
    for (const auto &[device, address] : {std::pair{"Alpha", "12"}, {"Beta", "7"}, {"Bravo", "31"}})
        devices->Items().Add()->setText({QString::fromLatin1(device), QString::fromLatin1(address)});
    if (narrow) {
        for (int i = 0; i < 2000; ++i)
            devices->Items().Add()->setText(
                {QStringLiteral("Meter %1").arg(i, 4, 10, QChar(u'0')), QString::number(i)});
        devices->setLookupMethod(griddd::lmNarrowDown);
        devices->setLookupColumn(1);
        devices->setSorting(griddd::gsSingleColumn);
    }
    grid.ControlLook().DropDownHeader().Caption = QStringLiteral("Choose");
    grid.ControlLook().DropDownFooter().setVisible(false);
    grid.OnColorSelected = [](TExStringGrid *, int ACol, int ARow, platform::TColor &AColor, QString &AValue) {
        print(QStringLiteral("colour %1,%2 = %3 %4").arg(ACol).arg(ARow).arg(AColor, 6, 16, QChar(u'0')).arg(AValue));
    };
    grid.OnImageSelected = [](TExStringGrid *, int ACol, int ARow, int &Index) {
        print(QStringLiteral("image %1,%2 = %3").arg(ACol).arg(ARow).arg(Index));
    };
    grid.OnDropDownHeaderButtonClick = [](TExStringGrid *, int ACol, int ARow, int Index) {
        print(QStringLiteral("header button %1 at %2,%3").arg(Index).arg(ACol).arg(ARow));
    };
    grid.OnGetEditorType = [](TExStringGrid *, int ACol, int, TEditorType &AEditor) {
        AEditor = ACol >= 1 && ACol < kColumns ? kinds[ACol - 1] : edNormal;
    };
    grid.OnGetEditorProp = [](TExStringGrid *g, int, int, TEditLink *) {
        g->Combobox().Items = {QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas"),
                               QStringLiteral("Electricity")};
        g->SpinEdit() = TExStringGrid::TGridSpinRange{0, 250, 1};
    };
    // A click that opens an editor puts its caret where it was; the date
    // editor's calendar numbers its weeks.
    grid.changeMouseActions([](TMouseActions &m) { m.CaretPositioning = true; });
    DateTimePicker(grid)->WeekNumbers = true;
    TGridControlLook look = grid.ControlLook();
    look.SpinButtonsAlwaysVisible = true;
    look.DropDownAlwaysVisible = true;
    grid.setControlLook(look);
    grid.changeNavigation([](TNavigation &n) {
        n.AdvanceOnEnter = true;
        n.AdvanceAutoEdit = false;
    });
    grid.setOptions(grid.Options() | goEditing | goTabs);
    grid.OnEllipsClick = [](TExStringGrid *, int ACol, int ARow, QString &S) {
        print(QStringLiteral("ellipsis %1,%2 %3").arg(ACol).arg(ARow).arg(S));
        S = S.toUpper();
    };
    // The keys an editor hands on to the grid, as the grid hears them.
    grid.OnKeyPress = [](QObject *, QChar &Key) {
        if (Key.unicode() < 32)
            print(QStringLiteral("key press %1").arg(int(Key.unicode())));
    };
    grid.OnKeyDown = [](TCellGrid *, std::uint16_t &Key, platform::TShiftState) {
        if (Key == platform::VK_ESCAPE)
            print(QStringLiteral("key down Escape"));
    };
    grid.OnSpinClick = [](TExStringGrid *, int ACol, int ARow, int AValue, bool Up) {
        print(QStringLiteral("spin %1,%2 = %3 %4").arg(ACol).arg(ARow).arg(AValue).arg(Up ? "up" : "down"));
    };
    grid.OnComboChange = [](TExStringGrid *, int ACol, int ARow, int Index, const QString &S) {
        print(QStringLiteral("combo %1,%2 = %3 %4").arg(ACol).arg(ARow).arg(Index).arg(S));
    };
    grid.OnDateTimeChange = [](TExStringGrid *, int ACol, int ARow, double Value) {
        print(QStringLiteral("date %1,%2 = %3").arg(ACol).arg(ARow).arg(Value, 0, 'f', 4));
    };
    grid.OnEditCellDone = [](TExStringGrid *g, int ACol, int ARow) {
        print(QStringLiteral("done %1,%2 \"%3\"").arg(ACol).arg(ARow).arg(g->Cells(ACol, ARow)));
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TExStringGrid grid;
    // Themes off and on again while the window shows.
    QShortcut themes(QKeySequence(Qt::CTRL | Qt::Key_T), &grid);
    QObject::connect(&themes, &QShortcut::activated, [] { platform::setThemesEnabled(!platform::themesEnabled()); });
    const QStringList arguments = QCoreApplication::arguments();
    // A dark palette and back while the window shows, as a desktop's change of colours.
    static bool dark = arguments.contains(QStringLiteral("--dark"));
    const auto applyPalette = [] {
        QApplication::setPalette(dark ? testsupport::darkPalette() : QApplication::style()->standardPalette());
    };
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        applyPalette();
    }
    // The node glyphs' kinds in turn: flat, 3D, own pictures, leaf, XP.
    QShortcut nodeTypes(QKeySequence(Qt::CTRL | Qt::Key_N), &grid);
    QObject::connect(&nodeTypes, &QShortcut::activated, [&grid] {
        grid.CellNode().setNodeType(TNodeType((int(grid.CellNode().NodeType()) + 1) % (int(cnXP) + 1)));
    });
    QShortcut palettes(QKeySequence(Qt::CTRL | Qt::Key_D), &grid);
    QObject::connect(&palettes, &QShortcut::activated, [&] {
        dark = !dark;
        applyPalette();
    });
    SignalBars signal;
    if (arguments.contains(QStringLiteral("--objects"))) {
        grid.setWindowTitle(QStringLiteral("String grid cell objects"));
        grid.resize(660, 480);
        showObjects(grid, signal);
        grid.show();
        screenshotOnRequest(arguments, grid);
        return app.exec();
    }
    if (arguments.contains(QStringLiteral("--panel"))) {
        QWidget window;
        showPanel(window, grid);
        window.show();
        screenshotOnRequest(arguments, window);
        const int result = app.exec();
        grid.setParent(nullptr);
        return result;
    }
    if (arguments.contains(QStringLiteral("--editors"))) {
        // A field beside the grid: the focus going there from an open
        // editor is the grid's exit, printed as "exit".
        QWidget window;
        window.setWindowTitle(QStringLiteral("String grid editors"));
        window.resize(900, 362);
        grid.setParent(&window);
        grid.setGeometry(0, 0, 900, 330);
        QLineEdit note(&window);
        note.setPlaceholderText(QStringLiteral("Note"));
        note.setGeometry(4, 336, 300, 22);
        showEditors(grid, arguments.contains(QStringLiteral("--narrow")));
        grid.OnExit = [](QObject *) { print(QStringLiteral("exit")); };
        if (arguments.contains(QStringLiteral("--refuse")))
            grid.OnCellValidate = [](TExStringGrid *, int ACol, int ARow, QString &Value, bool &Valid) {
                print(QStringLiteral("check %1,%2 %3 refused").arg(ACol).arg(ARow).arg(Value));
                Valid = false;
            };
        grid.FocusCell(1, 1);
        window.show();
        grid.setFocus();
        const int result = app.exec();
        grid.setParent(nullptr);
        return result;
    }
    grid.setWindowTitle(QStringLiteral("String grid"));
    grid.resize(720, 420);
    grid.setColCount(7);
    const QStringList &args = arguments;
    const bool scrolling = args.contains(QStringLiteral("--scrolling")) || args.contains(QStringLiteral("--metro"));
    const bool search = args.contains(QStringLiteral("--search"));
    grid.setRowCount(scrolling ? 301 : search ? 42 : 14);
    // The current cell in the selection's colours, which keep its text
    // legible over the background gradient of either palette.
    grid.setOptions(grid.Options() | goEditing | goDrawFocusSelected);
    grid.setColWidths(0, 110);
    grid.setColWidths(1, 90);
    grid.setColWidths(2, 130);
    grid.setColWidths(3, 120);
    grid.setColWidths(4, 70);
    grid.setColWidths(5, 80);
    const QStringList headers{QStringLiteral("Meter"),   QStringLiteral("Address"), QStringLiteral("Medium"),
                              QStringLiteral("Battery"), QStringLiteral("Read"),    QStringLiteral("Action"),
                              QStringLiteral("Note")};
    grid.setColumnHeaders(headers);
    grid.ShowColumnHeaders();

    const QStringList media{QStringLiteral("Water"), QStringLiteral("Heat"), QStringLiteral("Gas"),
                            QStringLiteral("Electricity")};
    for (int row = 1; row < grid.RowCount() - (search ? 1 : 0); ++row) {
        grid.setCells(0, row, QStringLiteral("Meter %1").arg(row));
        grid.setCells(1, row, QString::number(10 + row * 7));
        grid.setCells(2, row, media[row % media.size()]);
        grid.AddProgressEx(3, row, 0x3CB371, 0x000000, 0xFFFFFF, 0x000000);
        grid.setInts(3, row, (row * 37) % 101);
        grid.AddCheckBox(4, row, row % 3 != 0, false);
        grid.AddButton(5, row, 56, 18, QStringLiteral("Scan"), haCenter, vaCenter);
    }
    grid.setCells(6, 2, QStringLiteral("replaced"));
    // An address is a number: anything else is refused with a balloon under
    // the editor, which stays open on the old address.
    grid.setInvalidEntryTitle(QStringLiteral("Address"));
    grid.setInvalidEntryText(QStringLiteral("An address is a number."));
    grid.OnCellValidate = [](TExStringGrid *, int ACol, int, QString &Value, bool &Valid) {
        bool number = false;
        Value.toInt(&number);
        Valid = ACol != 1 || number;
    };
    // The comment's hint shows a picture of the grid's image list.
    static platform::TImageList marks(16, 16);
    QPixmap battery(16, 16);
    battery.fill(QColor(0x3C, 0xB3, 0x71));
    marks.Add(battery);
    grid.setGridImages(&marks);
    grid.AddComment(6, 2, QStringLiteral(R"(<IMG src="idx:0"> Battery replaced in May)"));
    if (search) {
        // The last row is the footer: the sum of the addresses, the number
        // of meters.
        grid.setCells(0, grid.RowCount() - 1, QStringLiteral("Total"));
        grid.FloatingFooter().setVisible(true);
        grid.FloatingFooter().setColor(0xF0E0D0);
        grid.FloatingFooter().setColumnCalc(1, acSUM);
        grid.FloatingFooter().setColumnCalc(2, acCOUNT);
        TSearchFooter &sf = grid.SearchFooter();
        sf.setFindNextCaption(QStringLiteral("Find &next"));
        sf.setFindPrevCaption(QStringLiteral("Find &previous"));
        sf.setHighLightCaption(QStringLiteral("&Highlight"));
        sf.setMatchCaseCaption(QStringLiteral("Match case"));
        sf.setHintFindNext(QStringLiteral("Find next occurrence"));
        sf.setHintClose(QStringLiteral("Close"));
        sf.setColor(0xFFFFFF);
        sf.setColorTo(0xE8D8C8);
        sf.setVisible(true);
        grid.OnSearchFooterAction = [](TExStringGrid *, const QString &Value, int ACol, int ARow,
                                       TExStringGrid::TSearchAction Action) {
            std::printf("search %d \"%s\" -> %d,%d\n", int(Action), qPrintable(Value), ACol, ARow);
            std::fflush(stdout);
        };
    }
    if (!search && args.contains(QStringLiteral("--grouped"))) {
        // The rows grouped by medium, each header with its row count and
        // a summary row below, sorted by address.
        // A note holds a link, shown without its protocol: a double click
        // on the Note header's right border sizes the column to it.
        grid.setURLShow(true);
        grid.setCells(6, 5, QStringLiteral("http://www.example.com/meters/heat"));
        grid.Grouping().ShowGroupCount = true;
        grid.Grouping().Summary = true;
        grid.Grouping().SummaryColor = 0xE0F0FF;
        grid.Grouping().MergeHeader = args.contains(QStringLiteral("--merged"));
        grid.Group(2);
        grid.changeSortSettings([](TSortSettings &s) {
            s.Show = true;
            s.Column = 1;
        });
        // Header clicks sort inside the groups (the third one undoes it),
        // the headers' funnels filter, a click on a group selects it.
        grid.changeSortSettings([](TSortSettings &s) {
            s.UndoSort = true;
            s.HeaderColor = 0xF0D8C0;
            s.HeaderColorTo = 0xE0B890;
        });
        grid.setFilterDropDownAuto(true);
        grid.Grouping().AutoSelectGroup = true;
        grid.setOptions(grid.Options() | goColSizing);
    } else if (!search && !args.contains(QStringLiteral("--row-checks"))) {
        // Column 0 of a node grid holds the node glyphs, not row check marks.
        grid.AddNode(1, 4);
        grid.AddNode(7, 3);
        grid.ContractNode(7);
        grid.changeSortSettings([](TSortSettings &s) {
            s.Show = true;
            s.Column = 1;
        });
    }
    grid.CellNode().setShowTreeFull(false);

    grid.OnGetCellBorder = [](TExStringGrid *, int ARow, int ACol, platform::TPen &APen, TCellBorders &Borders) {
        if (ACol == 2 && ARow > 0) {
            Borders.set(cbBottom);
            APen.setColor(0xC08040);
        }
    };
    QMenu headerMenu;
    if (args.contains(QStringLiteral("--office2007"))) {
        grid.SetStyle(gsOffice2007Luna);
        grid.setHoverFixedCells(TExStringGrid::hfAll);
        TGridControlLook look = grid.ControlLook();
        look.FixedDropDownButton = true;
        grid.setControlLook(look);
        headerMenu.addAction(QStringLiteral("Sort ascending"));
        headerMenu.addAction(QStringLiteral("Sort descending"));
        grid.setFixedDropDownMenu(&headerMenu);
        grid.setHintShowCells(true);
        // Xvfb runs without a window manager, so the window never becomes active.
        grid.setAttribute(Qt::WA_AlwaysShowToolTips);
        grid.setHintShowSizing(true);
        grid.changeMouseActions([](TMouseActions &m) { m.SizeFixedCol = true; });
        grid.setOptions(grid.Options() | goColSizing);
        grid.setCells(6, 4, QStringLiteral("s3cret"));
        grid.OnIsPasswordCell = [](TExStringGrid *, int ACol, int ARow, bool &isPassword) {
            isPassword = ACol == 6 && ARow == 4;
        };
        if (args.contains(QStringLiteral("--balloon")))
            grid.Balloon().setEnable(true);
    }
    TBackGround back = grid.Appearance().BackGround;
    back.Display = bdGradientHorz;
    // The desktop's colours, so that its texts stay legible on a dark palette.
    back.Color = platform::clWindow;
    back.ColorTo = platform::clBtnFace;
    back.Cells = bcNormal;
    grid.setBackGround(back);
    if (scrolling) {
        // --scrolling: 300 meters, thumbs sized by pixels, scroll hints on
        // both bars, wheel-button panning both ways; --metro the thin bars.
        for (int row = 10; row < grid.RowCount(); row += 10)
            grid.setRowHeights(row, 44);
        grid.setScrollProportional(true);
        grid.setScrollHints(shBoth);
        grid.setIntelliPan(ipBoth);
        grid.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
        if (args.contains(QStringLiteral("--metro")))
            grid.setScrollType(ssMetro);
    }
    if (args.contains(QStringLiteral("--hidden"))) {
        grid.HideColumn(1);
        grid.HideColumn(3);
        grid.HideRow(2);
        grid.OnCheckBoxClick = [](TExStringGrid *g, int ACol, int ARow, bool State) {
            QString rows;
            for (int r = g->FixedRows(); r < g->RowCount() + g->NumHiddenRows(); ++r)
                if (g->RowSelect(r))
                    rows += QStringLiteral(" %1").arg(r);
            std::printf("check %d,%d %d (real column %d, real row %d) rows selected:%s\n", ACol, ARow, int(State),
                        g->RealColIndex(ACol), g->RealRowIndex(ARow), qPrintable(rows));
            std::fflush(stdout);
        };
    }
    if (args.contains(QStringLiteral("--row-checks")))
        grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
    if (args.contains(QStringLiteral("--row-looks"))) {
        grid.setHoverRow(true);
        grid.setHoverRowColor(0xC0F0FF);
        grid.setActiveRowShow(true);
        grid.setActiveRowColor(0xFFE8D0);
        grid.setSelectionStyle(ssVista);
        grid.setOptions(grid.Options() | goRangeSelect);
    }
    if (args.contains(QStringLiteral("--exchange"))) {
        // --exchange: the clipboard keys with the smart paste, ranges
        // dragged out and dropped in (a move), the selection resizer,
        // columns moved by their headers.
        // Cells that edit in place take no drags: the clipboard writes
        // into them without editing.
        grid.setOptions((grid.Options() | goRangeSelect | goColMoving) & ~goEditing);
        grid.changeNavigation([](TNavigation &n) {
            n.AllowClipboardAlways = true;
            n.AllowClipboardShortCuts = true;
            n.AllowSmartClipboard = true;
        });
        grid.DragDropSettings().OleDropSource = true;
        grid.DragDropSettings().setOleDropTarget(true);
        grid.setSelectionRectangle(true);
        grid.setSelectionResizer(true);
        grid.OnOleDragStop = [](TExStringGrid *, int effect) {
            std::printf("drag ended, effect %d\n", effect);
            std::fflush(stdout);
        };
        // What landed, row by row, so that a check outside sees the content.
        grid.OnOleDropped = [](TExStringGrid *g, const TGridRect &r) {
            QStringList rows;
            for (int row = r.Top; row <= r.Bottom; ++row) {
                QStringList cells;
                for (int col = r.Left; col <= r.Right; ++col)
                    cells << g->Cells(col, row);
                rows << cells.join(u'|');
            }
            std::printf("dropped %d,%d-%d,%d: %s\n", r.Left, r.Top, r.Right, r.Bottom, qPrintable(rows.join(u'/')));
            std::fflush(stdout);
        };
        grid.OnOleDropFile = [](TExStringGrid *g, int ARow, int ACol, const QString &FileName, bool &) {
            std::printf("dropped file %s at %d,%d\n", qPrintable(FileName), ACol, ARow);
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                g,
                [g] {
                    std::printf("cell 1,1 now \"%s\"\n", qPrintable(g->Cells(1, 1)));
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        };
    }
    // Flat buttons rise under the mouse; headers press in like buttons.
    TGridControlLook look = grid.ControlLook();
    look.FlatButton = true;
    grid.setControlLook(look);
    grid.setFixedAsButtons(true);
    grid.FocusCell(2, 3);
    grid.show();
    std::unique_ptr<PrintPreviewWindow> preview;
    QStringList radioItems{QStringLiteral("Daily"), QStringLiteral("Monthly"), QStringLiteral("Yearly")};
    if (args.contains(QStringLiteral("--print"))) {
        const qsizetype pdf = args.indexOf(QStringLiteral("--pdf"));
        if (args.contains(QStringLiteral("--footer-title"))) {
            grid.PrintSettings().Title = ppBottomLeft;
            grid.PrintSettings().TitleLines = {QStringLiteral("<b>Meter readings</b><br><i>read on site</i>")};
        } else {
            grid.PrintSettings().Title = ppTopCenter;
            grid.PrintSettings().TitleText = QStringLiteral("Meter readings");
        }
        grid.PrintSettings().Date = ppTopLeft;
        grid.PrintSettings().PageNr = ppBottomRight;
        grid.PrintSettings().PagePrefix = QStringLiteral("Page");
        grid.PrintSettings().RepeatFixedRows = true;
        grid.PrintSettings().PrintGraphics = true;
        // Notes in the other kinds of text and graphic a page shows.
        grid.setEnableHTML(true);
        grid.setCells(6, 3, QStringLiteral("<b>Seal</b> <font color=\"clRed\">broken</font>"));
        grid.setCells(6, 4,
                      QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\b Rich\\b0  \\cf1 text\\cf0  "
                                     "{\\fs28 wraps} in its row}"));
        grid.AutoSizeRow(4);
        grid.AddProgressPie(6, 5, 0x2E8B57, 70);
        grid.setRowHeights(6, 60);
        grid.AddRadio(6, 6, 0, 1, &radioItems);
        preview = std::make_unique<PrintPreviewWindow>(
            grid, pdf > 0 && pdf + 1 < args.size() ? args[pdf + 1] : QStringLiteral("grid_demo.pdf"));
        preview->move(grid.x() + grid.width() + 10, grid.y());
        preview->show();
    }

    const qsizetype native = args.indexOf(QStringLiteral("--native"));
    if (native > 0 && native + 1 < args.size()) {
        const QString file = args[native + 1];
        const auto guarded = [&grid, file](const char *what, auto step) {
            try {
                step();
                std::printf("%s %s: %d rows, %d columns\n", what, qPrintable(file), grid.RowCount(), grid.ColCount());
            } catch (const platform::Error &e) {
                std::printf("%s %s failed: %s\n", what, qPrintable(file), qPrintable(e.message()));
            }
            std::fflush(stdout);
        };
        QObject::connect(new QShortcut(QKeySequence::Save, &grid), &QShortcut::activated, &grid,
                         [&grid, file, guarded] { guarded("saved", [&] { grid.SaveToFile(file); }); });
        QObject::connect(new QShortcut(QKeySequence::Open, &grid), &QShortcut::activated, &grid,
                         [&grid, file, guarded] { guarded("loaded", [&] { grid.LoadFromFile(file); }); });
    }

    screenshotOnRequest(args, grid);
    return app.exec();
}
