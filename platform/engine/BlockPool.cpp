#include "platform/engine/BlockPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BRENMAR_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMAR_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace platform::engine {

#if !defined(BRENMAR_BLOCKS_FROM_HEAP)
namespace {

constexpr std::size_t Granule = 16; // the heap's own alignment for a block
constexpr std::size_t Classes = 256; // sizes up to 4 KiB are pooled
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free { nullptr };
    char* next { nullptr }; // the unused rest of the newest slab
    char* end { nullptr };
};

struct Pool {
    std::array<SizeClass, Classes> classes {};
};

Pool& ThisThreadsPool()
{
    // Made once per thread and never destroyed: a block freed after the
    // thread's own objects are gone (an engine held in a static) still has
    // its pool.
    thread_local Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

}
#endif

void* BlockPool::Allocate(std::size_t size)
{
#if defined(BRENMAR_BLOCKS_FROM_HEAP)
    return ::operator new(size);
#else
    std::size_t const index = ClassOf(size);
    if (index == 0 || index >= Classes)
        return ::operator new(size);
    SizeClass& sizeClass = ThisThreadsPool().classes[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    std::size_t const bytes = index * Granule;
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < bytes) {
        sizeClass.next = static_cast<char*>(::operator new(SlabBytes, std::align_val_t { 64 }));
        sizeClass.end = sizeClass.next + SlabBytes - SlabBytes % bytes;
    }
    void* const block = sizeClass.next;
    sizeClass.next += bytes;
    return block;
#endif
}

void BlockPool::Free(void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(BRENMAR_BLOCKS_FROM_HEAP)
    ::operator delete(block);
#else
    if (!block)
        return;
    std::size_t const index = ClassOf(size);
    if (index == 0 || index >= Classes) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = ThisThreadsPool().classes[index];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
#endif
}

}
