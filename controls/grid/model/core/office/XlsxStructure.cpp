#include "controls/grid/model/core/office/XlsxStructure.h"

#include "controls/grid/model/core/office/OfficeXml.h"

#include <QXmlStreamReader>

namespace controls {

QString relationshipsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolvePartName(const QString &fromPart, const QString &target)
{
    QStringList path;
    if (!target.startsWith(u'/'))
        path = fromPart.split(u'/').mid(0, fromPart.count(u'/'));
    for (const QString &step : target.split(u'/', Qt::SkipEmptyParts)) {
        if (step == QStringLiteral("..")) {
            if (path.isEmpty())
                return QString();
            path.removeLast();
        } else if (step != QStringLiteral(".")) {
            path << step;
        }
    }
    return path.join(u'/');
}

std::optional<std::vector<TXlsxRelation>> readRelations(TZipReader &zip, const QString &ofPart, QString &error)
{
    const QString relsPart = relationshipsPartOf(ofPart);
    std::vector<TXlsxRelation> relations;
    if (!zip.contains(relsPart))
        return relations;
    const std::optional<QByteArray> bytes = zip.part(relsPart, error);
    if (!bytes)
        return std::nullopt;
    QXmlStreamReader xml(*bytes);
    int depth = 0;
    while (nextXmlToken(xml, depth)) {
        if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QStringLiteral("TargetMode")) == QStringLiteral("External"))
            continue;
        const QString type = a.value(QStringLiteral("Type")).toString();
        relations.push_back({a.value(QStringLiteral("Id")).toString(), type.mid(type.lastIndexOf(u'/') + 1),
                             resolvePartName(ofPart, a.value(QStringLiteral("Target")).toString())});
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1: %2").arg(relsPart, xml.errorString());
        return std::nullopt;
    }
    return relations;
}

std::optional<TXlsxStructure> readXlsxStructure(TZipReader &zip, QString &error)
{
    TXlsxStructure book;
    const auto root = readRelations(zip, QString(), error);
    if (!root)
        return std::nullopt;
    for (const TXlsxRelation &r : *root)
        if (r.type == QStringLiteral("officeDocument"))
            book.workbookPart = r.part;
    if (book.workbookPart.isEmpty() || !zip.contains(book.workbookPart)) {
        error = QStringLiteral("The package holds no workbook");
        return std::nullopt;
    }
    const auto relations = readRelations(zip, book.workbookPart, error);
    if (!relations)
        return std::nullopt;
    const auto relation = [&](QStringView id) -> const TXlsxRelation * {
        for (const TXlsxRelation &r : *relations)
            if (r.id == id)
                return &r;
        return nullptr;
    };
    for (const TXlsxRelation &r : *relations) {
        if (r.type == QStringLiteral("sharedStrings"))
            book.sharedStringsPart = r.part;
        else if (r.type == QStringLiteral("styles"))
            book.stylesPart = r.part;
    }
    const std::optional<QByteArray> bytes = zip.part(book.workbookPart, error);
    if (!bytes)
        return std::nullopt;
    QXmlStreamReader xml(*bytes);
    int depth = 0;
    while (nextXmlToken(xml, depth)) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QStringLiteral("sheet")) {
            const TXlsxRelation *r = relation(a.value(kRelationshipsNs, QStringLiteral("id")));
            TXlsxSheetEntry sheet{a.value(QStringLiteral("name")).toString(), r ? r->part : QString(),
                                  r && r->type == QStringLiteral("worksheet")};
            book.sheets.push_back(sheet);
        } else if (xml.name() == QStringLiteral("workbookPr")) {
            const QStringView flag = a.value(QStringLiteral("date1904"));
            book.date1904 = flag == QStringLiteral("1") || flag == QStringLiteral("true");
        } else if (xml.name() == QStringLiteral("workbookView") && a.hasAttribute(QStringLiteral("activeTab"))) {
            book.activeSheet = a.value(QStringLiteral("activeTab")).toInt();
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1: %2").arg(book.workbookPart, xml.errorString());
        return std::nullopt;
    }
    if (book.activeSheet < 0 || book.activeSheet >= int(book.sheets.size()))
        book.activeSheet = 0;
    return book;
}

} // namespace controls
