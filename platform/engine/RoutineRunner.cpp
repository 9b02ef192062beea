#include "platform/engine/RoutineRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/ScratchList.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace platform::engine {

namespace {
constexpr std::uint32_t SlabEntries = 256;
}

class RoutineRunner::Store {
public:
    explicit Store(Time const& time)
        : m_time(time)
    {
    }

    RoutineHandle Start(Component& owner, Routine routine)
    {
        if (!routine.IsValid() || routine.IsDone())
            return {};
        Entry& started = Take();
        started.owner = &owner;
        started.order = m_nextOrder++;
        started.routine = std::move(routine);
        started.state.time = &m_time;
        started.state.leaf = started.routine.Frame();
        started.routine.Promise()->state = &started.state;
        Link(started);
        // The entry stays put while the routine runs (it may start others).
        Resume(started);
        RoutineHandle const handle = HandleOf(started);
        bool const ended = started.ended;
        Compact();
        if (ended)
            return {};
        return handle;
    }

    void Stop(RoutineHandle handle)
    {
        if (Entry* entry = Find(handle))
            End(*entry);
        Compact();
    }

    void StopAllOf(Component const& owner)
    {
        // Ending one may start or stop others; none of these is freed (nor its
        // slot taken again) before the loop is over.
        std::vector<Entry*> entries = m_stopping.Take();
        if (std::uint32_t const first = owner.m_firstRoutine) {
            Entry* entry = &At(first - 1);
            do {
                entries.push_back(entry);
                entry = &At(entry->ownerNext);
            } while (entry != &At(first - 1));
        }
        ++m_walkDepth;
        for (Entry* entry : entries)
            End(*entry);
        --m_walkDepth;
        m_stopping.Give(entries);
        Compact();
    }

    bool IsRunning(RoutineHandle handle) const
    {
        Entry const* entry = Find(handle);
        return entry && !entry->ended && !entry->stopAsked;
    }

    std::size_t Count() const
    {
        std::size_t count = 0;
        for (std::uint32_t slot = 0; slot < m_slotCount; ++slot) {
            Entry const& entry = At(slot);
            if (entry.inUse && !entry.ended && !entry.stopAsked)
                ++count;
        }
        return count;
    }

    void Step()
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
        TakeSteady(static_cast<double>(frame), due);
        std::size_t const timedEnd = due.size();
        due.insert(due.end(), m_everyFrame.begin(), m_everyFrame.end());
        m_everyFrame.clear();
        InStartOrder(due, nextFrameCount, timedEnd, sorted);

        std::size_t const count = due.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Fetch ahead what the next ones touch: their entry, then their owner
            // (a routine mostly reads its fields too) and their frame; far enough
            // ahead for a scene larger than the cache.
            if (i + 16 < count)
                __builtin_prefetch(due[i + 16]);
            if (i + 8 < count) {
                Entry const& ahead = *due[i + 8];
                __builtin_prefetch(ahead.owner);
                __builtin_prefetch(reinterpret_cast<char const*>(ahead.owner) + 64);
                __builtin_prefetch(ahead.state.leaf.address());
            }
            Entry& entry = *due[i];
            bool const listed = entry.queue == Queue::NextFrame || entry.queue == Queue::EveryFrame;
            entry.queue = Queue::None; // out of its list; filed anew below if it waits on
            if (entry.ended) {
                if (listed)
                    m_ended.push_back(&entry);
                continue;
            }
            if (entry.running)
                continue;
            // The lifecycle ends an owner's routines the moment it stops being live
            // (disabled, deactivated, destroyed), so its own flags say all; reading
            // its object as well would cost a cache miss per routine in a large scene.
            if (!OwnerIsLive(*entry.owner)) {
                End(entry);
                continue;
            }
            // A frame or time wait is taken from its queue only once it is due, so
            // it is over unless it began in this frame (a routine started in this
            // frame's steps waits for a later one); only conditions need testing.
            auto const kind = entry.state.wait.kind;
            bool satisfied = entry.state.wait.suspendFrame < frame;
            if (kind == RoutineWait::Kind::Condition || kind == RoutineWait::Kind::None) [[unlikely]] {
                satisfied = ConditionHolds(entry);
                if (entry.ended)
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

    void Clear()
    {
        ++m_walkDepth;
        // In start order; ending one may start others, which are ended in turn.
        std::uint64_t endedBelow = 0;
        std::vector<Entry*> toEnd;
        for (;;) {
            toEnd.clear();
            for (std::uint32_t slot = 0; slot < m_slotCount; ++slot) {
                Entry& entry = At(slot);
                if (entry.inUse && entry.order >= endedBelow)
                    toEnd.push_back(&entry);
            }
            if (toEnd.empty())
                break;
            std::sort(toEnd.begin(), toEnd.end(), [](Entry* a, Entry* b) { return a->order < b->order; });
            endedBelow = toEnd.back()->order + 1;
            for (Entry* entry : toEnd)
                End(*entry);
        }
        --m_walkDepth;
        m_nextFrame.clear();
        m_nextFrameSorted = true;
        m_everyFrame.clear();
        m_ended.clear();
        // Frames, times and steady ones were taken out by End.
        for (std::uint32_t slot = 0; slot < m_slotCount; ++slot) {
            Entry& entry = At(slot);
            if (!entry.inUse)
                continue;
            entry.queue = Queue::None;
            if (entry.ended)
                m_ended.push_back(&entry);
        }
        Compact();
    }

private:
    enum class Queue : std::uint8_t { None, NextFrame, EveryFrame, Frames, Scaled, Unscaled, Steady };

    // One started routine. What a due routine's turn reads lies in the first
    // cache line: its flags, owner, start order and the hot part of its state.
    struct alignas(64) Entry {
        Queue queue { Queue::None };
        bool inUse { false };
        bool running { false };
        bool ended { false };
        bool stopAsked { false };
        bool linked { false }; // in its owner's ring of routines
        // The owner ends its routines before it goes (its destroy and disable
        // steps, and its destructor), so this never dangles while the entry runs.
        Component* owner { nullptr };
        std::uint64_t order { 0 }; // start order
        RoutineState state;
        Routine routine;
        // The owner's routines, in start order, as a ring of slots.
        std::uint32_t ownerNext { 0 };
        std::uint32_t ownerPrevious { 0 };
        std::uint32_t use { 0 }; // moves each time the slot is freed: part of the handle
        std::uint32_t slot { 0 };
    };
    static_assert(sizeof(Entry) == 128, "an entry keeps to two cache lines");
    struct DueKey {
        double key; // due frame or time
        std::uint64_t order;
        Entry* entry;
        bool operator<(DueKey const& other) const { return key < other.key || (key == other.key && order < other.order); }
    };
    // The entries of one queue by due key, then start order: a heap on one
    // vector, so filing and taking allocate nothing once it has grown. An
    // entry that ends while queued is only counted out; its item is dropped
    // when it comes to the top (its entry no longer waits in this queue with
    // that start order: ended entries never wait again, and a slot taken
    // again has a new order).
    class Due {
    public:
        explicit Due(Queue kind)
            : m_kind(kind)
        {
        }
        bool empty() const { return m_live == 0; }
        void Push(DueKey item)
        {
            m_items.push_back(item);
            std::push_heap(m_items.begin(), m_items.end(), Later);
            ++m_live;
        }
        void Forget()
        {
            if (--m_live == 0)
                m_items.clear();
        }
        // The first waiting entry due by `now`, taken out; none when none is due.
        Entry* TakeDue(double now)
        {
            while (!m_items.empty() && m_items.front().key <= now) {
                std::pop_heap(m_items.begin(), m_items.end(), Later);
                DueKey const item = m_items.back();
                m_items.pop_back();
                if (item.entry->queue != m_kind || item.entry->order != item.order)
                    continue;
                Forget();
                return item.entry;
            }
            return nullptr;
        }

    private:
        static bool Later(DueKey const& a, DueKey const& b) { return b < a; }
        Queue m_kind;
        std::vector<DueKey> m_items;
        std::size_t m_live { 0 };
    };

    Entry& Take();
    Entry* Find(RoutineHandle handle) const;
    static RoutineHandle HandleOf(Entry const& entry) { return { (static_cast<std::uint64_t>(entry.use) << 32) | (entry.slot + 1u) }; }
    Entry& At(std::uint32_t slot) const { return m_slabs[slot / SlabEntries][slot % SlabEntries]; }
    // Into the owner's ring, last; out of it once the entry ends or is asked to
    // stop (the owner is whole then; it may be gone by the time it is freed).
    void Link(Entry& entry);
    void Unlink(Entry& entry);
    // Where a queued entry sits in its queue.
    static double DueKeyOf(Entry const& entry)
    {
        bool const byFrame = entry.queue == Queue::Frames || entry.queue == Queue::Steady;
        return byFrame ? static_cast<double>(entry.state.wait.untilFrame) : entry.state.wait.deadline;
    }

    // Resumes the entry's innermost waiting frame; ends the entry when done.
    void Resume(Entry& entry);
    // After a resume that finished the routine or asked it to stop.
    void Finish(Entry& entry);
    void End(Entry& entry);
    // Files a suspended entry under what it waits for: the next frame at
    // once (the common case), anything else through Enqueue.
    void File(Entry& entry);
    void Enqueue(Entry& entry);
    // A condition's turn: whether it holds (an error in it ends the routine, false).
    bool ConditionHolds(Entry& entry);
    void TakeDue(Due& queue, double now, std::vector<Entry*>& due);
    // The steady waits due by frame, or every one of them when this frame's
    // steps are not the ones they sleep on.
    void TakeSteady(double frame, std::vector<Entry*>& due);
    // Puts this frame's candidates in start order. They come in three runs:
    // the next-frame ones (in order unless `nextFrameSorted` is false), the
    // timed ones (few, in time order) and the conditions (filed in the last
    // walk's order, so mostly in order): each run is put in order alone and
    // the three are merged, instead of sorting the whole frame's list.
    void InStartOrder(std::vector<Entry*>& due, std::size_t nextFrameEnd, std::size_t timedEnd, bool nextFrameSorted);
    Due* QueueOf(Entry const& entry);
    void Compact();

    Time const& m_time;
    std::vector<std::unique_ptr<Entry[]>> m_slabs;
    std::uint32_t m_slotCount { 0 };
    std::vector<std::uint32_t> m_freeSlots; // last freed, first taken: the warmest
    std::vector<Entry*> m_ended;
    // What the waiting ones wait for.
    std::int64_t m_nextFrameNumber { 0 };
    std::vector<Entry*> m_nextFrame;  // the next frame (the common case)
    bool m_nextFrameSorted { true };  // in start order, as it mostly is (filed in resume order)
    std::vector<Entry*> m_everyFrame; // conditions
    Due m_frames { Queue::Frames };     // a later frame
    Due m_scaled { Queue::Scaled };     // a scaled time
    Due m_unscaled { Queue::Unscaled }; // an unscaled time
    Due m_steady { Queue::Steady };     // a later frame while the steps stay these
    float m_steadyStep { 0.0f };
    double m_steadyUnscaledStep { 0.0 };
    std::vector<Entry*> m_due;        // this frame's, kept for its storage
    std::vector<Entry*> m_merged;     // InStartOrder's, kept for their storage
    std::vector<Entry*> m_mergedAll;
    ScratchList<Entry*> m_stopping; // StopAllOf's copy of an owner's entries
    std::uint64_t m_nextOrder { 1 };
    int m_walkDepth { 0 };
};

bool RoutineRunner::OwnerIsLive(Component const& owner) { return owner.m_live && !owner.m_destroyed; }

RoutineRunner::RoutineRunner(Time const& time)
    : m_store(std::make_unique<Store>(time))
{
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine)
{
    return m_store->Start(owner, std::move(routine));
}

void RoutineRunner::Stop(RoutineHandle handle) { m_store->Stop(handle); }

void RoutineRunner::StopAllOf(Component const* owner)
{
    // Most components never start a routine: disabling or destroying them costs a test.
    if (!owner || !owner->m_firstRoutine)
        return;
    m_store->StopAllOf(*owner);
}
bool RoutineRunner::IsRunning(RoutineHandle handle) const { return m_store->IsRunning(handle); }
std::size_t RoutineRunner::Count() const { return m_store->Count(); }
void RoutineRunner::Step() { m_store->Step(); }
void RoutineRunner::Clear() { m_store->Clear(); }

RoutineRunner::Store::Entry& RoutineRunner::Store::Take()
{
    std::uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        if (m_slotCount == m_slabs.size() * SlabEntries)
            m_slabs.push_back(std::make_unique<Entry[]>(SlabEntries));
        slot = m_slotCount++;
    }
    Entry& entry = At(slot);
    entry.slot = slot;
    entry.inUse = true;
    return entry;
}

RoutineRunner::Store::Entry* RoutineRunner::Store::Find(RoutineHandle handle) const
{
    auto const slot = static_cast<std::uint32_t>(handle.id & 0xffffffffu) - 1u;
    if (!handle || slot >= m_slotCount)
        return nullptr;
    Entry& entry = At(slot);
    if (!entry.inUse || entry.use != static_cast<std::uint32_t>(handle.id >> 32))
        return nullptr;
    return &entry;
}

inline void RoutineRunner::Store::Resume(Entry& entry)
{
    // The wait that ended is over: release what its condition holds; the next
    // suspension writes a new one.
    auto& wait = entry.state.wait;
    if (wait.kind == RoutineWait::Kind::Condition && wait.condition) [[unlikely]]
        wait.condition = nullptr;
    wait.kind = RoutineWait::Kind::None;
    entry.running = true;
    ++m_walkDepth;
    entry.state.leaf.resume();
    --m_walkDepth;
    entry.running = false;
    // An empty leaf: the started routine finished (see RoutinePromiseBase::FinalAwaiter).
    if (!entry.state.leaf || entry.stopAsked) [[unlikely]]
        Finish(entry);
    else
        File(entry);
}

void RoutineRunner::Store::Finish(Entry& entry)
{
    if (!entry.state.leaf) {
        if (auto error = entry.routine.Promise()->error) {
            try {
                std::rethrow_exception(error);
            } catch (std::exception const& e) {
                platform::Log::Error(std::string("RoutineRunner: a routine ended with an error: ") + e.what());
            } catch (...) {
                platform::Log::Error("RoutineRunner: a routine ended with an unknown error");
            }
        }
    }
    End(entry);
}

inline void RoutineRunner::Store::File(Entry& entry)
{
    auto const& wait = entry.state.wait;
    if (wait.kind == RoutineWait::Kind::Frame && !m_nextFrame.empty() && wait.untilFrame == m_nextFrameNumber) {
        if (m_nextFrame.back()->order > entry.order)
            m_nextFrameSorted = false;
        entry.queue = Queue::NextFrame;
        m_nextFrame.push_back(&entry);
        return;
    }
    Enqueue(entry);
}

RoutineRunner::Store::Due* RoutineRunner::Store::QueueOf(Entry const& entry)
{
    switch (entry.queue) {
    case Queue::Frames:
        return &m_frames;
    case Queue::Scaled:
        return &m_scaled;
    case Queue::Unscaled:
        return &m_unscaled;
    case Queue::Steady:
        return &m_steady;
    default:
        return nullptr;
    }
}

void RoutineRunner::Store::Enqueue(Entry& entry)
{
    auto const& wait = entry.state.wait;
    switch (wait.kind) {
    case RoutineWait::Kind::Frame:
        if (m_nextFrame.empty())
            m_nextFrameNumber = wait.untilFrame;
        if (wait.untilFrame == m_nextFrameNumber) {
            if (!m_nextFrame.empty() && m_nextFrame.back()->order > entry.order)
                m_nextFrameSorted = false;
            entry.queue = Queue::NextFrame;
            m_nextFrame.push_back(&entry);
            return;
        }
        entry.queue = Queue::Frames;
        break;
    case RoutineWait::Kind::ScaledSeconds:
        entry.queue = Queue::Scaled;
        break;
    case RoutineWait::Kind::UnscaledSeconds:
        entry.queue = Queue::Unscaled;
        break;
    case RoutineWait::Kind::SteadyFrames:
        // One pair of steps for the queue: a wait filed on others (in this
        // frame's steps, before the walk saw them change) leaves the queue's,
        // and the walk then wakes them all.
        if (m_steady.empty()) {
            m_steadyStep = wait.steadyStep;
            m_steadyUnscaledStep = wait.deadline;
        }
        entry.queue = Queue::Steady;
        break;
    case RoutineWait::Kind::Condition:
    case RoutineWait::Kind::None: {
        // Tested at every step from the next frame on (never in the frame its
        // wait began): filed with the next frame's waits, so one list stays
        // in start order and the step needs no merge.
        std::int64_t const next = m_time.FrameCount() + 1;
        if (m_nextFrame.empty())
            m_nextFrameNumber = next;
        if (m_nextFrameNumber <= next) {
            if (!m_nextFrame.empty() && m_nextFrame.back()->order > entry.order)
                m_nextFrameSorted = false;
            entry.queue = Queue::NextFrame;
            m_nextFrame.push_back(&entry);
            return;
        }
        entry.queue = Queue::EveryFrame;
        m_everyFrame.push_back(&entry);
        return;
    }
    }
    QueueOf(entry)->Push({ DueKeyOf(entry), entry.order, &entry });
}

void RoutineRunner::Store::End(Entry& entry)
{
    if (entry.ended)
        return;
    Unlink(entry);
    if (entry.running) {
        // Its frame is executing: end it once it suspends.
        entry.stopAsked = true;
        return;
    }
    entry.ended = true;
    if (Due* queue = QueueOf(entry)) {
        queue->Forget();
        entry.queue = Queue::None;
    }
    // One still in the next-frame or condition list is handed to Compact by
    // the walk that takes it out, so ending many at once stays linear.
    if (entry.queue != Queue::NextFrame && entry.queue != Queue::EveryFrame)
        m_ended.push_back(&entry);
    // What it waited for goes now (a condition may own shares), though the
    // entry may wait in a per-frame list until that lets go of it.
    auto wait = std::move(entry.state.wait);
    entry.state.wait = {};
    // Destroying the frame runs the destructors of its locals (and of any
    // routine it was awaiting); move it out first so a destructor that stops
    // routines finds this entry already ended.
    Routine finished = std::move(entry.routine);
}

void RoutineRunner::Store::Link(Entry& entry)
{
    Component const& owner = *entry.owner;
    entry.linked = true;
    if (!owner.m_firstRoutine) {
        entry.ownerNext = entry.ownerPrevious = entry.slot;
        owner.m_firstRoutine = entry.slot + 1;
        return;
    }
    Entry& first = At(owner.m_firstRoutine - 1);
    Entry& last = At(first.ownerPrevious);
    entry.ownerPrevious = last.slot;
    entry.ownerNext = first.slot;
    last.ownerNext = entry.slot;
    first.ownerPrevious = entry.slot;
}

void RoutineRunner::Store::Unlink(Entry& entry)
{
    if (!entry.linked)
        return;
    entry.linked = false;
    Component const& owner = *entry.owner;
    if (entry.ownerNext == entry.slot) {
        owner.m_firstRoutine = 0;
        return;
    }
    At(entry.ownerPrevious).ownerNext = entry.ownerNext;
    At(entry.ownerNext).ownerPrevious = entry.ownerPrevious;
    if (owner.m_firstRoutine == entry.slot + 1)
        owner.m_firstRoutine = entry.ownerNext + 1;
}

void RoutineRunner::Store::TakeDue(Due& queue, double now, std::vector<Entry*>& due)
{
    while (Entry* entry = queue.TakeDue(now)) {
        entry->queue = Queue::None;
        due.push_back(entry);
    }
}

void RoutineRunner::Store::TakeSteady(double frame, std::vector<Entry*>& due)
{
    if (m_steady.empty())
        return;
    bool const steady = m_time.DeltaTime() == m_steadyStep && static_cast<double>(m_time.UnscaledDeltaTime()) == m_steadyUnscaledStep;
    TakeDue(m_steady, steady ? frame : std::numeric_limits<double>::infinity(), due);
}

void RoutineRunner::Store::InStartOrder(std::vector<Entry*>& due, std::size_t nextFrameEnd, std::size_t timedEnd, bool nextFrameSorted)
{
    auto const earlier = [](Entry const* a, Entry const* b) { return a->order < b->order; };
    auto const first = due.begin();
    auto const nextFrame = first + static_cast<std::ptrdiff_t>(nextFrameEnd);
    auto const timed = first + static_cast<std::ptrdiff_t>(timedEnd);
    if (!nextFrameSorted)
        std::sort(first, nextFrame, earlier);
    std::sort(nextFrame, timed, earlier);
    if (!std::is_sorted(timed, due.end(), earlier))
        std::sort(timed, due.end(), earlier);
    // Runs that already follow one another need no merge.
    auto const follows = [&](auto end, auto begin) { return end == first || begin == due.end() || earlier(*(end - 1), *begin); };
    if (follows(nextFrame, nextFrame) && follows(timed, timed))
        return;
    m_mergedAll.resize(due.size());
    if (nextFrame == timed) {
        // No timed ones (most frames): one pass.
        std::merge(first, nextFrame, timed, due.end(), m_mergedAll.begin(), earlier);
    } else {
        m_merged.resize(timedEnd);
        std::merge(first, nextFrame, nextFrame, timed, m_merged.begin(), earlier);
        std::merge(m_merged.begin(), m_merged.end(), timed, due.end(), m_mergedAll.begin(), earlier);
    }
    due.swap(m_mergedAll);
}

bool RoutineRunner::Store::ConditionHolds(Entry& entry)
{
    // A condition that ends its own routine (say by disabling the owner) must
    // not be destroyed while it runs: the end waits until it returns.
    entry.running = true;
    bool holds = false;
    try {
        holds = entry.state.wait.IsSatisfied(m_time);
    } catch (std::exception const& error) {
        platform::Log::Error(std::string("RoutineRunner: a routine's wait condition failed: ") + error.what());
        entry.stopAsked = true;
    }
    entry.running = false;
    if (entry.stopAsked) [[unlikely]] {
        End(entry);
        return false;
    }
    return holds;
}

void RoutineRunner::Store::Compact()
{
    if (m_walkDepth > 0 || m_ended.empty())
        return;
    // None of these is in a list any more (see End).
    std::vector<Entry*> const ended = std::move(m_ended);
    m_ended.clear();
    for (Entry* entry : ended) {
        if (!entry->inUse)
            continue;
        std::uint32_t const slot = entry->slot;
        std::uint32_t const use = entry->use + 1;
        *entry = Entry {};
        entry->use = use;
        entry->slot = slot;
        m_freeSlots.push_back(slot);
    }
}

}
