#pragma once

#include <cstddef>

namespace platform::engine {

// A small number per type, handed out once per process from a counter kept
// per Family (services, component classes), so a look-up keyed by type is an
// index into a vector instead of a comparison of type names. Numbers start
// at 1 (0 means "none") and say nothing about order; the same type always
// gets the same number, two distinct types never share one.
template<typename Family>
class TypeSlot {
public:
    template<typename T>
    static std::size_t Of()
    {
        static std::size_t const slot = ++s_count;
        return slot;
    }
    // The highest number handed out so far.
    static std::size_t Count() { return s_count; }

private:
    static inline std::size_t s_count = 0;
};

}
