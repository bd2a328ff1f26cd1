#pragma once
// The language choice of the options dialog: the .lng files of the language
// folder, sorted without regard to case and shown six to a page, each with
// its flag bitmap (<name>.bmp, else DefaultFlag.bmp, else none).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace app {

struct LanguageSlot {
    QString name;     // the file name without ".lng"
    QString flagPath; // the bitmap to show; empty: the image is hidden
};

struct LanguagePage {
    int page = 1;
    int pageCount = 0;
    bool previousVisible = false;
    bool nextVisible = false;
    std::vector<LanguageSlot> languages; // slot k (1 to 6) is languages[k - 1]; the others are hidden
};

class LanguagePages {
public:
    static constexpr int SlotsPerPage = 6;

    // Lists the folder's .lng files, and goes back to page 1.
    void load(const QString &languageDir);

    int languageCount() const { return int(SL_Languages.size()); }
    // A folder without languages shows one empty page, never "page 1 of 0".
    int pageCount() const { return std::max(1, (languageCount() + SlotsPerPage - 1) / SlotsPerPage); }
    int currentPage() const { return Show_Page; }

    // Prev/Next: move one page when there is one in that direction.
    void next();
    void previous();

    // What the dialog shows for page Num_Page (from 1), or for the current page.
    LanguagePage page(int Num_Page) const;
    LanguagePage page() const { return page(Show_Page); }

    // The language of slot 1 to 6 on the current page; empty when the slot is hidden.
    QString languageAt(int slot) const { return languageAt(Show_Page, slot); }

private:
    QString languageAt(int Num_Page, int slot) const;

    QString m_dir;
    QStringList SL_Languages; // the file names, with their extension
    int Show_Page = 1;        // the page shown, from 1
};

// The page counter: OptionsPage + page + OptionsPageOf + page count
// ("Page 1 / 2").
QString pageCounterText(const QString &pageWord, int page, const QString &separator, int pageCount);

} // namespace app
