/*
 * Tests the failure log. logCaughtFailure turns the exception being handled into a line "where:
 * message" for the logging category captured by FailureLogRecorder. While logFailuresToFile has a
 * path, the same line also goes to that file with an ISO date-time prefix. The file is a
 * BoundedLogFile, which keeps each file within its byte limit by moving a full file to "<name>.1"
 * and cutting an overlong line at a character boundary.
 */
#include "platform/FailureLog.h"
#include "platform/BoundedLogFile.h"
#include "platform/Error.h"
#include "support/FailureLogRecorder.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Stops the file log when the test ends, whatever it asserted.
struct FailureFileScope {
    // Clearing the path on destruction stops file logging even after an early ASSERT return, so
    // later tests never write into a deleted temporary folder.
    explicit FailureFileScope(const QString &path, qint64 limit = platform::FailureLogFileLimit)
    {
        platform::logFailuresToFile(path, limit);
    }
    ~FailureFileScope() { platform::logFailuresToFile(QString()); }
    FailureFileScope(const FailureFileScope &) = delete;
    FailureFileScope &operator=(const FailureFileScope &) = delete;
};

// The exception is thrown and logged inside the catch block because logCaughtFailure takes only
// the location and must read the exception currently being handled.
template <class Exception>
void logFailure(const char *where, Exception exception)
{
    try {
        throw exception;
    } catch (...) {
        platform::logCaughtFailure(where);
    }
}

QStringList linesOf(const QString &path)
{
    // SkipEmptyParts drops the empty piece after the final newline; a file that was never written
    // gives an empty list, as the cases without an older file expect.
    return QString::fromUtf8(testsupport::readFile(path)).split(u'\n', Qt::SkipEmptyParts);
}

TEST(FailureLogFile, EachFailureIsALineWithItsTimeInTheFileAndInTheCategory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(platform::FailureLogFileName));
    const testsupport::FailureLogRecorder recorder;
    {
        const FailureFileScope scope(path);
        logFailure("a step of the scan failed", std::runtime_error("no answer"));
        logFailure("the end of the scan failed", platform::Error(QStringLiteral("Zähler fehlt")));
    }
    // Logged after the scope cleared the path, this line reaches the category only, not the file.
    logFailure("after the file was let go", std::runtime_error("only on standard error"));

    const QStringList expected = {QStringLiteral("a step of the scan failed: no answer"),
                                  QStringLiteral("the end of the scan failed: Zähler fehlt")};
    const QStringList lines = linesOf(path);
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'|').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The timestamp runs up to the first space and must parse as an ISO date-time; the rest
        // must equal the category text exactly.
        const qsizetype space = lines[i].indexOf(u' ');
        ASSERT_GT(space, 0) << lines[i].toStdString();
        EXPECT_TRUE(QDateTime::fromString(lines[i].left(space), Qt::ISODate).isValid()) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(space + 1), expected[i]);
    }
    EXPECT_EQ(recorder.lines(),
              expected + QStringList{QStringLiteral("after the file was let go: only on standard error")});
}

TEST(FailureLogFile, AFileThatCannotBeWrittenLeavesTheCategoryWhole)
{
    QTemporaryDir dir;
    const testsupport::FailureLogRecorder recorder;
    // A path inside a missing folder cannot be opened, yet the category still gets the line.
    const FailureFileScope scope(dir.filePath(QStringLiteral("no such folder/failures.log")));
    logFailure("a receiver failed", std::runtime_error("gone"));
    EXPECT_EQ(recorder.lines(), QStringList{QStringLiteral("a receiver failed: gone")});
}

TEST(BoundedLogFile, KeepsTheNewestLinesWithinTwiceItsLimit)
{
    struct Case {
        const char *name;
        qint64 limit;
        QStringList lines;
        QStringList current; // what the file holds afterwards
        QStringList older;   // what "<name>.1" holds afterwards
    };
    // Nine characters plus the newline make ten bytes, so three such lines fill a 30-byte limit
    // exactly.
    const QString nine = QStringLiteral("123456789"); // ten bytes with its end
    // Trace of the third case, limit 20: "a" and a nine make 12 bytes; the next nine would make
    // 22, so those move to .1. "b" brings the new file to 12, and the final nine would make 22
    // again, so nine and "b" replace the older file. In the last case, a 6-byte limit leaves five
    // bytes of text, and "ä" would need bytes five and six, so the cut falls after "abcd".
    const Case cases[] = {
        {"within the limit", 30, {nine, nine, nine}, {nine, nine, nine}, {}},
        {"one past moves the file aside",
         30,
         {nine, nine, nine, QStringLiteral("x")},
         {QStringLiteral("x")},
         {nine, nine, nine}},
        {"a second move replaces the older file",
         20,
         {QStringLiteral("a"), nine, nine, QStringLiteral("b"), nine},
         {nine},
         {nine, QStringLiteral("b")}},
        {"a line longer than the limit is cut to it",
         8,
         {QStringLiteral("abc"), QStringLiteral("0123456789")},
         {QStringLiteral("0123456")},
         {QStringLiteral("abc")}},
        {"a cut never splits a character", 6, {QStringLiteral("abcdäö")}, {QStringLiteral("abcd")}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        platform::BoundedLogFile file(dir.filePath(QStringLiteral("failures.log")), c.limit);
        for (const QString &line : c.lines) {
            ASSERT_TRUE(file.append(line));
            // Checked after every append, so neither file may exceed the limit even momentarily.
            EXPECT_LE(QFile(file.path()).size(), c.limit);
            EXPECT_LE(QFile(file.olderPath()).size(), c.limit);
        }
        EXPECT_EQ(linesOf(file.path()), c.current);
        EXPECT_EQ(linesOf(file.olderPath()), c.older);
        EXPECT_EQ(file.olderPath(), dir.filePath(QStringLiteral("failures.log.1")));
    }
}

TEST(BoundedLogFile, AFileMovedAwayOrDeletedWhileInUseIsBegunAgain)
{
    QTemporaryDir dir;
    platform::BoundedLogFile file(dir.filePath(QStringLiteral("failures.log")), 100);
    ASSERT_TRUE(file.append(QStringLiteral("first")));
    // Renaming the file away while the log is open must make the next append start a fresh file at
    // the original path, not write through the old handle.
    ASSERT_TRUE(QFile::rename(file.path(), dir.filePath(QStringLiteral("kept.log"))));
    ASSERT_TRUE(file.append(QStringLiteral("second")));
    EXPECT_EQ(linesOf(file.path()), QStringList{QStringLiteral("second")});
    EXPECT_EQ(linesOf(dir.filePath(QStringLiteral("kept.log"))), QStringList{QStringLiteral("first")});
}

} // namespace
