// The SQL service over SQLite: load (with the registered migrations),
// execute, select and close, each run as a task off the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "bridge/service.h"
#include "database/migration.h"
#include "database/sqlite_connection.h"

namespace brevantel::runtime {
class AsyncRuntime;
}

namespace brevantel::services {

class SqlService final : public bridge::Service {
public:
    using FolderSource = std::function<std::filesystem::path()>;
    SqlService(database::MigrationLists migrations, FolderSource folder, runtime::AsyncRuntime& runtime);
    ~SqlService() override;

    bool handle(std::string_view command, bridge::CommandRequest& request) override;

private:
    void load(const bridge::CommandRequest& request);
    void query(const bridge::CommandRequest& request, bool select);
    void close(const bridge::CommandRequest& request);

    database::MigrationLists migrations_;
    FolderSource folder_;
    runtime::AsyncRuntime& runtime_;
    std::mutex mutex_;  // guards pools_; a load runs its migrations under it
    std::map<std::string, std::shared_ptr<database::SqliteConnection>, std::less<>> pools_;
};

}  // namespace brevantel::services
