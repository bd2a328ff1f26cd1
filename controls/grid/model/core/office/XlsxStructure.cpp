/*
 * Finds where a workbook package keeps its parts by following its relationships. readRelations
 * reads the ".rels" companion of a part into id, type and target, and resolves each target that
 * stays inside the package against the part that names it. readXlsxStructure reads the package's
 * root relationships to find the workbook. It then reads the workbook's relationships for its
 * shared strings and styles, and last walks the workbook part for its sheets, its 1904 flag and
 * its active tab. Any relationships or workbook part that fails to read ends the whole read with
 * no structure and the reason in `error`.
 */
#include "controls/grid/model/core/office/XlsxStructure.h"

#include "controls/grid/model/core/office/OfficeXml.h"
#include "controls/grid/model/core/office/XmlPart.h"

#include <QUrl>

namespace controls {

namespace {

// A target given as an address with a scheme ("http://host/sheet.xml"),
// not as a part of the package.
bool isAddress(const QString &target)
{
    // No colon, or one at the very start, means no scheme, so only a text with a colon past its
    // first character is parsed as an address: "worksheets/sheet1.xml" stays a part.
    const qsizetype colon = target.indexOf(u':');
    return colon > 0 && !QUrl(target).isRelative();
}

// A part the workbook keeps for itself: relationships, content types, the
// workbook, its shared strings and styles.
bool isOwnPart(const TXlsxStructure &book, const QString &part)
{
    // Names are compared through samePartName and partNameKey, not as plain strings, and every
    // ".rels" part counts as the workbook's own, whatever folder it lies in.
    return samePartName(part, book.workbookPart) || samePartName(part, book.sharedStringsPart)
           || samePartName(part, book.stylesPart) || samePartName(part, QStringLiteral("[Content_Types].xml"))
           || partNameKey(part).endsWith(QStringLiteral(".rels"));
}

// Why the sheet's relationship leads to no part that can be read as a
// sheet; empty when it leads to one.
QString sheetFault(TZipReader &zip, const TXlsxStructure &book, const QString &name, const TXlsxRelation *relation)
{
    // The checks run in this order and the first that holds gives the reason; a relation that
    // passes all four names a part the package holds.
    if (!relation)
        return QStringLiteral("Sheet %1 names no part of the workbook").arg(name);
    if (relation->external || relation->part.isEmpty())
        return QStringLiteral("Sheet %1 lies outside the workbook's package").arg(name);
    if (isOwnPart(book, relation->part))
        return QStringLiteral("Sheet %1 names the workbook's own part %2").arg(name, relation->part);
    if (!zip.contains(relation->part))
        return QStringLiteral("Sheet %1 names the part %2, which the workbook does not hold").arg(name, relation->part);
    return QString();
}

} // namespace

// For the root, passed as an empty name, lastIndexOf gives -1, so left(0) is empty and the result
// is "_rels/.rels".
QString relationshipsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A relative target is joined to the folder of the part that names it: "worksheets/sheet1.xml"
// from "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml" before it is normalised; from the root
// the folder is empty.
QString resolvePartName(const QString &fromPart, const QString &target)
{
    if (target.startsWith(u'/'))
        return normalisedPartName(target);
    return normalisedPartName(fromPart.left(fromPart.lastIndexOf(u'/') + 1) + target);
}

std::optional<std::vector<TXlsxRelation>> readRelations(TZipReader &zip, const QString &ofPart, QString &error)
{
    const QString relsPart = relationshipsPartOf(ofPart);
    std::vector<TXlsxRelation> relations;
    // A part without a relationships part has no relations, which is not a failure.
    if (!zip.contains(relsPart))
        return relations;
    const std::unique_ptr<TXmlPart> part = TXmlPart::open(zip, relsPart, error);
    if (!part)
        return std::nullopt;
    QXmlStreamReader &xml = part->xml();
    int depth = 0;
    while (part->next(depth)) {
        if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value(QStringLiteral("Type")).toString();
        const QString target = a.value(QStringLiteral("Target")).toString();
        // An external target is kept as written and never resolved, so it cannot be mistaken for a
        // part of the package.
        const bool external = a.value(QStringLiteral("TargetMode")) == QStringLiteral("External") || isAddress(target);
        // Only the last segment of the type is kept, so ".../relationships/worksheet" is stored as
        // "worksheet".
        relations.push_back({a.value(QStringLiteral("Id")).toString(), type.mid(type.lastIndexOf(u'/') + 1),
                             external ? target : resolvePartName(ofPart, target), external});
    }
    // The part's own failure is reported ahead of an XML error.
    if (const QString failure = part->failure(); !failure.isEmpty()) {
        error = failure;
        return std::nullopt;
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
    // With several officeDocument relations, the last one read is the workbook.
    for (const TXlsxRelation &r : *root)
        if (r.type == QStringLiteral("officeDocument") && !r.external)
            book.workbookPart = r.part;
    if (book.workbookPart.isEmpty() || !zip.contains(book.workbookPart)) {
        error = QStringLiteral("The package holds no workbook");
        return std::nullopt;
    }
    const auto relations = readRelations(zip, book.workbookPart, error);
    if (!relations)
        return std::nullopt;
    // A relation is found by its id, the first with that id winning; an id that matches none gives
    // null, which sheetFault reports.
    const auto relation = [&](QStringView id) -> const TXlsxRelation * {
        for (const TXlsxRelation &r : *relations)
            if (r.id == id)
                return &r;
        return nullptr;
    };
    // The shared strings and styles are set before the workbook is walked, since sheetFault tells
    // a sheet that names one of them through isOwnPart.
    for (const TXlsxRelation &r : *relations) {
        if (r.external)
            continue;
        if (r.type == QStringLiteral("sharedStrings"))
            book.sharedStringsPart = r.part;
        else if (r.type == QStringLiteral("styles"))
            book.stylesPart = r.part;
    }
    const std::unique_ptr<TXmlPart> part = TXmlPart::open(zip, book.workbookPart, error);
    if (!part)
        return std::nullopt;
    QXmlStreamReader &xml = part->xml();
    int depth = 0;
    while (part->next(depth)) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QStringLiteral("sheet")) {
            const QString name = a.value(QStringLiteral("name")).toString();
            const TXlsxRelation *r = relation(a.value(kRelationshipsNs, QStringLiteral("id")));
            // A sheet with no relation stays marked a worksheet and carries a fault; a fault is
            // set whenever r is null, so r is never null where its part is taken.
            TXlsxSheetEntry sheet{name, QString(), !r || r->type == QStringLiteral("worksheet"),
                                  sheetFault(zip, book, name, r)};
            if (sheet.fault.isEmpty())
                sheet.part = r->part;
            book.sheets.push_back(sheet);
        } else if (xml.name() == QStringLiteral("workbookPr")) {
            const QStringView flag = a.value(QStringLiteral("date1904"));
            // Only "1" or "true" turns on the 1904 count; any other value, or none, leaves days
            // counted from 1899.
            book.date1904 = flag == QStringLiteral("1") || flag == QStringLiteral("true");
        } else if (xml.name() == QStringLiteral("workbookView") && a.hasAttribute(QStringLiteral("activeTab"))) {
            // A value that is not a number reads as 0.
            book.activeSheet = a.value(QStringLiteral("activeTab")).toInt();
        }
    }
    if (const QString failure = part->failure(); !failure.isEmpty()) {
        error = failure;
        return std::nullopt;
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1: %2").arg(book.workbookPart, xml.errorString());
        return std::nullopt;
    }
    // An active tab out of range, say 5 in a workbook of three sheets, or any tab in a workbook
    // without sheets, falls back to the first.
    if (book.activeSheet < 0 || book.activeSheet >= int(book.sheets.size()))
        book.activeSheet = 0;
    return book;
}

} // namespace controls
