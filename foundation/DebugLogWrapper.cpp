#include "foundation/DebugLogWrapper.h"

#include "foundation/BattleDebugLog.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <charconv>

namespace Brenmar {

std::string DebugLogWrapper::Format(std::string_view format, std::vector<std::string> const& args)
{
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char const c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            auto const close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view const inside = format.substr(i + 1, close - i - 1);
                std::string_view const indexText = inside.substr(0, inside.find_first_of(":,"));
                std::size_t index = 0;
                auto const [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
                if (error == std::errc() && end == indexText.data() + indexText.size() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

void DebugLogWrapper::Log(std::string_view str) { platform::Log::Info(str); }
void DebugLogWrapper::LogFormat(std::string_view format, std::vector<std::string> const& args) { Log(Format(format, args)); }
void DebugLogWrapper::LogWarning(std::string_view str) { platform::Log::Warning(str); }
void DebugLogWrapper::LogWarningFormat(std::string_view format, std::vector<std::string> const& args) { LogWarning(Format(format, args)); }
void DebugLogWrapper::LogError(std::string_view str) { platform::Log::Error(str); }
void DebugLogWrapper::LogErrorFormat(std::string_view format, std::vector<std::string> const& args) { LogError(Format(format, args)); }
void DebugLogWrapper::LogAssertion(bool) { }
void DebugLogWrapper::LogAssertionFormat(bool, std::string_view, std::vector<std::string> const&) { }

void DebugLogWrapper::ApiLog(std::string_view str) { Log(str); }
void DebugLogWrapper::ApiLogFormat(std::string_view format, std::vector<std::string> const& args) { LogFormat(format, args); }
void DebugLogWrapper::ApiLogWarning(std::string_view str) { LogWarning(str); }
void DebugLogWrapper::ApiLogWarningFormat(std::string_view format, std::vector<std::string> const& args) { LogWarningFormat(format, args); }
void DebugLogWrapper::ApiLogError(std::string_view str) { LogError(str); }
void DebugLogWrapper::ApiLogErrorFormat(std::string_view format, std::vector<std::string> const& args) { LogErrorFormat(format, args); }

void DebugLogWrapper::DrawRay(platform::engine::Ray const& ray, float range, std::optional<platform::engine::Color> color, float duration, bool depthTest)
{
    auto* engine = platform::engine::Engine::Current();
    if (!engine)
        return;
    engine->GetDebugLines().Draw(ray.origin, ray.GetPoint(range), color.value_or(platform::engine::Color::Red()), duration,
        depthTest, engine->GetTime().UnscaledTime());
}

void DebugLogWrapper::BattleLog(std::string const& str)
{
    auto* engine = platform::engine::Engine::Current();
    if (!engine)
        return;
    auto* panel = engine->Services().Get<BattleDebugLog>();
    if (panel && panel->IsValid())
        panel->UpdateTextLog(str);
}

}
