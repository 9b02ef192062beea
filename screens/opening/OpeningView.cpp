/*
 * Writes a line for each opening screen that Seen yields, counting pages from 1 where nowPage
 * counts from 0: the first of three reads "story page 1 of 3".
 */
#include "screens/opening/OpeningView.h"

#include "platform/engine/Engine.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

std::vector<std::string> OpeningView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* opening : ScreenViews::Seen<OpeningMenu>(engine)) {
        auto const page = static_cast<std::size_t>(opening->nowPage);
        // Pages are counted by texts, so one may lie past the last picture and reads "none".
        lines.push_back("story page " + std::to_string(page + 1) + " of " + std::to_string(opening->PageCount()) + ", picture "
            + (page < opening->images.size() ? ScreenViews::SpriteOf(opening->images[page]) : std::string("none")));
    }
    return lines;
}

}
