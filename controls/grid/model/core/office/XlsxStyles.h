#pragma once
// A workbook's cell formats as the writer grows them: the styles part read
// once, a cell format added for each pair of a cell's former style and a
// number format its new value needs, and the part written back with the
// new formats in. Every other element of the part stays as it was.
#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

class TXlsxStyles {
public:
    // The styles part of a new workbook: one font, fill and border, and the
    // plain cell format.
    static QByteArray plainPart();

    // False, with the reason, for a part that does not read.
    bool read(const QByteArray &part, QString &error);
    // The style (an index into the cell formats) for a cell that had style
    // `base` (empty for none) and shows its number with the format `code`.
    QByteArray styleFor(const QByteArray &base, const QString &code);
    bool changed() const { return !added_.isEmpty(); }
    // The part with the added formats in; none when it cannot take them.
    std::optional<QByteArray> written() const;

    // An element of the part that formats are added to: its start tag,
    // kept apart so that its count can be rewritten, and where its content
    // ends.
    struct Place {
        bool found = false;
        qsizetype start = 0, startEnd = 0, contentEnd = 0;
        bool selfClosing = false;
        QString name;
        QXmlStreamAttributes attributes;
    };

private:
    QString text_;
    QString prefix_; // the namespace prefix of the part's elements, with its ':'
    qsizetype rootEnd_ = 0;
    Place cellXfs_, numFmts_;
    bool hasCellFormats_ = false;
    std::map<QString, int> formatIds_;
    int nextFormatId_ = 164;
    QByteArray newNumberFormats_;
    int newNumberFormatCount_ = 0;
    // Each cell format's attributes but its number format's, a 0x01 byte,
    // and its children with its end tag as written (none when it closes
    // itself).
    std::vector<QByteArray> cellFormats_;
    QByteArray added_;
    int addedCount_ = 0;
    std::map<std::pair<QByteArray, QString>, QByteArray> made_;
};

} // namespace controls
