/*
 * Keeps owned siblings in a vector where removal may null a slot and readers compact first. Each
 * object's m_slot is a hint to its place, checked before use, with a linear search as the
 * fallback. Append and Take work on the raw vector, holes included, so a run of removals compacts
 * nothing until the next read.
 */
#include "platform/engine/ChildList.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace platform::engine {

ChildList::~ChildList() { FreeAll(); }

SceneObject* ChildList::At(std::size_t index) const
{
    Items const& items = Settled();
    return index < items.size() ? items[index].get() : nullptr;
}

std::size_t ChildList::IndexOf(SceneObject const& object) const
{
    Items const& items = Settled();
    if (object.m_slot < items.size() && items[object.m_slot].get() == &object)
        return object.m_slot;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == &object)
            return i;
    }
    return items.size();
}

void ChildList::Append(std::unique_ptr<SceneObject> object)
{
    // The size counts holes too, so this is the true raw index until compaction renumbers it.
    object->m_slot = m_items.size();
    m_items.push_back(std::move(object));
}

std::unique_ptr<SceneObject> ChildList::Take(SceneObject& object)
{
    // Its own place first; a hole is never searched for, since it holds nothing.
    std::size_t at = object.m_slot;
    if (at >= m_items.size() || m_items[at].get() != &object) {
        auto const found = std::find_if(m_items.begin(), m_items.end(), [&](auto const& item) { return item.get() == &object; });
        if (found == m_items.end())
            return nullptr;
        at = static_cast<std::size_t>(found - m_items.begin());
    }
    auto taken = std::move(m_items[at]);
    // Dropping the last slot shifts no index: from A B C, taking C leaves A B, while taking B
    // leaves A, a hole, C.
    if (at + 1 == m_items.size()) {
        m_items.pop_back();
    } else {
        ++m_holes;
    }
    return taken;
}

void ChildList::Move(std::size_t from, std::size_t to)
{
    // Both indexes count live children, so the holes must go before they are used.
    Settled();
    auto moved = std::move(m_items[from]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(from));
    // The target is the index after removal: in A B C D, moving 0 to 2 gives B C A D, and slots 0
    // to 2 are renumbered.
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    Renumber(std::min(from, to), std::max(from, to) + 1);
}

void ChildList::FreeAll()
{
    Items items = std::move(m_items);
    m_items.clear();
    m_holes = 0;
    for (auto& item : items)
        item.reset();
}

void ChildList::DropHoles() const
{
    std::erase(m_items, nullptr);
    m_holes = 0;
    Renumber(0, m_items.size());
}

void ChildList::Renumber(std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to; ++i)
        m_items[i]->m_slot = i;
}

}
