#include "platform/engine/RoutineRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <string>

namespace platform::engine {

struct RoutineRunner::Entry {
    std::uint64_t id { 0 };
    // The owner ends its routines before it goes (its destroy and disable
    // steps, and its destructor), so this never dangles while the entry runs.
    Component* owner { nullptr };
    Routine routine;
    RoutineState state;
    Queue queue { Queue::None };
    double dueKey { 0.0 };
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
    entry->routine = std::move(routine);
    entry->state.time = &m_time;
    entry->state.leaf = entry->routine.Frame();
    entry->routine.Promise()->state = &entry->state;
    Entry& started = *entry;
    m_entries.emplace(started.id, std::move(entry));
    m_byOwner[&owner].push_back(started.id);
    // The entry lives on the heap and stays put while the routine runs (it may start others).
    Resume(started);
    std::uint64_t const id = started.id;
    bool const ended = started.ended;
    Compact();
    if (ended)
        return {};
    return { id };
}

void RoutineRunner::Resume(Entry& entry)
{
    // The wait that ended is over: release what its condition holds; the next
    // suspension writes a new one.
    entry.state.wait.kind = RoutineWait::Kind::None;
    if (entry.state.wait.condition)
        entry.state.wait.condition = nullptr;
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
    } else {
        Enqueue(entry);
    }
}

RoutineRunner::Due* RoutineRunner::QueueOf(Entry const& entry)
{
    switch (entry.queue) {
    case Queue::Frames:
        return &m_frames;
    case Queue::Scaled:
        return &m_scaled;
    case Queue::Unscaled:
        return &m_unscaled;
    default:
        return nullptr;
    }
}

void RoutineRunner::Enqueue(Entry& entry)
{
    auto const& wait = entry.state.wait;
    switch (wait.kind) {
    case RoutineWait::Kind::Frame:
        if (m_nextFrame.empty())
            m_nextFrameNumber = wait.untilFrame;
        if (wait.untilFrame == m_nextFrameNumber) {
            if (!m_nextFrame.empty() && m_nextFrame.back()->id > entry.id)
                m_nextFrameSorted = false;
            entry.queue = Queue::NextFrame;
            m_nextFrame.push_back(&entry);
            return;
        }
        entry.queue = Queue::Frames;
        entry.dueKey = static_cast<double>(wait.untilFrame);
        break;
    case RoutineWait::Kind::ScaledSeconds:
        entry.queue = Queue::Scaled;
        entry.dueKey = wait.deadline;
        break;
    case RoutineWait::Kind::UnscaledSeconds:
        entry.queue = Queue::Unscaled;
        entry.dueKey = wait.deadline;
        break;
    case RoutineWait::Kind::Condition:
    case RoutineWait::Kind::None:
        entry.queue = Queue::EveryFrame;
        m_everyFrame.push_back(&entry);
        return;
    }
    QueueOf(entry)->emplace(entry.dueKey, entry.id);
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
    if (Due* queue = QueueOf(entry)) {
        queue->erase({ entry.dueKey, entry.id });
        entry.queue = Queue::None;
    }
    // One still in the next-frame or condition list is handed to Compact by
    // the walk that takes it out, so ending many at once stays linear.
    if (entry.queue != Queue::NextFrame && entry.queue != Queue::EveryFrame)
        m_ended.push_back(entry.id);
    // What it waited for goes now (a condition may own shares), though the
    // entry may wait in a per-frame list until that lets go of it.
    auto wait = std::move(entry.state.wait);
    entry.state.wait = {};
    // Destroying the frame runs the destructors of its locals (and of any
    // routine it was awaiting); move it out first so a destructor that stops
    // routines finds this entry already ended.
    Routine finished = std::move(entry.routine);
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (!handle)
        return;
    if (auto found = m_entries.find(handle.id); found != m_entries.end())
        End(*found->second);
    Compact();
}

void RoutineRunner::StopAllOf(Component const* owner)
{
    auto const found = m_byOwner.find(owner);
    if (found == m_byOwner.end())
        return;
    auto const ids = found->second; // ending one may start or stop others
    for (std::uint64_t id : ids) {
        if (auto entry = m_entries.find(id); entry != m_entries.end())
            End(*entry->second);
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    if (!handle)
        return false;
    auto const found = m_entries.find(handle.id);
    return found != m_entries.end() && !found->second->ended && !found->second->stopAsked;
}

std::size_t RoutineRunner::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](auto const& entry) { return !entry.second->ended && !entry.second->stopAsked; }));
}

void RoutineRunner::TakeDue(Due& queue, double now, std::vector<Entry*>& due)
{
    while (!queue.empty() && queue.begin()->first <= now) {
        Entry& entry = *m_entries.at(queue.begin()->second);
        queue.erase(queue.begin());
        entry.queue = Queue::None;
        due.push_back(&entry);
    }
}

void RoutineRunner::Step()
{
    ++m_walkDepth;
    // This frame's candidates; routines that suspend during the walk are filed
    // anew and wait for a later frame.
    std::vector<Entry*> due = std::move(m_due);
    due.clear();
    std::int64_t const frame = m_time.FrameCount();
    bool sorted = true;
    if (!m_nextFrame.empty() && m_nextFrameNumber <= frame) {
        due.swap(m_nextFrame);
        sorted = m_nextFrameSorted;
        m_nextFrameSorted = true;
    }
    std::size_t const nextFrameCount = due.size();
    TakeDue(m_frames, static_cast<double>(frame), due);
    TakeDue(m_scaled, m_time.ScaledTime(), due);
    TakeDue(m_unscaled, m_time.UnscaledTime(), due);
    due.insert(due.end(), m_everyFrame.begin(), m_everyFrame.end());
    m_everyFrame.clear();
    if (due.size() != nextFrameCount || !sorted)
        std::sort(due.begin(), due.end(), [](Entry* a, Entry* b) { return a->id < b->id; });

    std::size_t const count = due.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetch ahead what the next ones touch: their entry, then their owner and frame.
        if (i + 8 < count) {
            __builtin_prefetch(due[i + 8]);
            __builtin_prefetch(reinterpret_cast<char const*>(due[i + 8]) + 64);
        }
        if (i + 4 < count) {
            __builtin_prefetch(due[i + 4]->owner);
            __builtin_prefetch(due[i + 4]->state.leaf.address());
        }
        Entry& entry = *due[i];
        bool const listed = entry.queue == Queue::NextFrame || entry.queue == Queue::EveryFrame;
        entry.queue = Queue::None; // out of its list; filed anew below if it waits on
        if (entry.ended) {
            if (listed)
                m_ended.push_back(entry.id);
            continue;
        }
        if (entry.running)
            continue;
        // The lifecycle ends an owner's routines the moment it stops being live
        // (disabled, deactivated, destroyed), so its own flags say all; reading
        // its object as well would cost a cache miss per routine in a large scene.
        if (!entry.owner->m_live || entry.owner->m_destroyed) {
            End(entry);
            continue;
        }
        // A frame or time wait is taken from its queue only once it is due, so
        // it is over unless it began in this frame (a routine started in this
        // frame's steps waits for a later one); only conditions need testing.
        bool satisfied = entry.state.wait.suspendFrame < frame;
        try {
            auto const kind = entry.state.wait.kind;
            if (kind == RoutineWait::Kind::Condition || kind == RoutineWait::Kind::None)
                satisfied = entry.state.wait.IsSatisfied(m_time);
        } catch (std::exception const& error) {
            platform::Log::Error(std::string("RoutineRunner: a routine's wait condition failed: ") + error.what());
            End(entry);
            continue;
        }
        if (satisfied)
            Resume(entry);
        else
            Enqueue(entry);
    }
    m_due = std::move(due);
    --m_walkDepth;
    Compact();
}

void RoutineRunner::Clear()
{
    ++m_walkDepth;
    // In start order; ending one may start others, which come later in the map.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        End(*it->second);
    --m_walkDepth;
    m_nextFrame.clear();
    m_nextFrameSorted = true;
    m_everyFrame.clear();
    m_ended.clear();
    for (auto& [id, entry] : m_entries) {
        entry->queue = Queue::None;
        if (entry->ended)
            m_ended.push_back(id);
    }
    Compact();
}

void RoutineRunner::Compact()
{
    if (m_walkDepth > 0 || m_ended.empty())
        return;
    // None of these is in a list any more (see End).
    std::vector<std::uint64_t> const ended = std::move(m_ended);
    m_ended.clear();
    for (std::uint64_t id : ended) {
        auto const found = m_entries.find(id);
        if (found == m_entries.end())
            continue;
        Entry& entry = *found->second;
        if (auto owner = m_byOwner.find(entry.owner); owner != m_byOwner.end()) {
            std::erase(owner->second, id);
            if (owner->second.empty())
                m_byOwner.erase(owner);
        }
        m_entries.erase(found);
    }
}

}
