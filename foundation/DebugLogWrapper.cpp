/*
 * Passes log lines, debug rays and battle texts on to whichever part of the engine takes them. The
 * Api functions call their plain twins, so a change to a level's target is made in one place. Rays
 * and battle texts depend on a running engine or an installed panel and are dropped quietly when
 * there is none.
 */
#include "foundation/DebugLogWrapper.h"

#include "foundation/BattleDebugLog.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

#include <exception>

namespace Brenmar {

std::string DebugLogWrapper::FillArguments(std::string_view format, std::span<FormatArgument const> args)
{
    try {
        return TextFormat::Apply(format, args);
    } catch (std::exception const& error) {
        // A logging call must not throw into its caller, so the raw format is kept with the reason
        // appended.
        return std::string(format) + " (unformatted: " + error.what() + ")";
    }
}

void DebugLogWrapper::Log(std::string_view str) { platform::Log::Info(str); }
void DebugLogWrapper::LogWarning(std::string_view str) { platform::Log::Warning(str); }
void DebugLogWrapper::LogError(std::string_view str) { platform::Log::Error(str); }
void DebugLogWrapper::LogAssertion(bool) { }

void DebugLogWrapper::ApiLog(std::string_view str) { Log(str); }
void DebugLogWrapper::ApiLogWarning(std::string_view str) { LogWarning(str); }
void DebugLogWrapper::ApiLogError(std::string_view str) { LogError(str); }

void DebugLogWrapper::DrawRay(platform::engine::Ray const& ray, float range, std::optional<platform::engine::Color> color, float duration, bool depthTest)
{
    auto* engine = platform::engine::GameEngine();
    if (!engine)
        return;
    // The current unscaled time goes along with the duration.
    engine->GetDebugLines().Draw(ray.origin, ray.GetPoint(range), color.value_or(platform::engine::Color::Red()), duration,
        depthTest, engine->GetTime().UnscaledTime());
}

void DebugLogWrapper::BattleLog(std::string const& str)
{
    // Looked up on each call, since the panel may be replaced or become invalid between two lines.
    auto* panel = platform::engine::InstalledService<BattleDebugLog>();
    if (panel && panel->IsValid())
        panel->UpdateTextLog(str);
}

}
