// The program's replacement of the plain global operator new/delete. Outside
// an AllocationFailureIsFatal guard they behave like the library's (throw
// std::bad_alloc after the new-handler gave up); inside one, a failed
// allocation is reported with its size and aborts at once, so nothing half
// built is ever used. Delete forwards to free to match.

#include "brevantel/config/checked_allocation.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <new>
#include <string_view>

namespace brevantel::config {
namespace {

thread_local bool t_allocation_failure_is_fatal = false;

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    while (true) {
        if (void* memory = std::malloc(size)) return memory;
        if (t_allocation_failure_is_fatal) report_allocation_failure(size);
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

AllocationFailureIsFatal::AllocationFailureIsFatal() : was_active_(t_allocation_failure_is_fatal) {
    t_allocation_failure_is_fatal = true;
}

AllocationFailureIsFatal::~AllocationFailureIsFatal() {
    t_allocation_failure_is_fatal = was_active_;
}

void report_allocation_failure(std::size_t requested_bytes) {
    // No allocation here: the heap just failed.
    char line[80] = "memory allocation of ";
    char* cursor = line + sizeof "memory allocation of " - 1;
    cursor = std::to_chars(cursor, line + 40, requested_bytes).ptr;
    constexpr std::string_view kTail = " bytes failed\n";
    for (char c : kTail) *cursor++ = c;
    [[maybe_unused]] const auto written =
        ::write(STDERR_FILENO, line, static_cast<std::size_t>(cursor - line));
    std::abort();
}

}  // namespace brevantel::config

void* operator new(std::size_t size) { return brevantel::config::allocate(size); }
void* operator new[](std::size_t size) { return brevantel::config::allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
