#pragma once
// The grid as a table in an OpenDocument text (.odt): a new document, or a
// table put into an existing one at a bookmark or at its end, every other
// part of the package kept as it was. Cell texts keep their spaces, tabs
// and line breaks.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>

#include <optional>
#include <vector>

namespace controls {

struct TDocCell {
    enum Align { Left, Center, Right };
    QString text;
    Align align = Left;
};

struct TDocTable {
    // The paragraph typed before the table, at the start of the document.
    QString caption;
    std::vector<std::vector<TDocCell>> rows; // all of one length
};

std::optional<QByteArray> buildOdtDocument(const TDocTable &table, QString &error);

// The table after the paragraph that holds the bookmark, or at the end
// when the document has no such bookmark.
std::optional<QByteArray> appendOdtTable(const QByteArray &document, const QString &bookmark, const TDocTable &table,
                                         QString &error, TZipLimits limits = {});

// A cell or paragraph text as ODF text content: runs of spaces, tabs and
// line breaks as the elements that keep them.
QByteArray odtParagraphText(const QString &text);

} // namespace controls
