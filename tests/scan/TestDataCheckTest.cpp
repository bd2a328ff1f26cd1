// The check every suite makes of its inputs before it runs: a folder that
// lacks a listed input, or holds another file under its name, is named
// input by input, the meter frames looked for in their own folder.
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(TestDataCheck, NamesEachInputThatIsMissingOrNotTheOneListed)
{
    struct Case {
        const char *name;
        const char *change; // what becomes of the inputs after the list is written
        const char *fault;  // the start of what the check says; empty for none
    };
    const Case cases[] = {
        {"all there", "", ""},
        {"a frame missing", "remove frame", "mbus-frames/good/a.hex is missing"},
        {"a file changed", "change file", "office/b.xlsx is not the file the tests were written for"},
        {"a line of no input", "bad line", "a line of"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        QTemporaryDir frames;
        ASSERT_TRUE(data.isValid() && frames.isValid());
        ASSERT_TRUE(QDir(frames.path()).mkpath(QStringLiteral("good")) && QDir(data.path()).mkpath("office"));
        const QByteArray frame = "68 03 03 68";
        const QByteArray book = "PK workbook";
        testsupport::writeFile(frames.filePath(QStringLiteral("good/a.hex")), frame);
        testsupport::writeFile(data.filePath(QStringLiteral("office/b.xlsx")), book);
        QByteArray list = sha256(frame) + "  mbus-frames/good/a.hex\n" + sha256(book) + "  office/b.xlsx\n";
        const QByteArray change(c.change);
        if (change == "remove frame")
            QFile::remove(frames.filePath(QStringLiteral("good/a.hex")));
        else if (change == "change file")
            testsupport::writeFile(data.filePath(QStringLiteral("office/b.xlsx")), book + "!");
        else if (change == "bad line")
            list += "no hash here\n";
        testsupport::writeFile(data.filePath(QStringLiteral("inputs.sha256")), list);
        const QString fault = testsupport::inputsNotWhole(data.path(), frames.path());
        EXPECT_EQ(fault.isEmpty(), change.isEmpty()) << fault.toStdString();
        if (!change.isEmpty()) {
            EXPECT_TRUE(fault.startsWith(QString::fromLatin1(c.fault))) << fault.toStdString();
        }
    }
}

} // namespace
