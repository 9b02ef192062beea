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

    template<typename T>
    T* Find() const
    {
        auto found = engine.FindObjectsOfType<T>();
        std::erase_if(found, [](T* object) { return object->Object().IsDestroying(); });
        return found.empty() ? nullptr : found.front();
    }
    template<typename T>
    T* OpenedDialog()
    {
        EXPECT_TRUE(RunUntil([&] { return Find<T>() && Find<T>()->IsOpened(); })) << T::ClassName << " did not open";
        return Find<T>();
    }
    // Taps the one shown control of that name.
    void Tap(std::string_view name)
    {
        std::vector<platform::ui::Selectable*> found;
        for (auto const& info : inspector.VisibleControls()) {
            if (info.name == name)
                found.push_back(info.control);
        }
        ASSERT_EQ(found.size(), 1u) << name << ": not exactly one shown control";
        auto const outcome = inspector.Tap(*found.front());
        ASSERT_EQ(outcome.result, platform::ui::UiInspector::TapResult::Tapped)
            << found.front()->Object().Path() << " blocked by " << outcome.blockedBy;
    }
    bool Logged(std::string_view text) const { return engine.Log().Contains(text); }

    std::shared_ptr<Data::WardaneRankData> rank;
    std::shared_ptr<Data::WardaneInfo> hero { std::make_shared<Data::WardaneInfo>() };
};

}
