#include "platform/tween/TweenRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <exception>

namespace platform::tween {

TweenRunner::TweenRunner(engine::Engine& engine)
    : m_engine(engine)
{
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
    m_tweens.push_back(std::move(tween));
}

void TweenRunner::Step()
{
    auto const& time = m_engine.GetTime();
    std::int64_t const frame = time.FrameCount();
    std::size_t const count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> const tween = m_tweens[i]; // a callback may add tweens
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
    std::erase_if(m_tweens, [](std::shared_ptr<Tween> const& tween) { return !tween->IsActive() || tween->IsInSequence(); });
}

std::size_t TweenRunner::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
        [](std::shared_ptr<Tween> const& tween) { return tween->IsActive() && !tween->IsInSequence(); }));
}

}
