#pragma once

#include <cstddef>

namespace platform::engine {

// Where routine frames and components live. Both are made in bulk with the
// objects of a scene and freed one by one; from the general heap they would
// lie scattered between everything made beside them, and a frame that steps
// or resumes them all would miss the cache on each.
//
// - Blocks of one size (one component class, one routine function) come from
//   their own slabs, so those made together lie together in the order they
//   were made; a freed block is kept for the next of its size (last freed,
//   first reused). Slabs are never given back: the pool holds at most what
//   the most blocks alive at once needed.
// - Blocks over a few kilobytes come from the heap.
// - One pool per thread (the engine runs on one); a block may be freed on
//   another thread than the one that made it.
// - Under AddressSanitizer every block comes from the heap, so a use after
//   free is still seen.
class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}
