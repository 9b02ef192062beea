/*
 * Creates empty sequences and passes new tweens to the running engine's runner, which steps them
 * from then on.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/tween/TweenRunner.h"

namespace platform::tween {

SequenceHandle Tweens::Sequence()
{
    auto sequence = MakeTween<tween::Sequence>();
    Start(sequence);
    return SequenceHandle(std::move(sequence));
}

TweenHandle Tweens::Start(std::shared_ptr<Tween> tween)
{
    if (!tween)
        return {};
    if (auto* runner = engine::GameService<TweenRunner>()) {
        runner->Add(tween);
    } else {
        platform::Log::Error("TweenRunner: no engine is running; the tween does not start");
        // Stop, not Complete, so neither the setter nor a completion runs; the caller still gets a
        // handle it can chain setters on.
        tween->Kill(KillMode::Stop);
    }
    return TweenHandle(std::move(tween));
}

void Tweens::ReportNotFinite()
{
    platform::Log::Warning("Tweens: the end value is not a finite number; the tween keeps its time but changes nothing");
}

}
