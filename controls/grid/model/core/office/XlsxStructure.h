#pragma once
// Where a workbook package keeps its parts: the workbook part named by the
// package's relationships, its sheets in order with their names and parts,
// the sheet that was active when it was saved, its shared strings and
// styles. Read by the workbook's reader and by the writer that puts a
// sheet into an existing workbook.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>

#include <optional>
#include <vector>

namespace controls {

inline const QString kRelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

struct TXlsxRelation {
    QString id;
    QString type; // the last segment of the type, such as "worksheet"
    // Resolved to a part name of the package; empty for a target above the
    // package's root; the target as written for an external one.
    QString part;
    bool external = false; // a target outside the package (TargetMode="External", an address)
};

struct TXlsxSheetEntry {
    QString name;
    QString part;          // empty when the sheet names no part the package holds
    bool worksheet = true; // false for a chart sheet and the like
    // Why the sheet's part cannot be read (none named, outside the package,
    // missing, another part of the workbook's own); empty when it can.
    QString fault;
};

struct TXlsxStructure {
    QString workbookPart;
    std::vector<TXlsxSheetEntry> sheets;
    int activeSheet = 0;
    // Day counts from 1 January 1904 rather than from the end of 1899.
    bool date1904 = false;
    QString sharedStringsPart;
    QString stylesPart;
};

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString relationshipsPartOf(const QString &part);
// A relationship's target, relative to the part that holds it or absolute
// from the package's root, as a part name.
QString resolvePartName(const QString &fromPart, const QString &target);

std::optional<std::vector<TXlsxRelation>> readRelations(TZipReader &zip, const QString &ofPart, QString &error);
std::optional<TXlsxStructure> readXlsxStructure(TZipReader &zip, QString &error);

} // namespace controls
