/*
 * Reads the attributes of the network file's node and variable elements into plain structures,
 * from either a streaming reader's attribute list or a document-tree element. Each attribute has
 * one slot in a single table. StreamSource sorts an element's attributes into those slots in one
 * pass, and TreeSource looks each name up on the element. Both offer the same read overloads, one
 * per field kind, so the readNode, readValues and readVariable templates fill the structures the
 * same way from either source. Integer text goes through the number helpers here, and StreamSource
 * tries a quick plain-decimal parse before them.
 */
#include "project/NetworkAttributes.h"

#include "platform/IntText.h"

#include <QDomElement>
#include <QXmlStreamAttributes>
#include <cstring>

namespace project::netxml {

// The sixteen names are built once, on first call. byte must be 0 to 15 because the array is
// indexed without a check: 0 gives "wMBus_Key_1" and 15 gives "wMBus_Key_16".
const QString &keyAttribute(int byte)
{
    static const std::array<QString, 16> names = [] {
        std::array<QString, 16> n;
        for (int i = 0; i < 16; ++i)
            n[std::size_t(i)] = QStringLiteral("wMBus_Key_%1").arg(i + 1);
        return n;
    }();
    return names[std::size_t(byte)];
}

std::optional<std::int32_t> number(QStringView text) { return platform::tryParseInt32(text); }

// nullopt when there is no reading, or when it lies outside 0 to 4294967295. For example -1 and
// 4294967296 both give nullopt, and 4294967295 comes through unchanged.
std::optional<std::uint32_t> unsigned32(const Long &value)
{
    if (!value || *value < 0 || *value > 0xFFFFFFFFll)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// Casting through the unsigned 64-bit type keeps the low 32 bits of any value. -1 becomes
// 4294967295 and 4294967301 (2^32 + 5) becomes 5, so a signed and an unsigned spelling of one
// address give the same result.
std::optional<std::uint32_t> low32(const Long &value)
{
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value));
}

// Reads with 64 bits and then keeps the low 32, so "-1" and "4294967295" give the same value.
std::optional<std::uint32_t> lowBits32(QStringView text) { return low32(platform::tryParseInt64(text)); }

QString WirelessMeterAddress::addressText() const
{
    // Zero-padded to eight upper-case hexadecimal digits: an address of 0xabc shows as "00000ABC".
    return QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper();
}

// A text that is missing or no integer counts as 0. Each number is then cut to its field's width
// by the casts: a manufacturer of 70000 keeps 4464 (70000 - 65536), and a version of 300 keeps 44.
WirelessMeterAddress wirelessMeterAddress(QStringView manufacturer, QStringView address, QStringView version,
                                          QStringView deviceType)
{
    WirelessMeterAddress meter;
    meter.manufacturer = static_cast<std::uint16_t>(number(manufacturer).value_or(0));
    meter.address = lowBits32(address).value_or(0);
    meter.version = static_cast<std::uint8_t>(number(version).value_or(0));
    meter.deviceType = static_cast<std::uint8_t>(number(deviceType).value_or(0));
    return meter;
}

namespace {

// Every attribute a reader takes, as a slot of one table, in the order the
// writers put them.
enum Slot : int {
    sNode_Enable,
    sID_Primary,
    sID_Secondary,
    sDescrizione,
    sSend_SND_NKE,
    sReset_App,
    sNode_State,
    sIdent_Num,
    sBCDtoINT_IN,
    sSwap_IN,
    sNode_ID_Type,
    sVar_List_Type,
    sCut_After,
    sManufacturer_Specific_Data,
    sMSD_Length,
    sMSD_Offset,
    sAccess_Number,
    sMBus_Type,
    swMBus_ManID,
    swMBus_Add,
    swMBus_Ver,
    swMBus_DevType,
    swMBus_En_Key,
    swMBus_Key1,
    // Reserves sixteen consecutive slots, so key byte i sits at swMBus_Key1 + i. Both slotNames
    // and readNode rely on this.
    swMBus_Key16 = swMBus_Key1 + 15,
    swMBus_RSSI,
    sID,
    sEnable,
    sDesc,
    sType,
    sFun_Field,
    sDim,
    sUnit,
    sModReg,
    sModScale,
    sStoNumber,
    sTariff,
    sVIFE,
    sBCDtoINT,
    sVIF_ASCII,
    sLength,
    sConv_Float,
    sForce_Int32,
    sTP_Mod_Regs,
    sTP_Mod_Year,
    sPosition,
    sPost_Operation,
    // The number of slots. It sizes both name tables and StreamSource's index.
    SlotCount
};

// Built once, on first use. The fixed pairs may appear in any order because each one writes its
// own slot. The sixteen key slots take their names from keyAttribute.
const std::array<QString, SlotCount> &slotNames()
{
    static const std::array<QString, SlotCount> names = [] {
        std::array<QString, SlotCount> n;
        const std::pair<Slot, QLatin1StringView> fixed[] = {
            {sNode_Enable, Node_Enable},
            {sDescrizione, Descrizione},
            {sID, ID},
            {sID_Primary, ID_Primary},
            {sID_Secondary, ID_Secondary},
            {sSend_SND_NKE, Send_SND_NKE},
            {sReset_App, Reset_App},
            {sNode_State, Node_State},
            {sIdent_Num, Ident_Num},
            {sBCDtoINT_IN, BCDtoINT_IN},
            {sSwap_IN, Swap_IN},
            {sNode_ID_Type, Node_ID_Type},
            {sVar_List_Type, Var_List_Type},
            {sCut_After, Cut_After},
            {sManufacturer_Specific_Data, Manufacturer_Specific_Data},
            {sMSD_Length, MSD_Length},
            {sMSD_Offset, MSD_Offset},
            {sAccess_Number, Access_Number},
            {sMBus_Type, MBus_Type},
            {swMBus_En_Key, wMBus_En_Key},
            {swMBus_RSSI, wMBus_RSSI},
            {swMBus_ManID, wMBus_ManID},
            {swMBus_Add, wMBus_Add},
            {swMBus_Ver, wMBus_Ver},
            {swMBus_DevType, wMBus_DevType},
            {sEnable, Enable},
            {sDesc, Desc},
            {sType, Type},
            {sFun_Field, Fun_Field},
            {sDim, Dim},
            {sModReg, ModReg},
            {sModScale, ModScale},
            {sUnit, Unit},
            {sVIFE, VIFE},
            {sLength, Length},
            {sTP_Mod_Year, TP_Mod_Year},
            {sPosition, Position},
            {sPost_Operation, Post_Operation},
            {sStoNumber, StoNumber},
            {sTariff, Tariff},
            {sBCDtoINT, BCDtoINT},
            {sConv_Float, Conv_Float},
            {sForce_Int32, Force_Int32},
            {sTP_Mod_Regs, TP_Mod_Regs},
            {sVIF_ASCII, VIF_ASCII},
        };
        for (const auto &[slot, name] : fixed)
            n[std::size_t(slot)] = QString(name);
        for (int i = 0; i < 16; ++i)
            n[std::size_t(swMBus_Key1 + i)] = keyAttribute(i);
        return n;
    }();
    return names;
}

const QString &slotName(int slot) { return slotNames()[std::size_t(slot)]; }

// An exact, case-sensitive match: the lengths must be equal, then the raw UTF-16 data is compared
// at two bytes per character.
bool sameName(QStringView name, QStringView text)
{
    return name.size() == text.size() && std::memcmp(name.data(), text.data(), std::size_t(text.size()) * 2) == 0;
}

// Name to slot by open addressing over a small table: a network file holds
// some twenty attributes per element, so the lookup must be cheap.
class SlotTable {
public:
    // Cells start at -1, meaning empty. Each slot goes into the cell its name hashes to, or into
    // the next free cell after it (linear probing, wrapping through Mask). There are 61 slots and
    // 256 cells, so free cells always remain.
    SlotTable()
    {
        m_slots.fill(-1);
        for (int slot = 0; slot < SlotCount; ++slot) {
            std::size_t i = hash(slotName(slot)) & Mask;
            while (m_slots[i] >= 0)
                i = (i + 1) & Mask;
            m_slots[i] = std::int16_t(slot);
        }
    }

    // Probes from the name's home cell. It stops at a matching name, which returns that slot, or
    // at an empty cell, which returns -1 because no slot has this name. The loop always ends
    // because the table always has empty cells.
    int find(QStringView name, const std::array<QString, SlotCount> &names) const
    {
        for (std::size_t i = hash(name) & Mask;; i = (i + 1) & Mask) {
            const int slot = m_slots[i];
            if (slot < 0 || sameName(names[std::size_t(slot)], name))
                return slot;
        }
    }

private:
    // Must be a power of two so that Mask can stand in for a modulo.
    static constexpr std::size_t Size = 256;
    static constexpr std::size_t Mask = Size - 1;

    // FNV-1a over the UTF-16 code units. Only the low 8 bits are used, through Mask.
    static std::size_t hash(QStringView text)
    {
        std::uint32_t h = 2166136261u;
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 16777619u;
        return h;
    }

    // A slot number per cell, or -1 for an empty cell.
    std::array<std::int16_t, Size> m_slots;
};

// One element's attributes as the streaming reader holds them, sorted into
// slots in one pass; values stay in the reader's buffer until taken.
class StreamSource {
public:
    explicit StreamSource(const QXmlStreamAttributes &attributes) : m_attributes(attributes)
    {
        // The table is built once, by the first StreamSource, and shared by all later ones.
        static const SlotTable table;
        const std::array<QString, SlotCount> &names = slotNames();
        m_index.fill(-1);
        int previous = -1;
        const qsizetype count = attributes.size();
        for (qsizetype i = 0; i < count; ++i) {
            const QStringView name = attributes[i].qualifiedName();
            // The writers put the attributes in the slots' order: the one
            // after the previous is tried before the table.
            int slot = previous + 1;
            // The guess fails past the last slot or on a name out of order, and the hash lookup
            // then decides. previous moves only on known names, so an unknown name in between does
            // not spoil the next guess.
            if (slot >= SlotCount || !sameName(names[std::size_t(slot)], name))
                slot = table.find(name, names);
            // Attributes with no slot are skipped, for example "SWAP".
            if (slot < 0)
                continue;
            previous = slot;
            // The first of two equal names wins, as a lookup by name finds it.
            if (m_index[std::size_t(slot)] < 0)
                m_index[std::size_t(slot)] = std::int32_t(i);
        }
    }
    // Each value is read straight into its field: a number built apart and
    // copied in costs a stalled load per field.
    void read(int slot, QString &text) const { text = value(slot).toString(); }
    // A plain decimal is taken from the quick parse. When that gives nothing, the full 32-bit
    // integer reading decides, including nullopt.
    void read(int slot, Number &number) const
    {
        const QStringView text = value(slot);
        if (const auto plain = platform::tryParsePlainDecimal(text))
            number = *plain;
        else
            number = netxml::number(text);
    }
    void read(int slot, Long &number) const
    {
        const QStringView text = value(slot);
        if (const auto plain = platform::tryParsePlainDecimal(text))
            number = *plain;
        else
            number = platform::tryParseInt64(text);
    }
    // One quick parse fills both widths. Otherwise each width is read by its own rule, so a
    // hexadecimal text above 7FFFFFFF wraps in narrow but not in wide.
    void read(int slot, BothWidths &number) const
    {
        const QStringView text = value(slot);
        if (const auto plain = platform::tryParsePlainDecimal(text)) {
            number.narrow = *plain;
            number.wide = *plain;
        } else {
            number.narrow = netxml::number(text);
            number.wide = platform::tryParseInt64(text);
        }
    }
    void read(int slot, bool &flag) const { flag = netxml::flag(value(slot)); }

private:
    // An absent slot gives a null view. That makes a text empty, a flag false and, by the header's
    // rule, a number nullopt.
    QStringView value(int slot) const
    {
        const int i = m_index[std::size_t(slot)];
        return i < 0 ? QStringView() : m_attributes[i].value();
    }

    // Views returned by value() point into this list, so a StreamSource must not outlive the
    // attributes it was built from.
    const QXmlStreamAttributes &m_attributes;
    // Where each slot's attribute stands among the element's, -1 when absent.
    std::array<std::int32_t, SlotCount> m_index;
};

// Looks each attribute up by name on the element. There is no index and no quick decimal path, but
// the number rules are the same.
class TreeSource {
public:
    explicit TreeSource(const QDomElement &element) : m_element(element) {}
    void read(int slot, QString &text) const { text = m_element.attribute(slotName(slot)); }
    void read(int slot, Number &number) const { number = netxml::number(m_element.attribute(slotName(slot))); }
    void read(int slot, Long &number) const { number = platform::tryParseInt64(m_element.attribute(slotName(slot))); }
    void read(int slot, BothWidths &number) const
    {
        const QString text = m_element.attribute(slotName(slot));
        number.narrow = netxml::number(text);
        number.wide = platform::tryParseInt64(text);
    }
    void read(int slot, bool &flag) const { flag = netxml::flag(m_element.attribute(slotName(slot))); }

private:
    // Held by reference, so the element must outlive the source.
    const QDomElement &m_element;
};

// One body serves both sources, so the streaming reader and the document tree cannot drift apart
// field by field.
template <class Source>
NodeAttributes readNode(const Source &a)
{
    NodeAttributes node;
    a.read(sNode_Enable, node.Node_Enable_Text);
    // Node_Enable keeps both the text as written and its number, so a reader may test either.
    node.Node_Enable = number(node.Node_Enable_Text);
    a.read(sDescrizione, node.Descrizione);
    a.read(sID, node.ID);
    a.read(sID_Primary, node.ID_Primary);
    a.read(sID_Secondary, node.ID_Secondary);
    a.read(sSend_SND_NKE, node.Send_SND_NKE);
    a.read(sReset_App, node.Reset_App);
    a.read(sNode_State, node.Node_State);
    a.read(sIdent_Num, node.Ident_Num);
    a.read(sBCDtoINT_IN, node.BCDtoINT_IN);
    a.read(sSwap_IN, node.Swap_IN);
    a.read(sNode_ID_Type, node.Node_ID_Type);
    a.read(sVar_List_Type, node.Var_List_Type);
    a.read(sCut_After, node.Cut_After);
    a.read(sManufacturer_Specific_Data, node.Manufacturer_Specific_Data);
    a.read(sMSD_Length, node.MSD_Length);
    a.read(sMSD_Offset, node.MSD_Offset);
    a.read(sAccess_Number, node.Access_Number);
    a.read(sMBus_Type, node.MBus_Type);
    a.read(swMBus_En_Key, node.wMBus_En_Key);
    a.read(swMBus_RSSI, node.wMBus_RSSI);
    a.read(swMBus_ManID, node.wMBus_ManID);
    a.read(swMBus_Add, node.wMBus_Add);
    a.read(swMBus_Ver, node.wMBus_Ver);
    a.read(swMBus_DevType, node.wMBus_DevType);
    // Key byte i comes from slot swMBus_Key1 + i, which relies on the key slots being consecutive.
    for (int i = 0; i < 16; ++i)
        a.read(swMBus_Key1 + i, node.wMBus_Key[std::size_t(i)]);
    return node;
}

// Fills the values that readVariable and readEnabledVariable share. Enable, Desc and VIF_ASCII are
// left to the callers.
template <class Source>
void readValues(const Source &a, VariableValues &v)
{
    a.read(sType, v.Type);
    a.read(sFun_Field, v.Fun_Field);
    a.read(sDim, v.Dim);
    a.read(sModReg, v.ModReg);
    a.read(sModScale, v.ModScale);
    a.read(sUnit, v.Unit);
    a.read(sVIFE, v.VIFE);
    a.read(sLength, v.Length);
    a.read(sTP_Mod_Year, v.TP_Mod_Year);
    a.read(sPosition, v.Position);
    a.read(sPost_Operation, v.Post_Operation);
    a.read(sStoNumber, v.StoNumber);
    a.read(sTariff, v.Tariff);
    a.read(sBCDtoINT, v.BCDtoINT);
    a.read(sConv_Float, v.Conv_Float);
    a.read(sForce_Int32, v.Force_Int32);
    a.read(sTP_Mod_Regs, v.TP_Mod_Regs);
}

template <class Source>
VariableAttributes readVariable(const Source &a)
{
    VariableAttributes v;
    a.read(sEnable, v.Enable);
    readValues(a, v);
    a.read(sDesc, v.Desc);
    a.read(sVIF_ASCII, v.VIF_ASCII);
    return v;
}

} // namespace

// The temporary source lives until the end of the full expression, which covers the whole read.
NodeAttributes readNodeAttributes(const QXmlStreamAttributes &attributes) { return readNode(StreamSource(attributes)); }
NodeAttributes readNodeAttributes(const QDomElement &element) { return readNode(TreeSource(element)); }
VariableAttributes readVariableAttributes(const QXmlStreamAttributes &attributes)
{
    return readVariable(StreamSource(attributes));
}
VariableAttributes readVariableAttributes(const QDomElement &element) { return readVariable(TreeSource(element)); }

// Enable is read first. When it is false, the function returns at once, and the other fields of
// values and unitText keep whatever they held before the call.
bool readEnabledVariable(const QXmlStreamAttributes &attributes, VariableValues &values, QString &unitText)
{
    const StreamSource a(attributes);
    a.read(sEnable, values.Enable);
    if (!values.Enable)
        return false;
    readValues(a, values);
    // The unit text is VIF_ASCII. Desc is not read at all.
    a.read(sVIF_ASCII, unitText);
    return true;
}

} // namespace project::netxml
