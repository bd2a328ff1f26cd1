// The platform's writers of whole files against a disk that refuses them (a
// file that cannot grow, a folder that cannot be written): each reports the
// failure, and the file it would have replaced is whole.
#include "platform/AtomicFile.h"
#include "platform/BoundedLogFile.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/Xml.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kKeptBytes = "the old file, which a refused save keeps whole\n";

QString inFolder(const QString &folder, const char *name) { return folder + u'/' + QLatin1String(name); }

void keptFile(const QString &folder, const char *name) { testsupport::writeFile(inFolder(folder, name), kKeptBytes); }

QString reported(bool ok, const QString &error)
{
    return ok ? QString() : error.isEmpty() ? QStringLiteral("false") : error;
}

// More than a disk block: the bytes go out in more than one write.
QByteArray newBytes() { return QByteArray(64 * 1024, 'n'); }

TEST(PlatformSaveRefusals, EveryWholeFileWriterReportsTheRefusalAndKeepsTheOldFile)
{
    const testsupport::RefusedSave saves[] = {
        {"writeFileAtomically", [](const QString &f) { keptFile(f, "a.bin"); },
         [](const QString &f) {
             QString error;
             return reported(platform::writeFileAtomically(inFolder(f, "a.bin"), newBytes(), &error), error);
         }},
        {"writeFilesAtomically",
         [](const QString &f) {
             keptFile(f, "bank1.bin");
             keptFile(f, "bank2.bin");
         },
         [](const QString &f) {
             QString error;
             const bool ok = platform::writeFilesAtomically(
                 {{inFolder(f, "bank1.bin"), newBytes()}, {inFolder(f, "bank2.bin"), newBytes()}}, nullptr, &error);
             return reported(ok, error);
         }},
        {"AtomicFileWriter", [](const QString &f) { keptFile(f, "a.txt"); },
         [](const QString &f) {
             platform::AtomicFileWriter file;
             QString error;
             if (!file.open(inFolder(f, "a.txt"), &error))
                 return reported(false, error);
             return reported(file.commit(newBytes(), &error), error);
         }},
        {"saveXmlFile", [](const QString &f) { keptFile(f, "a.xml"); },
         [](const QString &f) {
             platform::XmlOutDocument document;
             document.root = platform::XmlElement(QStringLiteral("root"));
             document.root.addTextChild(QStringLiteral("text"), QString::fromLatin1(newBytes()));
             QString error;
             return reported(platform::saveXmlFile(document, inFolder(f, "a.xml"), &error), error);
         }},
        {"TIniFileOnDisk", [](const QString &f) { testsupport::writeFile(inFolder(f, "a.ini"), "[s]\nk=1\n"); },
         [](const QString &f) {
             platform::TIniFileOnDisk file(inFolder(f, "a.ini"));
             file.data().WriteString(QStringLiteral("s"), QStringLiteral("k"), QString::fromLatin1(newBytes()));
             QString error;
             return reported(file.UpdateFile(&error), error);
         }},
        {"TSettingsStore",
         [](const QString &f) { testsupport::writeFile(inFolder(f, "HKEY_CURRENT_USER.ini"), "[Software]\nk=1\n"); },
         [](const QString &f) {
             platform::TSettingsStore store(f);
             QString error;
             const bool ok = store.update(
                 platform::TRootKey::HKEY_CURRENT_USER,
                 [](platform::TMemIniFile &data) {
                     return data.WriteString(QStringLiteral("Software"), QStringLiteral("k"),
                                             QString::fromLatin1(newBytes()));
                 },
                 &error);
             return reported(ok, error);
         }},
    };
    for (const testsupport::RefusedSave &save : saves)
        testsupport::checkRefusedSave(save);
}

// The log file is opened and closed for each line: a line the disk refuses
// at the close, where the file's buffer goes out, was not written.
TEST(PlatformSaveRefusals, ALogLineTheDiskRefusesIsNotReportedWritten)
{
    if (testsupport::inRefusedChild())
        return;
    platform::BoundedLogFile log(QStringLiteral("/dev/full"), 1 << 20);
    EXPECT_FALSE(log.append(QStringLiteral("a line")));
}

} // namespace
