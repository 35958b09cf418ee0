// The key-value store service with its default settings: each store is one
// JSON object in a file of the program's store folder, written as JSON text
// indented by two blanks after every change and on save. Pages address an
// opened store by the resource id that load answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "bridge/service.h"
#include "runtime/async_runtime.h"

namespace brevantel::services {

// Stores live in a folder of their own inside the data folder, apart from
// the web view's files (local storage among them), which no store name reaches.
std::filesystem::path store_folder(const std::filesystem::path& data_folder);

// A store name stays inside the store folder: relative, every part a name
// (no "..", ".", empty part or NUL).
bool is_store_name_inside(std::string_view name);

class StoreService final : public bridge::Service {
public:
    using FolderSource = std::function<std::filesystem::path()>;
    // `data_folder` gives the program's data folder; the stores go into
    // store_folder() of it. Every call runs on `runtime`, one at a time in
    // the order the calls came, never on the caller's (the UI) thread.
    StoreService(FolderSource data_folder, runtime::AsyncRuntime& runtime);
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

    // The resources group's close: forgets the handle (the file stays), in
    // order with the store's other calls.
    void close_resource(bridge::CommandRequest& request);

    struct Store;

private:
    void run(std::string_view command, const bridge::CommandRequest& request);
    void load(const bridge::CommandRequest& request);
    void get_store(const bridge::CommandRequest& request);
    void close(const bridge::CommandRequest& request);
    std::shared_ptr<Store> store_for(const bridge::CommandRequest& request,
                                     std::string_view command);

    FolderSource data_folder_;
    runtime::SerialQueue queue_;
    // Touched only by tasks of queue_, which never run side by side.
    std::uint32_t next_rid_ = 1;
    std::map<std::uint32_t, std::shared_ptr<Store>> resources_;
};

// "plugin:resources|close" {rid}: closes a store handle.
class ResourcesService final : public bridge::Service {
public:
    explicit ResourcesService(StoreService& stores) : stores_(stores) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

private:
    StoreService& stores_;
};

}  // namespace brevantel::services
