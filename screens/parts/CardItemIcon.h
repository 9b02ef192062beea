#pragma once

#include "data/master/ItemData.h"
#include "data/player/ItemInfo.h"
#include "foundation/AssetType.h"
#include "platform/ui/Forward.h"
#include "screens/parts/CardIconBase.h"

namespace Brenmar::Menu {

// An item: picture and, for an owned item not shown icon-only, its count
// ("×12,345"). A long press without a handler opens the info dialog.
class CardItemIcon : public CardIconBase<CardItemIcon, Data::ItemData> {
public:
    static constexpr char const* ClassName = "CardItemIcon";

    platform::engine::Ref<platform::engine::SceneObject> goCountRoot;
    platform::engine::Ref<platform::ui::Text> textCount;
    std::shared_ptr<Data::ItemInfo> ItemInfo;

    bool IsManuelSetup() const override { return true; }
    void Setup() override;

    static CardItemIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::ItemData> data, bool isIconOnly,
        IconCallback tapped, IconCallback pressed, bool isEnableInfoDialog);
    static CardItemIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::ItemInfo> info, bool isIconOnly,
        IconCallback tapped, IconCallback pressed, bool isEnableInfoDialog);

    static std::string CountText(std::int32_t count);
    // The player's own item or a preview with count 0; its info dialog.
    static std::shared_ptr<Data::ItemInfo> OwnOrPreview(std::shared_ptr<Data::ItemData> const& data);
    static void OpenDetail(std::shared_ptr<Data::ItemInfo> info);
};

}
