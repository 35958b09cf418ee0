// The key-value store service with its default settings: each store is one
// JSON object in a file under the program's data folder, written as JSON
// text indented by two blanks after every change and on save. Pages address
// an opened store by the resource id that load answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "bridge/service.h"

namespace brevantel::services {

// The program's data folder: $XDG_DATA_HOME (or ~/.local/share) joined with
// the identifier; empty when neither is known.
std::filesystem::path data_folder(const std::string& identifier);

class StoreService final : public bridge::Service {
public:
    using FolderSource = std::function<std::filesystem::path()>;
    explicit StoreService(FolderSource folder) : folder_(std::move(folder)) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

    // The resources group's close: forgets the handle (the file stays).
    bool close_resource(std::uint32_t rid);

    struct Store;

private:
    void load(const bridge::CommandRequest& request);
    std::shared_ptr<Store> store_for(const bridge::CommandRequest& request, std::string_view command);

    FolderSource folder_;
    std::mutex mutex_;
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
