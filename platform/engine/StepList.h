#pragma once

#include "platform/engine/Forward.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::engine {

// The components that take one step (a frame, fixed or late frame step, or
// the pause news), in creation order: each is listed by its creation number,
// so leaving and coming back keeps its place.
//
// - Removing leaves a hole that walks skip; holes are dropped by Compact (in
//   the destroy flush), once they are worth a pass, so removing is O(log n).
// - A component that rejoins goes back into its own hole, or is shifted into
//   its place when few follow it; else it is appended to an unordered tail,
//   which is merged in once before the next walk, so a whole tree coming back
//   costs one merge and removals meanwhile never reorder the list.
// - During a walk a component that joins ahead of the walker is visited in
//   this walk (its place is ahead), one that joins behind it is not; the walk
//   finds its place again by creation number after each change.
class StepList {
public:
    void Insert(Component& component, std::uint64_t sequence);
    void Remove(std::uint64_t sequence);
    // Drops the holes once they make up an eighth of the list, so walks never
    // skip much and each removal pays O(1) for the pass, amortised.
    void Compact();

    // Visits the listed components created before `bound`, in creation order.
    template<typename Visit>
    void Walk(std::uint64_t bound, Visit&& visit);

    std::size_t Size() const { return m_entries.size() - m_holes; }
    // How often the whole list was put in order again (the tests' view: a
    // show or hide must not cost one).
    std::uint64_t Reorders() const { return m_reorders; }

private:
    struct Entry {
        std::uint64_t sequence;
        Component* component;
    };
    void MergeTail();
    std::size_t LowerBound(std::uint64_t sequence) const;
    bool Sorted() const { return m_sortedEnd == m_entries.size(); }

    std::vector<Entry> m_entries;
    std::size_t m_sortedEnd { 0 }; // entries before it are in order; the rest is the tail
    std::size_t m_holes { 0 };
    std::uint64_t m_version { 0 }; // moves when entries shift
    std::uint64_t m_reorders { 0 };
    int m_walking { 0 }; // walks under way (the pause news may be sent from inside itself)
};

template<typename Visit>
void StepList::Walk(std::uint64_t bound, Visit&& visit)
{
    if (!Sorted())
        MergeTail();
    struct Walking {
        int& depth;
        explicit Walking(int& walking)
            : depth(walking)
        {
            ++depth;
        }
        ~Walking() { --depth; }
    } walking { m_walking };
    for (std::size_t i = 0; i < m_entries.size();) {
        Entry const entry = m_entries[i];
        // Components made apart lie apart: fetch a few ahead.
        if (i + 8 < m_entries.size())
            __builtin_prefetch(m_entries[i + 8].component);
        if (entry.sequence >= bound)
            break;
        if (entry.component) {
            std::uint64_t const version = m_version;
            visit(*entry.component);
            if (version != m_version) {
                // Entries moved under us: go on after the one just visited.
                i = LowerBound(entry.sequence + 1);
                continue;
            }
        }
        ++i;
    }
}

}
