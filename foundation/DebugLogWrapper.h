#pragma once

#include "foundation/TextFormat.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ray.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Brenmar {

// The client's logging facade: forwards to the engine's log at a level,
// draws a debug ray, or writes to the battle's debug panel. The Api…
// functions write to the same log and levels as their plain twins, with no
// prefix. The …Format functions fill the format with their arguments through
// the game's composite format (TextFormat: "{0}", "{1:#,0}", …); a format
// that does not fit its arguments is logged as written, with a note, rather
// than lost. Assertions are compiled out: the two LogAssertion functions do
// nothing.
class DebugLogWrapper {
public:
    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);
    static void LogAssertion(bool condition);
    static void ApiLog(std::string_view str);
    static void ApiLogWarning(std::string_view str);
    static void ApiLogError(std::string_view str);

    template<typename... Args>
    static void LogFormat(std::string_view format, Args const&... args) { Log(Fill(format, args...)); }
    template<typename... Args>
    static void LogWarningFormat(std::string_view format, Args const&... args) { LogWarning(Fill(format, args...)); }
    template<typename... Args>
    static void LogErrorFormat(std::string_view format, Args const&... args) { LogError(Fill(format, args...)); }
    template<typename... Args>
    static void LogAssertionFormat(bool, std::string_view, Args const&...) { }
    template<typename... Args>
    static void ApiLogFormat(std::string_view format, Args const&... args) { LogFormat(format, args...); }
    template<typename... Args>
    static void ApiLogWarningFormat(std::string_view format, Args const&... args) { LogWarningFormat(format, args...); }
    template<typename... Args>
    static void ApiLogErrorFormat(std::string_view format, Args const&... args) { LogErrorFormat(format, args...); }

    // A line from the ray's origin along its direction × range, red when no
    // colour is given, kept for `duration` seconds (the engine's debug lines).
    static void DrawRay(platform::engine::Ray const& ray, float range = 1.0f,
        std::optional<platform::engine::Color> color = std::nullopt, float duration = 0.5f, bool depthTest = true);

    // To the battle's debug panel when it is valid; outside a battle, nothing.
    static void BattleLog(std::string const& str);

    // The text the …Format functions log.
    static std::string FillArguments(std::string_view format, std::span<FormatArgument const> args);
    template<typename... Args>
    static std::string Fill(std::string_view format, Args const&... args)
    {
        std::array<FormatArgument, sizeof...(Args)> const arguments { FormatArgument(args)... };
        return FillArguments(format, arguments);
    }
};

}
