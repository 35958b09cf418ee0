/*
 * Builds the configuration on a separate thread whose stack size is set explicitly, then hands it
 * back to the caller. The caller blocks until the thread ends, so the two never work on the job at
 * once. A thread that cannot start and a body that returns nothing both end the process with
 * status 101, so a return means there is a configuration.
 */
#include "brevantel/config/config_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brevantel::config {
namespace {

struct ThreadJob {
    const std::function<std::optional<ShellConfig>()>* body;
    std::optional<ShellConfig> result;
};

void* run_job(void* raw) {
    auto* job = static_cast<ThreadJob*>(raw);
    pthread_setname_np(pthread_self(), kConfigThreadName);
    job->result = (*job->body)();
    return nullptr;
}

[[noreturn]] void exit_with_code_101() {
    std::fflush(stderr);
    std::_Exit(101);
}

}  // namespace

ShellConfig run_config_thread(const std::function<std::optional<ShellConfig>()>& body) {
    ThreadJob job{&body, std::nullopt};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int status = pthread_attr_setstacksize(&attributes, kConfigThreadStackBytes);
    pthread_t thread;
    // The pthread calls return their error number, so one status carries whichever step failed.
    if (status == 0) status = pthread_create(&thread, &attributes, run_job, &job);
    pthread_attr_destroy(&attributes);
    if (status != 0) {
        std::fprintf(
            stderr,
            "thread 'main' hit a fatal error:\nunable to create thread with 8MiB stack: %s\n",
            std::strerror(status));
        exit_with_code_101();
    }
    // The job lives in this stack frame, so the join has to come before the result is read or the
    // function returns.
    pthread_join(thread, nullptr);
    if (!job.result) {
        std::fputs("error while creating the generated configuration: building it failed\n",
                   stderr);
        exit_with_code_101();
    }
    return std::move(*job.result);
}

}  // namespace brevantel::config
