#include "platform/engine/StepList.h"

#include "platform/engine/Component.h"

#include <algorithm>

namespace platform::engine {

namespace {
// Entries worth shifting to insert one in its place rather than sorting later.
constexpr std::size_t ShortTail = 256;
}

std::size_t StepList::LowerBound(std::uint64_t sequence) const
{
    auto const found = std::lower_bound(m_entries.begin(), m_entries.end(), sequence,
        [](Entry const& entry, std::uint64_t wanted) { return entry.sequence < wanted; });
    return static_cast<std::size_t>(found - m_entries.begin());
}

void StepList::Insert(Component& component, std::uint64_t sequence)
{
    void const* const object = &component.Object();
    if (m_entries.empty() || m_entries.back().sequence < sequence) {
        m_entries.push_back({ sequence, &component, object });
        return;
    }
    if (m_sorted) {
        // Back into its own hole (disabled, then enabled again): nothing moves.
        std::size_t const at = LowerBound(sequence);
        for (std::size_t i = at; i < m_entries.size() && m_entries[i].sequence == sequence; ++i) {
            if (!m_entries[i].component) {
                m_entries[i].component = &component;
                m_entries[i].object = object;
                --m_holes;
                return;
            }
        }
        // Into its place when little follows it, or always during a walk (which
        // must keep the order); otherwise at the end, sorted once before the next use.
        if (m_walking || m_entries.size() - at <= ShortTail) {
            m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), Entry { sequence, &component, object });
            ++m_version;
            return;
        }
    }
    m_entries.push_back({ sequence, &component, object });
    m_sorted = false;
}

void StepList::Remove(std::uint64_t sequence)
{
    if (!m_sorted)
        Sort();
    for (std::size_t i = LowerBound(sequence); i < m_entries.size() && m_entries[i].sequence == sequence; ++i) {
        if (m_entries[i].component) {
            m_entries[i].component = nullptr;
            ++m_holes;
            return;
        }
    }
}

void StepList::Sort()
{
    // Never during a walk: inserts then keep the order themselves.
    std::erase_if(m_entries, [](Entry const& entry) { return !entry.component; });
    m_holes = 0;
    std::sort(m_entries.begin(), m_entries.end(), [](Entry const& a, Entry const& b) { return a.sequence < b.sequence; });
    m_sorted = true;
    ++m_version;
}

void StepList::Compact()
{
    if (m_walking || m_holes == 0 || m_holes * 8 < m_entries.size())
        return;
    std::erase_if(m_entries, [](Entry const& entry) { return !entry.component; });
    m_holes = 0;
    ++m_version;
}

}
