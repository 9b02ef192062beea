#pragma once

#include "data/master/EnemyMotion.h"
#include "data/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

// The skills of one attack; null means the attack uses no skill. A shared
// array, so a sure single skill answers the same array on every call.
using SkillList = std::shared_ptr<std::vector<std::shared_ptr<SkillData>> const>;

// One content of an enemy's attack step: a motion, an optional variant and an
// optional list of skills with chances ("2=1:105&106%30").
class EnemyAttackContent {
public:
    class SkillPercent {
    public:
        std::int32_t enemyId = 0;
        std::shared_ptr<SkillData> skillData; // null for "None" or a failed look-up
        std::int32_t percent = 100;
    };

    // Parses one content of the attack-sequence text for enemy `enemyId`.
    // Skill look-ups and numbers are checked one by one: a bad piece records a
    // load error and the rest of the content is still read.
    static EnemyAttackContent Parse(std::string_view text, std::int32_t enemyId);

    EnemyMotion Motion = EnemyMotion::None;
    std::int32_t MotionIndex = -1;
    std::optional<std::string> SkillStr;
    SkillLinkType skillLink = SkillLinkType::Single;
    std::optional<std::vector<SkillPercent>> skillDatas;
    SkillList singleSkill;

    // The skills for one attack, rolled anew on each call (platform::Random).
    SkillList GetSkillDatas() const;
    // Every linked skill regardless of chance; null without a skill list.
    SkillList GetTotalSkills() const;
    // A uniform roll in 0..99 below `percent`.
    static bool isUseSkill(std::int32_t percent);
};

}
