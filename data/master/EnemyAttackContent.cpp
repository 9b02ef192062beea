/*
 * Parses an enemy's attack text, such as "1=2:30%50|31%50", into a motion and a list of skills
 * with percentages, and later draws skills from that list. Parse looks the ids up in the skill
 * table, so that table must be filled first. The link type chosen while parsing decides how
 * GetSkillDatas draws; GetTotalSkills lists the skills without drawing.
 */
#include "data/master/EnemyAttackContent.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "data/master/SkillData.h"
#include "foundation/IEnumerableExtensions.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Data {

namespace {

std::int32_t Draw(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    return platform::engine::GameRandomRange(minInclusive, maxExclusive);
}

SkillList OneSkill(std::shared_ptr<SkillData> skill)
{
    return std::make_shared<std::vector<std::shared_ptr<SkillData>> const>(1, std::move(skill));
}

}

EnemyAttackContent EnemyAttackContent::Parse(std::string_view text, std::int32_t enemyId)
{
    EnemyAttackContent content;
    auto const owner = "EnemyMst enemy_id " + std::to_string(enemyId);
    // Split returns at least one piece, so pieces[0] exists even for an empty text.
    auto const pieces = MasterText::Split(MasterText::Trim(text), ':');
    LinkCheck::Run(owner, [&] {
        auto const motion = MasterText::Split(MasterText::Trim(pieces[0]), '=');
        content.Motion = static_cast<EnemyMotion>(MasterText::ParseInt32(motion[0]));
        if (motion.size() == 2)
            content.MotionIndex = MasterText::ParseInt32(motion[1]);
    });
    // Without exactly one ':' only the motion is kept and skillDatas stays unset, which both
    // getters answer with null.
    if (pieces.size() != 2)
        return content;
    auto const skillText = MasterText::Trim(pieces[1]);
    content.SkillStr = std::string(skillText);
    char separator = '\0';
    // The first separator found in the order '&', '|', '#' sets the link type and is the only one
    // cut at: "1&2|3" becomes "1" and "2|3", and the second is no number.
    if (skillText.find('&') != std::string_view::npos) {
        content.skillLink = SkillLinkType::All;
        separator = '&';
    } else if (skillText.find('|') != std::string_view::npos) {
        content.skillLink = SkillLinkType::Random;
        separator = '|';
    } else if (skillText.find('#') != std::string_view::npos) {
        content.skillLink = SkillLinkType::RandomPercentage;
        separator = '#';
    }
    auto const entries = separator ? MasterText::Split(skillText, separator) : std::vector<std::string_view> { skillText };
    std::vector<SkillPercent> skills;
    skills.reserve(entries.size());
    for (auto entry : entries) {
        SkillPercent skill;
        skill.enemyId = enemyId;
        auto const parts = MasterText::Split(MasterText::Trim(entry), '%');
        auto const idText = MasterText::Trim(parts[0]);
        // "None" leaves the skill null, but the entry stays in the list and keeps its share of the
        // draw: "None%70#12%30" gives no skill for 70 of 100 draws.
        if (idText != "None") {
            LinkCheck::Run(owner, [&] {
                auto const id = MasterText::ParseInt32(idText);
                skill.skillData = LinkCheck::Require(DB::GetSkillData(id), "SkillMst", "skill_id", id, owner);
            });
        }
        if (parts.size() == 2)
            LinkCheck::Run(owner, [&] { skill.percent = MasterText::ParseInt32(parts[1]); });
        skills.push_back(std::move(skill));
    }
    // A percent of 100 hits on every draw, so this list is built once and handed out without
    // drawing. Sharing it works because the list is const.
    if (content.skillLink == SkillLinkType::Single && skills.size() == 1 && skills[0].percent == 100 && skills[0].skillData)
        content.singleSkill = OneSkill(skills[0].skillData);
    content.skillDatas = std::move(skills);
    return content;
}

bool EnemyAttackContent::isUseSkill(std::int32_t percent)
{
    // The draw is 0 to 99: a percent of 30 hits on 0 to 29, 0 never hits and 100 always does.
    return Draw(0, 100) < percent;
}

// Draws anew on each call unless singleSkill is set, so two calls may differ. Null means no skill
// this time; an empty list is not returned.
SkillList EnemyAttackContent::GetSkillDatas() const
{
    if (!skillDatas)
        return nullptr;
    if (singleSkill)
        return singleSkill;
    auto const& entries = *skillDatas;
    switch (skillLink) {
    case SkillLinkType::Single:
    case SkillLinkType::All: {
        std::vector<std::shared_ptr<SkillData>> taken;
        // Each entry has its own draw, so All can give just some of its skills: two entries of 50
        // percent come together in about a quarter of the calls.
        for (auto const& entry : entries) {
            if (entry.skillData && isUseSkill(entry.percent))
                taken.push_back(entry.skillData);
        }
        if (taken.empty())
            return nullptr;
        return std::make_shared<std::vector<std::shared_ptr<SkillData>> const>(std::move(taken));
    }
    case SkillLinkType::Random: {
        if (entries.empty())
            return nullptr;
        // The chosen entry must still pass its own percent; if every entry has 50, half of the
        // calls give nothing.
        auto const chosen = IEnumerableExtensions::RandomChoice(entries);
        if (!chosen.skillData || !isUseSkill(chosen.percent))
            return nullptr;
        return OneSkill(chosen.skillData);
    }
    case SkillLinkType::RandomPercentage: {
        // Summed in 64 bits so that large percents cannot overflow.
        std::int64_t total = 0;
        for (auto const& entry : entries)
            total += entry.percent;
        // A total outside the int range (or negative) draws nothing rather than
        // asking the random source for an empty range.
        if (total <= 0 || total > INT32_MAX)
            return nullptr;
        auto const draw = Draw(0, static_cast<std::int32_t>(total));
        std::int64_t running = 0;
        // Percents act as weights and need not add up to 100: with 1 and 3 the total is 4, draw 0
        // takes the first entry and draws 1 to 3 the second.
        for (auto const& entry : entries) {
            running += entry.percent;
            if (running > draw)
                return entry.skillData ? OneSkill(entry.skillData) : nullptr;
        }
        return nullptr;
    }
    }
    return nullptr;
}

// Duplicates are kept. If every entry is "None" the result is an empty list, while null means the
// text had no skill part.
SkillList EnemyAttackContent::GetTotalSkills() const
{
    if (!skillDatas)
        return nullptr;
    std::vector<std::shared_ptr<SkillData>> skills;
    for (auto const& entry : *skillDatas) {
        if (entry.skillData)
            skills.push_back(entry.skillData);
    }
    return std::make_shared<std::vector<std::shared_ptr<SkillData>> const>(std::move(skills));
}

}
