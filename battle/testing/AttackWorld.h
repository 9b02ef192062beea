#pragma once

// For tests: the hero and one standing enemy of kind 4101 whose script,
// first delay and specials each test gives, with the enemies' skills
// recorded instead of run.

#include "battle/EnemyController.h"
#include "battle/EnemySkillFlow.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/SkillData.h"

#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

// Every enemy skill asked for, in order, as "skill <id>".
class RecordingEnemySkills : public EnemySkillFlow {
public:
    void OnEnemySkillExecute(std::shared_ptr<Data::SkillData> const& skillData, EnemyController* enemy, bool isAbility, bool isAttackedCount) override
    {
        (void)isAbility;
        ran.push_back("skill " + std::to_string(skillData ? skillData->skill_id : 0) + (enemy ? "" : " from a bullet")
            + (isAttackedCount ? " counted" : ""));
    }
    std::vector<std::string> ran;
};

// A hero and one standing enemy of kind 4101 whose script, first delay and
// specials each test gives. Skills: 501 a plain one, 502 poison (negative),
// 503 with an effect to wait for.
class AttackWorld : public HeroWorld {
public:
    static constexpr std::int32_t Rank = 41011;

    AttackWorld()
    {
        auto& tables = Tables();
        for (auto const* skill : { R"({"skill_id":501,"skill_type":1,"asset_vfx_id":"None"})", R"({"skill_id":502,"skill_type":301,"asset_vfx_id":"None"})",
                 R"({"skill_id":503,"skill_type":1,"asset_vfx_id":"Vfx_Fire"})" })
            AddLinked(tables.SkillDatas, skill);
    }

    // The enemy of `amas` on the field, standing (it attacks where it stands).
    // `pattern` and `model` give a ranged kind (2 with "Enemy_4007", 9 with "Enemy_4015").
    EnemyController* Enemy(std::string const& amas, float fawt = 0.5f, std::string const& special = "", std::int32_t hp = 300,
        std::int32_t pattern = 8, std::string const& model = "Enemy_4011")
    {
        auto& tables = Tables();
        AddLinked(tables.EnemyDatas, R"({"enemy_id":4101,"name":"木偶","attack_pattern":)" + std::to_string(pattern) + R"(,"asset_id":")" + model
                + R"(","amas":")" + amas
                + R"(","fawt":)" + std::to_string(fawt) + R"(,"attack_special":")" + special + R"("})");
        AddLinked(tables.EnemyRankDatas, R"({"erid":41011,"eid":4101,"hp":)" + std::to_string(hp)
                + R"(,"exp":10,"dcnt":1,"ai":1.0,"patk":50,"duv":"100,200,300"})");
        if (!FightWith({ { 0, Rank, 0, 1000 } }))
            return nullptr;
        battle->enemySkillFlow = skills;
        auto const& enemies = Enemies();
        return enemies.size() == 1 ? enemies.front() : nullptr;
    }

    // Steps `seconds`, noting each attack the enemy starts ("Attack",
    // "SkillAttack", "DefensibleAttack") with the time it started.
    struct Started {
        std::string motion;
        double at;
    };
    std::vector<Started> Watch(EnemyController& enemy, float seconds)
    {
        std::vector<Started> started;
        EnemyState last = enemy.enemyState;
        int const frames = static_cast<int>(seconds / platform::engine::TestFrameSeconds);
        for (int i = 0; i < frames && enemy.enemyState != EnemyState::Dead; ++i) {
            Frames(1);
            auto const now = enemy.enemyState;
            if (now != last && (now == EnemyState::Attack || now == EnemyState::SkillAttack || now == EnemyState::DefensibleAttack))
                started.push_back({ now == EnemyState::Attack ? "Attack" : now == EnemyState::SkillAttack ? "SkillAttack" : "DefensibleAttack",
                    engine.GetTime().ScaledTime() });
            last = now;
        }
        return started;
    }
    static std::string Motions(std::vector<Started> const& started)
    {
        std::string text;
        for (auto const& one : started)
            text += (text.empty() ? "" : " ") + one.motion;
        return text;
    }

    std::shared_ptr<RecordingEnemySkills> skills { std::make_shared<RecordingEnemySkills>() };
};

}
