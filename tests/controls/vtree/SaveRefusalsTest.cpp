// The tree's file and streams against a disk that refuses them: the saved
// tree's file (a file that cannot grow, a folder that cannot be written)
// raises and the old file is whole; a stream to a file device that refuses
// its bytes at the flush raises the stream's write error, and OnSaveTree,
// which tells that the tree was saved, is not raised.
#include "TreeFixture.h"

#include "controls/vtree/TreeHeader.h"
#include "platform/Error.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <QFile>

namespace vtreetest {
namespace {

TEST(TreeSaveRefusals, TheTreesFileRaisesAndKeepsTheOldFile)
{
    const testsupport::RefusedSave save{
        "SaveToFile",
        [](const QString &f) { testsupport::writeFile(f + QStringLiteral("/tree.bin"), "the old tree's bytes"); },
        [](const QString &f) {
            TestTree tree;
            for (int i = 0; i < 200; ++i)
                tree.AddChild(nullptr);
            return testsupport::raised([&] { tree.SaveToFile(f + QStringLiteral("/tree.bin")); });
        }};
    testsupport::checkRefusedSave(save);
}

TEST(TreeSaveRefusals, AStreamToAFileThatRefusesItsBytesRaises)
{
    if (testsupport::inRefusedChild())
        return;
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    TestTree tree;
    tree.AddChild(nullptr);
    int savedTree = 0;
    tree.OnSaveTree = [&](TBaseLazyTree *, QIODevice *) { ++savedTree; };
    EXPECT_EQ(testsupport::raised([&] { tree.SaveToStream(full); }), QStringLiteral("Stream write error"));
    EXPECT_EQ(savedTree, 0);

    const TLTHeader header;
    EXPECT_EQ(testsupport::raised([&] { header.SaveToStream(full); }), QStringLiteral("Stream write error"));
}

} // namespace
} // namespace vtreetest
