/*
 * Builds and runs the paste dialog. Its upper panel holds the address and node-register edits, and
 * its lower grid holds three register rows per copied variable. The constructor creates the
 * panels, hooks OK and runs FormCreate, which sizes the panels for the wired form and sets the
 * texts. The caller sets Form_Type and Request, and proposeVariable or proposeNode fill the
 * fields. FormShow then rearranges the upper panel for that form type by moving rows and hiding
 * the other form's edits. On OK, fields() reads the edits and grid back, and pasteRefusals decides
 * whether the dialog may close.
 */
#include "project/dialogs/PasteDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/grid/model/ExCGrid.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace project {
namespace {

// Fixed client area: every panel and the grid are sized from this value, never from the window's
// actual size.
constexpr QSize ClientSize{432, 536};

// Node panel rows: caption on the left, edit on the right.
constexpr int RowTop = 8;
// Row n of the node panel starts at RowTop + n * RowPitch, so row 3 starts at 8 + 108 = 116.
constexpr int RowPitch = 36;
constexpr int CaptionLeft = 16;
constexpr int EditLeft = 316;
constexpr int EditWidth = 100;
constexpr int EditHeight = 21;

// Node panel height for the wired form's four rows. The variable form shrinks it to
// VariablePanelOnlyHeight so the grid gets nearly all the space, and the wireless form computes
// its own height from its last edit.
constexpr int WiredPanelHeight = 161;
constexpr int VariablePanelOnlyHeight = 8;
constexpr int BelowLastEdit = 4;

// Starting widths of the grid's caption and description columns. fitCaptionColumn moves width
// between them but keeps their sum at 301.
constexpr int CaptionColumnWidth = 78;
constexpr int DescriptionColumnWidth = 223;
constexpr int MinDescriptionWidth = 120;
constexpr int CellTextPadding = 8;

// Every edit starts out holding 1 until a proposal or the user replaces it.
QLineEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// One helper for both caption kinds, radio button and label: it creates the control with its
// parent and object name.
template <class Control>
Control *makeCaption(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// The panels must exist before placePanels and FormCreate position and caption them. OK gets a
// handler that checks before closing, while Cancel closes at once through its modal result.
TFNewIDNode::TFNewIDNode(QWidget *parent) : DialogBase(parent, TitleBar::WithSystemMenu)
{
    createTitlePanel();
    createNodePanel();
    createVariablePanel();

    createButtonPanel();
    createOkCancel(ClientSize);
    Btn_OK->OnClick = [this](QObject *sender) { LbButton2Click(sender); };
    Btn_Cancel->setModalResult(platform::mrCancel);
    placePanels(ClientSize);

    openCentredOnScreen();
    joinLanguageChanges(app::LangOrder::Paste);
    platform::guarded([this] { FormCreate(); });
}

TFNewIDNode::~TFNewIDNode() = default;

// Rows 0 and 3 are shared: the wireless address and RSSI rows sit at the same positions as the
// primary ID and the ident number. FormShow decides which of each pair is visible and moves the
// rest.
void TFNewIDNode::createNodePanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    RB_ID_Primary = makeCaption<QRadioButton>(Panel1, "RB_ID_Primary");
    // Primary is the default, and fields() reports secondary only when the other button is
    // checked.
    RB_ID_Primary->setChecked(true);
    E_New_Node_ID_Pri = makeEdit(Panel1, "E_New_Node_ID_Pri");
    RB_ID_Secondary = makeCaption<QRadioButton>(Panel1, "RB_ID_Secondary");
    E_New_Node_ID_Sec = makeEdit(Panel1, "E_New_Node_ID_Sec");
    L_wMBus_Add = makeCaption<platform::TLabel>(Panel1, "L_wMBus_Add");
    E_wMBus_Add = makeEdit(Panel1, "E_wMBus_Add");
    Label2 = makeCaption<platform::TLabel>(Panel1, "Label2");
    E_MR_NodeState = makeEdit(Panel1, "E_MR_NodeState");
    Label3 = makeCaption<platform::TLabel>(Panel1, "Label3");
    E_MR_IdentNum = makeEdit(Panel1, "E_MR_IdentNum");
    L_wMBus_RSSI = makeCaption<platform::TLabel>(Panel1, "L_wMBus_RSSI");
    E_wMBus_RSSI = makeEdit(Panel1, "E_wMBus_RSSI");
    placeNodeRow(RB_ID_Primary, E_New_Node_ID_Pri, 0);
    placeNodeRow(RB_ID_Secondary, E_New_Node_ID_Sec, 1);
    placeNodeRow(Label2, E_MR_NodeState, 2);
    placeNodeRow(Label3, E_MR_IdentNum, 3);
    placeNodeRow(L_wMBus_Add, E_wMBus_Add, 0);
    placeNodeRow(L_wMBus_RSSI, E_wMBus_RSSI, 3);
}

void TFNewIDNode::createVariablePanel()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label4 = makeCaption<platform::TLabel>(Panel2, "Label4");
    Label4->move(CaptionLeft, 8);

    // Column 0 holds captions, column 1 the registers (the only editable column) and column 2 the
    // variable's description. Row 0 is the fixed header.
    ESG_MR_Var = new controls::TExColumnGrid(Panel2);
    ESG_MR_Var->setObjectName(QStringLiteral("ESG_MR_Var"));
    ESG_MR_Var->setColCount(3);
    ESG_MR_Var->setFixedCols(0);
    ESG_MR_Var->setFixedRows(1);
    ESG_MR_Var->setDefaultRowHeight(21);
    ESG_MR_Var->setOptions(ESG_MR_Var->Options() | controls::goEditing);
    // The headers are the same in every language.
    const auto setColumn = [this](int index, const char *header, int width, bool readOnly) {
        controls::TGridColumnItem &column = *ESG_MR_Var->Columns().Items(index);
        column.setHeader(QString::fromLatin1(header));
        column.setWidth(width);
        column.ReadOnly = readOnly;
        return &column;
    };
    setColumn(0, "Desc. Reg.", CaptionColumnWidth, true);
    controls::TGridColumnItem *registers = setColumn(1, "Index", 64, false);
    app::applyGridLook(*ESG_MR_Var);
    // The callback recolours the register column with the form colour for editable cells;
    // followPalette decides when it runs.
    app::followPalette(*ESG_MR_Var,
                       [registers] { registers->setColor(app::formColor(app::TFormPart::EditableCells)); });
    setColumn(2, "Description Variable", DescriptionColumnWidth, true);
    // Four rows are the header plus one variable's three rows, until fillGrid sets the real count.
    ESG_MR_Var->setRowCount(4);
    // A text the columns still cut shows whole under the mouse.
    ESG_MR_Var->setHintShowLargeText(true);
}

// For example, a widest caption of 150 gives needed = 158 and leaves the description 143. A
// caption of 200 is capped at 301 - 120 = 181, leaving the description its minimum of 120.
// Captions narrower than 70 keep the starting 78.
void TFNewIDNode::fitCaptionColumn()
{
    // The row captions ("Modbus Register") whole: the caption column takes
    // what it needs from the description column, which keeps a minimum.
    controls::TExColumnGrid &grid = *ESG_MR_Var;
    int needed = CaptionColumnWidth;
    for (int row = 0; row < grid.RowCount(); ++row)
        needed = std::max(needed, grid.GetCellTextSize(PasteGridCaptionColumn, row).cx + CellTextPadding);
    const int total = CaptionColumnWidth + DescriptionColumnWidth;
    needed = std::min(needed, total - MinDescriptionWidth);
    grid.Columns().Items(PasteGridCaptionColumn)->setWidth(needed);
    grid.Columns().Items(PasteGridDescriptionColumn)->setWidth(total - needed);
}

// Row 2 gives top 80, so the caption goes to (16, 83), three pixels lower, and the edit to 316,
// 80, 100 by 21. adjustSize makes the caption's width follow its current text.
void TFNewIDNode::placeNodeRow(QWidget *caption, QLineEdit *edit, int row)
{
    const int top = RowTop + row * RowPitch;
    caption->move(CaptionLeft, top + 3);
    caption->adjustSize();
    edit->setGeometry(EditLeft, top, EditWidth, EditHeight);
}

// Panel1 starts under the title panel at the given height, and Panel2 fills what is left above the
// button panel, so any height Panel1 gains is taken from Panel2 and the grid. The grid starts 28
// below Panel2's top and ends 8 above its bottom.
void TFNewIDNode::setNodePanelHeight(int height)
{
    const int top = app::TitlePanelHeight;
    const int bottom = ClientSize.height() - app::ButtonPanelHeight;
    Panel1->setGeometry(0, top, ClientSize.width(), height);
    Panel2->setGeometry(0, top + height, ClientSize.width(), bottom - top - height);
    ESG_MR_Var->setGeometry(CaptionLeft, 28, ClientSize.width() - 2 * CaptionLeft, Panel2->height() - 36);
}

// Starts from the wired layout; FormShow reapplies the layout for whichever Form_Type is set.
void TFNewIDNode::FormCreate()
{
    setClientSize(ClientSize);
    setNodePanelHeight(WiredPanelHeight);
    Set_Lang();
}

void TFNewIDNode::Set_Lang()
{
    setWindowTitle(app::text(app::TextId::PasteNodeCaption));
    L_SW_Desc->setCaption(app::text(app::TextId::PasteNodeDescription));
    Btn_OK->setCaption(app::text(app::TextId::PasteOk));
    Btn_Cancel->setCaption(app::text(app::TextId::PasteCancel));
    RB_ID_Primary->setText(app::text(app::TextId::PastePrimaryId));
    RB_ID_Secondary->setText(app::text(app::TextId::PasteSecondaryId));
    Label2->setCaption(app::text(app::TextId::PasteNodeStateLabel));
    Label3->setCaption(app::text(app::TextId::PasteIdentNumberLabel));
    Label4->setCaption(app::text(app::TextId::PasteVariablesLabel));
    L_wMBus_Add->setCaption(app::text(app::TextId::PasteWirelessAddress));
    L_wMBus_RSSI->setCaption(app::text(app::TextId::PasteRssiLabel));
    // Only the radio buttons are resized here, so that their width follows the new language's
    // text.
    for (QWidget *caption : {static_cast<QWidget *>(RB_ID_Primary), static_cast<QWidget *>(RB_ID_Secondary)})
        caption->adjustSize();
}

// Every showing first restores the wired visibility and row positions, so a wireless layout from
// an earlier showing does not carry over; the switch then changes only what differs. A Form_Type
// outside the three keeps the wired rows at the panel height set last.
void TFNewIDNode::FormShow()
{
    // The wired layout first, then what the form changes.
    for (QWidget *wired : {static_cast<QWidget *>(RB_ID_Primary), static_cast<QWidget *>(E_New_Node_ID_Pri),
                           static_cast<QWidget *>(RB_ID_Secondary), static_cast<QWidget *>(E_New_Node_ID_Sec)})
        wired->setVisible(true);
    for (QWidget *wireless : {static_cast<QWidget *>(L_wMBus_Add), static_cast<QWidget *>(E_wMBus_Add),
                              static_cast<QWidget *>(L_wMBus_RSSI), static_cast<QWidget *>(E_wMBus_RSSI)})
        wireless->setVisible(false);
    placeNodeRow(Label2, E_MR_NodeState, 2);
    placeNodeRow(Label3, E_MR_IdentNum, 3);

    switch (Form_Type) {
    case PasteWiredNode:
        setNodePanelHeight(WiredPanelHeight);
        setWindowTitle(app::text(app::TextId::PasteNodeCaption));
        L_SW_Desc->setCaption(app::text(app::TextId::PasteNodeDescription));
        break;
    case PasteVariable:
        setNodePanelHeight(VariablePanelOnlyHeight);
        setWindowTitle(app::text(app::TextId::PasteVariableCaption));
        L_SW_Desc->setCaption(app::text(app::TextId::PasteVariableDescription));
        break;
    case PasteWirelessNode:
        for (QWidget *wired : {static_cast<QWidget *>(RB_ID_Primary), static_cast<QWidget *>(E_New_Node_ID_Pri),
                               static_cast<QWidget *>(RB_ID_Secondary), static_cast<QWidget *>(E_New_Node_ID_Sec)})
            wired->setVisible(false);
        L_wMBus_Add->setCaption(app::text(app::TextId::PasteWirelessAddress));
        for (QWidget *wireless : {static_cast<QWidget *>(L_wMBus_Add), static_cast<QWidget *>(E_wMBus_Add),
                                  static_cast<QWidget *>(L_wMBus_RSSI), static_cast<QWidget *>(E_wMBus_RSSI)})
            wireless->setVisible(true);
        placeNodeRow(L_wMBus_Add, E_wMBus_Add, 0);
        placeNodeRow(Label2, E_MR_NodeState, 1);
        placeNodeRow(Label3, E_MR_IdentNum, 2);
        placeNodeRow(L_wMBus_RSSI, E_wMBus_RSSI, 3);
        // QRect::bottom is top + height - 1, so with RSSI at row 3 this gives 116 + 20 + 1 + 4 =
        // 141.
        setNodePanelHeight(E_wMBus_RSSI->geometry().bottom() + 1 + BelowLastEdit);
        break;
    default:
        break;
    }
    // The user starts on the first cell that takes a register; in the
    // variable form, which has no edits, the grid has the focus.
    ESG_MR_Var->MoveColRow(PasteGridRegisterColumn, 1, true, true);
    if (Form_Type == PasteVariable)
        ESG_MR_Var->setFocus();
}

// Copy k fills rows 3k+1 to 3k+3, so two copies give seven rows and the second copy uses rows 4, 5
// and 6. Registers are matched to copies by position, and copies past the end of registers get
// proposedRegisters instead. Each of a copy's rows repeats its description.
void TFNewIDNode::fillGrid(const std::vector<TVariabile> &copies, const std::vector<PastedRegisters> &registers)
{
    controls::TExColumnGrid &grid = *ESG_MR_Var;
    if (copies.empty()) {
        // One empty row: there is nothing to give registers to.
        grid.setRowCount(2);
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.setCells(c, 1, QString());
        return;
    }
    grid.setRowCount(3 * int(copies.size()) + 1);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        const PastedRegisters typed = k < registers.size() ? registers[k] : proposedRegisters(copies[k]);
        const int first = 3 * int(k) + 1;
        const QString rows[3][2] = {{app::text(app::TextId::PasteModbusRegister), typed.modbusRegister},
                                    {app::text(app::TextId::PasteModbusScale), typed.scale},
                                    {app::text(app::TextId::PasteTimePointRegister), typed.timePoint}};
        for (int i = 0; i < 3; ++i) {
            grid.setCells(PasteGridCaptionColumn, first + i, rows[i][0]);
            grid.setCells(PasteGridRegisterColumn, first + i, rows[i][1]);
            grid.setCells(PasteGridDescriptionColumn, first + i, copies[k].Description);
        }
    }
    // Widths are fitted only after the captions are in, since they depend on the measured caption
    // text.
    fitCaptionColumn();
}

// Works on a copy of Request, so the request the OK checks use stays unchanged. Only the
// proposal's register triples are used.
void TFNewIDNode::proposeVariable(const TVariabile &copy)
{
    PasteRequest request = Request;
    request.variable = copy;
    fillGrid({copy}, proposedPaste(PasteVariable, request).variables);
}

// proposeNodeFields starts from what the edits now hold and adjusts it for the copy. The
// assignments after it override the listed fields with the free proposal. The ID kind and the
// wireless address always come from that first step, and so do the IDs for a wireless node and the
// RSSI for a wired one.
void TFNewIDNode::proposeNode(const TNodo &copy, int formType)
{
    PasteRequest request = Request;
    request.node = copy;
    PasteFields proposal = fields();
    const PasteFields free = proposedPaste(formType, request);
    proposeNodeFields(proposal, copy, formType);
    // The fields the form shows come from the free proposal.
    if (formType == PasteWiredNode) {
        proposal.idPrimary = free.idPrimary;
        proposal.idSecondary = free.idSecondary;
    } else if (formType == PasteWirelessNode) {
        proposal.rssi = free.rssi;
    }
    proposal.nodeState = free.nodeState;
    proposal.identNum = free.identNum;
    proposal.variables = free.variables;
    (proposal.secondary ? RB_ID_Secondary : RB_ID_Primary)->setChecked(true);
    E_New_Node_ID_Pri->setText(proposal.idPrimary);
    E_New_Node_ID_Sec->setText(proposal.idSecondary);
    E_wMBus_Add->setText(proposal.wAddress);
    E_MR_NodeState->setText(proposal.nodeState);
    E_MR_IdentNum->setText(proposal.identNum);
    E_wMBus_RSSI->setText(proposal.rssi);
    // One group per variable of the copied node, filled from the proposal's register triples by
    // position.
    fillGrid(copy.Var_List, proposal.variables);
}

// Only the register column is read, in groups of (RowCount - 1) / 3: seven rows give two groups,
// and the empty grid's two rows give none.
PasteFields TFNewIDNode::fields() const
{
    PasteFields typed;
    typed.secondary = RB_ID_Secondary->isChecked();
    typed.idPrimary = E_New_Node_ID_Pri->text();
    typed.idSecondary = E_New_Node_ID_Sec->text();
    typed.wAddress = E_wMBus_Add->text();
    typed.nodeState = E_MR_NodeState->text();
    typed.identNum = E_MR_IdentNum->text();
    typed.rssi = E_wMBus_RSSI->text();
    const int groups = (ESG_MR_Var->RowCount() - 1) / 3;
    for (int k = 0; k < groups; ++k) {
        const int first = 3 * k + 1;
        typed.variables.push_back({ESG_MR_Var->Cells(PasteGridRegisterColumn, first),
                                   ESG_MR_Var->Cells(PasteGridRegisterColumn, first + 1),
                                   ESG_MR_Var->Cells(PasteGridRegisterColumn, first + 2)});
    }
    return typed;
}

// Each refusal is shown in its own error box. The dialog closes with OK only when there are none;
// otherwise it stays open for the user to correct the fields.
void TFNewIDNode::LbButton2Click(QObject *)
{
    platform::guarded([this] {
        // A register typed into the grid and not yet confirmed counts too.
        ESG_MR_Var->HideEditor();
        const QStringList refusals = pasteRefusals(Form_Type, fields(), Request);
        for (const QString &message : refusals)
            platform::showError(message);
        if (refusals.isEmpty())
            done(platform::mrOk);
    });
}

} // namespace project
