#include "services/store_service.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bridge/argument_decoding.h"

namespace brevantel::services {

using bridge::Json;

struct StoreService::Store {
    std::filesystem::path file;
    std::string path;  // as the page named it
    std::mutex mutex;
    Json entries = Json::object();

    // Reads the file; a missing file is an empty store.
    std::optional<std::string> read() {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            entries = Json::object();
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        Json parsed = Json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return "store " + path + " is not a JSON object";
        entries = std::move(parsed);
        return std::nullopt;
    }
    std::optional<std::string> write() {
        std::error_code made;
        std::filesystem::create_directories(file.parent_path(), made);
        if (made) return "could not create " + file.parent_path().string() + ": " + made.message();
        // Write beside the file, then rename, so a crash never leaves half a store.
        auto temporary = file;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << entries.dump(2, ' ', false, Json::error_handler_t::replace);
            if (!out.flush()) return "could not write " + temporary.string();
        }
        std::filesystem::rename(temporary, file, made);
        if (made) return "could not write " + file.string() + ": " + made.message();
        return std::nullopt;
    }
};

namespace {

const Json* member(const bridge::CommandRequest& request, const char* key) {
    const auto* body = std::get_if<Json>(&request.args);
    if (body == nullptr || !body->is_object()) return nullptr;
    auto found = body->find(key);
    return found == body->end() ? nullptr : &*found;
}

// A store path stays inside the data folder: relative, no "..", no NUL.
bool is_inside_path(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

}  // namespace

std::filesystem::path data_folder(const std::string& identifier) {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/') return std::filesystem::path(data_home) / identifier;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / identifier;
    return {};
}

void StoreService::load(const bridge::CommandRequest& request) {
    auto path = bridge::decode_text_argument(request.args, "load", "path", bridge::ExpectedText::string);
    if (!path.ok) return request.reply.reject(std::move(path.value));
    if (!is_inside_path(path.value))
        return request.reply.reject("store path must stay inside the data folder: " + path.value);
    auto folder = folder_();
    if (folder.empty()) return request.reply.reject("could not find the data folder");

    std::lock_guard lock(mutex_);
    for (const auto& [rid, store] : resources_) {
        if (store->path == path.value) return request.reply.resolve(rid);
    }
    auto store = std::make_shared<Store>();
    store->file = folder / path.value;
    store->path = path.value;
    if (auto error = store->read()) return request.reply.reject(*error);
    std::uint32_t rid = next_rid_++;
    resources_[rid] = store;
    request.reply.resolve(rid);
}

std::shared_ptr<StoreService::Store> StoreService::store_for(const bridge::CommandRequest& request,
                                                            std::string_view command) {
    const Json* rid = member(request, "rid");
    if (rid == nullptr || !rid->is_number_unsigned()) {
        request.reply.reject("command " + std::string(command) + " needs the store's rid");
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    auto found = resources_.find(rid->get<std::uint32_t>());
    if (found == resources_.end()) {
        request.reply.reject("no store with rid " + rid->dump());
        return nullptr;
    }
    return found->second;
}

bool StoreService::close_resource(std::uint32_t rid) {
    std::lock_guard lock(mutex_);
    return resources_.erase(rid) == 1;
}

bool StoreService::handle(std::string_view command, bridge::CommandRequest& request) {
    static const char* const store_commands[] = {"set",  "get",     "has",    "delete", "clear",
                                                 "reset", "keys",   "values", "entries", "length",
                                                 "reload", "save"};
    if (command == "load") {
        load(request);
        return true;
    }
    if (command == "get_store") {
        auto path = bridge::decode_text_argument(request.args, "get_store", "path", bridge::ExpectedText::string);
        if (!path.ok) return request.reply.reject(std::move(path.value)), true;
        std::lock_guard lock(mutex_);
        for (const auto& [rid, store] : resources_)
            if (store->path == path.value) return request.reply.resolve(rid), true;
        request.reply.resolve(nullptr);
        return true;
    }
    if (std::find(std::begin(store_commands), std::end(store_commands), command) == std::end(store_commands))
        return false;
    auto store = store_for(request, command);
    if (!store) return true;

    std::lock_guard lock(store->mutex);
    auto& entries = store->entries;
    std::string key;
    if (command == "set" || command == "get" || command == "has" || command == "delete") {
        auto decoded = bridge::decode_text_argument(request.args, command, "key", bridge::ExpectedText::string);
        if (!decoded.ok) return request.reply.reject(std::move(decoded.value)), true;
        key = std::move(decoded.value);
    }
    bool changed = false;
    Json answer = nullptr;
    if (command == "set") {
        const Json* value = member(request, "value");
        entries[key] = value ? *value : Json(nullptr);
        changed = true;
    } else if (command == "get") {
        bool exists = entries.contains(key);
        answer = Json::array({exists ? entries[key] : Json(nullptr), exists});
    } else if (command == "has") {
        answer = entries.contains(key);
    } else if (command == "delete") {
        changed = entries.erase(key) == 1;
        answer = changed;
    } else if (command == "clear" || command == "reset") {
        // With default settings a store has no defaults, so reset empties it too.
        changed = !entries.empty();
        entries = Json::object();
    } else if (command == "keys" || command == "values" || command == "entries") {
        answer = Json::array();
        for (auto& [k, v] : entries.items()) {
            if (command == "keys") answer.push_back(k);
            else if (command == "values") answer.push_back(v);
            else answer.push_back(Json::array({k, v}));
        }
    } else if (command == "length") {
        answer = entries.size();
    } else if (command == "reload") {
        if (auto error = store->read()) return request.reply.reject(*error), true;
    } else if (command == "save") {
        if (auto error = store->write()) return request.reply.reject(*error), true;
    }
    if (changed) {
        if (auto error = store->write()) return request.reply.reject(*error), true;
    }
    request.reply.resolve(std::move(answer));
    return true;
}

bool ResourcesService::handle(std::string_view command, bridge::CommandRequest& request) {
    if (command != "close") return false;
    const auto* body = std::get_if<Json>(&request.args);
    const Json* rid = body && body->is_object() && body->contains("rid") ? &(*body)["rid"] : nullptr;
    if (rid == nullptr || !rid->is_number_unsigned() || !stores_.close_resource(rid->get<std::uint32_t>())) {
        request.reply.reject("no resource with that rid");
        return true;
    }
    request.reply.resolve(nullptr);
    return true;
}

}  // namespace brevantel::services
