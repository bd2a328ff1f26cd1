/*
 * Asks for one Modbus start register per scanned node and for the two node-register switches. The
 * grid has a read-only identity column and an editable start column. The caller fills it with
 * fillNodes and may overwrite starts with proposeStarts and install a clash check. OK commits any
 * open cell editor, requires every start to be an integer from 1 to 59999, then asks the clash
 * check. Only when both pass does the dialog close with mrOk, after which startRegisters and the
 * switch getters give the result.
 */
#include "scan/dialogs/ModbusStartAddDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/grid/model/ExCGrid.h"
#include "platform/HandlerGuard.h"
#include "platform/IntText.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>

namespace scan {
namespace {

constexpr QSize ClientSize{440, 336};
constexpr int ColumnWidth = 200;
constexpr platform::TColor PaleBlue = platform::RGB(230, 240, 255);

constexpr int IdColumn = 0;
constexpr int StartColumn = 1;

} // namespace

TFModbusStartAdd_SD::TFModbusStartAdd_SD(QWidget *parent) : DialogBase(parent)
{
    createTitlePanel();
    const int top = app::TitlePanelHeight + 8;
    CB_En_NodeState = new QCheckBox(this);
    CB_En_NodeState->setObjectName(QStringLiteral("CB_En_NodeState"));
    CB_En_NodeState->setGeometry(16, top, 200, 19);
    CB_En_IndNum = new QCheckBox(this);
    CB_En_IndNum->setObjectName(QStringLiteral("CB_En_IndNum"));
    CB_En_IndNum->setGeometry(220, top, 210, 19);

    sga = new controls::TExColumnGrid(this);
    sga->setObjectName(QStringLiteral("sga"));
    sga->setColCount(2);
    sga->setFixedCols(0);
    sga->setFixedRows(1);
    sga->Columns().Items(IdColumn)->setWidth(ColumnWidth);
    sga->Columns().Items(StartColumn)->setWidth(ColumnWidth);
    sga->Columns().Items(StartColumn)->setColor(PaleBlue);
    // Only the start registers are read back.
    sga->Columns().Items(IdColumn)->ReadOnly = true;
    sga->setOptions(sga->Options() | controls::goEditing);
    // Until fillNodes runs, the grid holds the header and 30 empty rows, which Check_Data would
    // reject as empty.
    sga->setRowCount(1 + StartAddressEmptyRows);
    const int gridTop = top + 26;
    // The grid takes the width less 16 pixels on each side, and the height between the switches
    // and the button panel less an 8-pixel gap.
    sga->setGeometry(16, gridTop, ClientSize.width() - 32, ClientSize.height() - app::ButtonPanelHeight - gridTop - 8);

    createOkCancelPanel(ClientSize, [this](QObject *sender) { Btn_OKClick(sender); });
    // FormCreate runs only after the title and OK/Cancel panels exist, since it captions their
    // labels and buttons.
    platform::guarded([this] { FormCreate(); });
}

TFModbusStartAdd_SD::~TFModbusStartAdd_SD() = default;

void TFModbusStartAdd_SD::FormCreate()
{
    setClientSize(ClientSize);
    L_SW_Code->setCaption(app::state().SW_Code);
    Set_Lang();
}

void TFModbusStartAdd_SD::Set_Lang()
{
    setWindowTitle(app::startupText(app::TextId::StartAddressCaption));
    L_SW_Desc->setCaption(app::startupText(app::TextId::StartAddressDescription));
    CB_En_NodeState->setText(app::startupText(app::TextId::StartAddressEnableNodeState));
    CB_En_IndNum->setText(app::startupText(app::TextId::StartAddressEnableIdentNumber));
    sga->Columns().Items(IdColumn)->setHeader(app::startupText(app::TextId::StartAddressIdColumn));
    sga->Columns().Items(StartColumn)->setHeader(app::startupText(app::TextId::StartAddressStartColumn));
    Btn_OK->setCaption(app::startupText(app::TextId::StartAddressOk));
    Btn_Cancel->setCaption(app::startupText(app::TextId::StartAddressCancel));
}

void TFModbusStartAdd_SD::fillNodes(const QStringList &identities)
{
    // The row count becomes the list size plus the header. Rows from an earlier, longer fill, or
    // the 30 empty rows, are dropped; an empty list leaves only the header.
    sga->setRowCount(1 + int(identities.size()));
    for (int i = 0; i < identities.size(); ++i) {
        sga->SetCellEx(IdColumn, i + 1, identities[i]);
        sga->SetCellEx(StartColumn, i + 1, QStringLiteral("1"));
    }
    // The user starts on the first register, the one column read back.
    if (!identities.isEmpty())
        sga->MoveColRow(StartColumn, 1, true, false);
}

std::vector<qint32> TFModbusStartAdd_SD::startRegisters() const
{
    std::vector<qint32> registers;
    // Gives one entry per data row, in row order; a cell that is not an integer reads as 1.
    for (int row = 1; row < sga->RowCount(); ++row)
        registers.push_back(platform::parseInt32Or(sga->GetCellEx(StartColumn, row), 1));
    return registers;
}

bool TFModbusStartAdd_SD::nodeStateEnabled() const { return CB_En_NodeState->isChecked(); }

bool TFModbusStartAdd_SD::identNumEnabled() const { return CB_En_IndNum->isChecked(); }

bool TFModbusStartAdd_SD::Check_Data()
{
    for (int row = 1; row < sga->RowCount(); ++row) {
        const QString text = sga->GetCellEx(StartColumn, row);
        const auto rowError = [row](app::TextId reason) {
            // Rows are counted from 1 below the header, so the message names the row as the user
            // sees it. For example, row 3 holding 60000 gives the row text, then 3, then the range
            // text.
            platform::showError(app::text(app::TextId::StartAddressErrorRow) + QString::number(row)
                                + app::text(reason));
        };
        if (text.isEmpty()) {
            rowError(app::TextId::StartAddressErrorEmpty);
            return false;
        }
        // Text that is not an integer gets the same range message as 0 or 60000.
        const auto value = platform::tryParseInt32(text);
        if (!value || *value < 1 || *value > 59999) {
            rowError(app::TextId::StartAddressErrorRange);
            return false;
        }
    }
    return true;
}

void TFModbusStartAdd_SD::Btn_OKClick(QObject *)
{
    // An address typed into the grid and not yet confirmed counts too.
    sga->HideEditor();
    if (!Check_Data())
        return;
    // The clash check runs only once every row holds a valid start; when no check is set, this
    // step is skipped.
    if (m_clashOf) {
        if (const auto clash = m_clashOf()) {
            platform::showError(*clash);
            return;
        }
    }
    done(platform::mrOk);
}

void TFModbusStartAdd_SD::proposeStarts(const std::vector<qint32> &starts)
{
    // With three data rows and starts {10, 20}, rows 1 and 2 get 10 and 20 and row 3 keeps its
    // value. Starts beyond the last row are ignored.
    for (int row = 1; row < sga->RowCount() && row <= int(starts.size()); ++row)
        sga->SetCellEx(StartColumn, row, QString::number(starts[std::size_t(row - 1)]));
}

} // namespace scan
