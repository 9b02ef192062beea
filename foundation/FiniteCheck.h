#pragma once

#include "platform/core/Log.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cmath>
#include <string_view>

namespace Brenmar {

// The helpers' guard against NaN and infinity reaching a stored position,
// scale or size: a refused value gives one log line naming the helper.
class FiniteCheck {
public:
    static bool Accept(float value, std::string_view where) { return Report(std::isfinite(value), where); }
    static bool Accept(platform::engine::Vector2 v, std::string_view where) { return Report(std::isfinite(v.x) && std::isfinite(v.y), where); }
    static bool Accept(platform::engine::Vector3 v, std::string_view where)
    {
        return Report(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), where);
    }

private:
    static bool Report(bool finite, std::string_view where)
    {
        if (!finite)
            platform::Log::Warning(std::string(where) + ": a value that is not a finite number is ignored");
        return finite;
    }
};

}
