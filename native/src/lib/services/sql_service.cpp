/*
 * Runs SQL commands against SQLite databases that pages name by URL. handle picks a method and
 * moves the request into a runtime task, which does the work and sends the reply. load must come
 * first: it opens the file, runs the migrations and keeps the connection in pools_ under the exact
 * URL text, where query looks it up and close removes it.
 */
#include "services/sql_service.h"

#include "bridge/argument_decoding.h"
#include "runtime/async_runtime.h"

namespace brevantel::services {
namespace {

using bridge::ExpectedText;
using bridge::Json;

// Gives the text, or rejects the request and gives nothing, so a caller that gets nothing only has
// to return.
std::optional<std::string> text_arg(const bridge::CommandRequest& request, std::string_view command,
                                    std::string_view key) {
    auto decoded = bridge::decode_text_argument(request.args, command, key, ExpectedText::string);
    if (decoded.ok) return decoded.value;
    request.reply.reject(std::move(decoded.value));
    return std::nullopt;
}

// A page names a database file inside the configuration folder: a plain file
// name, so that no URL reaches a file elsewhere.
bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

SqlService::SqlService(database::MigrationLists migrations, FolderSource folder,
                       runtime::AsyncRuntime& runtime)
    : migrations_(std::move(migrations)), folder_(std::move(folder)), runtime_(runtime) {}

SqlService::~SqlService() {
    std::lock_guard lock(mutex_);
    pools_.clear();
}

bool SqlService::handle(std::string_view command, bridge::CommandRequest& request) {
    // Each lambda captures this, so the service must outlive the tasks it has queued.
    std::function<void(const bridge::CommandRequest&)> body;
    if (command == "load") {
        body = [this](const bridge::CommandRequest& r) { load(r); };
    } else if (command == "execute") {
        body = [this](const bridge::CommandRequest& r) { query(r, false); };
    } else if (command == "select") {
        body = [this](const bridge::CommandRequest& r) { query(r, true); };
    } else if (command == "close") {
        body = [this](const bridge::CommandRequest& r) { close(r); };
    } else {
        return false;
    }
    // The request is moved only once the command is known, so a false return leaves it intact for
    // the caller. The runtime has several workers and no order between tasks, so a page should
    // wait for the answer to load before it sends a query.
    runtime_.spawn([request = std::move(request), body = std::move(body)] { body(request); });
    return true;
}

void SqlService::load(const bridge::CommandRequest& request) {
    auto url = text_arg(request, "load", "db");
    if (!url) return;
    // Step 1: the kind of database is the text before the first ":".
    auto colon = url->find(':');
    // For "sqlite:app.db" the colon is at 6, which gives the kind "sqlite" and the name "app.db".
    // The npos test is needed because substr would otherwise accept a bare "sqlite" with no colon.
    if (colon == std::string::npos || url->substr(0, colon) != "sqlite") {
        request.reply.reject("unsupported database URL " + *url);
        return;
    }
    std::string name = url->substr(colon + 1);
    if (!is_plain_file_name(name)) {
        request.reply.reject("database name must be a plain file name: " + name);
        return;
    }
    // Step 2: the configuration folder, made with its parents.
    std::filesystem::path folder = folder_();
    if (folder.empty()) {
        request.reply.reject("could not find the configuration folder");
        return;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        request.reply.reject("could not create " + folder.string() + ": " + made.message());
        return;
    }
    // Held until load returns, so two loads of one URL cannot both open the file. The second finds
    // the first one's connection and reuses it, though the migration list is run again.
    std::lock_guard lock(mutex_);
    auto pool = pools_.find(*url);
    std::shared_ptr<database::SqliteConnection> connection;
    if (pool != pools_.end()) {
        connection = pool->second;
    } else {
        // Steps 3 to 5: the file in that folder, created empty when missing.
        std::string error;
        connection = database::SqliteConnection::open(folder / name, error);
        if (!connection) {
            request.reply.reject(error);
            return;
        }
    }
    // Step 6: the list registered under exactly this URL text.
    if (auto list = migrations_.find(*url); list != migrations_.end()) {
        // The lock order is mutex_ first, then the connection's mutex; code that needs both must
        // keep it.
        std::lock_guard db_lock(connection->mutex());
        if (auto error = database::run_migrations(connection->handle(), list->second)) {
            request.reply.reject(*error);
            return;
        }
    }
    // Step 7: keep the pool under the URL and answer it.
    pools_[*url] = connection;
    request.reply.resolve(*url);
}

void SqlService::query(const bridge::CommandRequest& request, bool select) {
    const char* command = select ? "select" : "execute";
    auto url = text_arg(request, command, "db");
    if (!url) return;
    auto sql = text_arg(request, command, "query");
    if (!sql) return;
    // Absent or null values become an empty array; anything else goes to the connection unchanged.
    Json values = Json::array();
    if (const auto* body = std::get_if<Json>(&request.args); body && body->is_object()) {
        if (auto found = body->find("values"); found != body->end() && !found->is_null())
            values = *found;
    }
    std::shared_ptr<database::SqliteConnection> connection;
    {
        // The lock covers only the lookup, so a long query does not hold up other databases. The
        // copied shared pointer keeps the connection alive if close erases its entry meanwhile.
        std::lock_guard lock(mutex_);
        if (auto pool = pools_.find(*url); pool != pools_.end()) connection = pool->second;
    }
    if (!connection) {
        request.reply.reject("database " + *url + " is not loaded");
        return;
    }
    auto result = select ? connection->select(*sql, values) : connection->execute(*sql, values);
    if (result.ok) {
        request.reply.resolve(std::move(result.value));
    } else {
        request.reply.reject(std::move(result.error));
    }
}

void SqlService::close(const bridge::CommandRequest& request) {
    std::optional<std::string> url;
    // A db that is absent or not a text leaves url empty, which below means every database rather
    // than an error.
    if (const auto* body = std::get_if<Json>(&request.args); body && body->is_object()) {
        if (auto found = body->find("db"); found != body->end() && found->is_string())
            url = found->get<std::string>();
    }
    std::lock_guard lock(mutex_);
    // Closing everything answers true even when nothing was open, while a named URL that is not
    // loaded is rejected.
    if (!url) {
        pools_.clear();
        request.reply.resolve(true);
    } else if (pools_.erase(*url) == 1) {
        request.reply.resolve(true);
    } else {
        request.reply.reject("database " + *url + " is not loaded");
    }
}

}  // namespace brevantel::services
