// The tree's files and streams made to fail: a file under a regular file, a
// folder given as the file, a stream that takes no bytes. The error reaches
// the caller, the tree keeps its nodes, and no save reports itself done.
#include "TreeFixture.h"

#include "controls/vtree/TreeHeader.h"
#include "platform/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace vtreetest {
namespace {

struct Paths {
    QTemporaryDir dir;
    QString underAFile()
    {
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        return blocker.fileName() + QStringLiteral("/tree.bin");
    }
    QString aFolder()
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        return dir.filePath(QStringLiteral("folder"));
    }
};

TEST(TreeFailurePaths, AFileThatCannotBeWrittenOrReadRaisesAndTheTreeStays)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "under a file");
        Paths paths;
        TestTree tree;
        tree.AddChild(nullptr);
        tree.AddChild(nullptr);
        int savedTree = 0;
        tree.OnSaveTree = [&](TBaseLazyTree *, QIODevice *) { ++savedTree; };
        const QString target = folder ? paths.aFolder() : paths.underAFile();
        // The file is made before the tree is written: OnSaveTree, which
        // tells that the tree was saved, is not raised.
        EXPECT_THROW(tree.SaveToFile(target), platform::Error);
        EXPECT_EQ(savedTree, 0);
        EXPECT_THROW(tree.LoadFromFile(target), platform::Error);
        EXPECT_EQ(tree.RootNode()->ChildCount, 2u);
        if (folder) {
            EXPECT_TRUE(QFileInfo(target).isDir());
        }
    }
}

// A device that takes no bytes (open for reading only): the stream's write
// error, and OnSaveTree, which tells that the tree was saved, is not raised.
TEST(TreeFailurePaths, AStreamThatTakesNoBytesRaisesTheWriteError)
{
    TestTree tree;
    tree.AddChild(nullptr);
    int savedTree = 0;
    tree.OnSaveTree = [&](TBaseLazyTree *, QIODevice *) { ++savedTree; };
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    try {
        tree.SaveToStream(readOnly);
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream write error"));
    }
    EXPECT_EQ(savedTree, 0);

    try {
        TLTHeader header;
        header.SaveToStream(readOnly);
        FAIL() << "no error from the header";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream write error"));
    }
}

} // namespace
} // namespace vtreetest
