#include "ui/toolkit/MemoryPages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void mapPagesAhead(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::size_t kWorthIt = std::size_t{1} << 20;
    if (bytes < kWorthIt)
        return;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* const start = static_cast<char*>(data);
    // Only pages wholly inside the buffer; a kernel without the call says so, and the pages come
    // as the buffer is written, as before.
    const std::size_t head = (page - reinterpret_cast<std::uintptr_t>(start) % page) % page;
    if (bytes > head + page)
        madvise(start + head, (bytes - head) / page * page, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}
