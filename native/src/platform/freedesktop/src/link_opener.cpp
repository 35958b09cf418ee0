#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "brevantel/platform/freedesktop/desktop.h"
#include "common/child_process.h"
#include "common/system_error.h"

extern char** environ;

namespace brevantel::platform::freedesktop {
namespace {

class SpawningLinkOpener final : public ports::LinkOpener {
public:
    explicit SpawningLinkOpener(std::string opener) : opener_(std::move(opener)) {}

    std::optional<std::string> open(const std::string& address) override {
        // An argument vector, never a shell: the address reaches the opener as one argument.
        std::string argument = address;
        char* argv[] = {opener_.data(), argument.data(), nullptr};
        common::ChildSpawnAttributes spawn_attributes;
        pid_t child = 0;
        int error = posix_spawnp(&child, opener_.c_str(), nullptr, &spawn_attributes.attributes,
                                 argv, environ);
        if (error != 0) return common::system_error_text(error);
        // Reap the opener when it ends, without holding anyone up.
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return std::nullopt;
    }

private:
    std::string opener_;
};

}  // namespace

std::unique_ptr<ports::LinkOpener> make_link_opener(std::string opener) {
    return std::make_unique<SpawningLinkOpener>(std::move(opener));
}

}  // namespace brevantel::platform::freedesktop
