// A scan over loopback UDP of a simulated bus of real meters, saved as the
// configuration's network and compiled into banks by the compiler.
#include "compiler/CompilerFixture.h"
#include "scan/engine/EngineFixture.h"

#include "app/ConverterType.h"
#include "compiler/NetworkReader.h"
#include "platform/FileRead.h"
#include "platform/Xml.h"
#include "support/TestSupport.h"

using namespace enginetest;
using namespace scan;
using testsupport::realFrame;
using testsupport::UdpConverter;

namespace {

// Three slaves at 2, 17 and 40, each answering with real frames, slave 17 with three frames in
// turn; the bus is served over loopback UDP and the engine is remade to reach it there.
class ScanToBanks : public EngineTest {
protected:
    void SetUp() override
    {
        converter().bus().addSlave(2, 0x12345678, {realFrame("frame2")});
        converter().bus().addSlave(17, 0x00001717,
                                   {realFrame("abb_delta"), realFrame("kamstrup_382_005"), realFrame("frame2")});
        converter().bus().addSlave(40, 0x40404040, {realFrame("els_falcon")});
        // The engine from the base fixture is dropped before the UDP converter starts, and
        // makeEngine then builds one on makeTransport.
        engine.reset();
        udp.emplace(converter(), QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(udp->isListening()) << udp->openError().toStdString();
        makeEngine(makeTransport);
        clock.setOnPause(udp->settleWith(*engine));
    }

    void TearDown() override
    {
        // The engine goes before the pause handler that was handed *engine is cleared.
        engine.reset();
        clock.setOnPause({});
    }

    void scan()
    {
        ScanOptions o;
        o.address = udp->address();
        o.port = udp->port();
        // Two telegrams per node, the same Cut_After the save request uses below.
        o.cutAfter = 2;
        scanToEnd(o);
        ASSERT_EQ(slaveCount(), 3);
    }

    TSaveConfXML request(int type) const
    {
        TSaveConfXML in;
        in.XML_Code_Dev = app::Get_XML_Code_Dev(type);
        in.Cut_After = 2;
        in.File_Name = folder.path() + QStringLiteral("/M_Bus.xml");
        return in;
    }

    std::optional<UdpConverter> udp;
    compilertest::ConfigurationFolder folder;
};

TEST_F(ScanToBanks, EveryConverterWithScanAndDecodeCompilesTheSavedScan)
{
    folder.writeParGen(compilertest::ParGen::standard());
    engine->SaveXMLFile = folder.path() + QStringLiteral("/scan-export.xml");
    scan();
    EXPECT_FALSE(engine->exportError());
    EXPECT_EQ(testsupport::readFile(engine->SaveXMLFile).count("<Node "), 3);

    struct Case {
        int type;
        int boardVariant;
        bool ownStartRegisters;
    };
    // Types 1, 2, 3, 6, 7 and 1007, with board variant 1 only for type 2; type 1 runs both with
    // and without start registers of its own.
    const Case cases[] = {{1, 0, false}, {1, 0, true}, {2, 1, false},   {3, 0, true},
                          {6, 0, false}, {7, 0, true}, {1007, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << (c.ownStartRegisters ? ", own start registers" : ""));
        folder.writeParGen(compilertest::ParGen::standard().set("Sel_Dev", QString::number(c.boardVariant)));
        TSaveConfXML in = request(c.type);
        // Start module nodes 1, 300 and 600, one per scanned node, with node state and
        // identification number on.
        if (c.ownStartRegisters) {
            in.StartModnode = 1;
            in.SMN_Array = {1, 300, 600};
            in.En_NodeState = in.En_IdeNum = true;
        }
        const TSaveConfResult saved = engine->Save_XML_Conf_Wired(in, true);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved.nodes, 3);

        const compiler::ProjectCompileResult compiled =
            compiler::Compile_Project(c.type, c.boardVariant, folder.path());
        EXPECT_TRUE(compiled.ok()) << compiled.message.toStdString();
        EXPECT_FALSE(compiled.written.isEmpty());
    }

    // The converter reads as many telegrams per node as the scan did.
    compiler::NetworkElements elements;
    // A false return is taken as a read that worked; the file read is the one type 1 saved last.
    ASSERT_FALSE(compiler::readNetworkElements(platform::readWholeFile(request(1).File_Name).bytes, elements));
    const compiler::CompiledNetwork network =
        compiler::readNetwork(&elements, compiler::NetworkFamily::SerialBoard, true);
    ASSERT_EQ(network.wired.size(), 3u);
    for (const compiler::TNodo &node : network.wired)
        EXPECT_EQ(node.Cut_After, 2);
    // The slave at 17 is the second of the three wired nodes, after the one at 2.
    EXPECT_EQ(network.wired[1].ID, 17u);
}

// The second save appends the same three meters, numbered from 1000 and identified by their
// secondary addresses, so the compiled network has six nodes.
TEST_F(ScanToBanks, AppendedScansCompileAsOneNetwork)
{
    folder.writeParGen(compilertest::ParGen::standard());
    scan();
    TSaveConfXML in = request(1);
    ASSERT_TRUE(engine->Save_XML_Conf_Wired(in, false));
    // The meters again, by their secondary addresses: nodes of their own.
    in.Append = 1;
    in.Mod_Start = 1000;
    in.Node_ID_Type = 1;
    ASSERT_TRUE(engine->Save_XML_Conf_Wired(in, false));
    const compiler::ProjectCompileResult compiled = compiler::Compile_Project(1, 0, folder.path());
    EXPECT_TRUE(compiled.ok()) << compiled.message.toStdString();
    compiler::NetworkElements elements;
    ASSERT_FALSE(compiler::readNetworkElements(platform::readWholeFile(in.File_Name).bytes, elements));
    EXPECT_EQ(compiler::readNetwork(&elements, compiler::NetworkFamily::SerialBoard, true).wired.size(), 6u);
}

} // namespace
