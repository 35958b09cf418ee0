#include <malloc.h>

#include <exception>

#include "app/fatal_error.h"
#include "app/run_app.h"

int main() {
    // Each thread that finds every malloc arena busy gets a new one, and a
    // receipt program's megabytes of output, copied on a worker thread,
    // left that arena's heap resident at its largest: the shell grew by tens
    // of MB with each such print. Two arenas keep it at its high-water mark.
    mallopt(M_ARENA_MAX, 2);
    brevantel::app::install_terminate_handler();
    try {
        brevantel::app::app_main();
    } catch (const std::exception& error) {
        brevantel::app::fatal_error(error.what());
    }
    return 0;
}
