#include "platform/engine/RoutineRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <string>

namespace platform::engine {

struct RoutineRunner::Entry {
    std::uint64_t id { 0 };
    Ref<Component> owner;
    Component const* ownerAddress { nullptr };
    Routine routine;
    RoutineState state;
    bool running { false };
    bool ended { false };
    bool stopAsked { false };
};

RoutineRunner::RoutineRunner(Time const& time)
    : m_time(time)
{
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine)
{
    if (!routine.IsValid() || routine.IsDone())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = &owner;
    entry->ownerAddress = &owner;
    entry->routine = std::move(routine);
    entry->state.time = &m_time;
    entry->state.leaf = entry->routine.Frame();
    entry->routine.Promise()->state = &entry->state;
    Entry& started = *entry;
    m_entries.push_back(std::move(entry));
    // The vector may grow while the routine runs (it may start others), but
    // the entry itself lives on the heap and stays put.
    Resume(started);
    if (started.ended)
        return {};
    return { started.id };
}

void RoutineRunner::Resume(Entry& entry)
{
    entry.state.wait = {};
    entry.running = true;
    ++m_walkDepth;
    entry.state.leaf.resume();
    --m_walkDepth;
    entry.running = false;
    if (entry.routine.IsDone()) {
        if (auto error = entry.routine.Promise()->error) {
            try {
                std::rethrow_exception(error);
            } catch (std::exception const& e) {
                platform::Log::Error(std::string("RoutineRunner: a routine ended with an error: ") + e.what());
            } catch (...) {
                platform::Log::Error("RoutineRunner: a routine ended with an unknown error");
            }
        }
        End(entry);
    } else if (entry.stopAsked) {
        End(entry);
    }
}

void RoutineRunner::End(Entry& entry)
{
    if (entry.ended)
        return;
    if (entry.running) {
        // Its frame is executing: end it once it suspends.
        entry.stopAsked = true;
        return;
    }
    entry.ended = true;
    // Destroying the frame runs the destructors of its locals (and of any
    // routine it was awaiting); move it out first so a destructor that stops
    // routines finds this entry already ended.
    Routine finished = std::move(entry.routine);
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (!handle)
        return;
    for (auto& entry : m_entries) {
        if (entry->id == handle.id) {
            End(*entry);
            break;
        }
    }
    Compact();
}

void RoutineRunner::StopAllOf(Component const* owner)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->ownerAddress == owner)
            End(*m_entries[i]);
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    if (!handle)
        return false;
    return std::any_of(m_entries.begin(), m_entries.end(), [&](auto const& entry) {
        return entry->id == handle.id && !entry->ended && !entry->stopAsked;
    });
}

std::size_t RoutineRunner::Count() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
        [](auto const& entry) { return !entry->ended && !entry->stopAsked; }));
}

void RoutineRunner::Step()
{
    ++m_walkDepth;
    // Routines started during the walk are appended and wait for a later frame.
    std::size_t const count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.ended || entry.running)
            continue;
        Component* owner = entry.owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            End(entry);
            continue;
        }
        bool satisfied = false;
        try {
            satisfied = entry.state.wait.IsSatisfied(m_time);
        } catch (std::exception const& error) {
            platform::Log::Error(std::string("RoutineRunner: a routine's wait condition failed: ") + error.what());
            End(entry);
            continue;
        }
        if (satisfied)
            Resume(entry);
    }
    --m_walkDepth;
    Compact();
}

void RoutineRunner::Clear()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        End(*m_entries[i]);
    Compact();
}

void RoutineRunner::Compact()
{
    if (m_walkDepth > 0)
        return;
    std::erase_if(m_entries, [](auto const& entry) { return entry->ended; });
}

}
