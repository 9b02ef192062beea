#pragma once

#include <cstddef>

namespace platform::engine {

// Where routine frames live. A routine's frame is allocated when the routine
// is called and freed when it ends; a scene with many routines would
// otherwise scatter them over the heap between the objects made beside
// them, and a frame that resumes them all would miss the cache on each.
//
// - Frames of one size (one routine function) come from their own slabs,
//   so routines started together lie together; a freed frame is kept for the
//   next of its size (last freed, first reused). Slabs are never given back:
//   the pool holds at most what the most routines alive at once needed.
// - Frames over a few kilobytes come from the heap as before.
// - One pool per thread (the engine runs on one); a frame may be freed on
//   another thread than the one that made it.
// - Under AddressSanitizer every frame comes from the heap, so a use after
//   free is still seen.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}
