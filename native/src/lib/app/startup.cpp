/*
 * Runs the configuration build to its end on a thread of its own, then the window loop on the
 * calling thread. The build's outcome comes back as one flag in a struct on the caller's stack;
 * the join comes before the flag is read, so no lock is needed. The builder thread reports its own
 * exception, and the joining thread then ends the process.
 */
#include "app/startup.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/fatal_error.h"
#include "common/system_error.h"

namespace brevantel::app {
namespace {

struct ConfigThreadState {
    const std::function<void()>* body;
    bool succeeded = false;
};

void* context_thread_main(void* raw) {
    auto* state = static_cast<ConfigThreadState*>(raw);
    pthread_setname_np(pthread_self(), config_thread_name);
    // An exception leaving a thread's start function would terminate the process without a report,
    // so each kind is caught here.
    try {
        (*state->body)();
        // Reached only when the body returned without throwing; otherwise the flag stays false.
        state->succeeded = true;
    } catch (const LocatedFailure& error) {
        write_fatal_report(error.what(), error.file(), error.line());
    } catch (const std::exception& error) {
        write_fatal_report(error.what());
    } catch (...) {
        write_fatal_report("the configuration build failed with an unknown error");
    }
    return nullptr;
}

// Starts config_thread with its own stack size and waits for it without a
// time-out; the two threads share nothing but the outcome.
void run_config_thread(const StartupPlan& plan) {
    ConfigThreadState state{&plan.build_config};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, plan.config_stack_bytes);
    pthread_t thread{};
    // pthread calls return their error number instead of setting errno. A refused stack size skips
    // the creation and ends in the same fatal error.
    if (error == 0) error = pthread_create(&thread, &attributes, context_thread_main, &state);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        fatal_error("unable to create thread with 8MiB stack: " + common::system_error_text(error));
    pthread_join(thread, nullptr);
    if (!state.succeeded) {
        std::fprintf(stderr, "%s\n", config_failed_line);
        std::fflush(stderr);
        std::_Exit(fatal_exit_code);
    }
}

}  // namespace

void run_startup(const StartupPlan& plan) {
    run_config_thread(plan);
    if (auto setup_error = plan.run_window()) fatal_error("Failed to setup app: " + *setup_error);
}

}  // namespace brevantel::app
