/*
 * Builds the bank image for the serial and the Ethernet board, which differ only in the flag
 * Compile_Bank and Compile_Bank_B2 pass to compile. compile lays out an optional placeholder for
 * the parameter page, then a 12-byte header, then the network tables read from the M-Bus document,
 * and finally a trailer when a ParGen document exists. The header words are patched once the table
 * bounds are known. On the Ethernet board, appendTrailer also fills a ParamPage, and in the last
 * step that page overwrites the placeholder at the start of the bytes.
 */
#include "compiler/TypeOneBank.h"

#include "compiler/BankBuffer.h"
#include "compiler/GeneralValues.h"
#include "compiler/NetworkReader.h"
#include "compiler/ParamPage.h"
#include "compiler/TableLayout.h"
#include "compiler/TrailerSettings.h"

namespace compiler {
namespace {

const QString TypeOneBankFile = QStringLiteral("bank.bin");

// The 24-byte trailer; on the Ethernet board the same reading fills the page.
void appendTrailer(BankBuffer &bank, const ParGenReader &parGen, const CompiledNetwork &network, int converterType,
                   ParamPage *page)
{
    const TrailerSettings s = readTrailerSettings(parGen, true, true);
    FieldWriter t = bank.appendBlock(24);
    writeTrailerHead(t, s, parGen, network.wired,
                     {QStringLiteral("compiled nodes"), QStringLiteral("compiled variables"), TypeOneBankFile});

    if (!page)
        return;
    FieldWriter p = page->fields();
    p.quad(ParamPage::IpAddress, s.ip);
    p.quad(ParamPage::SubnetMask, s.mask);
    // A disabled gateway is written as the quad 255, 255, 255, 255 instead of the stored gateway.
    p.quad(ParamPage::Gateway, s.gatewayEnabled == 0 ? Quad{255, 255, 255, 255} : s.gateway);
    p.u16(ParamPage::TcpPort, s.tcpPort);
    // The port is stored twice, at TcpPort and two bytes after it. The baud rate and parity code
    // below are likewise written a second time, at fixed offsets.
    p.u16(ParamPage::TcpPort + 2, s.tcpPort);
    p.u32(ParamPage::TcpTimeout, tcpTimeoutMs(parGen));
    p.u32(ParamPage::MeterBaud, meterBaudRate(s.meterBaud));
    p.u32(60, meterBaudRate(s.meterBaud));
    p.u16(ParamPage::MeterParity, parityCode(s.meterParity));
    p.u16(66, parityCode(s.meterParity));
    p.u32(ParamPage::FixedCField, fixedCFieldOption(parGen));
    p.u8(ParamPage::ReplyException, replyExceptionUntilFirstRead(converterType, s.requestType, parGen) ? 1 : 0);
}

// Header at H: the node table's offset, the register table's, and its end.
QByteArray compile(CompileContext &context, bool ethernetBoard)
{
    BankBuffer bank(TypeOneBankFile);
    ParamPage page;
    std::uint32_t header = 0;
    if (ethernetBoard) {
        page.fields().u16(ParamPage::Marker, 64);
        bank.appendBlock(ParamPage::PageSize); // filled last
        bank.appendU8(64);
        // The header starts after the page and the marker byte, at PageSize + 1. On the serial
        // board it stays at 0.
        header = ParamPage::PageSize + 1;
    }
    bank.appendBlock(12);
    // The first header word points just past the 12-byte header, where the node table begins. That
    // is 12 on the serial board and PageSize + 13 on the Ethernet one.
    bank.setU32(header, header + 12);

    CompiledNetwork network = readNetwork(
        context.documents.mBus(), ethernetBoard ? NetworkFamily::EthernetBoard : NetworkFamily::SerialBoard, true);
    const TableBounds bounds =
        writeNetworkTables(bank, ethernetBoard ? TableVariant::EthernetBoard : TableVariant::SerialBoard, network);
    bank.setU32(header + 4, bounds.registerTable);
    bank.setU32(header + 8, bounds.end);

    if (const auto root = context.documents.parGen())
        appendTrailer(bank, ParGenReader(*root), network, context.Compile_Converter_Type,
                      ethernetBoard ? &page : nullptr);

    QByteArray bytes = bank.bytes();
    if (ethernetBoard)
        bytes.replace(0, ParamPage::PageSize, page.Write_Param_Page());
    return bytes;
}

} // namespace

QByteArray Compile_Bank(CompileContext &context) { return compile(context, false); }

QByteArray Compile_Bank_B2(CompileContext &context) { return compile(context, true); }

} // namespace compiler
