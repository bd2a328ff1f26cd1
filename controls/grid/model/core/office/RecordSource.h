#pragma once
// The rows of a query result as the grid's database import reads them: the
// field names, the number of records when the source knows it, and the
// records one by one.
#include <QString>
#include <QStringList>

#include <memory>

namespace controls {

class TRecordSource {
public:
    virtual ~TRecordSource() = default;
    virtual QStringList fieldNames() const = 0;
    // -1 while the source does not know, as a forward-only result.
    virtual qint64 recordCount() const { return -1; }
    // The next record's texts, one per field, an empty value as an empty
    // text; false after the last.
    virtual bool next(QStringList &values) = 0;
};

// A query on an Access database (.mdb, .accdb) through mdbtools; none, with
// the reason, when the file or the query cannot be opened.
std::unique_ptr<TRecordSource> openAccessQuery(const QString &fileName, const QString &sql, QString &error);

} // namespace controls
