#include "host/heap_reuse.hpp"

#include <cstdlib> // defines __GLIBC__ with the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorvi::host {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int mib = 1024 * 1024;
    // Up to 256 MiB free at the top of a heap stays with the process (a
    // 20,000-node document drawn takes about 200), and a heap grows 64 MiB at
    // a time: address space only, its pages are touched as they are used.
    mallopt(M_TRIM_THRESHOLD, 256 * mib);
    mallopt(M_TOP_PAD, 64 * mib);
    // Setting these fixes the size above which a block is mapped on its own,
    // and unmapped when freed, at its default; a layer's array of occurrences
    // takes a few megabytes, and is reused from the heap instead.
    mallopt(M_MMAP_THRESHOLD, 32 * mib);
#endif
}

} // namespace zorvi::host
