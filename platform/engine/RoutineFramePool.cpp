#include "platform/engine/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BRENMAR_ROUTINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMAR_ROUTINE_FRAMES_FROM_HEAP 1
#endif
#endif

namespace platform::engine {

#if !defined(BRENMAR_ROUTINE_FRAMES_FROM_HEAP)
namespace {

constexpr std::size_t Granule = 16; // the heap's own alignment for a frame
constexpr std::size_t Classes = 256; // sizes up to 4 KiB are pooled
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeFrame {
    FreeFrame* next;
};

struct SizeClass {
    FreeFrame* free { nullptr };
    char* next { nullptr }; // the unused rest of the newest slab
    char* end { nullptr };
};

struct Pool {
    std::array<SizeClass, Classes> classes {};
};

Pool& ThisThreadsPool()
{
    // Made once per thread and never destroyed: a frame that ends after the
    // thread's own objects are gone (an engine held in a static) still has
    // its pool.
    thread_local Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

}
#endif

void* RoutineFramePool::Allocate(std::size_t size)
{
#if defined(BRENMAR_ROUTINE_FRAMES_FROM_HEAP)
    return ::operator new(size);
#else
    std::size_t const index = ClassOf(size);
    if (index == 0 || index >= Classes)
        return ::operator new(size);
    SizeClass& sizeClass = ThisThreadsPool().classes[index];
    if (FreeFrame* frame = sizeClass.free) {
        sizeClass.free = frame->next;
        return frame;
    }
    std::size_t const bytes = index * Granule;
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < bytes) {
        sizeClass.next = static_cast<char*>(::operator new(SlabBytes, std::align_val_t { 64 }));
        sizeClass.end = sizeClass.next + SlabBytes - SlabBytes % bytes;
    }
    void* const frame = sizeClass.next;
    sizeClass.next += bytes;
    return frame;
#endif
}

void RoutineFramePool::Free(void* frame, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(BRENMAR_ROUTINE_FRAMES_FROM_HEAP)
    ::operator delete(frame);
#else
    if (!frame)
        return;
    std::size_t const index = ClassOf(size);
    if (index == 0 || index >= Classes) {
        ::operator delete(frame);
        return;
    }
    SizeClass& sizeClass = ThisThreadsPool().classes[index];
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
#endif
}

}
