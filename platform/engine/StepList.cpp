#include "platform/engine/StepList.h"

#include <algorithm>

namespace platform::engine {

namespace {
// Entries worth shifting to insert one in its place rather than merging later.
constexpr std::size_t ShortTail = 256;
}

std::size_t StepList::LowerBound(std::uint64_t sequence) const
{
    auto const end = m_entries.begin() + static_cast<std::ptrdiff_t>(m_sortedEnd);
    auto const found = std::lower_bound(m_entries.begin(), end, sequence, [](Entry const& entry, std::uint64_t wanted) { return entry.sequence < wanted; });
    return static_cast<std::size_t>(found - m_entries.begin());
}

void StepList::Insert(Component& component, std::uint64_t sequence)
{
    if (Sorted()) {
        if (m_entries.empty() || m_entries.back().sequence < sequence) {
            m_entries.push_back({ sequence, &component });
            ++m_sortedEnd;
            return;
        }
        // Back into its own hole (disabled, then enabled again): nothing moves.
        std::size_t const at = LowerBound(sequence);
        for (std::size_t i = at; i < m_entries.size() && m_entries[i].sequence == sequence; ++i) {
            if (!m_entries[i].component) {
                m_entries[i].component = &component;
                --m_holes;
                return;
            }
        }
        // Into its place when little follows it, or always during a walk (which
        // must keep the order); otherwise into the tail, merged before the next walk.
        if (m_walking || m_entries.size() - at <= ShortTail) {
            m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), Entry { sequence, &component });
            ++m_sortedEnd;
            ++m_version;
            return;
        }
    }
    m_entries.push_back({ sequence, &component });
}

void StepList::Remove(std::uint64_t sequence)
{
    for (std::size_t i = LowerBound(sequence); i < m_sortedEnd && m_entries[i].sequence == sequence; ++i) {
        if (m_entries[i].component) {
            m_entries[i].component = nullptr;
            ++m_holes;
            return;
        }
    }
    // Not in the ordered part: it joined since the last merge. A long tail is
    // merged first, so a removal never pays more than one pass over it.
    if (m_entries.size() - m_sortedEnd > ShortTail) {
        MergeTail();
        Remove(sequence);
        return;
    }
    for (std::size_t i = m_sortedEnd; i < m_entries.size(); ++i) {
        if (m_entries[i].sequence == sequence && m_entries[i].component) {
            m_entries[i].component = nullptr;
            ++m_holes;
            return;
        }
    }
}

void StepList::MergeTail()
{
    // Never during a walk: inserts then keep the order themselves.
    auto const tail = m_entries.begin() + static_cast<std::ptrdiff_t>(m_sortedEnd);
    auto const bySequence = [](Entry const& a, Entry const& b) { return a.sequence < b.sequence; };
    std::sort(tail, m_entries.end(), bySequence);
    std::inplace_merge(m_entries.begin(), tail, m_entries.end(), bySequence);
    std::erase_if(m_entries, [](Entry const& entry) { return !entry.component; });
    m_holes = 0;
    m_sortedEnd = m_entries.size();
    ++m_reorders;
    ++m_version;
}

void StepList::Compact()
{
    if (m_walking || m_holes == 0 || m_holes * 8 < m_entries.size())
        return;
    if (!Sorted()) {
        MergeTail();
        return;
    }
    std::erase_if(m_entries, [](Entry const& entry) { return !entry.component; });
    m_holes = 0;
    m_sortedEnd = m_entries.size();
    ++m_version;
}

}
