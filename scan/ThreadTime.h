#pragma once
// The processor time the calling thread has used, in seconds. The looks' time limits are
// counted in it rather than by the wall clock: a page gets the same looks on a busy machine
// (other readings, a build, a virus scan) as on an idle one, so that what is read never
// depends on what else runs.

#include <ctime>

namespace scan {

inline double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace scan
