/*
 * Tests of the tree clipboard: the table of registered formats and their MIME types, which formats
 * a tree accepts, the data object that renders only on request and its HRESULT operations, cut,
 * copy and paste within and between trees, and the guards on pasted bytes. The fixture builds tree
 * a with Meter 1 (children Volume and Energy) and Meter 2, and tree b with the single node Other.
 * It also empties the system clipboard before each test. Copy and cut put a data object on the
 * clipboard and leave a pending state on the source tree. A paste finds the source through a
 * reference that only resolves to a live tree of this process.
 */
#include "TreeDataFixture.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/widget/LazyDataObject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace vtreetest {
namespace {

// Two trees of one process: a meter with two records and a second meter, and
// a tree with one node.
class TreeClipboardTest : public ::testing::Test {
protected:
    // The clipboard is process-wide, so it is emptied here; otherwise data an earlier test left
    // there could be pasted by this one.
    void SetUp() override
    {
        meter1 = a.add(nullptr, {QStringLiteral("Meter 1")});
        a.add(meter1, {QStringLiteral("Volume")});
        a.add(meter1, {QStringLiteral("Energy")});
        meter2 = a.add(nullptr, {QStringLiteral("Meter 2")});
        b.add(nullptr, {QStringLiteral("Other")});
        QGuiApplication::clipboard()->clear();
    }

    // Turns UTF-8 literals into the QStringList that outline() is compared with; in the
    // expectations each level of nesting is indented by two more spaces.
    static QStringList lines(std::initializer_list<const char *> texts)
    {
        QStringList out;
        for (const char *text : texts)
            out.append(QString::fromUtf8(text));
        return out;
    }

    TextTree a;
    TextTree b;
    // Set in SetUp so tests can select or focus the two root meters of tree a directly.
    PLazyNode meter1 = nullptr;
    PLazyNode meter2 = nullptr;
};

TEST_F(TreeClipboardTest, TheFormatTableListsTheTreesFormatsByPriorityWithTheirMimeTypes)
{
    // Registered by the first tree.
    const struct {
        const char *name;
        const char *mimeType;
    } expected[] = {
        {"Lazy Tree Data", "application/x-lazy-tree-data"},
        {"HTML Format", "text/html"},
        {"Rich Text Format Without Objects",
         "application/x-qt-windows-mime;value=\"Rich Text Format Without Objects\""},
        {"Rich Text Format", "text/rtf"},
        {"CSV", "text/csv"},
        {"Unicode text", "text/plain;charset=utf-8"},
        {"Plain text", "text/plain"},
    };
    // The list comes in priority order, tree data first and plain text last, and the loop checks
    // it position by position, both description and MIME type.
    const std::vector<TFormatEtc> formats = TClipboardFormatList::EnumerateFormats(a);
    ASSERT_EQ(formats.size(), std::size(expected));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(TClipboardFormatList::FindFormat(formats[i].Format)->Description,
                  QString::fromUtf8(expected[i].name));
        EXPECT_EQ(formats[i].MimeType, QString::fromUtf8(expected[i].mimeType));
    }
    // A tree that shows no text renders only its nodes.
    TBaseLazyTree plain;
    EXPECT_EQ(TClipboardFormatList::EnumerateFormatNames(plain), QStringList{QStringLiteral("Lazy Tree Data")});
    // The reference is not an entry of the format table, yet a data object still answers for
    // treeReferenceMimeType (see the bare object below).
    EXPECT_EQ(TClipboardFormatList::FindFormat(QStringLiteral("Lazy Tree Reference")), nullptr);
}

TEST_F(TreeClipboardTest, FormatsAreAcceptedOnlyWhenKnownAndRenderableByTheTree)
{
    TBaseLazyTree plain;
    TClipboardFormats plainFormats(plain);
    // -1 means refused: CSV is known, but the plain tree renders no text; Lazy Tree Data is
    // accepted at index 0.
    EXPECT_EQ(plainFormats.Add(QStringLiteral("CSV")), -1);
    EXPECT_EQ(plainFormats.Add(QStringLiteral("Lazy Tree Data")), 0);
    EXPECT_EQ(a.ClipboardFormats().Add(QStringLiteral("No such format")), -1);
    // Names match without regard to case: "csv" is added at 0, and "CSV" then returns that same
    // index 0 instead of adding a second entry.
    EXPECT_EQ(a.ClipboardFormats().Add(QStringLiteral("csv")), 0);
    EXPECT_EQ(a.ClipboardFormats().Add(QStringLiteral("CSV")), 0);
    // Inserting at 5 in a list of one entry lands at index 1, giving a count of 2.
    EXPECT_EQ(a.ClipboardFormats().Insert(5, QStringLiteral("HTML Format")), 1);
    EXPECT_EQ(a.ClipboardFormats().Count(), 2);
}

// A standard format without a MIME type of its own is listed under Qt's
// wrapper for named formats, for the application to render; a number that
// is neither standard nor registered is not listed.
TEST_F(TreeClipboardTest, EveryStandardOrRegisteredFormatIsListed)
{
    // A class no tree belongs to keeps the entries out of the trees' lists.
    static const TTreeClass noTree{"TNoTree", [](const TBaseLazyTree &) { return false; }};
    // The id returned here is fed back through RegisterFormatById below, which must hand the same
    // id back.
    const std::uint32_t registered = RegisterFormatByName(QStringLiteral("Meter photo"), noTree, 60);
    // answer is what RegisterFormatById must return: the id itself when it is standard or
    // registered, 0 for id 18.
    const struct {
        std::uint32_t id;
        std::uint32_t answer;
        const char *name;
        const char *mimeType;
    } cases[] = {
        {2, 2, "Windows bitmap", "application/x-qt-windows-mime;value=\"Windows bitmap\""},
        {17, 17, "DIB image V5", "application/x-qt-windows-mime;value=\"DIB image V5\""},
        {registered, registered, "Meter photo", "application/x-qt-windows-mime;value=\"Meter photo\""},
        {18, 0, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RegisterFormatById(c.id, noTree, 60), c.answer) << c.id;
        // A refused id has no entry to look up.
        if (!c.name)
            continue;
        const TClipboardFormatListEntry *entry = TClipboardFormatList::FindFormat(QString::fromLatin1(c.name));
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->FormatEtc.Format, c.id) << c.name;
        EXPECT_EQ(entry->FormatEtc.MimeType, QString::fromLatin1(c.mimeType)) << c.name;
    }
}

TEST_F(TreeClipboardTest, TheDataObjectOffersTheChosenFormatsAndRendersOnlyWhenAsked)
{
    int saves = 0;
    // Counts node saves to show that rendering waits: none when the object is made, three when the
    // tree data is read, one for each of Meter 1, Volume and Energy.
    a.OnSaveNode = [&](TreeSender, PLazyNode, QIODevice *) { ++saves; };
    // Bitmap is dropped from the offer, and the offer puts tree data before CSV even though CSV
    // was chosen first.
    a.SetClipboardFormats({QStringLiteral("CSV"), QStringLiteral("Lazy Tree Data"), QStringLiteral("Bitmap")});
    a.SetSelected(meter1, true);
    std::unique_ptr<TLTDataObject> data(a.CreateDataObject(false));
    EXPECT_EQ(data->formats(), (QStringList{treeDataMimeType(), QStringLiteral("text/csv")}));
    EXPECT_EQ(saves, 0);
    const QByteArray block = data->data(treeDataMimeType());
    EXPECT_EQ(saves, 3);
    // The count, then the records of the selected node with its subtree.
    ASSERT_GE(block.size(), 4);
    // The first 4 bytes are a little-endian count of the bytes that follow; records of 120 bytes,
    // for example, make a 124-byte block that starts with 120.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData()), std::uint32_t(block.size() - 4));
    EXPECT_EQ(block.mid(4), a.RenderTreeRecords({meter1}));
    // CSV carries only the selected node's caption with a CRLF ending, not its children.
    EXPECT_EQ(data->data(QStringLiteral("text/csv")), QByteArray("Meter 1\r\n"));
    // Without chosen formats nothing is listed; the reference still answers.
    a.SetClipboardFormats({});
    std::unique_ptr<TLTDataObject> bare(a.CreateDataObject(false));
    EXPECT_EQ(bare->formats(), QStringList());
    EXPECT_TRUE(bare->hasFormat(treeReferenceMimeType()));
    // The reference resolves to tree a itself, which is how a paste in this process finds the
    // source tree.
    EXPECT_EQ(treeFromReference(bare->data(treeReferenceMimeType())), &a);
}

// A data object of a class of its own: Qt's questions reach its operations,
// each counted once per question.
class CountingDataObject : public TLTDataObject {
public:
    using TLTDataObject::TLTDataObject;
    // mutable so the const overrides can count too; keyed by operation name and cleared by the
    // test before each case.
    mutable std::map<QString, int> calls;

    // Each override counts its call and then defers to TLTDataObject, so the answers are unchanged
    // and only the path of each question is recorded.
    HRESULT DAdvise(const QString &MimeType, TDataAdviseSink Sink, std::uint32_t &Connection) override
    {
        ++calls[QStringLiteral("DAdvise")];
        return TLTDataObject::DAdvise(MimeType, std::move(Sink), Connection);
    }
    HRESULT DUnadvise(std::uint32_t Connection) override
    {
        ++calls[QStringLiteral("DUnadvise")];
        return TLTDataObject::DUnadvise(Connection);
    }
    HRESULT EnumDAdvise(std::vector<std::uint32_t> &Connections) const override
    {
        ++calls[QStringLiteral("EnumDAdvise")];
        return TLTDataObject::EnumDAdvise(Connections);
    }
    HRESULT EnumFormatEtc(TDataDirection Direction, QStringList &Formats) const override
    {
        ++calls[QStringLiteral("EnumFormatEtc")];
        return TLTDataObject::EnumFormatEtc(Direction, Formats);
    }
    HRESULT GetCanonicalFormatEtc(const QString &MimeType, QString &Canonical) const override
    {
        ++calls[QStringLiteral("GetCanonicalFormatEtc")];
        return TLTDataObject::GetCanonicalFormatEtc(MimeType, Canonical);
    }
    HRESULT GetData(const QString &MimeType, QByteArray &Medium) const override
    {
        ++calls[QStringLiteral("GetData")];
        return TLTDataObject::GetData(MimeType, Medium);
    }
    HRESULT GetDataHere(const QString &MimeType, QByteArray &Medium) const override
    {
        ++calls[QStringLiteral("GetDataHere")];
        return TLTDataObject::GetDataHere(MimeType, Medium);
    }
    HRESULT QueryGetData(const QString &MimeType) const override
    {
        ++calls[QStringLiteral("QueryGetData")];
        return TLTDataObject::QueryGetData(MimeType);
    }
    HRESULT SetData(const QString &MimeType, const QByteArray &Medium) override
    {
        ++calls[QStringLiteral("SetData")];
        return TLTDataObject::SetData(MimeType, Medium);
    }
};

TEST_F(TreeClipboardTest, ADataObjectsOperationsAnswerQtsQuestionsAndTheirOwn)
{
    a.SetClipboardFormats({QStringLiteral("CSV")});
    a.SetSelected(meter1, true);
    // Constructed directly from tree a and its current cut/copy generation instead of through
    // CreateDataObject, so that the counting overrides are the ones Qt reaches.
    CountingDataObject data(a, false, a.CutCopyGeneration());
    const QString csv = QStringLiteral("text/csv");
    const QString other = QStringLiteral("application/x-meter-note");
    QStringList told;
    std::uint32_t connection = 0;
    std::vector<std::uint32_t> connections;
    QString canonical;
    QByteArray medium;
    struct Case {
        const char *name;
        std::function<HRESULT()> ask;
        std::map<QString, int> calls;
        HRESULT answer;
    };
    // Turns a boolean check into S_OK or E_FAIL so Qt-side questions fit the same HRESULT column
    // as direct calls.
    const auto ok = [](bool yes) { return yes ? S_OK : E_FAIL; };
    // Order matters: the advise comes before SetData so the stored data is announced to the sink,
    // and the unadvise uses the connection the advise returned. Qt's data() is expected to reach
    // QueryGetData and GetData once each.
    const Case cases[] = {
        {"formats()", [&] { return ok(data.formats() == QStringList{csv}); }, {{"EnumFormatEtc", 1}}, S_OK},
        {"hasFormat", [&] { return ok(data.hasFormat(csv)); }, {{"QueryGetData", 1}}, S_OK},
        {"data()", [&] { return ok(data.data(csv) == "Meter 1\r\n"); }, {{"GetData", 1}, {"QueryGetData", 1}}, S_OK},
        {"a format not offered", [&] { return data.QueryGetData(other); }, {{"QueryGetData", 1}}, DV_E_FORMATETC},
        {"formats to store",
         [&] { return data.EnumFormatEtc(TDataDirection::ddSet, told); },
         {{"EnumFormatEtc", 1}},
         OLE_S_USEREG},
        {"unadvise before any", [&] { return data.DUnadvise(1); }, {{"DUnadvise", 1}}, E_NOTIMPL},
        {"advises before any",
         [&] { return data.EnumDAdvise(connections); },
         {{"EnumDAdvise", 1}},
         OLE_E_ADVISENOTSUPPORTED},
        {"advise",
         [&] {
             // The sink appends each MIME type to told, so the later check for exactly {other}
             // needs the ddSet enumeration to have left told empty.
             return data.DAdvise(
                 other, [&](const QString &m) { told << m; }, connection);
         },
         {{"DAdvise", 1}},
         S_OK},
        {"stored data", [&] { return data.SetData(other, "note"); }, {{"SetData", 1}}, S_OK},
        {"stored data read",
         [&] { return ok(data.data(other) == "note" && told == QStringList{other}); },
         {{"GetData", 1}, {"QueryGetData", 1}},
         S_OK},
        {"advises",
         [&] { return ok(data.EnumDAdvise(connections) == S_OK && connections.size() == 1); },
         {{"EnumDAdvise", 1}},
         S_OK},
        {"unadvise", [&] { return data.DUnadvise(connection); }, {{"DUnadvise", 1}}, S_OK},
        {"in place", [&] { return data.GetDataHere(csv, medium); }, {{"GetDataHere", 1}}, E_NOTIMPL},
        {"canonical",
         [&] { return data.GetCanonicalFormatEtc(csv, canonical); },
         {{"GetCanonicalFormatEtc", 1}},
         DATA_S_SAMEFORMATETC},
    };
    // Cleared for each case so the map holds only the operations that this case's own question
    // reached.
    for (const Case &c : cases) {
        data.calls.clear();
        EXPECT_EQ(c.ask(), c.answer) << c.name;
        EXPECT_EQ(data.calls, c.calls) << c.name;
    }
}

// A handler that raises while a format is rendered (OnSaveNode for the
// nodes, OnRenderOLEData before the texts) fails that format: the reader
// gets no bytes, and nothing is thrown to the clipboard's reader.
TEST_F(TreeClipboardTest, AHandlerRaisingWhileRenderingGivesNoData)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data"), QStringLiteral("CSV")});
    a.SetSelected(meter1, true);
    std::unique_ptr<TLTDataObject> data(a.CreateDataObject(false));
    // Read once before the handlers are replaced, so the empty results below come from the raising
    // handlers and not from a format that renders nothing.
    EXPECT_EQ(data->data(QStringLiteral("text/csv")), QByteArray("Meter 1\r\n"));
    a.OnSaveNode = [](TreeSender, PLazyNode, QIODevice *) { throw std::runtime_error("unsaved"); };
    a.OnRenderOLEData = [](TreeSender, const QString &, QByteArray &, bool, HRESULT &) {
        throw std::runtime_error("unrendered");
    };
    // If data() threw, the assignment would not run and "untouched" would remain; the two checks
    // together show that no exception left data() and that no bytes came back.
    for (const QString &format : {treeDataMimeType(), QStringLiteral("text/csv")}) {
        QByteArray bytes("untouched");
        EXPECT_NO_THROW(bytes = data->data(format)) << format.toStdString();
        EXPECT_TRUE(bytes.isEmpty()) << format.toStdString();
    }
}

TEST_F(TreeClipboardTest, CopyAndPasteWithinATreeCopiesTheSubtree)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
    a.SetSelected(meter1, true);
    a.CopyToClipboard();
    EXPECT_TRUE(a.TreeStates().contains(TLazyTreeState::tsCopyPending));
    // The count reflects the one copy just made; the pending copy lets several pastes follow.
    EXPECT_EQ(a.CutCopyCount(), 1u);
    // The focused node is the paste target; the outline shows the copy added as the last child of
    // Meter 2.
    a.SetFocusedNode(meter2);
    ASSERT_TRUE(a.PasteFromClipboard());
    EXPECT_EQ(a.outline(),
              lines({"Meter 1", "  Volume", "  Energy", "Meter 2", "  Meter 1", "    Volume", "    Energy"}));
    // Pasting again copies again: the copy is still pending.
    a.SetFocusedNode(nullptr);
    ASSERT_TRUE(a.PasteFromClipboard());
    EXPECT_EQ(a.outline().size(), 10);
}

TEST_F(TreeClipboardTest, CopyAndPasteBetweenTreesCopies)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
    int copied = 0;
    // The handler fires once for the pasted top node Meter 1, not for its two children.
    b.OnNodeCopied = [&](TreeSender, PLazyNode) { ++copied; };
    a.SetSelected(meter1, true);
    a.CopyToClipboard();
    ASSERT_TRUE(b.PasteFromClipboard());
    EXPECT_EQ(b.outline(), lines({"Other", "Meter 1", "  Volume", "  Energy"}));
    // The source keeps its 4 lines and its pending copy, since a copy moves nothing.
    EXPECT_EQ(a.outline().size(), 4);
    EXPECT_EQ(copied, 1);
    EXPECT_TRUE(a.TreeStates().contains(TLazyTreeState::tsCopyPending));
}

TEST_F(TreeClipboardTest, CutAndPasteMovesTheNodesWithinAndAcrossTrees)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
    int moved = 0;
    a.OnNodeMoved = [&](TreeSender, PLazyNode) { ++moved; };
    a.SetSelected(meter2, true);
    a.CutToClipboard();
    EXPECT_TRUE(a.TreeStates().contains(TLazyTreeState::tsCutPending));
    a.SetFocusedNode(meter1);
    ASSERT_TRUE(a.PasteFromClipboard());
    EXPECT_EQ(a.outline(), lines({"Meter 1", "  Volume", "  Energy", "  Meter 2"}));
    // A cut is used up by its paste: one move is reported and the pending cut state is cleared.
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(a.TreeStates().contains(TLazyTreeState::tsCutPending));

    a.ClearSelection();
    a.SetSelected(meter1, true);
    // The second cut takes Meter 1 with Meter 2 now its child, so b gains all four lines and a is
    // left empty.
    a.CutToClipboard();
    ASSERT_TRUE(b.PasteFromClipboard());
    EXPECT_EQ(b.outline(), lines({"Other", "Meter 1", "  Volume", "  Energy", "  Meter 2"}));
    EXPECT_TRUE(a.outline().isEmpty());
    EXPECT_EQ(moved, 2);
    EXPECT_FALSE(a.TreeStates().containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending}));
}

TEST_F(TreeClipboardTest, MovedNodesKeepTheirOrderInEveryAttachMode)
{
    using enum TLTNodeAttachMode;
    const struct {
        TLTNodeAttachMode mode;
        QStringList outline;
    } cases[] = {
        {amInsertBefore, lines({"A", "B", "Other"})},
        {amInsertAfter, lines({"Other", "A", "B"})},
        {amAddChildFirst, lines({"Other", "  A", "  B"})},
        {amAddChildLast, lines({"Other", "  A", "  B"})},
    };
    for (const auto &c : cases) {
        TextTree source;
        source.SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
        // Multi-select keeps both A and B selected, so the cut carries two nodes whose order A
        // then B must survive each attach mode.
        source.TreeOptions().SetSelectionOptions(source.TreeOptions().SelectionOptions()
                                                 + TLTSelectionOption::toMultiSelect);
        source.SetSelected(source.add(nullptr, {QStringLiteral("A")}), true);
        source.SetSelected(source.add(nullptr, {QStringLiteral("B")}), true);
        source.CutToClipboard();
        TextTree target;
        target.SetFocusedNode(target.add(nullptr, {QStringLiteral("Other")}));
        // The target's default paste mode decides where the nodes land relative to the focused
        // node Other.
        target.SetDefaultPasteMode(c.mode);
        ASSERT_TRUE(target.PasteFromClipboard());
        EXPECT_EQ(target.outline(), c.outline) << int(c.mode);
        EXPECT_TRUE(source.outline().isEmpty());
    }
}

TEST_F(TreeClipboardTest, AReadOnlyTreeNeitherCutsNorPastes)
{
    a.SetSelected(meter1, true);
    // toReadOnly is added to the misc options already set; afterwards the cut leaves no pending
    // state and the paste returns false.
    a.TreeOptions().SetMiscOptions(a.TreeOptions().MiscOptions() + TLTMiscOption::toReadOnly);
    a.CutToClipboard();
    EXPECT_FALSE(a.TreeStates().contains(TLazyTreeState::tsCutPending));
    EXPECT_FALSE(a.PasteFromClipboard());
}

TEST_F(TreeClipboardTest, ANewCopyElsewhereEndsThePendingCopy)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
    a.SetSelected(meter1, true);
    a.CopyToClipboard();
    b.SetSelected(b.GetFirst(), true);
    // b's copy replaces a's data on the clipboard, so a drops its pending copy and its count goes
    // back to 0.
    b.CopyToClipboard();
    EXPECT_FALSE(a.TreeStates().contains(TLazyTreeState::tsCopyPending));
    EXPECT_EQ(a.CutCopyCount(), 0u);
    EXPECT_TRUE(b.TreeStates().contains(TLazyTreeState::tsCopyPending));
}

TEST_F(TreeClipboardTest, AFlushedClipboardKeepsTheDataWithoutTheTree)
{
    a.SetClipboardFormats({QStringLiteral("Lazy Tree Data"), QStringLiteral("Plain text")});
    a.SetSelected(meter1, true);
    a.CopyToClipboard();
    // After the flush the clipboard holds data of its own: not a TLTDataObject and without a tree
    // reference, yet b can still paste the whole subtree from it.
    a.FlushClipboard();
    EXPECT_FALSE(a.TreeStates().containsAny({TLazyTreeState::tsCopyPending, TLazyTreeState::tsClipboardFlushing}));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(dynamic_cast<const TLTDataObject *>(data), nullptr);
    EXPECT_FALSE(data->hasFormat(treeReferenceMimeType()));
    // The text takes the nodes marked, a selected node without its subtree.
    EXPECT_EQ(data->text(), QStringLiteral("Meter 1\r\n"));
    ASSERT_TRUE(b.PasteFromClipboard());
    EXPECT_EQ(b.outline(), lines({"Other", "Meter 1", "  Volume", "  Energy"}));
}

TEST_F(TreeClipboardTest, AReferenceNamesALiveTreeOfThisProcessOnly)
{
    const QByteArray reference = treeReferenceOf(a);
    EXPECT_EQ(treeFromReference(reference), &a);
    // The tree's address, in native byte order, must not appear anywhere in the reference bytes.
    const quintptr address = reinterpret_cast<quintptr>(static_cast<TBaseLazyTree *>(&a));
    EXPECT_FALSE(reference.contains(QByteArray(reinterpret_cast<const char *>(&address), sizeof address)));
    // Each altered reference must be rejected: one bit flipped in byte 0 or in byte 6, only the
    // first 12 bytes, or no bytes at all.
    QByteArray otherProcess = reference;
    otherProcess[0] = char(otherProcess[0] ^ 1);
    QByteArray otherToken = reference;
    otherToken[6] = char(otherToken[6] ^ 1);
    for (const QByteArray &foreign : {otherProcess, otherToken, reference.left(12), QByteArray()})
        EXPECT_EQ(treeFromReference(foreign), nullptr);
    // A reference to a tree that has since been destroyed resolves to nullptr instead of the freed
    // object.
    auto gone = std::make_unique<TextTree>();
    const QByteArray goneReference = treeReferenceOf(*gone);
    gone.reset();
    EXPECT_EQ(treeFromReference(goneReference), nullptr);
}

TEST_F(TreeClipboardTest, DataOfATreeThatIsGonePastesNothing)
{
    auto gone = std::make_unique<TextTree>();
    gone->SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
    gone->SetSelected(gone->add(nullptr, {QStringLiteral("Lost")}), true);
    // QClipboard takes ownership of the object; its tree is then destroyed, so b's paste must
    // report false and add nothing.
    QGuiApplication::clipboard()->setMimeData(gone->CreateDataObject(false));
    gone.reset();
    EXPECT_FALSE(b.PasteFromClipboard());
    EXPECT_EQ(b.outline(), lines({"Other"}));
}

TEST_F(TreeClipboardTest, ClearingATreeWithAPendingCopyEmptiesTheClipboard)
{
    a.SetSelected(meter1, true);
    a.CopyToClipboard();
    // Clearing the source while its copy is pending leaves nothing that b can paste.
    a.Clear();
    EXPECT_FALSE(b.PasteFromClipboard());
    EXPECT_EQ(b.outline(), lines({"Other"}));
}

// Wraps a raw block under the tree data MIME type; the caller owns the new object, which the tests
// hold in a unique_ptr.
QMimeData *treeData(const QByteArray &block)
{
    auto *data = new QMimeData;
    data->setData(treeDataMimeType(), block);
    return data;
}

TEST_F(TreeClipboardTest, PastedTreeDataIsBoundedByTheBytesPresent)
{
    const QByteArray records = a.RenderTreeRecords({meter2});
    // Valid records are wrapped, then their 32-bit count is overwritten with INT32_MAX or with -5,
    // little-endian.
    QByteArray oversized = treeDataBlock(records);
    qToLittleEndian<std::int32_t>(0x7fffffff, oversized.data());
    QByteArray negative = treeDataBlock(records);
    qToLittleEndian<std::int32_t>(-5, negative.data());
    // No bytes at all: the format was offered but not handed out (the nodes
    // of a cut pasted elsewhere since), and nothing was read.
    const struct {
        QByteArray block;
        int added;
        bool read;
    } cases[] = {
        {treeDataBlock(records), 1, true}, {oversized, 1, true},     {negative, 0, true}, {treeDataBlock({}), 0, true},
        {QByteArray("\x05", 1), 0, true},  {QByteArray(), 0, false},
    };
    for (const auto &c : cases) {
        // b grows across the cases, so each case compares totals from before and after.
        const int before = int(b.TotalCount());
        std::unique_ptr<QMimeData> data(treeData(c.block));
        // Qualified with TBaseLazyTree:: so the base version runs without virtual dispatch to any
        // override.
        EXPECT_EQ(
            b.TBaseLazyTree::ProcessOLEData(nullptr, data.get(), nullptr, TLTNodeAttachMode::amAddChildLast, false),
            c.read)
            << c.block.size();
        EXPECT_EQ(int(b.TotalCount()) - before, c.added);
    }
    // A null QMimeData is also reported as not read.
    EXPECT_FALSE(b.TBaseLazyTree::ProcessOLEData(nullptr, nullptr, nullptr, TLTNodeAttachMode::amAddChildLast, false));
}

TEST_F(TreeClipboardTest, DamagedTreeDataRaisesBeforeAnyNodeIsInserted)
{
    // Records of two subtrees with the last 3 bytes cut off: the first subtree is whole, yet the
    // read must throw and leave b untouched.
    QByteArray records = a.RenderTreeRecords({meter2, meter1});
    records.chop(3);
    std::unique_ptr<QMimeData> data(treeData(treeDataBlock(records)));
    EXPECT_THROW(
        b.TBaseLazyTree::ProcessOLEData(nullptr, data.get(), nullptr, TLTNodeAttachMode::amAddChildLast, false),
        ELazyTreeError);
    EXPECT_EQ(b.outline(), lines({"Other"}));
    // The update count is back to 0 after the throw.
    EXPECT_EQ(b.UpdateCount(), 0u);
}

} // namespace
} // namespace vtreetest
