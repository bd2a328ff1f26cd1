// Construction, version, the update lock, bounds with IntegralHeight, the
// registered event types and the loading bracket of the string grid.
#include "controls/base/GridDragDrop.h"
#include "controls/base/OfficeTheme.h"
#include "controls/base/editors/ExDateTimePicker.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/GridStructure.h"
#include "platform/HandlerGuard.h"

#include <QHash>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace controls {

namespace {

// One event type per name for the whole process, registered on first use.
QEvent::Type registeredEvent(const char *name)
{
    static QHash<QByteArray, QEvent::Type> types;
    const auto it = types.constFind(name);
    if (it != types.constEnd())
        return *it;
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    types.insert(name, type);
    return type;
}

} // namespace

QEvent::Type GridEditDoneMessage() { return registeredEvent("GridEditDone"); }
// The date pickers post and take this one kind; the grid names it too.
QEvent::Type DTPShiftFocusMessage() { return DTPShiftFocus(); }
// The one type of our own cells, for the clipboard and drag and drop alike.
QString GridCellsClipboardFormat() { return mime::GridCells; }

TExStringGrid::TExStringGrid(QWidget *parent)
    : TBaseGrid(parent), m_structure(std::make_unique<TGridStructure>()),
      m_selection(std::make_unique<TGridSelection>()), m_rowCheckGraphic(std::make_unique<TCellGraphic>())
{
    // The private parts first: everything below may reach them.
    m_cellObjects = newCellObjects(*this);
    m_editState = newEditState(*this);
    m_hover = newHover(*this);
    m_exchange = newExchange(*this);
    m_htmlSettings = newHTMLSettings(*this);
    m_appearance = newAppearance(*this);
    m_sortFilter = newSortFilter(*this);
    m_mouse = newMouse(*this);
    m_editorLists = newEditorLists(*this);
    m_scrolling = newScrolling(*this);
    m_find = newFind(*this);
    m_headerClick = newHeaderClick(*this);
    m_sync = newSync(*this);
    m_specialEditors = newSpecialEditors(*this);
    m_editExtras = newEditExtras(*this);
    m_printing = newPrinting(*this);
    m_printSettings = newPrintSettings(*this);
    m_fileSettings = newFileSettings(*this);
    // The fixed cells' gradient ends in the button face of the palette the
    // grid is made in, taken as a colour.
    writableAppearance().FenloGradientTo = platform::ColorToRGB(platform::clBtnFace);
    setDefaultRowHeight(22);
    setRowCount(10);
    FNormalRowCount = RowCount();
    syncColumnCount();
    resize(400, 250);
    // The themed parts are drawn while the style's themes are active, asked
    // as the grid draws (IsWinXP).
    FIsWinXP = IsWindowsXPOrLater();
    FUseVCLStyles = false;
    m_mergedColumns.OnChange = [this](TIntList *, int, int) { MergedColumnsChanged(); };
    platform::FontStyle bold;
    bold.bold = true;
    m_activeCellFont.setStyle(bold);
    m_fixedFont.OnChange = [this] { SettingsChanged(); };
    m_activeCellFont.OnChange = [this] { SettingsChanged(); };
    GridEditDoneMessage();
    DTPShiftFocusMessage();
    // Hover, the header select modes and the sizing cursor follow the
    // mouse without a button held.
    setMouseTracking(true);
    // Hints, balloons and the form's size reach the grid through its filter.
    installEventFilter(this);
    installWindowHooks();
    watchEditorFocus();
}

TExStringGrid::~TExStringGrid()
{
    releaseEditorFocus();
    // The widths outlive the grid where ColumnSize says.
    if (ColumnSize().Save)
        platform::guarded([&] { SaveColSizes(); });
    // The drop target's registration ends before the target does.
    if (m_exchange && m_exchange->dropAdapter)
        delete m_exchange->dropAdapter.data();
}

QString TExStringGrid::Version() const
{
    const int v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4").arg((v >> 24) & 0xFF).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

QString TExStringGrid::GetVersionString() const { return Version() + QStringLiteral(" Mar, 2024"); }

// --- update lock ----------------------------------------------------------------------------

void TExStringGrid::BeginUpdate()
{
    if (!isVisible())
        return;
    ++FUpdateCount;
    setUpdatesEnabled(false);
}

void TExStringGrid::StartUpdate() { ++FUpdateCount; }

void TExStringGrid::setLockUpdate(bool Value)
{
    if (Value)
        BeginUpdate();
    else
        EndUpdate();
}

void TExStringGrid::EndUpdate()
{
    if (!isVisible())
        return;
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount > 0)
        return;
    m_selection->selChange = false;
    setUpdatesEnabled(true);
    update();
}

// --- loading -----------------------------------------------------------------------------------

void TExStringGrid::EndLoading()
{
    m_loading = false;
    GridLoaded();
}

void TExStringGrid::GridLoaded()
{
    ShowColumnHeaders();
    ShowRowHeaders();
    reapplyLoadedLook();
    if (AutoSize())
        AutoSizeColumns(false, 4);
    // The saved widths come back before the original widths are taken, so
    // that sizing with the grid scales the widths the user left.
    if (ColumnSize().Save)
        LoadColSizes();
    FFixedRowsMin = FixedRows();
    FFixedColsMin = FixedCols();
    setMinRowHeight(DefaultRowHeight());
    setMinColWidth(10);
    FMaxRowCount = RowCount();
    m_loaded = true;
    // The grid shows its editor through its own navigation setting.
    if (Options().testFlag(goAlwaysShowEditor)) {
        changeNavigation([](TNavigation &n) { n.AlwaysEdit = true; });
        setOptions(Options() & ~TGridOptions(goAlwaysShowEditor));
    }
    InitOrigColSizes();
    if (m_structure->columnOrder.empty())
        SetColumnOrder();
    ApplyActiveStyleColors();
    if (hasFindState()) {
        UpdateSearchPanel();
    }
    looksLoaded();
    // The drop target takes what may be dropped as the loaded settings say.
    applyDropAcceptance();
}

void TExStringGrid::ApplyActiveStyleColors()
{
    // No visual styles here: the grid keeps its own colours.
    FUseVCLStyles = false;
}

// --- layout ---------------------------------------------------------------------------------------

void TExStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
        const int hs =
            VisibleColCount() + FixedCols() < ColCount() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        const int b = m_borderSingle ? 2 : 0;
        AHeight = AHeight - ((AHeight - hs - b) % DefaultRowHeight()) + b;
    }
    setGeometry(ALeft, ATop, AWidth, AHeight);
}

void TExStringGrid::setIntegralHeight(bool value)
{
    FIntegralHeight = value;
    SetBounds(x(), y(), width(), height());
}

void TExStringGrid::setFixedFooters(int value)
{
    m_fixedFooters = std::max(value, 0);
    update();
}

void TExStringGrid::setFixedRightCols(int value)
{
    m_fixedRightCols = std::max(value, 0);
    update();
}

void TExStringGrid::setSelectionColorMixer(bool value)
{
    if (value == m_selectionColorMixer)
        return;
    m_selectionColorMixer = value;
    update();
}

void TExStringGrid::setSelectionColorMixerFactor(int value)
{
    if (value == m_selectionColorMixerFactor)
        return;
    m_selectionColorMixerFactor = std::clamp(value, 0, 100);
    update();
}

void TExStringGrid::resizeEvent(QResizeEvent *event)
{
    TBaseGrid::resizeEvent(event);
    // The stretch column takes up the new width first: the owner told of
    // every resize sees the columns as they stand.
    StretchOnResize();
    if (OnGridResize)
        platform::guarded([&] { OnGridResize(this); });
    CellControlsUpdate(false);
    placeFooterPanels();
}

} // namespace controls
