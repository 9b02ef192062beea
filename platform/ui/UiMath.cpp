#include "platform/ui/UiMath.h"

#include "platform/core/Log.h"

#include <string>

namespace platform::ui {

bool AcceptFinite(bool finite, std::string_view who, std::string_view what)
{
    if (finite)
        return true;
    platform::Log::Warning(std::string(who) + ": " + std::string(what) + " is not a finite number; ignored");
    return false;
}

}
