/*
 * Runs step 3's dialog, which edits an in-memory list of M-Bus nodes, each holding its variables.
 * A tree mirrors the list: the root's children are the nodes in list order and their children are
 * the variables. FormShow reads the board variant and the network file, rebuilds the tree and
 * resets the selection. TWClick turns the current tree item into the node and variable indexes
 * that the field, delete and edit handlers work from. The operations here that change the network
 * update the list and the tree together, with the tree's signals blocked, and set Is_Change. OK
 * writes the list back unless the read stopped part way; Cancel asks before dropping changes.
 */
#include "project/dialogs/MBusNetworkDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "project/NetworkDialogRows.h"
#include "project/NetworkFile.h"
#include "project/ParGenFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace project {
namespace {

using app::text;
using app::TextId;

// The tree's height and the page control's place are derived from this size in createControls.
constexpr QSize ClientSize{834, 700};
// Not taken from the language texts, so Set_Lang never touches the root item.
const QString RootText = QStringLiteral("M-Bus Network"); // the same in every language

} // namespace

TFMeter_Bus::TFMeter_Bus(int converterType, QWidget *parent) : DialogBase(parent), m_converterType(converterType)
{
    // The controls must exist before the dialog is placed, joins the language changes and runs
    // FormCreate, which fills and sizes them.
    createControls();
    openCentredOnScreen();
    joinLanguageChanges(app::LangOrder::MBusNetwork);
    platform::guarded([this] { FormCreate(); });
}

TFMeter_Bus::~TFMeter_Bus() = default;

void TFMeter_Bus::createControls()
{
    createTitlePanel();
    TW = new QTreeWidget(this);
    TW->setObjectName(QStringLiteral("TW"));
    // The tree fills the height between the title and button panels, with 8 pixels above and
    // below: 700 minus both panel heights minus 16.
    TW->setGeometry(8, app::TitlePanelHeight + 8, 290,
                    ClientSize.height() - app::TitlePanelHeight - app::ButtonPanelHeight - 16);
    TW->setHeaderHidden(true);
    TW->setColumnCount(1);
    TW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TW->setSelectionMode(QAbstractItemView::SingleSelection);
    TW->setSelectionBehavior(QAbstractItemView::SelectRows);
    TW->setAllColumnsShowFocus(true);
    // Whole texts, as the platform's tree view shows them: the one column is
    // as wide as its widest item and the tree scrolls sideways to it.
    TW->header()->setStretchLastSection(false);
    TW->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TW->setTextElideMode(Qt::ElideNone);
    TW->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The selection stays visible while the fields have the focus.
    QPalette treePalette = TW->palette();
    treePalette.setColor(QPalette::Inactive, QPalette::Highlight,
                         treePalette.color(QPalette::Active, QPalette::Highlight));
    treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treePalette.color(QPalette::Active, QPalette::HighlightedText));
    TW->setPalette(treePalette);
    // The menu is popped up by the customContextMenuRequested handler connected below.
    TW->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    // The actions start without text; Set_Lang gives them their captions.
    CopyVariable1 = PopupMenu1->addAction(QString());
    PasteVariable1 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    CopyNode1 = PopupMenu1->addAction(QString());
    PasteNode1 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    DeleteItem1 = PopupMenu1->addAction(QString());

    ExPageControl1 = new controls::TExPageControl(this);
    ExPageControl1->setObjectName(QStringLiteral("ExPageControl1"));
    // The page control starts 9 pixels right of the tree and takes the rest of the width less 17,
    // so it ends 8 pixels from the client's right edge, as high as the tree.
    ExPageControl1->setGeometry(TW->geometry().right() + 9, TW->y(), ClientSize.width() - TW->geometry().right() - 17,
                                TW->height());
    app::applyPageControlLook(*ExPageControl1);
    ExPageControl1->TabMargin().setTopMargin(10);
    ExPageControl1->TabMargin().setRightMargin(20);
    ExTabSheet1 = new controls::TExTabSheet(ExPageControl1);
    ExTabSheet2 = new controls::TExTabSheet(ExPageControl1);
    createNodePage();
    createVariablePage();

    createButtonPanel();
    Btn_ImportNet = new controls::TLbButton(P_Button);
    Btn_ImportNet->setObjectName(QStringLiteral("Btn_ImportNet"));
    Btn_ImportNet->setGeometry(8, 9, 120, 26);
    app::applyButtonLook(*Btn_ImportNet);
    createOkCancel(ClientSize, 120);
    placePanels(ClientSize);

    // Handlers.
    Btn_OK->OnClick = [this](QObject *sender) { LbButton2Click(sender); };
    Btn_Cancel->OnClick = [this](QObject *sender) { LbButton4Click(sender); };
    // Import is wrapped here, while OK and Cancel wrap their own bodies in platform::guarded.
    Btn_ImportNet->OnClick = [this](QObject *sender) { platform::guarded([&] { Btn_ImportNetClick(sender); }); };
    connect(TW, &QTreeWidget::itemClicked, this, [this] { platform::guarded([this] { TWClick(); }); });
    connect(TW, &QTreeWidget::currentItemChanged, this, [this] { platform::guarded([this] { TWChange(); }); });
    connect(TW, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(TW->viewport()->mapToGlobal(at)); });
    connect(CopyVariable1, &QAction::triggered, this, [this] { platform::guarded([this] { CopyVariable1Click(); }); });
    connect(PasteVariable1, &QAction::triggered, this,
            [this] { platform::guarded([this] { PasteVariable1Click(); }); });
    connect(CopyNode1, &QAction::triggered, this, [this] { platform::guarded([this] { CopyNode1Click(); }); });
    connect(PasteNode1, &QAction::triggered, this, [this] { platform::guarded([this] { PasteNode1Click(); }); });
    // DeleteItem1Click wraps its own call in platform::guarded.
    connect(DeleteItem1, &QAction::triggered, this, [this] { DeleteItem1Click(); });
}

void TFMeter_Bus::FormCreate()
{
    // The clipboard is emptied only when the dialog is created; FormShow leaves it alone, which is
    // how copies survive from one showing to the next.
    Copy_Var.reset();
    Copy_Node.reset();
    setClientSize(ClientSize);
    Nodes_Move_Elements();
    Set_Lang();
    // The fields of a new node; from then on they keep what the user leaves
    // in them, from one showing to the next.
    showNewNodeFields();
}

void TFMeter_Bus::FormShow()
{
    {
        // Blocked so refilling fires no change handler; the items are "1" to "250", and index 0 is
        // 1 frame.
        const QSignalBlocker blocker(CB_Cut_After);
        CB_Cut_After->clear();
        for (int frames = 1; frames <= 250; ++frames)
            CB_Cut_After->addItem(QString::number(frames));
        CB_Cut_After->setCurrentIndex(0);
    }
    // Anything left from a previous showing is dropped and the read-failure state cleared, so a
    // read that now succeeds lifts OK's refusal to save.
    Nodi_List.clear();
    m_readIncomplete = false;
    m_readError.clear();
    // refreshTree makes a fresh root over the just-emptied list; readNetwork then adds the file's
    // nodes under it.
    refreshTree();
    readBoardVariant();
    layOutNodePage();
    readNetwork();

    // Expanded after the read so that the nodes just added are visible.
    TW->expandItem(NODE_ORIG);
    // Reset here because the tree's signals were blocked while it was filled, so TWClick never
    // ran; both buttons then show their add captions.
    NODE_ID = nullptr;
    SELECT_NODE = nullptr;
    IND_NODO = -1;
    IND_VAR = -1;
    setNodeMode(EditMode::Add);
    setVariableMode(EditMode::Add);
    Sposta_Oggetti_Var(0);
    // Paste is offered only when something was copied in this showing or an earlier one.
    PasteVariable1->setEnabled(Copy_Var.has_value());
    PasteNode1->setEnabled(Copy_Node.has_value());
    CB_MBus_TypeChange();
    // Cleared last, so nothing done while showing the dialog counts as a user change.
    Is_Change = false;
}

void TFMeter_Bus::showNewNodeFields()
{
    setNodeFields(NodeFields{});
    setVariableFields(defaultVariableFields());
}

void TFMeter_Bus::readBoardVariant()
{
    App_Serie_B2_Nqib = project::readBoardVariant(app::state().File_ParGen).variant;
}

void TFMeter_Bus::readNetwork()
{
    // On failure the result still holds the nodes read before it, and those are kept below.
    NetworkReadResult read = readNetworkFile(app::state().File_M_Bus, m_converterType);
    if (read.error) {
        // What was read before the failure is shown so that the user sees
        // where the file went wrong; it is never written over the file.
        m_readIncomplete = true;
        m_readError = read.error->message();
        showLoadError(m_readError);
    }
    Nodi_List = std::move(read.nodes);
    {
        // Blocked so that adding each item does not run TWChange.
        const QSignalBlocker blocker(TW);
        for (const TNodo &node : Nodi_List)
            addNodeItem(node);
    }
}

// ------------------------------------------------------------------ the tree

QString TFMeter_Bus::nodeItemText(const TNodo &node, int converterType)
{
    // Node_ID_Type 0 picks the primary address and any other value picks the secondary. With type
    // 1 and Node_Sec 12345678, the text is "ID 12345678 - " followed by the description.
    const std::int32_t address = node.Node_ID_Type == 0 ? node.Node_Pri : node.Node_Sec;
    return nodeItemText(node, converterType, QString::number(address));
}

QString TFMeter_Bus::nodeItemText(const TNodo &node, int converterType, const QString &typedAddress)
{
    // The wireless form needs both a wireless converter type and a wireless node; any other node
    // shows the typed address.
    if (app::Is_Wireless_Type(converterType) && node.MBus_Type == WirelessNodeType)
        return QStringLiteral("wM-Bus Node - Address ") + node.wMBus_Add + QStringLiteral(" - ") + node.Description;
    return QStringLiteral("ID ") + typedAddress + QStringLiteral(" - ") + node.Description;
}

QString TFMeter_Bus::variableItemText(const TVariabile &variable)
{
    return QStringLiteral("VAR - ") + variable.Description;
}

QTreeWidgetItem *TFMeter_Bus::addNodeItem(const TNodo &node)
{
    // Appended as the root's last child, so its child index matches the node's index in Nodi_List
    // while nodes are added in list order.
    auto *item = new QTreeWidgetItem(NODE_ORIG, QStringList{nodeItemText(node, m_converterType)});
    for (const TVariabile &variable : node.Var_List)
        new QTreeWidgetItem(item, QStringList{variableItemText(variable)});
    return item;
}

void TFMeter_Bus::refreshTree()
{
    {
        const QSignalBlocker blocker(TW);
        TW->clear();
        // clear deleted every item, the old root included, so the root is made again and the item
        // pointers are reset below.
        NODE_ORIG = new QTreeWidgetItem(TW, QStringList{RootText});
        for (const TNodo &node : Nodi_List)
            addNodeItem(node);
        TW->expandItem(NODE_ORIG);
        // With signals blocked TWClick does not run, so the indexes and item pointers are reset by
        // hand after the block.
        TW->setCurrentItem(nullptr);
    }
    NODE_ID = nullptr;
    SELECT_NODE = nullptr;
    IND_NODO = -1;
    IND_VAR = -1;
}

QTreeWidgetItem *TFMeter_Bus::nodeItem(int nodeIndex) const
{
    // Bounds are checked against the tree's children, not against Nodi_List.
    if (NODE_ORIG == nullptr || nodeIndex < 0 || nodeIndex >= NODE_ORIG->childCount())
        return nullptr;
    return NODE_ORIG->child(nodeIndex);
}

QTreeWidgetItem *TFMeter_Bus::variableItem(int nodeIndex, int variableIndex) const
{
    QTreeWidgetItem *node = nodeItem(nodeIndex);
    if (node == nullptr || variableIndex < 0 || variableIndex >= node->childCount())
        return nullptr;
    return node->child(variableIndex);
}

QTreeWidgetItem *TFMeter_Bus::appendNode(TNodo node)
{
    Nodi_List.push_back(std::move(node));
    QTreeWidgetItem *item = nullptr;
    {
        const QSignalBlocker blocker(TW);
        item = addNodeItem(Nodi_List.back());
        TW->expandItem(NODE_ORIG);
    }
    Is_Change = true;
    return item;
}

QTreeWidgetItem *TFMeter_Bus::appendVariable(int nodeIndex, TVariabile variable)
{
    QTreeWidgetItem *parentItem = nodeItem(nodeIndex);
    // Both the tree item and the list entry must exist; the variable's text is taken before it is
    // moved into the list.
    if (parentItem == nullptr || nodeIndex >= int(Nodi_List.size()))
        return nullptr;
    const QSignalBlocker blocker(TW);
    auto *item = new QTreeWidgetItem(parentItem, QStringList{variableItemText(variable)});
    Nodi_List[size_t(nodeIndex)].Var_List.push_back(std::move(variable));
    TW->expandItem(NODE_ORIG);
    Is_Change = true;
    return item;
}

void TFMeter_Bus::selectItem(QTreeWidgetItem *item)
{
    {
        const QSignalBlocker blocker(TW);
        // Blocked so TWChange does not also fire; calling TWClick directly runs the selection
        // handler exactly once.
        TW->setCurrentItem(item);
    }
    TWClick();
}

// A current-item change, from the keyboard for instance, is handled exactly like a click.
void TFMeter_Bus::TWChange() { TWClick(); }

// The indexes are worked out anew from tree positions: a child of the root is a node and a
// grandchild is a variable, while the root or no item gives -1 and -1. The second variable of the
// third node gives IND_NODO 2 and IND_VAR 1.
void TFMeter_Bus::TWClick()
{
    QTreeWidgetItem *selected = TW->currentItem();
    IND_NODO = -1;
    IND_VAR = -1;
    NODE_ID = nullptr;
    SELECT_NODE = nullptr;
    if (selected != nullptr && NODE_ORIG != nullptr && selected != NODE_ORIG) {
        QTreeWidgetItem *parentItem = selected->parent();
        if (parentItem == NODE_ORIG) {
            IND_NODO = NODE_ORIG->indexOfChild(selected);
            NODE_ID = selected;
            SELECT_NODE = selected;
        } else if (parentItem != nullptr && parentItem->parent() == NODE_ORIG) {
            IND_NODO = NODE_ORIG->indexOfChild(parentItem);
            IND_VAR = parentItem->indexOfChild(selected);
            NODE_ID = parentItem;
            SELECT_NODE = selected;
        }
    }
    // The tree and the network go together; an item without its model entry
    // counts as no selection.
    const bool nodeInList = IND_NODO >= 0 && IND_NODO < int(Nodi_List.size());
    const bool variableInList =
        nodeInList && IND_VAR >= 0 && IND_VAR < int(Nodi_List[size_t(IND_NODO)].Var_List.size());
    if (!nodeInList || (IND_VAR >= 0 && !variableInList)) {
        IND_NODO = -1;
        IND_VAR = -1;
        NODE_ID = nullptr;
        SELECT_NODE = nullptr;
    }

    // The labels and fields are set first; the data-type and dimension handlers then adapt the
    // variable page to the fields just shown.
    Aggiorna_Label();
    CB_Var_ToDChange();
    CB_Var_DimChange();
    // The page is switched only for a selection; with none, the page shown stays.
    if (IND_VAR >= 0)
        ExPageControl1->setActivePage(ExTabSheet2);
    else if (IND_NODO >= 0)
        ExPageControl1->setActivePage(ExTabSheet1);
}

void TFMeter_Bus::Aggiorna_Label()
{
    // With no selection, both buttons add.
    if (IND_NODO < 0) {
        setNodeMode(EditMode::Add);
        setVariableMode(EditMode::Add);
        return;
    }
    const TNodo &node = Nodi_List[size_t(IND_NODO)];
    // A selected node lets the node button modify it; a selected variable makes the variable
    // button modify it while the node button adds.
    if (IND_VAR < 0) {
        setNodeMode(EditMode::Modify);
        setVariableMode(EditMode::Add);
    } else {
        setNodeMode(EditMode::Add);
        setVariableMode(EditMode::Modify);
    }
    // Starts from what the controls hold; showNodeInFields fills it from the selected node before
    // it is written back.
    NodeFields fields = nodeFields();
    showNodeInFields(fields, node, m_converterType);
    setNodeFields(fields);
    // For a selected node, the variable page shows the defaults for a new variable in that node.
    if (IND_VAR < 0)
        setVariableFields(defaultVariableFields());
    else
        setVariableFields(variableFieldsOf(node.Var_List[size_t(IND_VAR)]));
    // The node's Var_List_Type sets the layout of the variable page.
    Sposta_Oggetti_Var(node.Var_List_Type);
    CB_MBus_TypeChange();
}

void TFMeter_Bus::setNodeMode(EditMode mode)
{
    m_nodeMode = mode;
    btn_Add_Node->setCaption(text(mode == EditMode::Add ? TextId::NetworkAddNode : TextId::NetworkModifyNode));
}

void TFMeter_Bus::setVariableMode(EditMode mode)
{
    m_variableMode = mode;
    btn_Add_Var->setCaption(text(mode == EditMode::Add ? TextId::NetworkAddVariable : TextId::NetworkModifyVariable));
}

// ------------------------------------------------------------------ delete

void TFMeter_Bus::DeleteItem1Click()
{
    platform::guarded([this] { btn_Delete_ItemClick(); });
}

void TFMeter_Bus::btn_Delete_ItemClick()
{
    // With nothing selected, delete means emptying the whole network, after confirmation.
    if (IND_NODO < 0) {
        if (!platform::askConfirmationYesNo(text(TextId::NetworkConfirmDeleteAllNodes)))
            return;
        Nodi_List.clear();
        // The user chose to start again: nothing of a half-read file is left.
        m_readIncomplete = false;
        refreshTree();
        Aggiorna_Label();
        Is_Change = true;
    } else if (IND_VAR < 0) {
        if (!platform::askConfirmationYesNo(text(TextId::NetworkConfirmDeleteNode)))
            return;
        deleteSelected();
    } else {
        if (!platform::askConfirmationYesNo(text(TextId::NetworkConfirmDeleteVariable)))
            return;
        deleteSelected();
    }
    // Repaints the tree after any of the three cases.
    TW->viewport()->update();
}

void TFMeter_Bus::deleteSelected()
{
    // SELECT_NODE is the node item or the variable item; deleting a node item also deletes its
    // variable items.
    QTreeWidgetItem *item = SELECT_NODE;
    // Erasing by index relies on tree order matching list order, which TWClick checked when it set
    // the indexes.
    if (IND_VAR < 0)
        Nodi_List.erase(Nodi_List.begin() + IND_NODO);
    else {
        auto &variables = Nodi_List[size_t(IND_NODO)].Var_List;
        variables.erase(variables.begin() + IND_VAR);
    }
    {
        const QSignalBlocker blocker(TW);
        // Blocked so no change handler runs while the selection still points at the deleted item;
        // TWClick then reads the new current item.
        delete item;
    }
    Is_Change = true;
    TWClick();
}

// ------------------------------------------------------------------ OK, Cancel

void TFMeter_Bus::LbButton2Click(QObject *)
{
    platform::guarded([this] {
        // Without an open configuration the dialog stays open and nothing is written.
        if (!app::requireOpenConfiguration())
            return;
        // A half-read network is never written; the dialog stays open with what was read.
        if (m_readIncomplete) {
            platform::showError(m_readError + QStringLiteral("\n\n") + text(TextId::NetworkErrorHalfReadNotSaved));
            return;
        }
        // If the write fails, the dialog stays open with the list unchanged.
        if (auto failed = writeNetworkFile(app::state().File_M_Bus, Nodi_List, m_converterType)) {
            platform::showError(failed->message());
            return;
        }
        Nodi_List.clear();
        refreshTree();
        done(platform::mrOk);
    });
}

void TFMeter_Bus::LbButton4Click(QObject *)
{
    platform::guarded([this] {
        // Asks only when something changed; answering No keeps the dialog open.
        if (Is_Change && !platform::askConfirmationYesNo(text(TextId::NetworkExitWithoutSaving)))
            return;
        done(platform::mrCancel);
    });
}

// Escape and the close button go through the same confirmation as Cancel.
void TFMeter_Bus::reject() { LbButton4Click(Btn_Cancel); }

// ------------------------------------------------------------------ texts

void TFMeter_Bus::Set_Lang()
{
    setWindowTitle(text(TextId::NetworkCaption));
    L_SW_Desc->setCaption(text(TextId::NetworkDescription));
    Btn_OK->setCaption(text(TextId::NetworkOk));
    Btn_Cancel->setCaption(text(TextId::NetworkCancel));
    Btn_ImportNet->setCaption(text(TextId::NetworkImport));
    ExTabSheet1->setCaption(text(TextId::NetworkNodesTab));
    ExTabSheet2->setCaption(text(TextId::NetworkVariablesTab));

    CB_Node_En->setText(text(TextId::NetworkEnableNode));
    L_Node_Desc->setCaption(text(TextId::NetworkNodeDescription));
    RB_ID_Primary->setText(text(TextId::NetworkPrimaryId));
    RB_ID_Secondary->setText(text(TextId::NetworkSecondaryId));
    L_Node_State->setCaption(text(TextId::NetworkNodeState));
    L_Iden->setCaption(text(TextId::NetworkIdentNumber));
    CB_BCDtoINT_IN->setText(text(TextId::NetworkIdentNumberBcdToInt));
    L_Swap_IN->setCaption(text(TextId::NetworkSwapIdentNumber));
    CB_SND_NKE->setText(text(TextId::NetworkSendSndNke));
    CB_Reset_App->setText(text(TextId::NetworkSendResetApp));
    L_Var_Type->setCaption(text(TextId::NetworkVariableList));
    L_Cut_After->setCaption(text(TextId::NetworkCutAfter));
    L_Frames->setCaption(text(TextId::NetworkFrames));
    L_Manu_Spec_Data->setCaption(text(TextId::NetworkManufacturerData));
    L_MSD_Length->setCaption(text(TextId::NetworkManufacturerDataLength));
    L_MSD_Offset->setCaption(text(TextId::NetworkManufacturerDataOffset));
    L_Access_Number->setCaption(text(TextId::NetworkAccessNumber));
    // Shows the current mode's caption again in the new language.
    setNodeMode(m_nodeMode);

    L_MBus_Type->setCaption(text(TextId::NetworkMBusType));
    {
        // Refilled in the new language; the first item is chosen again.
        const QSignalBlocker blocker(CB_MBus_Type);
        CB_MBus_Type->clear();
        CB_MBus_Type->addItems({text(TextId::NetworkMBusTypeWireless), text(TextId::NetworkMBusTypeWired)});
        CB_MBus_Type->setCurrentIndex(0);
    }
    L_wMBus_ManID->setCaption(text(TextId::NetworkWirelessManufacturer));
    L_wMBus_Add->setCaption(text(TextId::NetworkWirelessAddress));
    L_wMBus_Ver->setCaption(text(TextId::NetworkWirelessVersion));
    L_wMBus_DevType->setCaption(text(TextId::NetworkWirelessDeviceType));
    CB_wMBus_EnKey->setText(text(TextId::NetworkWirelessKeyEnable));
    static constexpr std::array KeyByteTexts = {
        TextId::NetworkWirelessKeyByte1,  TextId::NetworkWirelessKeyByte2,  TextId::NetworkWirelessKeyByte3,
        TextId::NetworkWirelessKeyByte4,  TextId::NetworkWirelessKeyByte5,  TextId::NetworkWirelessKeyByte6,
        TextId::NetworkWirelessKeyByte7,  TextId::NetworkWirelessKeyByte8,  TextId::NetworkWirelessKeyByte9,
        TextId::NetworkWirelessKeyByte10, TextId::NetworkWirelessKeyByte11, TextId::NetworkWirelessKeyByte12,
        TextId::NetworkWirelessKeyByte13, TextId::NetworkWirelessKeyByte14, TextId::NetworkWirelessKeyByte15,
        TextId::NetworkWirelessKeyByte16,
    };
    // A compile-time check that each of the 16 key labels has its text.
    static_assert(KeyByteTexts.size() == std::tuple_size_v<decltype(L_wMBus_K)>);
    for (std::size_t byte = 0; byte < KeyByteTexts.size(); ++byte)
        L_wMBus_K[byte]->setCaption(text(KeyByteTexts[byte]));
    L_wMBus_NodeState->setCaption(text(TextId::NetworkNodeState));
    L_wMBus_Ident->setCaption(text(TextId::NetworkIdentNumber));
    CB_wMBus_Conv_BCD->setText(text(TextId::NetworkIdentNumberBcdToInt));
    L_wMBus_Swap_Ident->setCaption(text(TextId::NetworkSwapIdentNumber));
    L_wMBus_VarList->setCaption(text(TextId::NetworkVariableList));
    L_wMBus_Access_Number->setCaption(text(TextId::NetworkWirelessAccessNumber));

    CB_Var_En->setText(text(TextId::NetworkEnableVariable));
    L_Var_Desc->setCaption(text(TextId::NetworkVariableDescription));
    L_Var_ToD->setCaption(text(TextId::NetworkTypeOfData));
    L_VIF_ASCII->setCaption(text(TextId::NetworkVifAscii));
    L_Var_FF->setCaption(text(TextId::NetworkFunctionField));
    L_Var_Dim->setCaption(text(TextId::NetworkDimension));
    L_Length->setCaption(text(TextId::NetworkLength));
    L_Var_Unit->setCaption(text(TextId::NetworkUnit));
    L_Var_MR->setCaption(text(TextId::NetworkModbusRegister));
    L_Scale_MB->setCaption(text(TextId::NetworkModbusScale));
    L_Sto_Num->setCaption(text(TextId::NetworkStorageNumber));
    L_Tariff->setCaption(text(TextId::NetworkTariff));
    L_VIFE->setCaption(text(TextId::NetworkVife));
    GroupBox4->setTitle(text(TextId::NetworkTimePointGroup));
    CB_TP_MR->setText(text(TextId::NetworkSixRegisters));
    L_TP_Year->setCaption(text(TextId::NetworkTimePointYear));
    // No language text names the seconds: "SS" stays.
    static constexpr std::array TimePointPartTexts = {TextId::NetworkTimePointMonth, TextId::NetworkTimePointDay,
                                                      TextId::NetworkTimePointHour, TextId::NetworkTimePointMinute};
    for (std::size_t part = 0; part < TimePointPartTexts.size(); ++part)
        L_TP_Parts[part]->setCaption(text(TimePointPartTexts[part]));
    CB_BCDtoINT->setText(text(TextId::NetworkBcdToInt));
    CB_Float->setText(text(TextId::NetworkConvertToFloat));
    L_Position->setCaption(text(TextId::NetworkPosition));
    L_PostOpe->setCaption(text(TextId::NetworkPostOperation));
    setVariableMode(m_variableMode);

    CopyVariable1->setText(text(TextId::NetworkMenuCopyVariable));
    PasteVariable1->setText(text(TextId::NetworkMenuPasteVariable));
    CopyNode1->setText(text(TextId::NetworkMenuCopyNode));
    PasteNode1->setText(text(TextId::NetworkMenuPasteNode));
    DeleteItem1->setText(text(TextId::NetworkMenuDeleteItem));
    // The type list was just reset to its first item, so the node page is adapted to it.
    CB_MBus_TypeChange();
}

void TFMeter_Bus::showErrors(const QStringList &messages) const
{
    // Shows one message box for each message, in order.
    for (const QString &message : messages)
        platform::showError(message);
}

// ------------------------------------------------------------------ step 3

app::StepHandler mbusNetworkStep(int converterType)
{
    // One StepDialog holder is shared by every call of the returned handler.
    auto dialog = std::make_shared<app::StepDialog<TFMeter_Bus>>();
    return [dialog, converterType](QWidget &mainWindow) {
        // Without an open configuration, nothing is shown.
        if (!app::requireOpenConfiguration())
            return;
        // The factory lambda captures the handler's own copy of converterType by reference.
        platform::execModal(
            dialog->of(mainWindow, [&](QWidget &owner) { return new TFMeter_Bus(converterType, &owner); }));
    };
}

} // namespace project
