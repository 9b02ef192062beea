#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <string>

namespace Brenmar::Menu {

// The back bar of the first scene: the shown screen's title and the screen
// a back tap returns to. The statics do nothing when the first scene has no
// back bar.
class MenuBackController : public Pellorin::SingletonSceneBehaviour<MenuBackController> {
public:
    platform::engine::Ref<platform::ui::Text> textScreenName;
    // Empty: a back tap pops one screen.
    std::string backMenuName;

    static void Show();
    static void Hide();
    static void Setup(std::string const& screenName, std::string const& backMenuName);
    static void ResetTargetMenuName();
    // The stored target (empty without a bar), for tests and the driver.
    static std::string TargetMenuName();

    // Bound to the bar's button: the cancel sound, then a pop towards the target.
    void OnBackButtonTapped();
};

}
