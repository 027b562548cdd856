#include "platform/os/early_pages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#endif

namespace plat {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)

namespace {

// The runtimes every frame runs (the rest of the libraries are the window's
// and the sound's, mapped as they start).
bool runtime_library(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    for (const char* lib : {"libc.so", "libm.so", "libstdc++.so", "libgcc_s.so"})
        if (std::strncmp(base, lib, std::strlen(lib)) == 0) return true;
    return false;
}

struct walk {
    early_pages got;
    std::uintptr_t page = 4096;
    bool first = true;
};

std::size_t populate(std::uintptr_t from, std::uintptr_t to, int advice, walk& w) {
    from &= ~(w.page - 1);
    to = (to + w.page - 1) & ~(w.page - 1);
    if (to <= from) return 0;
    if (madvise(reinterpret_cast<void*>(from), to - from, advice) != 0 && w.got.error == 0) w.got.error = errno;
    return to - from;
}

int visit(dl_phdr_info* info, std::size_t, void* data) {
    auto& w = *static_cast<walk*>(data);
    // The program itself comes first.
    const bool own = w.first;
    w.first = false;
    if (!own && !(info->dlpi_name && runtime_library(info->dlpi_name))) return 0;
    // The start of the writable segment that becomes read-only once the
    // loader has relocated it.
    std::uintptr_t relro_end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_GNU_RELRO) relro_end = info->dlpi_addr + ph.p_vaddr + ph.p_memsz;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t to = from + ph.p_memsz;
        if (ph.p_flags & PF_X) {
            w.got.code_bytes += populate(from, to, MADV_POPULATE_READ, w);
        } else if (own && (ph.p_flags & PF_W)) {
            // The loader leaves the page that holds the read-only part's end writable.
            if (relro_end > from && relro_end < to) from = relro_end & ~(w.page - 1);
            w.got.data_bytes += populate(from, to, MADV_POPULATE_WRITE, w);
        }
    }
    return 0;
}

}  // namespace

early_pages map_early_pages() {
    walk w;
    if (const long p = sysconf(_SC_PAGESIZE); p > 0) w.page = static_cast<std::uintptr_t>(p);
    dl_iterate_phdr(visit, &w);
    return w.got;
}

#else

early_pages map_early_pages() { return {}; }

#endif

}  // namespace plat
