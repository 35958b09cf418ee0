// Migration lists and their run on a SQLite database.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevantel::database {

struct DatabaseMigration {
    enum class Kind { up, down };
    std::int64_t version = 0;
    std::string description;
    std::string sql;
    Kind kind = Kind::up;
};

using MigrationLists = std::map<std::string, std::vector<DatabaseMigration>, std::less<>>;

inline constexpr std::string_view program_database_url = "sqlite:mydatabase.db";
inline constexpr const char* bookkeeping_table = "_brevantel_migrations";

// The program's one migration, version 1 `create_initial_tables`.
const DatabaseMigration& create_initial_tables();
// The lists by exact URL text: only "sqlite:mydatabase.db".
MigrationLists program_migration_lists();

// The 48-byte SHA-384 digest stored as a migration's checksum.
std::string sha384(std::string_view text);

// Runs a migration list on an open database; the error text when a step fails.
std::optional<std::string> run_migrations(sqlite3* db,
                                          const std::vector<DatabaseMigration>& migrations);

}  // namespace brevantel::database
