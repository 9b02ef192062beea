/*
 * Stops and restarts battle time by setting the engine's time scale to 0 or 1, together with two
 * flags kept as an engine service. Pauses are not counted: a second Pause replaces the skill flag,
 * and one Unpause ends them all. Reset differs from Unpause in leaving the looped sounds alone.
 */
#include "battle/BattleTimer.h"

#include "foundation/audio/AudioManager.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Battle {

namespace {

BattleTimer::Flags* GameFlags()
{
    return platform::engine::GameService<BattleTimer::Flags>();
}

void SetTimeScale(float scale)
{
    if (auto* engine = platform::engine::GameEngine())
        engine->GetTime().SetTimeScale(scale);
}

}

void BattleTimer::Pause(bool isSkill)
{
    SetTimeScale(0.0f);
    if (auto* flags = GameFlags()) {
        flags->IsPause = true;
        flags->IsPauseBySkill = isSkill;
    }
    Audio::AudioManager::OnPauseLoopSE();
}

void BattleTimer::Unpause()
{
    SetTimeScale(1.0f);
    if (auto* flags = GameFlags())
        *flags = {};
    Audio::AudioManager::OnUnPauseLoopSE();
}

bool BattleTimer::IsPause()
{
    // Without an installed flags service the answer is false.
    auto const* flags = platform::engine::InstalledService<Flags>();
    return flags && flags->IsPause;
}

bool BattleTimer::IsPauseBySkill()
{
    auto const* flags = platform::engine::InstalledService<Flags>();
    return flags && flags->IsPauseBySkill;
}

void BattleTimer::Reset()
{
    SetTimeScale(1.0f);
    if (auto* flags = GameFlags())
        *flags = {};
}

}
