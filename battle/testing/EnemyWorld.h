#pragma once

// For tests: the battle scene with its own sections, a few enemy kinds and
// ranks, and a chapter whose waves each test writes.

#include "battle/EnemyController.h"
#include "battle/SectionController.h"
#include "battle/testing/BattleWorld.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/QuestWaveData.h"

#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

class EnemyWorld : public BattleWorld {
public:
    static constexpr std::int32_t Chapter = 130;
    // Ranks: a runner (Near), a standing one (NoMove), an Ogre boss, a running
    // boss, a rank naming a missing enemy, a rank whose model is missing.
    static constexpr std::int32_t Runner = 40011;
    static constexpr std::int32_t Standing = 40111;
    static constexpr std::int32_t OgreBoss = 40152;
    static constexpr std::int32_t RunningBoss = 40182;
    static constexpr std::int32_t NoEnemy = 49991;
    static constexpr std::int32_t NoModel = 49992;

    EnemyWorld()
    {
        keepSections = true;
        auto& tables = Tables();
        for (auto const* enemy : { R"({"enemy_id":4001,"name":"スライム","attack_pattern":1,"asset_id":"Enemy_4001"})",
                 R"({"enemy_id":4011,"name":"ミミック","attack_pattern":8,"asset_id":"Enemy_4011"})",
                 R"({"enemy_id":4015,"name":"オーガ","attack_pattern":9,"asset_id":"Enemy_4015"})",
                 R"({"enemy_id":4018,"name":"巨人","attack_pattern":6,"asset_id":"Enemy_4018","camera_an":5,"camera_zo":-1.5})",
                 R"({"enemy_id":4999,"name":"幻","attack_pattern":1,"asset_id":"Enemy_4999"})" })
            Add(tables.EnemyDatas, enemy);
        for (auto const* rank : { R"({"erid":40011,"eid":4001,"hp":300,"exp":50,"dcnt":2,"ai":1.5})",
                 R"({"erid":40111,"eid":4011,"hp":400,"exp":60,"dcnt":1,"ai":2})",
                 R"({"erid":40152,"eid":4015,"hp":2000,"exp":300,"dcnt":3,"bf":1})",
                 R"({"erid":40182,"eid":4018,"hp":3000,"exp":400,"dcnt":4,"bf":1})",
                 R"({"erid":49991,"eid":4998,"hp":100})", R"({"erid":49992,"eid":4999,"hp":100})" })
            AddLinked(tables.EnemyRankDatas, rank);
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":130,"name":"試練","chapter_type":1,"bg_asset_id":"Model_Bg_1"})");
    }

    struct Wave {
        std::int32_t e1, e2, e3;
        float pi;
    };
    // The chapter's section `sectionId` with these waves, in order.
    void AddSection(std::int32_t sectionId, std::vector<Wave> const& waves)
    {
        auto& tables = Tables();
        Add(tables.QuestSectionDatas, R"({"section_id":)" + std::to_string(sectionId) + R"(,"chapter_id":130})");
        std::int32_t id = 0;
        for (auto const& wave : waves) {
            AddLinked(tables.QuestWaveDatas, R"({"chid":130,"sid":)" + std::to_string(sectionId) + R"(,"wid":)" + std::to_string(++id)
                    + R"(,"e1":)" + std::to_string(wave.e1) + R"(,"e2":)" + std::to_string(wave.e2) + R"(,"e3":)" + std::to_string(wave.e3)
                    + R"(,"pi":)" + std::to_string(wave.pi) + "}");
        }
    }

    SectionController* Sections() const { return engine.FindFirstObjectOfType<SectionController>(); }
    std::vector<EnemyController*> Enemies() const { return BattleManager::EnemyList(); }
    std::int32_t CountOf(std::int32_t rankId) const
    {
        std::int32_t count = 0;
        for (auto const* enemy : Enemies())
            count += enemy->EnemyRankData() && enemy->EnemyRankData()->EnemyRankId() == rankId ? 1 : 0;
        return count;
    }
    // Starts the chapter and steps until its first section runs.
    bool Fight() { return StartInBattle(Chapter); }
};

}
