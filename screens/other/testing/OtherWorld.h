#pragma once

// The screens' test world with the player's own settings registered and a
// player like the fixtures' own: profile, rank, items with a recycle point
// count, two owned icons (the first shown), gems, and a user id.

#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/RankData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "screens/other/OtherScreens.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "ui/DialogCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace Brenmar::Menu::Testing {

class OtherWorld : public ScreensWorld {
public:
    // Distinct enough to look for in the log.
    static constexpr std::uint32_t UserId = 48151623;

    OtherWorld()
    {
        OtherScreens::Register(engine);
        // The transfer password entry opens the transfer family's dialog.
        BackupCodeOutputDialog::RegisterScene(engine);
        db.userId = UserId;
        Add(Tables().RankDatas, R"({"rank_id":1,"name":"見習い"})");
        AddLinked(Tables().ItemDatas, R"({"item_id":1,"name":"リサイクルポイント","type":1})");
        for (int id = 1; id <= 3; ++id)
            Add(Tables().FavoriteIconDatas, R"({"icon_id":)" + std::to_string(id) + R"(,"sort":1,"asset_id":"FavoriteIcon_0)" + std::to_string(id) + R"("})");
        profile->nnm = "ブレンマー";
        profile->rk = 1;
        profile->fv_tcid = 1;
        profile->free_pt = 1300;
        profile->paid_pt = 50;
        OwnItem(1, 1250);
        OwnIcons({ { 60001, 1 }, { 60002, 2 } });
    }

    void OwnItem(std::int32_t itemId, std::int32_t count)
    {
        auto item = std::make_shared<Data::ItemInfo>(itemId, count);
        item->LazySetup();
        User().ItemInfoList.push_back(item);
    }
    struct Icon {
        std::int64_t tiid;
        std::int32_t iid;
    };
    void OwnIcons(std::vector<Icon> const& icons)
    {
        User().FavoriteIconInfoList.clear();
        for (auto const& icon : icons) {
            auto info = std::make_shared<Data::FavoriteIconInfo>(
                Json::ReadText<Data::FavoriteIconInfo>(R"({"tiid":)" + std::to_string(icon.tiid) + R"(,"iid":)" + std::to_string(icon.iid) + "}"));
            info->LazySetup();
            User().FavoriteIconInfoList.push_back(info);
        }
    }
    // The IconList answer for these icons.
    static std::string IconListAnswer(std::string_view rows = R"({"tiid":60001,"iid":1},{"tiid":60002,"iid":2})")
    {
        return Answer(R"("ls":[)" + std::string(rows) + "]");
    }

    // The header's favourite icon picture.
    std::string HeaderIcon() const
    {
        auto* header = MenuHeader::Instance();
        auto* image = header ? header->imageIconFavorite.Get() : nullptr;
        auto sprite = image ? image->GetSprite() : std::nullopt;
        return sprite ? sprite->name : std::string("none");
    }
};

}
