/*
 * Gathers the text description of the screen and decides what counts as visible for it. Each
 * engine holds its own list of describers in its services; Describe puts the shared parts' lines
 * first and then calls the describers one by one. AnyTouchActs answers from those same lines.
 */
#include "screens/parts/ScreenViews.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ScreenPartsView.h"
#include "ui/MenuBase.h"
#include "ui/MenuCanvas.h"

#include <algorithm>

namespace Brenmar::Menu {

void ScreenViews::Register(platform::engine::Engine& engine, std::string family, Describer describe)
{
    auto& families = engine.Services().GetOrCreate<ScreenViews>().m_families;
    // Searched in a vector rather than kept in a map, so the families stay in order of
    // registration.
    auto const known = std::find_if(families.begin(), families.end(), [&family](auto const& entry) { return entry.first == family; });
    if (known != families.end())
        known->second = std::move(describe);
    else
        families.emplace_back(std::move(family), std::move(describe));
}

std::vector<std::string> ScreenViews::Describe(platform::engine::Engine& engine)
{
    auto lines = ScreenPartsView::Describe(engine);
    // There is no list until the first family registers; the shared lines then stand alone.
    if (auto const* views = engine.Services().Get<ScreenViews>()) {
        for (auto const& [family, describe] : views->m_families) {
            // The describer must hold a function, since calling an empty std::function throws.
            auto more = describe(engine);
            lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    }
    return lines;
}

bool ScreenViews::AnyTouchActs(platform::engine::Engine& engine)
{
    // Builds the whole description anew, so each call costs as much as Describe.
    auto const lines = Describe(engine);
    return std::any_of(lines.begin(), lines.end(), [](std::string const& line) { return line.find(AnyTouch) != std::string::npos; });
}

bool ScreenViews::IsSeen(platform::engine::Component const& part)
{
    platform::engine::SceneObject const* object = &part.Object();
    // Tested before a menu's object is swapped for its canvas, as the later test would then see
    // only the canvas.
    if (object->IsDestroying())
        return false;
    if (auto const* menu = dynamic_cast<MenuBase const*>(&part)) {
        auto const* canvas = menu->menuCanvas.Get();
        if (!canvas)
            return false;
        object = &canvas->Object();
    }
    if (object->IsDestroying() || !object->ActiveInHierarchy())
        return false;
    auto const* canvas = platform::ui::Canvas::Of(*object);
    // A part under no canvas has nothing that could hide it here, so being active is enough.
    return !canvas || canvas->IsDrawn();
}

std::string ScreenViews::TextOf(platform::engine::Ref<platform::ui::Text> const& text)
{
    return text ? platform::ui::Text::StripRichTags(text->GetText()) : std::string();
}

std::string ScreenViews::SpriteOf(platform::engine::Ref<platform::ui::Image> const& image)
{
    // "hidden" covers a missing image as well as an inactive one; "none" means an active image
    // without a sprite.
    if (!image || !image->Object().ActiveInHierarchy())
        return "hidden";
    return image->GetSprite() ? image->GetSprite()->name : "none";
}

}
