/*
 * Checks LanguagePages. load lists a folder's files ending exactly in lower-case ".lng", skipping
 * folders, and sorts them without regard to case. It then splits them into pages of six that
 * page() describes by names, flag paths, page number, page count and Prev/Next visibility. next
 * and previous stay between 1 and the page count. languageAt takes a 1-based slot on the current
 * page and gives an empty string outside it.
 */
#include "app/LanguagePages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LanguagePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // One lower-case name among the seven shows that sorting ignores case.
        for (const char *name : {"Zulu", "English", "deutsch", "Polski", "Italiano", "Cesky", "Espanol"})
            create(QString::fromLatin1(name) + ".lng");
        create("English.bmp");
        create("DefaultFlag.bmp");
        // Not language files of ours.
        create("Readme.txt");
        // An upper-case .LNG, a .lng.bak and a folder named Folder.lng must all be left out, as
        // the count of 7 proves.
        create("Old.LNG");
        create("Italiano.lng.bak");
        QDir(folder.path()).mkdir("Folder.lng");
    }

    // Every file gets the same content; only the names matter here.
    void create(const QString &name) { testsupport::writeFile(path(name), "STR 0 = x\r\n"); }
    QString path(const QString &name) const { return folder.filePath(name); }

    static QStringList names(const app::LanguagePage &page)
    {
        QStringList list;
        for (const app::LanguageSlot &slot : page.languages)
            list << slot.name;
        return list;
    }

    QTemporaryDir folder;
    app::LanguagePages pages;
};

TEST_F(LanguagePagesTest, SevenFilesMakeTwoPages)
{
    pages.load(folder.path());
    ASSERT_EQ(pages.languageCount(), 7);

    app::LanguagePage page = pages.page();
    // The first page holds six names, so Zulu moves to the second.
    EXPECT_EQ(names(page), QStringList({"Cesky", "deutsch", "English", "Espanol", "Italiano", "Polski"}));
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.pageCount, 2);
    EXPECT_FALSE(page.previousVisible);
    EXPECT_TRUE(page.nextVisible);
    EXPECT_EQ(app::pageCounterText("Page ", page.page, " / ", page.pageCount), "Page 1 / 2");
    // Slot 3 on page 1 is English, counting from 1 within the page.
    EXPECT_EQ(pages.languageAt(3), "English");
    EXPECT_EQ(pages.languageAt(6), "Polski");

    pages.next();
    page = pages.page();
    EXPECT_EQ(names(page), QStringList({"Zulu"}));
    EXPECT_EQ(page.page, 2);
    EXPECT_TRUE(page.previousVisible);
    EXPECT_FALSE(page.nextVisible);
    EXPECT_EQ(pages.languageAt(1), "Zulu");
    // Slot 2 on page 2 is past its one name, so it is empty.
    EXPECT_EQ(pages.languageAt(2), "");

    // next on the last page and previous on page 1 leave the page unchanged.
    pages.next(); // no third page
    EXPECT_EQ(pages.currentPage(), 2);
    pages.previous();
    pages.previous(); // no page 0
    EXPECT_EQ(pages.currentPage(), 1);
    EXPECT_EQ(pages.languageAt(0), "");
    EXPECT_EQ(pages.languageAt(7), "");
}

TEST_F(LanguagePagesTest, FlagFallsBackToTheDefaultThenToNone)
{
    pages.load(folder.path());
    app::LanguagePage page = pages.page();
    // English has its own bmp; Cesky has none and falls back to DefaultFlag.bmp.
    EXPECT_EQ(page.languages.at(2).flagPath, path("English.bmp"));
    EXPECT_EQ(page.languages.at(0).flagPath, path("DefaultFlag.bmp"));

    // Removing the default after load changes the next page(), so the flags are looked up on each
    // call.
    ASSERT_TRUE(QFile::remove(path("DefaultFlag.bmp")));
    page = pages.page();
    EXPECT_EQ(page.languages.at(2).flagPath, path("English.bmp"));
    EXPECT_EQ(page.languages.at(0).flagPath, "");
    EXPECT_EQ(page.languages.at(0).name, "Cesky"); // the label stays
}

TEST_F(LanguagePagesTest, ReloadingStartsAgainAtPageOne)
{
    pages.load(folder.path());
    pages.next();
    // A file added after load counts only once load runs again, and that reload also resets to
    // page 1.
    create("Aragones.lng");
    pages.load(folder.path());
    EXPECT_EQ(pages.currentPage(), 1);
    EXPECT_EQ(pages.languageCount(), 8);
    // Aragones sorts first.
    EXPECT_EQ(pages.languageAt(1), "Aragones");
}

// The choices are the folder's .lng files, no more.
TEST(LanguagePages, TheChoicesAreTheFilesOfTheFolder)
{
    QTemporaryDir dir;
    const struct {
        const char *what;
        QStringList files;
        QStringList shown;
    } cases[] = {
        {"others only", {"Zulu.lng", "Deutsch.lng"}, {"Deutsch", "Zulu"}},
        {"an English.lng", {"English.lng", "Zulu.lng"}, {"English", "Zulu"}},
        {"an english.lng", {"english.lng"}, {"english"}},
    };
    // The cases show that English.lng gets no special place and a lower-case name is shown as
    // written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied and recreated so each case sees only its own files.
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        for (const QString &file : c.files)
            testsupport::writeFile(dir.filePath(file), "STR 0 = x\r\n");
        app::LanguagePages pages;
        pages.load(dir.path());
        app::LanguagePage page = pages.page();
        QStringList shown;
        for (const app::LanguageSlot &slot : page.languages)
            shown << slot.name;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(pages.languageCount(), c.shown.size());
    }
}

// No .lng file: one empty page, page 1 of 1, without Prev or Next.
TEST(LanguagePages, NoLanguageFileShowsNoChoice)
{
    QTemporaryDir empty;
    // An empty folder, a missing folder and an empty path all behave alike.
    for (const QString &dir : {empty.path(), empty.filePath("missing"), QString()}) {
        app::LanguagePages pages;
        pages.load(dir);
        const app::LanguagePage page = pages.page();
        EXPECT_TRUE(page.languages.empty());
        // Even with no files the page count is 1, and pageCounterText joins the four parts.
        EXPECT_EQ(app::pageCounterText("Page ", page.page, " / ", page.pageCount), "Page 1 / 1");
        EXPECT_FALSE(page.previousVisible);
        EXPECT_FALSE(page.nextVisible);
        pages.next();
        EXPECT_EQ(pages.currentPage(), 1);
    }
}

TEST(LanguagePages, SixLanguagesFitOnePage)
{
    QTemporaryDir dir;
    for (int i = 1; i <= 6; ++i)
        testsupport::writeFile(dir.filePath(QStringLiteral("L%1.lng").arg(i)), {});
    app::LanguagePages pages;
    pages.load(dir.path());
    const app::LanguagePage page = pages.page();
    EXPECT_EQ(page.languages.size(), 6u);
    // Exactly six names fill one page and show no Next.
    EXPECT_EQ(page.pageCount, 1);
    EXPECT_FALSE(page.nextVisible);
    EXPECT_FALSE(page.previousVisible);
}

} // namespace
