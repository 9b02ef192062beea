#pragma once

// The screens' test world with the editing screens registered and a hero
// over a small master world: one hero rank whose base values the tests set,
// level-0 enhancement rows of the five statuses, and material.

#include "data/master/EnhanceData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/WardaneInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "screens/edit/EditScreens.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu::Testing {

class EditWorld : public ScreensWorld {
public:
    EditWorld()
    {
        EditScreens::Register(engine);
        engine.Log().SetEcho(false);
        rank = AddLinked(Tables().WardaneRankDatas, R"({"rank_id":1,"hp":23456,"physical_attack":120,"physical_defense":80,"magical_defense":70,"dexterity":60})");
        for (int type = 0; type < 5; ++type)
            AddLinked(Tables().EnhancedDatas, R"({"type":)" + std::to_string(type) + R"(,"level":0,"effect_power":0,"next_rank":10})");
        profile->rk = 1;
        profile->staitem = 1500;
        hero->LazySetup();
        User().WardaneInfo = hero;
    }

    std::shared_ptr<Data::WardaneRankData> rank;
    std::shared_ptr<Data::WardaneInfo> hero { std::make_shared<Data::WardaneInfo>() };
};

}
