// One prepared SQLite statement, finalised when it goes out of scope.
#pragma once

#include <sqlite3.h>

namespace brevantel::database {

struct Statement {
    sqlite3_stmt* handle = nullptr;

    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace brevantel::database
