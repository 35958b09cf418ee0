// One open SQLite database and the queries the SQL service runs on it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace brevantel::database {

using Json = nlohmann::json;

inline constexpr const char* query_with_nul_error =
    "the query text contains a NUL character; nothing was run";

struct QueryResult {
    bool ok = false;
    Json value;         // execute: [rowsAffected, lastInsertId]; select: [ {column: value} ]
    std::string error;  // when !ok
};

class SqliteConnection {
public:
    // Opens the file, creating an empty database when it does not exist.
    static std::shared_ptr<SqliteConnection> open(const std::filesystem::path& file,
                                                  std::string& error);
    ~SqliteConnection();

    sqlite3* handle() { return db_; }
    std::mutex& mutex() { return mutex_; }

    // Values are bound as parameters (?1, ?2, ... or plain ?), never spliced in.
    QueryResult execute(const std::string& query, const Json& values);
    QueryResult select(const std::string& query, const Json& values);

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace brevantel::database
