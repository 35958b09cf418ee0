/*
 * Runs SQL text with JSON values on one SQLite connection and returns the outcome as JSON. Both
 * public queries take the connection's mutex and share one loop that prepares, binds and steps the
 * statements of the text in turn. They differ in what they keep: execute reports change counts,
 * select collects rows. Errors come back as text in the result.
 */
#include "database/sqlite_connection.h"

#include "database/sqlite_statement.h"

namespace brevantel::database {
namespace {

// Binds one JSON value at a parameter index counted from 1. Booleans become 1 or 0, as SQLite has
// no boolean storage class.
bool bind_value(sqlite3_stmt* statement, int index, const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return sqlite3_bind_null(statement, index) == SQLITE_OK;
        case Json::value_t::boolean:
            return sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0) == SQLITE_OK;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return sqlite3_bind_int64(statement, index, value.get<std::int64_t>()) == SQLITE_OK;
        case Json::value_t::number_float:
            return sqlite3_bind_double(statement, index, value.get<double>()) == SQLITE_OK;
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
        }
        default: {
            // Arrays and objects are stored as their JSON text.
            std::string text = value.dump();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because this string is
            // gone before the statement is stepped.
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
}

// Picks the JSON type by the storage class of the value in this row, not by the column's declared
// type, so one column can give different types in different rows.
Json column_value(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               sqlite3_column_bytes(statement, column));
        case SQLITE_BLOB: {
            auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
            // A blob becomes a JSON array of byte numbers: the bytes 01 FF give [1,255].
            return Json(std::vector<unsigned char>(bytes, bytes + sqlite3_column_bytes(statement, column)));
        }
        // SQL NULL becomes JSON null.
        default: return nullptr;
    }
}

// Runs every statement of the query; `on_row` sees the rows of each.
template <typename OnRow>
QueryResult run(sqlite3* db, const std::string& query, const Json& values, OnRow on_row) {
    if (!values.is_array()) return {false, {}, "values must be a list"};
    // SQLite stops reading at a NUL and would leave the rest unread: refuse
    // the whole text before any statement of it runs.
    if (query.find('\0') != std::string::npos) return {false, {}, query_with_nul_error};
    const char* rest = query.c_str();
    const char* end = rest + query.size();
    while (rest < end) {
        Statement statement;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, rest, static_cast<int>(end - rest), &statement.handle, &tail) !=
            SQLITE_OK)
            return {false, {}, sqlite3_errmsg(db)};
        // A tail that did not move would run the same text forever.
        if (tail == nullptr || tail <= rest) return {false, {}, "the query text could not be read to its end"};
        rest = tail;
        if (statement.handle == nullptr) continue;  // only blanks or a comment remained
        int parameters = sqlite3_bind_parameter_count(statement.handle);
        // Each statement binds from the first value again. With three parameters and two values
        // the third stays NULL; surplus values are ignored.
        for (int i = 1; i <= parameters && i <= static_cast<int>(values.size()); ++i) {
            if (!bind_value(statement.handle, i, values[i - 1])) return {false, {}, sqlite3_errmsg(db)};
        }
        int step;
        while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) on_row(statement.handle);
        // Statements that finished before this one are not undone here; that takes a transaction
        // opened on the connection.
        if (step != SQLITE_DONE) return {false, {}, sqlite3_errmsg(db)};
    }
    return {true, {}, {}};
}

}  // namespace

std::shared_ptr<SqliteConnection> SqliteConnection::open(const std::filesystem::path& file,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Its message is copied before
        // the handle is closed, and closing null does nothing.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

QueryResult SqliteConnection::execute(const std::string& query, const Json& values) {
    // The lock also covers the two counters read below, so they belong to this call. The mutex is
    // not recursive: a caller already holding mutex() must not call execute or select.
    std::lock_guard lock(mutex_);
    auto result = run(db_, query, values, [](sqlite3_stmt*) {});
    // The row count covers only the latest INSERT, UPDATE or DELETE: after one that inserts three
    // rows and another that inserts one, it is 1.
    if (result.ok)
        result.value = Json::array({sqlite3_changes64(db_), sqlite3_last_insert_rowid(db_)});
    return result;
}

QueryResult SqliteConnection::select(const std::string& query, const Json& values) {
    std::lock_guard lock(mutex_);
    Json rows = Json::array();
    // Rows of all statements in the text go into one array. Columns are keyed by name, so of two
    // with the same name the later wins: SELECT 1 AS a, 2 AS a gives {"a":2}.
    auto result = run(db_, query, values, [&rows](sqlite3_stmt* statement) {
        Json row = Json::object();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row[sqlite3_column_name(statement, column)] = column_value(statement, column);
        rows.push_back(std::move(row));
    });
    // On an error the rows gathered so far are dropped and the value stays null.
    if (result.ok) result.value = std::move(rows);
    return result;
}

}  // namespace brevantel::database
