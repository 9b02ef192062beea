#pragma once

#include "platform/engine/Forward.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::engine {

// The children of an object, or the roots of a scene, in sibling order; the
// list owns them.
//
// Taking one out (a destroy, a new parent) leaves a hole instead of shifting
// the rest, and each object knows its place, so the destroy flush that frees
// many siblings costs O(1) each; the holes are dropped in one pass the next
// time the list is read. Readers never see a hole.
class ChildList {
public:
    using Items = std::vector<std::unique_ptr<SceneObject>>;

    ChildList() = default;
    ChildList(ChildList const&) = delete;
    ChildList& operator=(ChildList const&) = delete;
    ~ChildList();

    std::size_t Size() const { return Settled().size(); }
    bool Empty() const { return Size() == 0; }
    SceneObject* At(std::size_t index) const;
    std::size_t IndexOf(SceneObject const& object) const;
    Items::const_iterator begin() const { return Settled().begin(); }
    Items::const_iterator end() const { return Settled().end(); }

    void Append(std::unique_ptr<SceneObject> object);
    // Takes `object` out, or gives null when it is not in this list.
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    void Move(std::size_t from, std::size_t to);
    // Frees every object, first to last; they leave the list before any of
    // them dies, so a dying one reaches none of the others through it.
    void FreeAll();

private:
    Items const& Settled() const
    {
        if (m_holes > 0)
            DropHoles();
        return m_items;
    }
    void DropHoles() const;
    void Renumber(std::size_t from, std::size_t to) const;

    mutable Items m_items;
    mutable std::size_t m_holes { 0 };
};

}
