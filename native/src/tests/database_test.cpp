// The migration run and the SQL service on real SQLite files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bridge/command_bridge.h"
#include "database/migration.h"
#include "runtime/async_runtime.h"
#include "services/sql_service.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;
using bridge::Json;
using database::DatabaseMigration;

// Writes two lowercase digits per byte, high half first: 0x74 becomes "74". The loop variable has
// to be unsigned, or a byte from 0x80 up would give a negative index.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The migration's text may not change by a single byte once databases exist: its checksum is
// stored with them, and a differing text is refused as modified. Size, line breaks and digest are
// pinned so that even a change in white space is caught here.
TEST(MigrationText, IsReproducedByteForByte) {
    const auto& migration = database::create_initial_tables();
    EXPECT_EQ(migration.version, 1);
    EXPECT_EQ(migration.description, "create_initial_tables");
    EXPECT_EQ(migration.kind, DatabaseMigration::Kind::up);
    EXPECT_EQ(migration.sql.size(), 499u);
    EXPECT_EQ(std::count(migration.sql.begin(), migration.sql.end(), '\n'), 11);
    EXPECT_EQ(hex(database::sha384(migration.sql)),
              "745b2e9796c3955f4b2d3baeb64784f64630340ac7ccd1c23582580c420e6cb45c540ee3f6b7e1b361ae41493275e711");
    auto lists = database::program_migration_lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.begin()->first, "sqlite:mydatabase.db");
}

// A database file opened directly, to look at or prepare what the service sees.
struct RawDatabase {
    sqlite3* db = nullptr;
    // Opening can itself create a missing database, so a successful open does not prove that the
    // service made the file.
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDatabase() { sqlite3_close(db); }
    std::vector<std::string> tables() {
        std::vector<std::string> names;
        // SQLite's own tables are left out. The order by name lets the result be compared with a
        // fixed list, in which the underscore sorts before small letters.
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
            [](void* out, int, char** values, char**) {
                // SQLite takes a plain C function, so the lambda captures nothing and reaches the
                // list through the pointer passed along.
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                // Any value other than 0 would make SQLite abort the query.
                return 0;
            },
            &names, nullptr);
        return names;
    }
    // For queries that give one value. With several rows the last one wins, an SQL NULL reads as
    // "NULL", and a query that fails or finds no row gives an empty text.
    std::string scalar(const std::string& sql) {
        std::string value;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                return 0;
            },
            &value, nullptr);
        return value;
    }
    // The assertion leaves only this helper; the calling test is marked as failed but runs on.
    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

// Joins the whole row into one text, so two states can be compared at once. In SQL a NULL in any
// part makes the joined text NULL, so a missing column value would be noticed too.
const std::string bookkeeping_row =
    "SELECT version || '|' || description || '|' || success || '|' || length(checksum) || '|' || "
    "hex(checksum) || '|' || installed_on || '|' || execution_time FROM _brevantel_migrations";

// Runs the SQL service on files in a temporary folder. The bridge is made by make_bridge(), which
// uses folder and runtime, so it has to be declared after them; it is also destroyed first, before
// the runtime stops and the folder goes.
struct SqlServiceFixture : ::testing::Test {
    testing::TempFolder home;
    fs::path folder = home.path() / "config" / "com.brevantel.app";
    runtime::AsyncRuntime runtime{2};
    std::unique_ptr<bridge::CommandBridge> bridge = make_bridge();

    std::unique_ptr<bridge::CommandBridge> make_bridge() {
        // There is no handler for general commands here; the fixture only sends names with the
        // plugin prefix.
        auto made = std::make_unique<bridge::CommandBridge>(
            testing::admit_every_service_call,
            nullptr);
        // The folder is handed over as a function that reads the fixture's member, so the service
        // must not outlive the fixture.
        made->register_service("sql", std::make_unique<services::SqlService>(
                                          database::program_migration_lists(),
                                          [this] { return folder; }, runtime));
        return made;
    }

    bridge::CommandReply call(const std::string& command, Json args) {
        testing::ReplyProbe probe;
        bridge->dispatch(testing::make_request("plugin:sql|" + command, std::move(args), probe));
        EXPECT_TRUE(probe.ready());
        return probe.get();
    }
    // Returns the reply unchecked, so tests can also use it for addresses that must be refused.
    bridge::CommandReply load(const std::string& url = "sqlite:mydatabase.db") {
        return call("load", Json{{"db", url}});
    }
};

TEST_F(SqlServiceFixture, NewDatabaseGetsTwoTablesAndOneBookkeepingRow) {
    EXPECT_FALSE(fs::exists(folder)) << "nothing is made before a load";
    auto reply = load();
    ASSERT_TRUE(reply.is_resolve()) << reply.value;
    EXPECT_EQ(reply.value, Json("sqlite:mydatabase.db"));
    RawDatabase raw(folder / "mydatabase.db");
    EXPECT_EQ(raw.tables(), (std::vector<std::string>{"_brevantel_migrations", "charts", "tickets"}));
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM _brevantel_migrations"), "1");
    auto row = raw.scalar(bookkeeping_row);
    // Reads as version 1, its description, success, a checksum of 48 bytes, and the first digits
    // of the digest pinned in MigrationText, in capitals because SQL's hex() writes them so.
    EXPECT_TRUE(row.starts_with("1|create_initial_tables|1|48|745B2E97")) << row;
    EXPECT_GE(std::stoll(raw.scalar("SELECT execution_time FROM _brevantel_migrations")), 0)
        << "the run's time replaces -1";
}

// Loads again within one run and then in a simulated later run, and compares the complete
// bookkeeping row each time the file is read.
TEST_F(SqlServiceFixture, LaterLoadsChangeNothing) {
    ASSERT_TRUE(load().is_resolve());
    std::string first;
    {
        // The inner block closes this connection before the service loads the file again.
        RawDatabase raw(folder / "mydatabase.db");
        first = raw.scalar(bookkeeping_row);
    }
    ASSERT_TRUE(load().is_resolve()) << "second load in the same run";
    // A new service remembers no open database, so it has to find the applied migration in the
    // file itself. The new bridge is made before the old one is destroyed, so for a moment both
    // exist.
    bridge = make_bridge();  // a later run of the program
    ASSERT_TRUE(load().is_resolve()) << "third load";
    RawDatabase raw(folder / "mydatabase.db");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM _brevantel_migrations"), "1");
    // The row includes the time of installation and the run time, so even a rewrite with the same
    // version would show.
    EXPECT_EQ(raw.scalar(bookkeeping_row), first);
}

// Migrations belong to one exact address. Different case, a trailing blank or a longer name makes
// another database, which opens but stays empty.
TEST_F(SqlServiceFixture, OtherUrlsRunNoMigration) {
    for (const char* url : {"sqlite:MyDatabase.db", "sqlite:mydatabase.db ", "sqlite:other.db",
                            "sqlite:mydatabase.db2"}) {
        SCOPED_TRACE(url);
        auto reply = load(url);
        ASSERT_TRUE(reply.is_resolve()) << reply.value;
        // Drops "sqlite:", 7 characters, which leaves the file name within the folder.
        RawDatabase raw(folder / std::string(url).substr(7));
        EXPECT_TRUE(raw.tables().empty());
    }
    // This relies on a file system that tells upper from lower case, since MyDatabase.db was made
    // above.
    EXPECT_FALSE(fs::exists(folder / "mydatabase.db"));
}

// Covers a path that climbs out of the folder, an absolute path, an address without a file,
// another scheme and no scheme at all.
TEST_F(SqlServiceFixture, RefusedUrlsOpenNothing) {
    for (const char* url : {"sqlite:../escape.db", "sqlite:/tmp/abs.db", "sqlite:", "postgres:x",
                            "mydatabase.db"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(load(url).is_resolve());
    }
    // From the service's folder, "../escape.db" would land one level up, which is where this
    // looks.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.db"));
    EXPECT_EQ(call("load", Json::object()).value,
              Json("invalid args `db` for command `load`: command load missing required key db"));
}

TEST_F(SqlServiceFixture, ExecuteSelectAndCloseBindValues) {
    ASSERT_TRUE(load().is_resolve());
    // Spliced into the query text, this value would end the string and drop the table. Bound as a
    // value it is stored as it stands, and the select below has to return it unchanged.
    const std::string hostile = "x'); DROP TABLE tickets; --";
    auto inserted = call("execute", Json{{"db", "sqlite:mydatabase.db"},
                                         {"query", "INSERT INTO tickets (ticket_id, ticket_data) VALUES ($1, $2)"},
                                         {"values", Json::array({"T1", hostile})}});
    ASSERT_TRUE(inserted.is_resolve()) << inserted.value;
    EXPECT_EQ(inserted.value, Json::array({1, 1}));
    // Numbered placeholders and plain question marks both take their values from the array. The
    // computed columns show that a float stays a number and an SQL NULL becomes a JSON null.
    auto rows = call("select", Json{{"db", "sqlite:mydatabase.db"},
                                    {"query", "SELECT ticket_id, ticket_data, 2.5 AS f, NULL AS n FROM tickets WHERE ticket_id = ?"},
                                    {"values", Json::array({"T1"})}});
    ASSERT_TRUE(rows.is_resolve()) << rows.value;
    EXPECT_EQ(rows.value, Json::parse(R"([{"ticket_id":"T1","ticket_data":"x'); DROP TABLE tickets; --","f":2.5,"n":null}])"));

    auto bad = call("execute", Json{{"db", "sqlite:mydatabase.db"}, {"query", "INSERT INTO nowhere VALUES (1)"}});
    EXPECT_FALSE(bad.is_resolve());
    EXPECT_EQ(bad.value, Json("no such table: nowhere"));

    EXPECT_EQ(call("close", Json{{"db", "sqlite:mydatabase.db"}}).value, Json(true));
    // A closed database is not opened again on demand; the page has to call load first.
    auto after = call("select", Json{{"db", "sqlite:mydatabase.db"}, {"query", "SELECT 1"}});
    EXPECT_EQ(after.value, Json("database sqlite:mydatabase.db is not loaded"));
    EXPECT_EQ(call("nope", Json::object()).value, Json("Command nope not found"));
}

// A NUL inside the query text used to keep a worker busy for good while it
// held the connection's lock, so the next call on it was never answered.
TEST_F(SqlServiceFixture, QueryWithNulIsRefusedAndTheConnectionStaysUsable) {
    ASSERT_TRUE(load().is_resolve());
    for (const char* command : {"execute", "select"}) {
        // The lengths are given because a string made from the bare literal would end at the NUL.
        // The third text has a complete statement on each side of it, so running either half would
        // leave a trace.
        for (std::string query : {std::string("SELECT 1;\0", 10), std::string("\0", 1),
                                  std::string("INSERT INTO tickets VALUES ('a', 'b');\0DROP TABLE tickets", 57)}) {
            SCOPED_TRACE(std::string(command) + ": " + Json(query).dump());
            auto refused = call(command, Json{{"db", "sqlite:mydatabase.db"}, {"query", query}});
            EXPECT_FALSE(refused.is_resolve());
            EXPECT_EQ(refused.value, Json(database::query_with_nul_error));
        }
    }
    // A count of 0 shows that the insert before the NUL did not run, and that the table can be
    // counted shows that the drop after it did not either.
    auto next = call("select", Json{{"db", "sqlite:mydatabase.db"}, {"query", "SELECT count(*) AS n FROM tickets"}});
    ASSERT_TRUE(next.is_resolve()) << next.value;
    EXPECT_EQ(next.value, Json::parse(R"([{"n":0}])")) << "nothing of a refused text ran";
}

// The migration errors, on a database made by the exact text.
struct MadeDatabase {
    testing::TempFolder folder;
    RawDatabase raw{folder.path() / "test.db"};
    std::vector<DatabaseMigration> list{database::create_initial_tables()};

    // An empty result means success. Each test that uses this type so starts from a database with
    // migration 1 applied, and may then change the list or the file.
    MadeDatabase() { EXPECT_EQ(database::run_migrations(raw.db, list), std::nullopt); }
};

// Every case gets a fresh database, changes one thing and runs the migrations a second time. The
// first two change the text in the list, the others the bookkeeping in the file.
TEST(MigrationRun, ErrorsStopTheRun) {
    struct Case {
        const char* label;
        std::function<void(MadeDatabase&)> prepare;
        std::string error;
    } cases[] = {
        {"text differs by one blank",
         [](MadeDatabase& f) { f.list[0].sql += " "; },
         "migration 1 was applied before but has been modified"},
        {"text differs by a line break",
         [](MadeDatabase& f) { f.list[0].sql.insert(36, "\n"); },
         "migration 1 was applied before but has been modified"},
        {"row with success false",
         [](MadeDatabase& f) { f.raw.exec("UPDATE _brevantel_migrations SET success = FALSE"); },
         "migration 1 is partially applied"},
        {"applied version missing from the list",
         [](MadeDatabase& f) {
             // Version 7 exists only in the file, as if a newer program had used it. The run has
             // to stop, not ignore the row.
             f.raw.exec("INSERT INTO _brevantel_migrations (version, description, success, checksum, execution_time) "
                        "VALUES (7, 'gone', TRUE, x'00', 5)");
         },
         "migration 7 was applied before but is missing from the migration list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MadeDatabase fixture;
        c.prepare(fixture);
        EXPECT_EQ(database::run_migrations(fixture.raw.db, fixture.list), c.error);
    }
}

// Version 1 is already applied, so the run gets to version 2. Its first statement is valid and its
// second fails, and both have to be undone together: neither the table "half" nor a bookkeeping
// row may remain.
TEST(MigrationRun, FailingMigrationLeavesNoTrace) {
    MadeDatabase made;
    auto& list = made.list;
    auto& raw = made.raw;
    list.push_back({2, "broken", "CREATE TABLE half (a INTEGER); INSERT INTO missing VALUES (1);",
                    DatabaseMigration::Kind::up});
    // An entry of kind down must not run on the way up; the table "charts" is still expected
    // afterwards.
    list.push_back({3, "down only", "DROP TABLE charts;", DatabaseMigration::Kind::down});
    auto error = database::run_migrations(raw.db, list);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "no such table: missing");
    EXPECT_EQ(raw.tables(), (std::vector<std::string>{"_brevantel_migrations", "charts", "tickets"}));
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM _brevantel_migrations"), "1");
}

}  // namespace
}  // namespace brevantel
