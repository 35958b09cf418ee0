/*
 * Keeps JSON stores in memory, backed by files, and answers page commands on them. handle checks
 * the command name and puts the work on one serial queue, which is why the methods behind it use
 * resources_ and the stores without a lock. load reads a file and gives out a rid, and store_for
 * finds the store again by that rid. A command that changes the entries writes the whole file
 * before it answers.
 */
#include "services/store_service.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "bridge/argument_decoding.h"

namespace brevantel::services {

using bridge::Json;

// One opened store, with the file's whole content held in entries. Pages are answered from there,
// so an outside edit to the file shows only after reload.
struct StoreService::Store {
    std::filesystem::path file;
    std::string path;  // as the page named it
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
        // The false argument turns exceptions off, so bad or empty text gives a discarded value.
        // entries is replaced only after both tests, so a failed reload leaves the content as it
        // was.
        Json parsed = Json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return "store " + path + " is not a JSON object";
        entries = std::move(parsed);
        return std::nullopt;
    }
    std::optional<std::string> write() {
        std::error_code made;
        // A store named "a/b.json" needs the subfolder "a", which is made here on its first write.
        std::filesystem::create_directories(file.parent_path(), made);
        if (made) return "could not create " + file.parent_path().string() + ": " + made.message();
        // Write beside the file, then rename, so a crash never leaves half a store.
        auto temporary = file;
        // The temporary file sits in the same folder, so the rename stays within one file system
        // and replaces the old file in one step.
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            // The replace handler puts a substitute character where a text is not valid UTF-8; the
            // default handler would throw.
            out << entries.dump(2, ' ', false, Json::error_handler_t::replace);
            // A failed write leaves the stream in an error state, so this one test after the flush
            // covers both steps. The block then closes the file before it is renamed.
            if (!out.flush()) return "could not write " + temporary.string();
        }
        std::filesystem::rename(temporary, file, made);
        if (made) return "could not write " + file.string() + ": " + made.message();
        return std::nullopt;
    }
};

namespace {

// The pointer leads into the request's own arguments and is valid only as long as they are. A null
// pointer means absent; a member holding JSON null gives a real pointer.
const Json* member(const bridge::CommandRequest& request, const char* key) {
    const auto* body = std::get_if<Json>(&request.args);
    if (body == nullptr || !body->is_object()) return nullptr;
    auto found = body->find(key);
    return found == body->end() ? nullptr : &*found;
}

// Each name here needs its own handling in run, since one without a branch would resolve with null
// as if it had worked.
constexpr std::string_view store_commands[] = {"load",    "get_store", "set",    "get",  "has",
                                               "delete",  "clear",     "reset",  "keys", "values",
                                               "entries", "length",    "reload", "save"};

}  // namespace

std::filesystem::path store_folder(const std::filesystem::path& data_folder) {
    return data_folder / "stores";
}

bool is_store_name_inside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The "<=" gives a trailing slash one last, empty part: for "a/" start becomes 2, equal to the
    // size, and the name is refused. For "a" start also becomes 2, past the size of 1, and the
    // loop ends.
    while (start <= name.size()) {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

StoreService::StoreService(FolderSource data_folder, runtime::AsyncRuntime& runtime)
    : data_folder_(std::move(data_folder)), queue_(runtime) {}

bool StoreService::handle(std::string_view command, bridge::CommandRequest& request) {
    auto known = std::find(std::begin(store_commands), std::end(store_commands), command);
    if (known == std::end(store_commands)) return false;
    // Reading and rewriting a store file can take long: never on the UI thread.
    queue_.spawn([this, command = *known, request = std::move(request)] { run(command, request); });
    return true;
}

void StoreService::close_resource(bridge::CommandRequest& request) {
    // Sharing the queue means that commands sent before the close still find their store.
    queue_.spawn([this, request = std::move(request)] { close(request); });
}

void StoreService::close(const bridge::CommandRequest& request) {
    const Json* rid = member(request, "rid");
    // Parsed JSON counts a whole number from 0 up as unsigned; -1, 1.5 and "1" are refused. The
    // erase comes last, and its count tells whether the rid was known.
    if (rid == nullptr || !rid->is_number_unsigned() ||
        resources_.erase(rid->get<std::uint32_t>()) != 1)
        return request.reply.reject("no resource with that rid");
    request.reply.resolve(nullptr);
}

void StoreService::load(const bridge::CommandRequest& request) {
    auto path =
        bridge::decode_text_argument(request.args, "load", "path", bridge::ExpectedText::string);
    if (!path.ok) return request.reply.reject(std::move(path.value));
    if (!is_store_name_inside(path.value))
        return request.reply.reject("store path must stay inside the store folder: " + path.value);
    auto folder = data_folder_();
    if (folder.empty()) return request.reply.reject("could not find the data folder");

    // A second load of an open store answers the first rid without reading the file again, so both
    // callers share the same entries.
    for (const auto& [rid, store] : resources_) {
        if (store->path == path.value) return request.reply.resolve(rid);
    }
    auto store = std::make_shared<Store>();
    store->file = store_folder(folder) / path.value;
    store->path = path.value;
    if (auto error = store->read()) return request.reply.reject(*error);
    // A rid is taken only after a successful read. Closing does not lower the counter, so the next
    // store opened does not take over a closed rid.
    std::uint32_t rid = next_rid_++;
    resources_[rid] = store;
    request.reply.resolve(rid);
}

void StoreService::get_store(const bridge::CommandRequest& request) {
    auto path = bridge::decode_text_argument(request.args, "get_store", "path",
                                             bridge::ExpectedText::string);
    if (!path.ok) return request.reply.reject(std::move(path.value));
    // Only opened stores are searched; one that exists just as a file answers null.
    for (const auto& [rid, store] : resources_)
        if (store->path == path.value) return request.reply.resolve(rid);
    request.reply.resolve(nullptr);
}

// A null result means the request has already been rejected, so run returns without replying.
std::shared_ptr<StoreService::Store> StoreService::store_for(const bridge::CommandRequest& request,
                                                             std::string_view command) {
    const Json* rid = member(request, "rid");
    if (rid == nullptr || !rid->is_number_unsigned()) {
        request.reply.reject("command " + std::string(command) + " needs the store's rid");
        return nullptr;
    }
    auto found = resources_.find(rid->get<std::uint32_t>());
    if (found == resources_.end()) {
        request.reply.reject("no store with rid " + rid->dump());
        return nullptr;
    }
    return found->second;
}

void StoreService::run(std::string_view command, const bridge::CommandRequest& request) {
    if (command == "load") return load(request);
    if (command == "get_store") return get_store(request);
    auto store = store_for(request, command);
    if (!store) return;

    auto& entries = store->entries;
    std::string key;
    if (command == "set" || command == "get" || command == "has" || command == "delete") {
        auto decoded = bridge::decode_text_argument(request.args, command, "key",
                                                    bridge::ExpectedText::string);
        if (!decoded.ok) return request.reply.reject(std::move(decoded.value));
        key = std::move(decoded.value);
    }
    bool changed = false;
    // Stays null for set, clear, reset, reload and save, which have nothing to tell beyond
    // success.
    Json answer = nullptr;
    if (command == "set") {
        const Json* value = member(request, "value");
        // A missing value is stored as null, so has answers true for the key afterwards.
        entries[key] = value ? *value : Json(nullptr);
        changed = true;
    } else if (command == "get") {
        bool exists = entries.contains(key);
        // The flag tells a stored null, [null, true], from a missing key, [null, false]. The key
        // is tested first because entries[key] would insert a missing one.
        answer = Json::array({exists ? entries[key] : Json(nullptr), exists});
    } else if (command == "has") {
        answer = entries.contains(key);
    } else if (command == "delete") {
        // Deleting an unknown key answers false and writes nothing.
        changed = entries.erase(key) == 1;
        answer = changed;
    } else if (command == "clear" || command == "reset") {
        // With default settings a store has no defaults, so reset empties it too.
        changed = !entries.empty();
        // The emptiness test has to come before this line; clearing an already empty store then
        // causes no write.
        entries = Json::object();
    } else if (command == "keys" || command == "values" || command == "entries") {
        answer = Json::array();
        for (auto& [k, v] : entries.items()) {
            if (command == "keys")
                answer.push_back(k);
            else if (command == "values")
                answer.push_back(v);
            else
                answer.push_back(Json::array({k, v}));
        }
    } else if (command == "length") {
        answer = entries.size();
    } else if (command == "reload") {
        if (auto error = store->read()) return request.reply.reject(*error);
    } else if (command == "save") {
        if (auto error = store->write()) return request.reply.reject(*error);
    }
    // The write comes before the reply, so the page hears of a failure. save has written in its
    // own branch and leaves changed false, which avoids a second write.
    if (changed) {
        if (auto error = store->write()) return request.reply.reject(*error);
    }
    request.reply.resolve(std::move(answer));
}

bool ResourcesService::handle(std::string_view command, bridge::CommandRequest& request) {
    if (command != "close") return false;
    // The reply comes later, from the queued close.
    stores_.close_resource(request);
    return true;
}

}  // namespace brevantel::services
