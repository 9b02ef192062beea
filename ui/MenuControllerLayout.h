#pragma once

#include "platform/engine/Forward.h"
#include "ui/Forward.h"

namespace Brenmar::Menu {

// Builds the screen stack's part of the first scene (what an editor would
// hold): the controller on a full-screen canvas with, back to front, the
// background root, the menu root with the contents root, the overlay root,
// the back bar, the help button, the touch blocker (over the screens only),
// the ordinary and alert dialog roots, the connecting panel and the fade
// screen on top. Also registers the framework's shared dialog scenes.
class MenuControllerLayout {
public:
    static MenuController& Build(platform::engine::Engine& engine);
    // The scenes of MessageDialog, WebViewDialog, TutorialDialog, UserRankUpDialog and DialogTemplate.
    static void RegisterDialogScenes(platform::engine::Engine& engine);
};

}
