#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gTraceArmed{false};
int gTraceFd = -1;
thread_local bool tInTrace = false;
// The game's frames run on the thread that runs main (the one that makes this file's statics); the
// audio clips' composer and the web worker allocate on their own threads, at their own times, and are
// not the frame's.
const pthread_t gMainThread = pthread_self();

bool OnMainThread() {
    return pthread_equal(pthread_self(), gMainThread) != 0;
}

void WriteAllocationStack() {
    tInTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    char line[4096];
    int used = 0;
    for (int i = 1; i < n && used < static_cast<int>(sizeof(line)) - 64; ++i) {
        Dl_info info{};
        const char* module = "?";
        unsigned long offset = reinterpret_cast<unsigned long>(frames[i]);
        if (dladdr(frames[i], &info) && info.dli_fname) {
            module = info.dli_fname;
            offset -= reinterpret_cast<unsigned long>(info.dli_fbase);
        }
        used += std::snprintf(line + used, sizeof(line) - used, "%s%s+0x%lx", i > 1 ? " " : "", module, offset);
    }
    line[used++] = '\n';
    (void)!write(gTraceFd, line, used);
    tInTrace = false;
}
}  // namespace

long long benchsupport::AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void benchsupport::ArmAllocationTrace(bool armed) {
    if (gTraceFd < 0) {
        const char* path = std::getenv("CASTRA_ALLOC_TRACE");
        if (!path || !*path) return;
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before any traced allocation
        gTraceFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (gTraceFd < 0) return;
    }
    if (armed) (void)!write(gTraceFd, "frame\n", 6);
    gTraceArmed.store(armed, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    if (OnMainThread()) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        if (gTraceArmed.load(std::memory_order_relaxed) && !tInTrace) WriteAllocationStack();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
