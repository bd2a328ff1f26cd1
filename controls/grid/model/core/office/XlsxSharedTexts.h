#pragma once
// A workbook's table of shared texts (xl/sharedStrings.xml), read as far as
// its cells ask and no further: a cell that shows text i needs the texts up
// to i, and a table of millions of texts nobody shows costs nothing but
// its opening. Each text read counts against the cap on cells and texts.
#include "controls/grid/model/core/office/SharedTexts.h"
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XmlPart.h"

#include <QString>

#include <memory>

namespace controls {

// The text of an element the walk stands on, its children's texts included;
// the walk ends on the element's end.
QString xmlPartElementText(TXmlPart &xml, int &depth);
// The text of an <si> or <is> element: its runs' texts, phonetic runs left
// out. The walk stands on the element's start.
QString xlsxRichText(TXmlPart &xml, int &depth);
// The entries to make room for at once when a table declares `declared` in
// a part of `partBytes` bytes (-1 when its size is not known): no more than
// those bytes can hold, each entry taking at least the five of "<si/>", so
// that a table declaring millions of entries in a few bytes takes room for
// what it can hold, not for what it claims.
qint64 sharedTextsRoom(qint64 declared, qint64 partBytes);

class TXlsxSharedTexts {
public:
    explicit TXlsxSharedTexts(const TWorkbookLimits &limits);
    ~TXlsxSharedTexts();
    TXlsxSharedTexts(const TXlsxSharedTexts &) = delete;
    TXlsxSharedTexts &operator=(const TXlsxSharedTexts &) = delete;

    // Opens the table and reads its declaration: a count beyond the cap is
    // refused before any text is read. Without a table no text is there.
    bool open(TZipReader &zip, const QString &part, TXmlPart::Watch watch, QString &error);
    // The text of entry `index`; null when the table holds no such entry,
    // with error set when it does not read that far (damage, the cap).
    const QString *text(qint64 index, QString &error);
    // The texts read so far.
    qint64 size() const { return texts_.size(); }

private:
    // One more text; false at the end of the table or on its failure.
    bool readNext();
    bool declared(const TXmlPart &sst);

    TWorkbookLimits limits_;
    QString name_;
    std::unique_ptr<TXmlPart> part_;
    int depth_ = 0;
    bool ended_ = true;
    QString failure_;
    TSharedTexts texts_;
};

} // namespace controls
