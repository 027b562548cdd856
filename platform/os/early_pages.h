// The program's own code and static data, and the C and C++ runtimes' code,
// mapped at start-up rather than a fault at a time by the first frames that
// run them (a screen built for the first time in the process took a fault for
// each piece of code and static data it reached). Linux 5.14 and later
// (madvise's MADV_POPULATE_READ and MADV_POPULATE_WRITE); elsewhere nothing is
// done.
#pragma once
#include <cstddef>

namespace plat {

struct early_pages {
    std::size_t code_bytes = 0, data_bytes = 0;  // asked for
    int error = 0;  // errno of the first range the system did not map (EINVAL: a kernel before 5.14)
};
early_pages map_early_pages();

}  // namespace plat
