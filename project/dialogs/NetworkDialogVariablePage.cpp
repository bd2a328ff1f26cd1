// The Variables page of the M-Bus network dialog: its two layouts ("By
// Type", "By Position"), the fields, and adding or modifying a variable.
#include "project/dialogs/MBusNetworkDialog.h"

#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/HandlerGuard.h"
#include "platform/IntText.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "project/NetworkDialogLists.h"
#include "project/NetworkDialogRows.h"
#include "project/dialogs/ComboIndex.h"
#include "project/dialogs/NetworkDialogComboBox.h"
#include "project/dialogs/NetworkDialogWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace project {
namespace {

// The page width and label column are shared with the Nodes page. Only the field column and width
// below differ.
constexpr int PageWidth = RowWidgets::PageWidth;
constexpr int LabelLeft = RowWidgets::LabelLeft;
// The field column of the Variables page.
constexpr int FieldLeft = 190;
constexpr int FieldWidth = 200;
constexpr RowWidgets widgets(FieldLeft, FieldWidth);

} // namespace

// Rows are stacked in the order they are added, starting at y 8. Rows that join m_byTypeRows are
// hidden in the By Position layout. Rows added with addRow, such as dimension, length, Modbus
// register and scale, stay in both layouts.
void TFMeter_Bus::createVariablePage()
{
    QWidget *page = ExTabSheet2;
    m_variableRows = std::make_unique<RowStack>(page, 8, PageWidth);
    RowStack &rows = *m_variableRows;

    CB_Var_En = widgets.checkBoxIn(rows.addRow(), "CB_Var_En");
    QWidget *row = rows.addRow();
    L_Var_Desc = widgets.labelIn(row, "L_Var_Desc");
    E_New_Var_Desc = widgets.fieldAt<QLineEdit>(row, "E_New_Var_Desc", FieldLeft, 270);

    row = rows.addRowTo(m_byTypeRows);
    L_Var_ToD = widgets.labelIn(row, "L_Var_ToD");
    // The type-of-data and VIFE lists use WideListComboBox, so their drop-down lists can be
    // widened later by Select_Width_ComboBox.
    CB_Var_ToD = widgets.pickListIn<WideListComboBox>(row, "CB_Var_ToD", typeOfDataItems());
    row = rows.addRowTo(m_byTypeRows);
    L_VIF_ASCII = widgets.labelIn(row, "L_VIF_ASCII");
    E_VIF_ASCII = widgets.fieldIn<QLineEdit>(row, "E_VIF_ASCII");
    row = rows.addRowTo(m_byTypeRows);
    L_Var_FF = widgets.labelIn(row, "L_Var_FF");
    CB_Var_FF = widgets.pickListIn(row, "CB_Var_FF", functionFieldItems());
    row = rows.addRow();
    L_Var_Dim = widgets.labelIn(row, "L_Var_Dim");
    CB_Var_Dim = widgets.pickListIn(row, "CB_Var_Dim", dimensionItems());
    row = rows.addRow();
    L_Length = widgets.labelIn(row, "L_Length");
    E_Length = widgets.fieldIn<QLineEdit>(row, "E_Length");
    row = rows.addRowTo(m_byTypeRows);
    L_Var_Unit = widgets.labelIn(row, "L_Var_Unit");
    CB_Var_Unit = widgets.pickListIn(row, "CB_Var_Unit", unitItems(), 60);
    row = rows.addRow();
    L_Var_MR = widgets.labelIn(row, "L_Var_MR");
    E_Var_MR = widgets.fieldIn<QLineEdit>(row, "E_Var_MR");
    row = rows.addRow();
    L_Scale_MB = widgets.labelIn(row, "L_Scale_MB");
    E_Scale_MB = widgets.fieldIn<QLineEdit>(row, "E_Scale_MB");
    row = rows.addRowTo(m_byTypeRows);
    L_Sto_Num = widgets.labelIn(row, "L_Sto_Num");
    E_Sto_Num = widgets.fieldIn<QLineEdit>(row, "E_Sto_Num");
    row = rows.addRowTo(m_byTypeRows);
    L_Tariff = widgets.labelIn(row, "L_Tariff");
    E_Tariff = widgets.fieldIn<QLineEdit>(row, "E_Tariff");
    row = rows.addRowTo(m_byTypeRows);
    L_VIFE = widgets.labelIn(row, "L_VIFE");
    CB_VIFE = widgets.pickListIn<WideListComboBox>(row, "CB_VIFE", vifeItems());

    // Time point: the year register and the five that follow it.
    GroupBox4 = new QGroupBox(page);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    // The group box spans the page between the two label margins. It is 3 rows high minus 4
    // pixels, and it is stacked as a three-row block.
    GroupBox4->setGeometry(LabelLeft, 0, PageWidth - 2 * LabelLeft, 3 * RowStack::Pitch - 4);
    rows.addBlock(GroupBox4, 3);
    CB_TP_MR = widgets.checkBoxAt(GroupBox4, "CB_TP_MR", 10, 300);
    // checkBoxAt places the check box, and move then sets it to y 18 inside the group box, below
    // its title.
    CB_TP_MR->move(10, 18);
    L_TP_Year = widgets.labelAt(GroupBox4, "L_TP_Year", 10, 46);
    E_TP_Year = new QLineEdit(GroupBox4);
    E_TP_Year->setObjectName(QStringLiteral("E_TP_Year"));
    E_TP_Year->setGeometry(34, 43, 60, RowWidgets::FieldHeight);
    const char *partLabels[] = {"L_TP_Month", "L_TP_Day", "L_TP_Hour", "L_TP_Min", "L_TP_Sec"};
    const char *partValues[] = {"ST_TP_Month", "ST_TP_Day", "ST_TP_Hour", "ST_TP_Min", "ST_TP_Sec"};
    std::array<platform::TLabel *, 5> values{};
    // The five parts are 70 pixels apart, starting at x 104, each with its value label 26 pixels
    // to the right. Month sits at 104 and 130; seconds at 384 and 410.
    for (int part = 0; part < 5; ++part) {
        const int left = 104 + part * 70;
        L_TP_Parts[size_t(part)] = widgets.labelAt(GroupBox4, partLabels[part], left, 46);
        values[size_t(part)] = widgets.labelAt(GroupBox4, partValues[part], left + 26, 46);
    }
    L_TP_Parts[4]->setCaption(QStringLiteral("SS"));
    // The value labels are copied into the named members that E_TP_YearChange writes to.
    ST_TP_Month = values[0];
    ST_TP_Day = values[1];
    ST_TP_Hour = values[2];
    ST_TP_Min = values[3];
    ST_TP_Sec = values[4];

    CB_BCDtoINT = widgets.checkBoxIn(rows.addRow(), "CB_BCDtoINT");
    row = rows.addRow();
    CB_Float = widgets.checkBoxAt(row, "CB_Float", LabelLeft, 200);
    CB_Force_Int32 = widgets.checkBoxAt(row, "CB_Force_Int32", 220, 200);
    CB_Force_Int32->setText(QStringLiteral("Force Integer 32"));
    // The post-operation and position rows are kept as members so that Sposta_Oggetti_Var can show
    // them one by one.
    m_rowPostOperation = rows.addRow();
    L_PostOpe = widgets.labelIn(m_rowPostOperation, "L_PostOpe");
    CB_PostOpe = widgets.pickListIn(m_rowPostOperation, "CB_PostOpe", postOperationItems(), 120);
    m_rowPosition = rows.addRow();
    L_Position = widgets.labelIn(m_rowPosition, "L_Position");
    E_Position = widgets.fieldIn<QLineEdit>(m_rowPosition, "E_Position");
    // The strip is two rows tall so the 26-pixel button at y 8 fits inside it.
    row = rows.addRow(2);
    btn_Add_Var = new controls::TLbButton(row);
    btn_Add_Var->setObjectName(QStringLiteral("btn_Add_Var"));
    btn_Add_Var->setGeometry(FieldLeft, 8, FieldWidth, 26);
    btn_Add_Var->OnClick = [this](QObject *sender) { btn_Add_VarClick(sender); };
    app::applyButtonLook(*btn_Add_Var);

    // Called after the items are filled, so the list width fits the texts that are actually there.
    Select_Width_ComboBox(CB_Var_ToD);
    Select_Width_ComboBox(CB_VIFE);

    connect(CB_Var_ToD, &QComboBox::currentIndexChanged, this,
            [this] { platform::guarded([this] { CB_Var_ToDChange(); }); });
    // A change of VIFE runs the same handler as a change of type of data.
    connect(CB_VIFE, &QComboBox::currentIndexChanged, this,
            [this] { platform::guarded([this] { CB_Var_ToDChange(); }); });
    connect(CB_Var_Dim, &QComboBox::currentIndexChanged, this,
            [this] { platform::guarded([this] { CB_Var_DimChange(); }); });
    // Each edit of the year recomputes the five captions that follow it.
    connect(E_TP_Year, &QLineEdit::textChanged, this, [this] { platform::guarded([this] { E_TP_YearChange(); }); });

    // After the default fields are set, the two handlers are run directly. This makes the enabled
    // states match the defaults even if setting them emitted no change.
    setVariableFields(defaultVariableFields());
    CB_Var_ToDChange();
    CB_Var_DimChange();
}

// The margin is 65 for CB_VIFE and 30 for any other list. Only a WideListComboBox is widened; any
// other combo box is left as it is.
void TFMeter_Bus::Select_Width_ComboBox(QComboBox *CB)
{
    // The VIFE texts are the longest of all.
    const int margin = CB->objectName() == QLatin1String("CB_VIFE") ? 65 : 30;
    if (auto *wide = qobject_cast<WideListComboBox *>(CB))
        wide->fitListWidth(margin);
}

// The By Position layout hides the by-type rows and shows the position row, and the By Type layout
// does the reverse. The post-operation row is shown and enabled only when offersPostOperation
// allows it. By Position always enables the time point group. By Type leaves the group's state to
// CB_Var_ToDChange.
void TFMeter_Bus::Sposta_Oggetti_Var(std::uint8_t Var_type)
{
    RowStack &rows = *m_variableRows;
    const bool byPosition = Var_type == ByPositionVarList;
    rows.setShown(m_byTypeRows, !byPosition);
    rows.setShown(m_rowPosition, byPosition);
    const bool postOperation = offersPostOperation(m_converterType, App_Serie_B2_Nqib, Var_type);
    rows.setShown(m_rowPostOperation, postOperation);
    CB_PostOpe->setEnabled(postOperation);
    if (byPosition)
        GroupBox4->setEnabled(true);
    rows.layOut();
}

// Returns false when no node is selected or the index is beyond Nodi_List.
bool TFMeter_Bus::byPositionNode() const
{
    return IND_NODO >= 0 && IND_NODO < int(Nodi_List.size())
           && Nodi_List[size_t(IND_NODO)].Var_List_Type == ByPositionVarList;
}

// The ASCII VIF edit is enabled only for the VIF-in-ASCII type. While no node is selected, the
// time point group keeps whatever enabled state it already has.
void TFMeter_Bus::CB_Var_ToDChange()
{
    const int typeOfData = CB_Var_ToD->currentIndex();
    E_VIF_ASCII->setEnabled(typeOfData == VifInAsciiTypeOfData);
    if (IND_NODO >= 0)
        GroupBox4->setEnabled(byPositionNode() || typeOfData == TimePointTypeOfData);
}

// For variable-length data, the length edit is enabled and float conversion is cleared and
// disabled. For any other dimension, float conversion is enabled again but keeps its checked
// state.
void TFMeter_Bus::CB_Var_DimChange()
{
    const bool variableLength = CB_Var_Dim->currentIndex() == VariableLengthDimension;
    E_Length->setEnabled(variableLength);
    if (variableLength)
        CB_Float->setChecked(false);
    CB_Float->setEnabled(!variableLength);
}

// Text that does not parse gives 0. A year of 40 shows 41 to 45 for month to seconds, while 0 or a
// negative year shows "0" in all five. Adding up to 5 is done in 64 bits, so a 32-bit year cannot
// overflow.
void TFMeter_Bus::E_TP_YearChange()
{
    const std::int64_t year = platform::parseInt32Or(E_TP_Year->text(), 0);
    const std::array<platform::TLabel *, 5> parts = {ST_TP_Month, ST_TP_Day, ST_TP_Hour, ST_TP_Min, ST_TP_Sec};
    for (int offset = 1; offset <= 5; ++offset)
        parts[size_t(offset - 1)]->setCaption(year > 0 ? QString::number(year + offset) : QStringLiteral("0"));
}

VariableFields TFMeter_Bus::variableFields() const
{
    VariableFields f;
    f.enable = CB_Var_En->isChecked();
    f.description = E_New_Var_Desc->text();
    f.typeOfData = CB_Var_ToD->currentIndex();
    f.vifAscii = E_VIF_ASCII->text();
    f.functionField = CB_Var_FF->currentIndex();
    f.dimension = CB_Var_Dim->currentIndex();
    f.length = E_Length->text();
    f.unit = CB_Var_Unit->currentIndex();
    f.modbusRegister = E_Var_MR->text();
    f.modbusScale = E_Scale_MB->text();
    f.storageNumber = E_Sto_Num->text();
    f.tariff = E_Tariff->text();
    f.vife = CB_VIFE->currentIndex();
    f.timePointRegisters = CB_TP_MR->isChecked();
    f.timePointYear = E_TP_Year->text();
    f.bcdToInt = CB_BCDtoINT->isChecked();
    f.convFloat = CB_Float->isChecked();
    f.forceInt32 = CB_Force_Int32->isChecked();
    f.position = E_Position->text();
    f.postOperation = CB_PostOpe->currentIndex();
    return f;
}

void TFMeter_Bus::setVariableFields(const VariableFields &f)
{
    CB_Var_En->setChecked(f.enable);
    E_New_Var_Desc->setText(f.description);
    setComboIndex(CB_Var_ToD, f.typeOfData);
    E_VIF_ASCII->setText(f.vifAscii);
    setComboIndex(CB_Var_FF, f.functionField);
    setComboIndex(CB_Var_Dim, f.dimension);
    E_Length->setText(f.length);
    setComboIndex(CB_Var_Unit, f.unit);
    E_Var_MR->setText(f.modbusRegister);
    E_Scale_MB->setText(f.modbusScale);
    E_Sto_Num->setText(f.storageNumber);
    E_Tariff->setText(f.tariff);
    setComboIndex(CB_VIFE, f.vife);
    CB_TP_MR->setChecked(f.timePointRegisters);
    E_TP_Year->setText(f.timePointYear);
    CB_BCDtoINT->setChecked(f.bcdToInt);
    CB_Float->setChecked(f.convFloat);
    CB_Force_Int32->setChecked(f.forceInt32);
    E_Position->setText(f.position);
    setComboIndex(CB_PostOpe, f.postOperation);
}

// For a new variable, nothing is excluded from the checks. When modifying, the current selection
// is passed as the excluded entry.
bool TFMeter_Bus::Controllo_Dati_New_Var(bool newvar)
{
    const NetworkSelection excluded = newvar ? NetworkSelection{} : selection();
    const auto refusal = variableFieldRefusal(variableFields(), Nodi_List, byPositionNode(), excluded);
    if (refusal)
        platform::showError(*refusal);
    return !refusal;
}

// Packs the three register numbers into a RegisterClaim and delegates to the overload below.
bool TFMeter_Bus::Check_Registers(std::int32_t Reg_Mod, std::int32_t Reg_RE_Mod, std::int32_t Reg_TP, bool NewVar)
{
    RegisterClaim claim;
    claim.modbusRegister = Reg_Mod;
    claim.scale = Reg_RE_Mod;
    claim.timePoint = Reg_TP;
    return Check_Registers(claim, NewVar);
}

// Unlike the node ID checks, true here means a clash was found and shown.
bool TFMeter_Bus::Check_Registers(const RegisterClaim &claim, bool NewVar)
{
    const auto clash = project::Check_Registers(Nodi_List, claim, NewVar ? NetworkSelection{} : selection());
    if (clash)
        platform::showError(*clash);
    return clash.has_value();
}

// Add mode needs a selected tree item and node; the new variable is appended to node IND_NODO.
// Modify mode needs a selected variable; the fields are written into it in place, and its tree
// item is relabelled.
void TFMeter_Bus::btn_Add_VarClick(QObject *)
{
    platform::guarded([this] {
        if (m_variableMode == EditMode::Add) {
            if (NODE_ID != nullptr && IND_NODO >= 0 && Controllo_Dati_New_Var(true)) {
                TVariabile variable;
                storeFieldsInVariable(variable, variableFields());
                // The new variable is shown where it went, but the selection
                // stays: the next press adds another variable to the same node
                // instead of overwriting this one.
                if (QTreeWidgetItem *item = appendVariable(IND_NODO, std::move(variable))) {
                    // The parent node is expanded and the list scrolled, so the appended variable
                    // is visible.
                    TW->expandItem(item->parent());
                    TW->scrollToItem(item);
                }
            }
        } else if (SELECT_NODE != nullptr && selection().hasVariable() && Controllo_Dati_New_Var(false)) {
            TVariabile &variable = Nodi_List[size_t(IND_NODO)].Var_List[size_t(IND_VAR)];
            storeFieldsInVariable(variable, variableFields());
            SELECT_NODE->setText(0, variableItemText(variable));
        }
        // The root item is expanded and Is_Change is set even when the check refused the fields.
        TW->expandItem(NODE_ORIG);
        Is_Change = true;
    });
}

} // namespace project
