#include "platform/tween/TweenRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

namespace platform::tween {

TweenRunner::TweenRunner(engine::Engine& engine)
    : m_engine(engine)
{
}

TweenRunner::~TweenRunner()
{
    // Handles may keep tweens longer than their runner.
    for (auto const* list : { &m_tweens, &m_sleepers, &m_waking }) {
        for (auto const& tween : *list)
            tween->m_runner = nullptr;
    }
}

std::shared_ptr<TweenRunner> TweenRunner::MakeService(engine::Engine& engine)
{
    auto runner = std::make_shared<TweenRunner>(engine);
    std::weak_ptr<TweenRunner> weak = runner;
    engine.AddFrameHook([weak] {
        if (auto alive = weak.lock())
            alive->Step();
    });
    return runner;
}

void TweenRunner::Add(std::shared_ptr<Tween> tween)
{
    if (!tween)
        return;
    tween->SetCreatedFrame(m_engine.GetTime().FrameCount());
    tween->m_runner = this;
    tween->m_runnerOrder = m_nextOrder++;
    m_tweens.push_back(std::move(tween));
}

void TweenRunner::Step()
{
    m_released.clear();
    auto const& time = m_engine.GetTime();
    std::int64_t const frame = time.FrameCount();
    m_walking = true;
    std::size_t const count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow (and move) while a callback adds tweens; the tween itself stays put.
        Tween* const tween = m_tweens[i].get();
        // The next tween's first lines are fetched while this one runs: its
        // first read would otherwise wait for memory.
        if (i + 1 < count) {
            char const* const next = reinterpret_cast<char const*>(m_tweens[i + 1].get());
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        if (tween->CreatedFrame() >= frame)
            continue;
        float const delta = tween->GetTimeKind() == engine::TimeKind::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
        try {
            tween->Advance(delta);
        } catch (std::exception const& error) {
            platform::Log::Error(std::string("TweenRunner: a tween's callback failed and the tween is killed: ") + error.what());
            tween->Kill(KillMode::Stop);
        }
    }
    m_walking = false;
    // Paused ones go to sleep when someone can wake them (a runner made by Current).
    bool const canSleep = !weak_from_this().expired();
    std::erase_if(m_tweens, [&](std::shared_ptr<Tween>& tween) {
        if (tween->m_killed || tween->IsInSequence())
            return true;
        if (canSleep && !tween->m_playing) {
            tween->m_sleeping = true;
            m_sleepers.push_back(std::move(tween));
            return true;
        }
        return false;
    });
    for (auto& woken : std::exchange(m_waking, {}))
        Join(std::move(woken));
}

std::shared_ptr<Tween> TweenRunner::TakeSleeper(Tween& tween)
{
    auto const found = std::ranges::find_if(m_sleepers, [&](auto const& sleeper) { return sleeper.get() == &tween; });
    if (found == m_sleepers.end())
        return nullptr;
    auto taken = std::move(*found);
    m_sleepers.erase(found);
    taken->m_sleeping = false;
    return taken;
}

void TweenRunner::Wake(Tween& tween)
{
    auto woken = TakeSleeper(tween);
    if (!woken)
        return;
    if (m_walking)
        m_waking.push_back(std::move(woken));
    else
        Join(std::move(woken));
}

void TweenRunner::Join(std::shared_ptr<Tween> tween)
{
    auto const at = std::ranges::lower_bound(m_tweens, tween->m_runnerOrder, {}, [](auto const& awake) { return awake->m_runnerOrder; });
    m_tweens.insert(at, std::move(tween));
}

void TweenRunner::Leave(Tween& tween)
{
    if (tween.m_sleeping) {
        Release(tween);
        return;
    }
    if (m_walking)
        return; // the walk's indices stay; it is dropped after the walk
    // Usually placed right after it was made: found from the back.
    auto const found = std::find_if(m_tweens.rbegin(), m_tweens.rend(), [&](auto const& awake) { return awake.get() == &tween; });
    if (found != m_tweens.rend())
        m_tweens.erase(std::next(found).base());
}

void TweenRunner::Release(Tween& tween)
{
    if (auto released = TakeSleeper(tween))
        m_released.push_back(std::move(released));
}

std::size_t TweenRunner::ActiveCount() const
{
    auto const active = [](std::shared_ptr<Tween> const& tween) { return tween->IsActive() && !tween->IsInSequence(); };
    return static_cast<std::size_t>(std::ranges::count_if(m_tweens, active) + std::ranges::count_if(m_sleepers, active));
}

std::size_t TweenRunner::FadesInFlight() const
{
    // A fade on scaled time stands still while the game is paused (time
    // scale 0): nothing will end it until time runs again.
    bool const paused = m_engine.GetTime().TimeScale() <= 0.0f;
    auto const fading = [paused](std::shared_ptr<Tween> const& tween) {
        return tween->IsPlaying() && !tween->IsInSequence() && !tween->IsAmbient() && tween->Fades()
            && !(paused && tween->GetTimeKind() == engine::TimeKind::Scaled);
    };
    return static_cast<std::size_t>(std::ranges::count_if(m_tweens, fading));
}

}
