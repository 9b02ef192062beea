#pragma once

#include <functional>
#include <string_view>

namespace Brenmar {

// The connecting screen's data check, reached from the data layer's link steps
// (which sit below the screens): runs an action and turns any error it raises
// into the class-wide load-error flag, so one bad master row fails the load
// without stopping the rest of the link pass. The connecting screen reads the
// flag when the login completes and shows the data-error message.
class DataLoadCheck {
public:
    // Runs `action`; any exception is caught, logged and sets the flag. The
    // message names what was checked; it is not shown to the player.
    static void CheckDataLoad(std::function<void()> const& action, std::string_view message = {});

    // The flag belongs to the running engine, so a fresh engine starts with
    // it clear; without an engine it reads clear and cannot be set.
    static bool IsLoadDataError();
    static void SetLoadDataError();
    static void ClearLoadDataError();
};

}
