// Editing on the demo tree: the texts typed are kept per node and column and
// shown in place of the demo's own.
#include "EditingBehaviour.h"

#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QHash>
#include <QStringList>

#include <memory>

using namespace vtree;

void showEditing(TLazyStringTreeWidget &Tree)
{
    auto typed = std::make_shared<QHash<PLazyNode, QHash<TColumnIndex, QString>>>();
    Tree.TreeOptions().SetMiscOptions(Tree.TreeOptions().MiscOptions() + TLTMiscOption::toEditable
                                      + TLTMiscOption::toEditOnClick + TLTMiscOption::toEditOnDblClick
                                      - TLTMiscOption::toToggleOnDblClick);
    Tree.OnGetText = [own = Tree.OnGetText, typed](TreeSender Sender, PLazyNode Node, TColumnIndex Column,
                                                   TLSTTextType Type, QString &Text) {
        const auto node = typed->constFind(Node);
        if (Type == TLSTTextType::ttNormal && node != typed->cend() && node->contains(Column))
            Text = node->value(Column);
        else if (own)
            own(Sender, Node, Column, Type, Text);
    };
    Tree.OnNewText = [typed](TreeSender, PLazyNode Node, TColumnIndex Column, const QString &Text) {
        (*typed)[Node][Column] = Text;
    };
    Tree.OnFreeNode = [own = Tree.OnFreeNode, typed](TreeSender Sender, PLazyNode Node) {
        typed->remove(Node);
        if (own)
            own(Sender, Node);
    };
    // Record 1 wherever a sort has put it among its meter's records: the
    // node that shows that record's texts.
    PLazyNode record = Tree.GetFirstChild(Tree.GetFirst());
    while (record && !Tree.GetText(record, 0).startsWith(QStringLiteral("Record 1:")))
        record = Tree.GetNextSibling(record);
    if (!record)
        return;
    (*typed)[record][0] = QStringLiteral("Record 1: energy, read every quarter of an hour and kept for a year");
    Tree.SetMultiline(record, true);
    Tree.SetNodeHeight(record, 50);
}
