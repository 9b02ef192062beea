#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ray.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar {

// The client's logging facade: forwards to the engine's log at a level,
// draws a debug ray, or writes to the battle's debug panel. The Api…
// functions write to the same log and levels as their plain twins, with no
// prefix. The …Format functions fill "{0}", "{1}", … with `args` (a format
// spec after ':' is ignored, "{{" and "}}" are braces; a placeholder with no
// argument stays as written). Assertions are compiled out: the two
// LogAssertion functions do nothing.
class DebugLogWrapper {
public:
    static void Log(std::string_view str);
    static void LogFormat(std::string_view format, std::vector<std::string> const& args);
    static void LogWarning(std::string_view str);
    static void LogWarningFormat(std::string_view format, std::vector<std::string> const& args);
    static void LogError(std::string_view str);
    static void LogErrorFormat(std::string_view format, std::vector<std::string> const& args);
    static void LogAssertion(bool condition);
    static void LogAssertionFormat(bool condition, std::string_view format, std::vector<std::string> const& args);

    static void ApiLog(std::string_view str);
    static void ApiLogFormat(std::string_view format, std::vector<std::string> const& args);
    static void ApiLogWarning(std::string_view str);
    static void ApiLogWarningFormat(std::string_view format, std::vector<std::string> const& args);
    static void ApiLogError(std::string_view str);
    static void ApiLogErrorFormat(std::string_view format, std::vector<std::string> const& args);

    // A line from the ray's origin along its direction × range, red when no
    // colour is given, kept for `duration` seconds (the engine's debug lines).
    static void DrawRay(platform::engine::Ray const& ray, float range = 1.0f,
        std::optional<platform::engine::Color> color = std::nullopt, float duration = 0.5f, bool depthTest = true);

    // To the battle's debug panel when it is valid; outside a battle, nothing.
    static void BattleLog(std::string const& str);

    // The text the …Format functions log.
    static std::string Format(std::string_view format, std::vector<std::string> const& args);
};

}
