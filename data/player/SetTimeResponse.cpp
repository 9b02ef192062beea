/*
 * Validates the answer in stages and sets up its box as the last one.
 */
#include "data/player/SetTimeResponse.h"

#include "platform/core/Log.h"

#include <exception>

namespace Brenmar::Data {

bool SetTimeResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    // An error answer is valid without a box, so this must come before the box is required.
    if (IsResultError())
        return true;
    if (!bx) {
        platform::Log::Warning("SetTimeResponse: a success without its box");
        return false;
    }
    try {
        // An exception from here becomes a failed validation and does not reach the caller.
        bx->Setup();
    } catch (std::exception const& error) {
        platform::Log::Warning(std::string("SetTimeResponse: ") + error.what());
        return false;
    }
    return true;
}

}
