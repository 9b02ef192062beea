#pragma once

#include "platform/engine/Forward.h"
#include "ui/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// The screen stack's part of the first scene, a copy of the package's
// template: the controller on a full-screen canvas with, back to front, the
// background root, the menu root with the contents root, the overlay root,
// the back bar, the help button, the touch blocker (over the screens only),
// the ordinary and alert dialog roots, the connecting panel and the fade
// screen on top. Also registers the framework's shared dialog scenes.
class MenuControllerLayout {
public:
    static constexpr char const* TemplatePath = "Menu/Framework/MenuController";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view BackgroundRoot = "BackgroundRoot";
        static constexpr std::string_view MenuRoot = "MenuRoot";
        static constexpr std::string_view MenuContentRoot = "MenuRoot/MenuContentRoot";
        static constexpr std::string_view OverlayMenuRoot = "OverlayMenuRoot";
        static constexpr std::string_view MenuBack = "MenuBack";
        static constexpr std::string_view TextScreenName = "MenuBack/TextScreenName";
        static constexpr std::string_view ButtonBack = "MenuBack/ButtonBack";
        static constexpr std::string_view InfoButton = "InfoButton";
        static constexpr std::string_view ButtonInfo = "InfoButton/ButtonInfo";
        static constexpr std::string_view TouchBlocker = "TouchBlocker";
        static constexpr std::string_view OverlayDialogRoot = "OverlayDialogRoot";
        static constexpr std::string_view AlertDialogRoot = "AlertDialogRoot";
        static constexpr std::string_view ConnectingPanel = "ConnectingPanel";
        static constexpr std::string_view TouchBlock = "ConnectingPanel/TouchBlock";
        static constexpr std::string_view TouchBlockPanel = "ConnectingPanel/TouchBlock/Panel";
        static constexpr std::string_view Progress = "ConnectingPanel/Progress";
        static constexpr std::string_view TextProgress = "ConnectingPanel/Progress/TextProgress";
        static constexpr std::string_view FadeScreen = "FadeScreen";
        static constexpr std::array All { BackgroundRoot, MenuRoot, MenuContentRoot, OverlayMenuRoot, MenuBack, TextScreenName, ButtonBack,
            InfoButton, ButtonInfo, TouchBlocker, OverlayDialogRoot, AlertDialogRoot, ConnectingPanel, TouchBlock, TouchBlockPanel, Progress,
            TextProgress, FadeScreen };
    };

    // Without the package's template the controller stands on an empty
    // object, with a log line, and shows nothing.
    static MenuController& Build(platform::engine::Engine& engine);
    // The scenes of MessageDialog, WebViewDialog, TutorialDialog, UserRankUpDialog and DialogTemplate.
    static void RegisterDialogScenes(platform::engine::Engine& engine);
};

}
