#pragma once
// A workbook's table of shared texts (xl/sharedStrings.xml), read as far as
// its cells ask and no further: a cell that shows text i needs the texts up
// to i, and a table of millions of texts nobody shows costs nothing but
// its opening. Each text read counts against the cap on cells and texts.
//
// The table is walked by expat where it is sure of it (ExpatXmlPart.h);
// where it stops unsure, the table is read again from its start by Qt's
// reader, which has the last word, and its generation counts up so that a
// sheet read with the texts of the first reading is read again too.
#include "controls/grid/model/core/office/SharedTexts.h"
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XmlPart.h"
#include "controls/grid/model/core/office/XmlTokens.h"

#include <QString>

#include <memory>

namespace controls {

class TExpatXmlPart;

// The text of an element the walk stands on, its children's texts included;
// the walk ends on the element's end.
QString xmlTokensElementText(TXmlTokens &xml, int &depth);
// The text of an <si> or <is> element: its runs' texts, phonetic runs left
// out. The walk stands on the element's start.
QString xlsxRichText(TXmlTokens &xml, int &depth);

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
    // Counts up each time the table is read again from its start.
    int generation() const { return generation_; }

private:
    // Opens the part by expat (fast) or Qt's reader, up to the table's own
    // element; false, with failure_ set or the reader unsure, where it does
    // not get there.
    bool openPart(bool fast, QString &error);
    // Where expat stopped unsure: the table again, from its start, by Qt's
    // reader.
    bool readAgain(QString &error);
    // One more text; false at the end of the table or on its failure.
    bool readNext();
    bool declared(const TXmlTokens &sst);

    TWorkbookLimits limits_;
    TZipReader *zip_ = nullptr;
    QString name_;
    TXmlPart::Watch watch_;
    std::unique_ptr<TXmlTokens> part_;
    const TExpatXmlPart *fast_ = nullptr; // part_, while expat walks it
    int depth_ = 0;
    bool ended_ = true;
    int generation_ = 0;
    QString failure_;
    TSharedTexts texts_;
};

} // namespace controls
