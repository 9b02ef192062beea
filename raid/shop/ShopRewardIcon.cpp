/*
 * Turns a template node into a working reward picture: it adds a controller to the node, then
 * points the controller's fields at the parts found under the Bind paths. Callers get the
 * controller back to fill in.
 */
#include "raid/shop/ShopRewardIcon.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "raid/parts/RaidRewardIconController.h"

#include <string>

namespace Brenmar::Menu {

RaidRewardIconController* ShopRewardIcon::Attach(platform::engine::SceneObject* node, std::string_view owner)
{
    using platform::assets::TemplateBinding;
    using platform::ui::Image;
    // Tested before the component is added, so a missing node costs a warning naming the owner and
    // a null result, which callers must handle.
    if (!node) {
        platform::Log::Warning(std::string(owner) + ": no reward picture in the template");
        return nullptr;
    }
    auto& icon = node->AddComponent<RaidRewardIconController>();
    icon.iconRoot = TemplateBinding::Find(node, Bind::IconRoot);
    icon.normalIcon = TemplateBinding::Find(node, Bind::Normal);
    icon.favoriteIcon = TemplateBinding::Find(node, Bind::Favorite);
    icon.iconBaseImage = TemplateBinding::Find<Image>(node, Bind::Base);
    icon.normalIconImage = TemplateBinding::Find<Image>(node, Bind::Image);
    icon.normalIconRarityImage = TemplateBinding::Find<Image>(node, Bind::Rarity);
    icon.normalIconFrameImage = TemplateBinding::Find<Image>(node, Bind::Frame);
    icon.favoriteIconImage = TemplateBinding::Find<Image>(node, Bind::FavoriteImage);
    return &icon;
}

}
