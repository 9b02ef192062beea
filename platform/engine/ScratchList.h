#pragma once

#include <utility>
#include <vector>

namespace platform::engine {

// The storage of a list that a frame fills, walks and drops, kept for the
// next frame's list so a steady load allocates nothing. Take hands out the
// kept storage, empty; Give takes a walked list's storage back. A walk
// inside the walk takes fresh storage, so nesting is safe (the larger
// storage is the one kept).
template<typename T>
class ScratchList {
public:
    std::vector<T> Take()
    {
        std::vector<T> list = std::move(m_kept);
        list.clear();
        return list;
    }
    void Give(std::vector<T>& list)
    {
        list.clear();
        if (list.capacity() > m_kept.capacity())
            m_kept = std::move(list);
    }

private:
    std::vector<T> m_kept;
};

}
