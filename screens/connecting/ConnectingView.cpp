/*
 * Each connecting screen found in the engine becomes one line of text with its slide image and
 * slide position.
 */
#include "screens/connecting/ConnectingView.h"

#include "platform/engine/Engine.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

std::vector<std::string> ConnectingView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* connecting : ScreenViews::Seen<ConnectingMenu>(engine)) {
        // The index counts from zero, so index 0 among 3 slides reads "(1 of 3)"; a count of zero
        // gives "(no slides)" instead.
        auto const count = connecting->spriteTutorials.size();
        lines.push_back("help slide " + ScreenViews::SpriteOf(connecting->targetImage)
            + (count ? " (" + std::to_string(connecting->imageIndex + 1) + " of " + std::to_string(count) + ")" : " (no slides)"));
    }
    return lines;
}

}
