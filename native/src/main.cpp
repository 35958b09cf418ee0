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
    // Such output passes through several copies of its size. glibc raises its
    // mapping threshold to the size of each large block freed, so the next
    // copies came from the heap and stayed resident (about 60 MB after two
    // floods). A fixed threshold maps every block of 1 MiB or more apart and
    // gives it back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    brevantel::app::install_terminate_handler();
    try {
        brevantel::app::app_main();
    } catch (const std::exception& error) {
        brevantel::app::fatal_error(error.what());
    }
    return 0;
}
