/*
 * Builds a scene that is ready to load: master rows first, then editor assets and catalogue
 * entries, then the engine objects, and last the id lists. A test may edit the lists before
 * LoadAll, which passes them on with a party made from the rank rows and steps the engine until
 * the completion callback arrives. The vfx and resource pointers refer to components on the
 * engine's objects, so they are valid only as long as those objects exist.
 */
#pragma once

// For tests: the battle scene's resource holder and effect maker over the
// real package, with the standing pictures and voices in the catalogue, and
// a small party of two units sharing one skill.

#include "battle/BattleResource.h"
#include "battle/BattleVfx.h"
#include "data/master/UnitRankData.h"
#include "data/testing/MasterTestFixture.h"
#include "foundation/EditorAssets.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/http/FakeTransport.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

using Brenmar::Data::DB;
using Brenmar::Data::Testing::Answer;
using platform::assets::Asset;
using platform::assets::RemoteCatalogue;

// Answers audio lookups with null but hands out one shared sprite, so a test can recognise the
// empty sprite by comparing it with this member.
struct EmptyEditorAssets : EditorAssets {
    SpritePtr GetEmptySprite() const override { return empty; }
    AudioClipPtr GetSeAudioClip(std::string_view) const override { return nullptr; }
    AudioClipPtr GetVoiceAudioClip(std::string_view) const override { return nullptr; }
    SpritePtr empty = std::make_shared<platform::ui::Sprite const>(platform::ui::Sprite { "Empty", 4.0f, 4.0f });
};

struct BattleResourceTest : Data::Testing::MasterTest {
    BattleResourceTest()
    {
        // Both rank rows name skill 2001, so the two units lead to the same effect and icon ids.
        Load({
            { "SkillMst", Answer(R"([{"skill_id":2001,"asset_vfx_id":"Vfx_Skill_2001","asset_icon_id":"Skill_Icon_2001"}])") },
            { "UnitMst", Answer(R"([{"unit_id":1001,"asset_id":"Unit_Standing_1001","icon_id":"Unit_Icon_1001"},
                                     {"unit_id":1002,"asset_id":"Unit_Standing_1002","icon_id":"Unit_Icon_1002"}])") },
            { "UnitRankMst", Answer(R"([{"unit_rank_id":10011,"unit_id":1001,"rank":1,"skill_id":2001},
                                         {"unit_rank_id":10021,"unit_id":1002,"rank":1,"skill_id":2001}])") },
        });
        // Registered before the components are added, so it is already in place when they are
        // created and when SetupEditorValues runs.
        engine.Services().Set<EditorAssets>(editorAssets);
        catalogue.SetTransport(transport);
        // These entries are made in memory and do not come through the transport.
        catalogue.AddEntry(Asset::Make("Unit_Standing_1001", Sprite("Unit_Standing_1001")));
        catalogue.AddEntry(Asset::Make("Unit_Standing_1002", Sprite("Unit_Standing_1002")));
        catalogue.AddEntry(Asset::Make("Audio_Voice_Unit_1001_100", platform::audio::AudioClip::Create("Audio_Voice_Unit_1001_100", 44100, 44100)));
        engine.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();
        auto& vfxObject = engine.CreateObject("BattleVfx");
        vfx = &vfxObject.AddComponent<BattleVfx>();
        // The three roots are children of the effect object and are wired by hand, because no
        // scene file does it here.
        vfx->vfxFiledRoot = &engine.CreateObject("Field", &vfxObject);
        vfx->vfxMneuRoot = &engine.CreateObject("Menu", &vfxObject);
        vfx->vfxDiceRoot = &engine.CreateObject("Dice", &vfxObject);
        resource = &engine.CreateObject("BattleResource").AddComponent<BattleResource>();
        resource->SetupEditorValues();
        lists.unitIconAssetIds = { "Unit_Icon_1001" };
        // The first two ids match entries added above. Character_Unit_0 does not, so it has to be
        // found elsewhere.
        lists.unitStandingAssetIds = { "Unit_Standing_1001", "Unit_Standing_1002", "Character_Unit_0" };
        lists.skillIconAssetIds = { "Skill_Icon_2001" };
        // The first id is the one in the skill row; the second is in none of the rows loaded
        // above.
        lists.skillVfxAssetIds = { "Vfx_Skill_2001", "Vfx_NoSuchEffect" };
        lists.enemyControllerAssetIds = { "Model_Enemy_4001", "Model_Enemy_9999" };
        lists.enemyBulletAssetIds = { "Model_EnemyBullet_Arrow_1", "Model_EnemyBullet_Nothing" };
        lists.enemySkillVfxAssetIds = { "Vfx_Fire" };
    }

    static SpritePtr Sprite(std::string name) { return std::make_shared<platform::ui::Sprite const>(platform::ui::Sprite { std::move(name), 512.0f, 1024.0f }); }

    std::vector<BattlePartyInfo> Party()
    {
        std::vector<BattlePartyInfo> party;
        // One entry per rank row, so the rows above give two, for ranks 10011 and 10021.
        for (auto const& rank : DB::UnitRankDatas())
            party.push_back(BattlePartyInfo::Make(rank, {}));
        return party;
    }

    // Loads and steps until done; false when it never finishes.
    bool LoadAll()
    {
        resource->LoadResources(lists, Party(), [this] { ++loadedCalls; });
        // The limit of 60 bounds the wait, so a load that never completes gives false instead of
        // hanging the test.
        return platform::engine::RunUntil(engine, 60, [this] { return loadedCalls > 0; });
    }

    // Members are built before the constructor body runs, so the assets, catalogue and transport
    // are ready when it uses them.
    std::shared_ptr<EmptyEditorAssets> editorAssets = std::make_shared<EmptyEditorAssets>();
    RemoteCatalogue& catalogue = platform::engine::GameService<RemoteCatalogue>(engine);
    std::shared_ptr<platform::http::FakeTransport> transport = std::make_shared<platform::http::FakeTransport>();
    BattleVfx* vfx = nullptr;
    BattleResource* resource = nullptr;
    BattleAssetLists lists;
    // Not reset by LoadAll. A test that loads twice sets it to 0 in between, or the first load's
    // count already satisfies the second wait.
    int loadedCalls = 0;
};

}
