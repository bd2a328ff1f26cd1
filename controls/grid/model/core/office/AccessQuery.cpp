/*
 * Runs an SQL query on an Access file through the mdbtools functions loaded on demand, and serves
 * the result as a TRecordSource. openAccessQuery checks the file, loads the library, opens the
 * database and runs the query. On success it hands the live MdbSQL to AccessQuery, which owns it
 * from then on. Before that handover, each failure releases whatever it had set up and leaves a
 * message in error. AccessQuery records the column names once; each next() then fetches one row
 * into the bound values and copies them out as UTF-8 strings.
 */
#include "controls/grid/model/core/office/RecordSource.h"

#include "controls/grid/model/core/office/MdbLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace controls {

namespace {

class AccessQuery final : public TRecordSource {
public:
    AccessQuery(const TMdbLibrary &mdb, MdbSQL *sql) : mdb_(mdb), sql_(sql)
    {
        // The names are taken once, at construction, so fieldNames() returns the same list on
        // every call.
        for (unsigned int i = 0; i < sql_->num_columns; ++i) {
            const auto *column = static_cast<MdbSQLColumn *>(g_ptr_array_index(sql_->columns, i));
            names_ << QString::fromUtf8(column->name);
        }
    }
    ~AccessQuery() override
    {
        // Only this destructor releases the handle it was given, and the copy operations are
        // deleted so that the release runs once.
        mdb_.sql_reset(sql_);
        mdb_.sql_exit(sql_);
    }
    AccessQuery(const AccessQuery &) = delete;
    AccessQuery &operator=(const AccessQuery &) = delete;

    QStringList fieldNames() const override { return names_; }

    bool next(QStringList &values) override
    {
        // With no current table, or once the rows run out, it returns false and leaves values as
        // they were.
        if (!sql_->cur_table || !mdb_.sql_fetch_row(sql_, sql_->cur_table))
            return false;
        values.clear();
        for (unsigned int i = 0; i < sql_->num_columns; ++i)
            values << QString::fromUtf8(static_cast<const char *>(g_ptr_array_index(sql_->bound_values, i)));
        return true;
    }

private:
    const TMdbLibrary &mdb_;
    MdbSQL *sql_;
    QStringList names_;
};

} // namespace

std::unique_ptr<TRecordSource> openAccessQuery(const QString &fileName, const QString &sql, QString &error)
{
    // The library prints its own complaints and exits on none of them; a
    // missing file is told apart before it is asked.
    if (!QFileInfo(fileName).isFile()) {
        error = QStringLiteral("Cannot open %1: no such file").arg(fileName);
        return nullptr;
    }
    const TMdbLibrary *mdb = mdbLibrary(error);
    if (!mdb)
        return nullptr;
    MdbSQL *query = mdb->sql_init();
    if (!query) {
        error = QStringLiteral("The database reader cannot start");
        return nullptr;
    }
    // encodeName gives the file name in the local 8-bit file-system encoding that the C library
    // takes.
    QByteArray path = QFile::encodeName(fileName);
    if (!mdb->sql_open(query, path.data())) {
        error = QStringLiteral("Cannot open %1 as an Access database").arg(fileName);
        mdb->sql_exit(query);
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    if (!mdb->sql_run_query(query, text.constData())) {
        // The library's own error text is preferred; otherwise the message quotes at most the
        // first 200 characters of the query.
        error = mdb_sql_has_error(query) ? QString::fromUtf8(mdb_sql_last_error(query))
                                         : QStringLiteral("The query cannot be run: ") + sql.left(200);
        mdb->sql_reset(query);
        mdb->sql_exit(query);
        return nullptr;
    }
    // mdb points into a function-local static, so the reference the source keeps outlives it.
    return std::make_unique<AccessQuery>(*mdb, query);
}

} // namespace controls
