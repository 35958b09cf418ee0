/*
 * Brings an open SQLite database up to date with a list of migrations and records what ran in a
 * bookkeeping table. A run first reads that table and compares it with the list, then applies what
 * is new, each migration in a transaction of its own. SHA-384 checksums of the SQL text tie a
 * recorded version to the exact text that ran. Errors travel as optional strings, where nullopt
 * means success, and the first one ends the run.
 */
#include "database/migration.h"

#include "database/sqlite_statement.h"

#include <openssl/evp.h>

#include <chrono>
#include <memory>

namespace brevantel::database {
namespace {

// Joined by single line feeds, none after the last line; 499 bytes.
constexpr const char* initial_tables_sql =
    "CREATE TABLE IF NOT EXISTS charts (\n"
    "                    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "                    chart_name TEXT NOT NULL,\n"
    "                    b_number TEXT NOT NULL,\n"
    "                    b_amount TEXT NOT NULL,\n"
    "                    lead_no TEXT NOT NULL,\n"
    "                    sub_chart TEXT NOT NULL\n"
    "                );\n"
    "                CREATE TABLE IF NOT EXISTS tickets (\n"
    "                    ticket_id VARCHAR NOT NULL,\n"
    "                    ticket_data TEXT NOT NULL\n"
    "                );";

std::string sqlite_error(sqlite3* db) { return sqlite3_errmsg(db); }

// Runs all statements in the text and discards any rows. The text comes from SQLite's allocated
// message, or from the connection's last error when there is none.
std::optional<std::string> exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
    std::string text = message ? message : sqlite_error(db);
    // The message belongs to the caller and is freed with SQLite's allocator; freeing null does
    // nothing.
    sqlite3_free(message);
    return text;
}

struct AppliedMigration {
    std::int64_t version;
    std::string checksum;
    bool success;
};

// Appends the recorded migrations in ascending version order. On an error, rows read so far stay
// in the vector, so the caller must not use it then.
std::optional<std::string> read_applied(sqlite3* db, std::vector<AppliedMigration>& applied) {
    Statement statement;
    std::string sql = std::string("SELECT version, checksum, success FROM ") + bookkeeping_table +
                      " ORDER BY version";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement.handle, nullptr) != SQLITE_OK)
        return sqlite_error(db);
    int step;
    while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        // The pointer is valid only until the next step, so the bytes are copied into a string at
        // once. SQLite returns null for an empty blob, which becomes an empty string.
        const void* blob = sqlite3_column_blob(statement.handle, 1);
        int size = sqlite3_column_bytes(statement.handle, 1);
        applied.push_back({sqlite3_column_int64(statement.handle, 0),
                           std::string(static_cast<const char*>(blob), blob ? size : 0),
                           sqlite3_column_int(statement.handle, 2) != 0});
    }
    // The loop ends on any code other than a row; only SQLITE_DONE means the table was read to its
    // end.
    if (step != SQLITE_DONE) return sqlite_error(db);
    return std::nullopt;
}

// Runs the migration and inserts its bookkeeping row in one transaction, so either both are kept
// or neither is. The execution time is written after the commit, because it includes the commit
// itself.
std::optional<std::string> apply(sqlite3* db, const DatabaseMigration& migration) {
    auto started = std::chrono::steady_clock::now();
    if (auto error = exec(db, "BEGIN")) return error;
    // The error text is passed in by value before ROLLBACK runs, since another call on the
    // connection can replace SQLite's last message. The rollback's own result is dropped in favour
    // of the first error.
    auto fail = [db](std::string error) {
        exec(db, "ROLLBACK");
        return std::optional<std::string>(std::move(error));
    };
    if (auto error = exec(db, migration.sql)) return fail(*error);
    {
        Statement insert;
        // An execution_time of -1 marks a time not yet measured; it stays if the update after the
        // commit does not happen.
        std::string sql = std::string("INSERT INTO ") + bookkeeping_table +
                          " (version, description, success, checksum, execution_time)"
                          " VALUES (?1, ?2, TRUE, ?3, -1)";
        std::string checksum = sha384(migration.sql);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert.handle, nullptr) != SQLITE_OK)
            return fail(sqlite_error(db));
        sqlite3_bind_int64(insert.handle, 1, migration.version);
        sqlite3_bind_text(insert.handle, 2, migration.description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert.handle, 3, checksum.data(), static_cast<int>(checksum.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(insert.handle) != SQLITE_DONE) return fail(sqlite_error(db));
    }
    if (auto error = exec(db, "COMMIT")) return fail(*error);
    auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count();

    // From here on the migration is committed. An error below is reported, but the next run finds
    // the row and does not apply the SQL again.
    Statement update;
    std::string sql = std::string("UPDATE ") + bookkeeping_table +
                      " SET execution_time = ?1 WHERE version = ?2";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &update.handle, nullptr) != SQLITE_OK)
        return sqlite_error(db);
    sqlite3_bind_int64(update.handle, 1, elapsed);
    sqlite3_bind_int64(update.handle, 2, migration.version);
    if (sqlite3_step(update.handle) != SQLITE_DONE) return sqlite_error(db);
    return std::nullopt;
}

}  // namespace

// Changing even a blank in this SQL changes its checksum, and databases that already recorded
// version 1 are then refused by run_migrations. Schema changes need a new version instead.
const DatabaseMigration& create_initial_tables() {
    static const DatabaseMigration migration{1, "create_initial_tables", initial_tables_sql,
                                             DatabaseMigration::Kind::up};
    return migration;
}

MigrationLists program_migration_lists() {
    MigrationLists lists;
    lists.emplace(std::string(program_database_url),
                  std::vector<DatabaseMigration>{create_initial_tables()});
    return lists;
}

// Returns raw digest bytes, not hexadecimal text, so the string can contain NUL bytes and must be
// handled with its size.
std::string sha384(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha384(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), size);
}

// Stops at the first error; migrations committed earlier in the same run stay applied, and the
// next run continues after them.
std::optional<std::string> run_migrations(sqlite3* db,
                                          const std::vector<DatabaseMigration>& migrations) {
    // Step 1: the bookkeeping table.
    std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + bookkeeping_table +
                         " (version BIGINT PRIMARY KEY, description TEXT NOT NULL,"
                         " installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,"
                         " success BOOLEAN NOT NULL, checksum BLOB NOT NULL,"
                         " execution_time BIGINT NOT NULL)";
    if (auto error = exec(db, create)) return error;

    std::vector<AppliedMigration> applied;
    if (auto error = read_applied(db, applied)) return error;
    // Step 2: a failed earlier run stops everything.
    for (const auto& row : applied) {
        if (!row.success)
            return "migration " + std::to_string(row.version) + " is partially applied";
    }
    // Step 3: every applied version must still be in the list.
    for (const auto& row : applied) {
        // With versions 1 and 2 recorded and only 1 in the list, version 2 is reported as missing.
        // Entries of either kind count as listed here.
        bool listed = false;
        for (const auto& migration : migrations) listed |= migration.version == row.version;
        if (!listed)
            return "migration " + std::to_string(row.version) +
                   " was applied before but is missing from the migration list";
    }
    // Step 4: check the applied ones, run the others, in list order.
    for (const auto& migration : migrations) {
        if (migration.kind != DatabaseMigration::Kind::up) continue;
        const AppliedMigration* done = nullptr;
        // The applied rows are those read before this loop. A version listed twice in a new
        // database would therefore run twice, and the second insert would fail on the primary key
        // and roll back.
        for (const auto& row : applied)
            if (row.version == migration.version) done = &row;
        if (done != nullptr) {
            if (done->checksum != sha384(migration.sql))
                return "migration " + std::to_string(migration.version) +
                       " was applied before but has been modified";
            continue;
        }
        if (auto error = apply(db, migration)) return error;
    }
    return std::nullopt;
}

}  // namespace brevantel::database
