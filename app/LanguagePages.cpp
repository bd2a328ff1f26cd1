/*
 * Lists the language folder's .lng files into a sorted list and pages them six at a time. load
 * fills SL_Languages, remembers the folder and resets the shown page to 1. next and previous keep
 * Show_Page between 1 and pageCount. page builds a LanguagePage by asking languageAt for each slot
 * in turn, stopping at the first empty one, and pairs each name with its flag bitmap from the
 * remembered folder.
 */
#include "app/LanguagePages.h"

#include "platform/Paths.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace app {
namespace {

const QString LanguageExtension = QStringLiteral(".lng");
const QString FlagExtension = QStringLiteral(".bmp");
const QString DefaultFlag = QStringLiteral("DefaultFlag.bmp");

bool isFile(const QString &path) { return QFileInfo(path).isFile(); }

// The flag of a language: <name>.bmp, else DefaultFlag.bmp, else none (and
// none without a folder, rather than a file of the working folder).
QString flagOf(const QString &dir, const QString &name)
{
    if (dir.isEmpty())
        return {};
    for (const QString &flag : {platform::joinPath(dir, name + FlagExtension), platform::joinPath(dir, DefaultFlag)})
        if (isFile(flag))
            return flag;
    return {};
}

} // namespace

void LanguagePages::load(const QString &languageDir)
{
    m_dir = languageDir;
    SL_Languages.clear();
    Show_Page = 1;
    const QDir dir(languageDir);
    // Names keep their exact case: only "*.lng" files are the loader's.
    if (!languageDir.isEmpty() && dir.exists()) {
        // Hidden and system entries are listed too. No name filter is given, so the case-sensitive
        // suffix test below decides alone, and the size test drops a file named just ".lng", whose
        // name would be empty.
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (name.endsWith(LanguageExtension, Qt::CaseSensitive) && name.size() > LanguageExtension.size())
                SL_Languages.push_back(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal without regard to case, such as "english.lng" and "English.lng", fall back to
    // QString's ordinal order. That keeps the ordering strict, so the result does not depend on
    // the order the listing gave.
    std::sort(SL_Languages.begin(), SL_Languages.end(), [&](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

void LanguagePages::next()
{
    if (Show_Page + 1 <= pageCount())
        ++Show_Page;
}

void LanguagePages::previous()
{
    if (Show_Page - 1 > 0)
        --Show_Page;
}

LanguagePage LanguagePages::page(int Num_Page) const
{
    LanguagePage shown;
    shown.page = Num_Page;
    shown.pageCount = pageCount();
    shown.previousVisible = Num_Page != 1;
    // With a single page both flags are false; with 13 languages pageCount is 3, so page 3 hides
    // Next and page 1 hides Previous.
    shown.nextVisible = Num_Page != shown.pageCount;
    for (int slot = 1; slot <= SlotsPerPage; ++slot) {
        const QString name = languageAt(Num_Page, slot);
        if (name.isEmpty())
            break;
        shown.languages.push_back({name, flagOf(m_dir, name)});
    }
    return shown;
}

QString LanguagePages::languageAt(int Num_Page, int slot) const
{
    if (slot < 1 || slot > SlotsPerPage)
        return {};
    // Slot 2 of page 3 is index 6 * 2 + 2 - 1 = 13. The multiplication is done in qsizetype rather
    // than int.
    const qsizetype index = qsizetype(SlotsPerPage) * (Num_Page - 1) + slot - 1;
    if (index >= SL_Languages.size())
        return {};
    // Drops the four characters of ".lng"; load kept only names longer than that, so a listed
    // language never yields an empty name.
    return SL_Languages.at(index).chopped(LanguageExtension.size());
}

QString pageCounterText(const QString &pageWord, int page, const QString &separator, int pageCount)
{
    return pageWord + QString::number(page) + separator + QString::number(pageCount);
}

} // namespace app
