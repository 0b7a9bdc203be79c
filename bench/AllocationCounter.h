#pragma once
// Counts heap allocations made through operator new (every std container,
// make_unique, std::function...) by replacing the global operators. Include
// it in exactly one source file of a benchmark program; a frame's count is
// the difference of Allocations() before and after it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace FenmoorBench
{
    inline std::atomic<long long> g_Allocations{0};

    inline long long Allocations() { return g_Allocations.load(std::memory_order_relaxed); }

    inline void* CountedAllocate(std::size_t size)
    {
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
        if (void* p = std::malloc(size != 0 ? size : 1))
            return p;
        throw std::bad_alloc();
    }

    inline void* CountedAllocate(std::size_t size, std::align_val_t alignment)
    {
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
        const std::size_t a = static_cast<std::size_t>(alignment);
        if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
            return p;
        throw std::bad_alloc();
    }

    // The timed loop of a steady frame's benchmark: the heap allocations of
    // the whole run, per frame, as "allocs_per_frame" (a steady frame should
    // make none, and a count over many frames shows the one that does).
    template <class Frame>
    void CountedFrames(benchmark::State& state, Frame&& frame)
    {
        const long long before = Allocations();
        for (auto _ : state)
            frame();
        const auto frames = state.iterations();
        state.counters["allocs_per_frame"] = double(Allocations() - before) / double(frames > 0 ? frames : 1);
    }
}

void* operator new(std::size_t size) { return FenmoorBench::CountedAllocate(size); }
void* operator new[](std::size_t size) { return FenmoorBench::CountedAllocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return FenmoorBench::CountedAllocate(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return FenmoorBench::CountedAllocate(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return FenmoorBench::CountedAllocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
