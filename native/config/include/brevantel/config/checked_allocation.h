#pragma once

// While a guard is alive on a thread, a failed heap allocation on that thread
// writes "memory allocation of {} bytes failed" to standard error and aborts
// the process at once instead of throwing.

#include <cstddef>

namespace brevantel::config {

class AllocationFailureIsFatal {
public:
    AllocationFailureIsFatal();
    ~AllocationFailureIsFatal();
    AllocationFailureIsFatal(const AllocationFailureIsFatal&) = delete;
    AllocationFailureIsFatal& operator=(const AllocationFailureIsFatal&) = delete;

private:
    bool was_active_;
};

[[noreturn]] void report_allocation_failure(std::size_t requested_bytes);

}  // namespace brevantel::config
