/*
 * Builds M_Bus.xml from the node list as an element tree, turns it into bytes and saves them.
 * writeNode writes one element per node with fixed-order attributes and one child per variable.
 * networkDocument appends the type's version comment after the root. Import runs the file through
 * parseNetwork only to check it, then copies the original bytes unchanged.
 */
#include "project/NetworkFile.h"

#include "app/ConverterType.h"
#include "project/DocumentFile.h"
#include "project/NetworkAttributes.h"

#include <QFileInfo>

namespace project {

namespace {

// Variable booleans are written as the text "1" or "0".
QString flagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The wireless attributes are written only for wireless types, and the reader reads them only for
// those types as well.
void writeNode(platform::XmlElement &parent, const TNodo &n, int type)
{
    using namespace netxml;
    platform::XmlElement &e = parent.addChild(QString(NodeName));
    auto number = [&e](QLatin1StringView name, std::int64_t value) {
        e.attributes.append({QString(name), QString::number(value)});
    };
    auto text = [&e](const QString &name, const QString &value) { e.attributes.append({name, value}); };
    // Worked count: 17 common attributes, plus MBus_Type, four identification texts, the key flag,
    // 16 key bytes and RSSI, gives 40 for wireless types.
    e.attributes.reserve(app::Is_Wireless_Type(type) ? 40 : 17);
    // Every field is widened to int64 before formatting, so a uint8 field such as Enable prints as
    // its decimal value, not as a character.
    number(Node_Enable, n.Enable);
    number(ID_Primary, n.Node_Pri);
    number(ID_Secondary, n.Node_Sec);
    text(QString(Descrizione), n.Description);
    number(Send_SND_NKE, n.Send_SNK);
    number(Reset_App, n.Reset_App);
    number(Node_State, n.Node_State);
    number(Ident_Num, n.Ident_Num);
    number(BCDtoINT_IN, n.BCDtoINT_IN);
    number(Swap_IN, n.Swap_Ident);
    number(Node_ID_Type, n.Node_ID_Type);
    number(Var_List_Type, n.Var_List_Type);
    number(Cut_After, n.Cut_After);
    number(Manufacturer_Specific_Data, n.Manufacturer_Spec);
    number(MSD_Length, n.MSD_Length);
    number(MSD_Offset, n.MSD_Offset);
    number(Access_Number, n.Access_Number);
    if (app::Is_Wireless_Type(type)) {
        number(MBus_Type, n.MBus_Type);
        text(QString(wMBus_ManID), n.wMBus_ManID);
        text(QString(wMBus_Add), n.wMBus_Add);
        text(QString(wMBus_Ver), n.wMBus_Ver);
        text(QString(wMBus_DevType), n.wMBus_DevType);
        number(wMBus_En_Key, n.wMBus_En_Key);
        // One attribute for each key byte, named by keyAttribute(0) through keyAttribute(15),
        // holding the string as typed.
        for (int i = 0; i < 16; ++i)
            text(keyAttribute(i), n.wMBus_Key[i]);
        number(wMBus_RSSI, n.RSSI);
    }

    e.children.reserve(n.Var_List.size());
    for (const TVariabile &v : n.Var_List) {
        platform::XmlElement &ve = e.addChild(QString(VariableName));
        auto vnumber = [&ve](QLatin1StringView name, std::int64_t value) {
            ve.attributes.append({QString(name), QString::number(value)});
        };
        auto vtext = [&ve](QLatin1StringView name, const QString &value) {
            ve.attributes.append({QString(name), value});
        };
        // Exactly 20 attributes follow for each variable.
        ve.attributes.reserve(20);
        vtext(Enable, flagText(v.Enable));
        vtext(Desc, v.Description);
        vnumber(Type, v.Type_Of_Data);
        vnumber(Fun_Field, v.Function_Field);
        vnumber(Dim, v.Dimension);
        vnumber(Unit, v.Unita);
        vnumber(ModReg, v.Modbus_Register);
        vnumber(ModScale, v.Modbus_Scale);
        // The unsigned 32-bit Storage_Number is widened to int64, so values above 2147483647 stay
        // positive in the text.
        vnumber(StoNumber, v.Storage_Number);
        vnumber(Tariff, v.Tariff);
        vnumber(VIFE, v.VIFE);
        vtext(BCDtoINT, flagText(v.BCDtoINT));
        vtext(VIF_ASCII, v.VIF_ASCII);
        vnumber(Length, v.Length);
        vtext(Conv_Float, flagText(v.Conv_Float));
        vtext(Force_Int32, flagText(v.Force_Int32));
        vtext(TP_Mod_Regs, flagText(v.TP_Mod_Regs));
        vnumber(TP_Mod_Year, v.TP_Mod_Year);
        vnumber(Position, v.Position);
        vnumber(Post_Operation, v.Post_Operation);
    }
}

} // namespace

platform::XmlOutDocument networkDocument(const TNodoList &nodes, int type)
{
    platform::XmlOutDocument document;
    document.root.name = QString(netxml::RootName);
    // Nodes are written in list order, so an empty list yields a root with no children.
    document.root.children.reserve(nodes.size());
    for (const TNodo &node : nodes)
        writeNode(document.root, node, type);
    // The version comment comes after the root element, not inside it.
    document.commentsAfterRoot << app::swVersionComment(type);
    return document;
}

QByteArray serializeNetwork(const TNodoList &nodes, int type)
{
    return platform::serializeXml(networkDocument(nodes, type));
}

std::optional<FileError> writeNetworkFile(const QString &path, const TNodoList &nodes, int type)
{
    // Any save error is returned as is; nothing is written to disk before this point.
    return saveBytesFile(serializeNetwork(nodes, type), path);
}

std::optional<FileError> importNetworkFile(const QString &source, const QString &target, int type)
{
    const QFileInfo sourceInfo(source);
    const QFileInfo targetInfo(target);
    // canonicalFilePath is empty for a file that does not exist, so both existence checks are
    // needed to stop two missing paths from comparing equal; importing a file onto itself returns
    // no error and does nothing.
    if (targetInfo.exists() && sourceInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
        return std::nullopt;
    FileBytes file = readFileBytes(source);
    // A missing source is an error here, even though reading a missing network file gives an empty
    // network.
    if (file.missing)
        return FileError::of(FileError::Kind::Unreadable, source, QStringLiteral("The file does not exist."));
    if (file.error)
        return file.error;
    // Any parse error, including a variable that lacks a required number, stops the import before
    // target is touched; the parsed nodes are discarded.
    if (auto error = parseNetwork(file.bytes, type, source).error)
        return error;
    // The source bytes are saved as they are, not re-serialized from the parsed nodes.
    return saveBytesFile(file.bytes, target);
}

} // namespace project
