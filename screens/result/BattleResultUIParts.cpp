/*
 * Fills the parts of the battle result dialog and animates their numbers. Setup writes what stays
 * fixed and keeps what has to be counted; where there is a count, PlaceShow then joins it to the
 * part's sequence, so Setup has to come first. Experience is the involved one: Draw runs at each
 * tween step and calls SetGauge when the total crosses into another level, and both rely on the
 * level row held in m_level.
 */
#include "screens/result/BattleResultUIParts.h"

#include "data/DB.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/RankData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/TreasureBoxInfo.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"

#include <cmath>

namespace Brenmar::Menu {

namespace {

void SetActive(platform::engine::Ref<platform::engine::SceneObject> const& object, bool active)
{
    if (auto* found = object.Get())
        found->SetActive(active);
}

void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string const& value)
{
    if (auto* found = text.Get())
        found->SetText(value);
}

}

void QuestStateUIParts::Setup(Net::QuestEndType questEndType, std::shared_ptr<Data::TreasureBoxInfo> const& box, bool isRaidBattle)
{
    SetActive(stampClear, questEndType == Net::QuestEndType::Clear);
    // Dying and giving up share the failed stamp; any outcome switches all three stamps, so none
    // stays on from before.
    SetActive(stampFailed, questEndType == Net::QuestEndType::Dead || questEndType == Net::QuestEndType::Retire);
    SetActive(stampTimeUp, questEndType == Net::QuestEndType::TimeUp);
    if (questEndType != Net::QuestEndType::Clear)
        return;
    // A raid clear only moves the stamp image to its local origin; the box icon and the no-box
    // panel stay untouched.
    if (isRaidBattle) {
        if (auto* image = stampClearImage.Get())
            image->SetLocalPosition({ 0.0f, 0.0f, 0.0f });
        return;
    }
    // Icon and no-box panel are opposites: with a box the icon is on and the panel off, without
    // one the reverse.
    if (auto* icon = boxIcon.Get())
        icon->Object().SetActive(static_cast<bool>(box));
    SetActive(noBoxPanel, !box);
    if (!box)
        return;
    auto const& master = box->TreasureBoxData();
    // The box may carry an id the master data lacks. The sprite is then set to null, so no earlier
    // icon stands for the wrong box.
    if (!master) {
        platform::Log::Warning("BattleResultDialog: treasure box " + std::to_string(box->TreasureBoxId()) + " has no master record; no icon");
        ImageExtensions::SetSprite(boxIcon.Get(), nullptr);
        return;
    }
    ImageExtensions::UpdateSpriteAsync(boxIcon.Get(), AssetType::TreasureBoxIcon, master->AssetIconId());
}

std::string LevelupUIParts::LevelText(std::int32_t level) { return "Lv." + std::to_string(level); }

void LevelupUIParts::Setup(std::int32_t beforeLevel, std::int32_t afterLevel)
{
    SetText(textBeforeLevel, LevelText(beforeLevel));
    SetText(textAfterLevel, LevelText(afterLevel));
}

void RankupUIParts::Setup(std::int32_t beforeRank, std::int32_t afterRank)
{
    // Both sides share this, so a missing rank is treated alike: an empty name and a null sprite
    // replace whatever was there.
    auto const draw = [](std::int32_t rankId, platform::engine::Ref<platform::ui::Text> const& text,
                          platform::engine::Ref<platform::ui::Image> const& image) {
        auto const rank = Data::DB::GetRankData(rankId);
        if (!rank)
            platform::Log::Warning("BattleResultDialog: no rank record " + std::to_string(rankId) + "; its name and icon stay empty");
        SetText(text, rank ? rank->FullName() : std::string());
        ImageExtensions::SetSprite(image.Get(), rank ? Data::DB::GetRankSmalIcon(*rank) : nullptr);
    };
    draw(beforeRank, textBeforeRank, imageBeforeRank);
    draw(afterRank, textAfterRank, imageAfterRank);
}

std::string ExpUIParts::EarnText(std::int32_t earnExp, bool isBonus)
{
    std::string const text = "+" + TextFormat::Grouped(earnExp);
    return earnExp != 0 && isBonus ? StringExtensions::Coloring(text, BonusColor) : text;
}

void ExpUIParts::Setup(std::int32_t beforeTotalExp, std::int32_t earnExp, bool isBonus)
{
    if (earnExp < 0)
        platform::Log::Warning("BattleResultDialog: earned experience " + std::to_string(earnExp) + " is below 0; counted as 0");
    // Held in 64 bits because PlaceShow adds the two, and that sum may not fit in 32. An earned -5
    // is logged, kept as 0 and drawn as "+0" with the bonus mark off.
    m_beforeTotalExp = std::max(beforeTotalExp, 0);
    m_earnExp = std::max(earnExp, 0);
    SetGauge(m_beforeTotalExp);
    SetText(textEarnExp, EarnText(static_cast<std::int32_t>(m_earnExp), isBonus));
    SetActive(bonusUp, m_earnExp != 0 && isBonus);
}

void ExpUIParts::SetGauge(std::int64_t totalExp)
{
    // The lookup takes 32 bits. A total of 2,147,483,657 is looked up as 2,147,483,647 instead of
    // wrapping to a negative number.
    auto const clamped = static_cast<std::int32_t>(std::min<std::int64_t>(totalExp, INT32_MAX));
    // Looked up before the slider check, so Draw has its level for the text even when no gauge is
    // bound.
    m_level = Data::DB::GetPlayerLevelDataByTotalExp(clamped);
    auto* slider = gauge.Get();
    if (!slider)
        return;
    if (!m_level) {
        platform::Log::Warning("BattleResultDialog: no level row for a total of " + std::to_string(totalExp) + " experience; the gauge is empty");
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        slider->SetValue(0.0f);
        return;
    }
    // The slider runs in total experience, not in progress within the level. In a level from 100
    // to 250, a total of 180 stands 80 of 150 along.
    slider->SetMinValue(static_cast<float>(m_level->NeedTotalExp()));
    slider->SetMaxValue(static_cast<float>(m_level->TotalNextExp()));
    slider->SetValue(static_cast<float>(totalExp));
}

void ExpUIParts::Draw(float value, std::int64_t whole)
{
    // Crossing the boundary swaps m_level before the text below reads it. The new row is found by
    // total, so one step may jump several levels.
    if (m_level && whole >= m_level->TotalNextExp())
        SetGauge(whole);
    if (auto* slider = gauge.Get())
        slider->SetValue(value);
    if (!m_level) {
        SetText(textTotalExp, std::string());
        return;
    }
    SetText(textTotalExp, TextFormat::Grouped(whole - m_level->NeedTotalExp()) + "/" + TextFormat::Grouped(m_level->NextExp()));
}

void ExpUIParts::PlaceShow()
{
    std::int64_t const end = m_beforeTotalExp + m_earnExp;
    auto const reached = Data::DB::GetPlayerLevelDataByTotalExp(static_cast<std::int32_t>(std::min<std::int64_t>(end, INT32_MAX)));
    // When the final total reaches the top level, the fixed text takes the place of the count and
    // nothing joins the sequence.
    if (reached && reached->IsMaxLevel()) {
        SetText(textTotalExp, MaxLevelText);
        return;
    }
    // A float loses whole numbers above 2^24: the value steps in float and
    // the last step draws the exact total.
    float const from = static_cast<float>(m_beforeTotalExp);
    float const to = static_cast<float>(end);
    auto* self = this;
    // The tween holds this part by raw pointer, so the part has to outlive the sequence.
    sequence.Join(platform::tween::Tweens::To<float>([from] { return from; },
        [self, to, end](float value) {
            // An end of 16,777,217 is 16,777,216 as a float. Once the value gets there the exact
            // end is drawn; before that the floor is taken, so a level is not reached early.
            auto whole = value >= to ? end : std::min(end, static_cast<std::int64_t>(std::floor(value)));
            self->Draw(value, whole);
        },
        to, CountSeconds));
}

std::string EnhanceMaterialUIParts::CountText(std::int32_t count, bool isBonus)
{
    std::string const text = "×" + std::to_string(count);
    return isBonus ? StringExtensions::Coloring(text, ExpUIParts::BonusColor) : text;
}

void EnhanceMaterialUIParts::Setup(std::int32_t count, bool isBonus)
{
    m_count = std::max(count, 0);
    // A bonus on nothing is dropped, which keeps the text colour and the bonus mark in agreement.
    m_isBonus = isBonus && m_count != 0;
    SetActive(bonusUp, m_isBonus);
}

void EnhanceMaterialUIParts::PlaceShow()
{
    // The steps work on copies of the text reference and the flag, so they need nothing from the
    // part while they run.
    auto text = textMaterial;
    bool const isBonus = m_isBonus;
    sequence.Join(CountUp(0, m_count, CountSeconds, [text, isBonus](std::int32_t value) { SetText(text, CountText(value, isBonus)); }));
}

std::string TotalKillComboUIParts::KillText(std::int32_t count) { return TextFormat::Grouped(count) + " <size=24>体</size>"; }

std::string TotalKillComboUIParts::ComboText(std::int32_t count) { return TextFormat::Grouped(count) + " <size=24>Combo</size>"; }

void TotalKillComboUIParts::Setup(std::int32_t killCount, std::int32_t comboCount)
{
    // Negative counts become 0, so the count-up never runs downwards.
    m_killCount = std::max(killCount, 0);
    m_comboCount = std::max(comboCount, 0);
}

void TotalKillComboUIParts::PlaceShow()
{
    auto kill = textKill;
    auto combo = textCombo;
    sequence.Join(CountUp(0, m_killCount, CountSeconds, [kill](std::int32_t value) { SetText(kill, KillText(value)); }));
    sequence.Join(CountUp(0, m_comboCount, CountSeconds, [combo](std::int32_t value) { SetText(combo, ComboText(value)); }));
}

std::string CriticalUIParts::CountText(std::int32_t count) { return TextFormat::Grouped(count) + " <size=24>回</size>"; }

void CriticalUIParts::Setup(std::int32_t criticalCount) { m_criticalCount = std::max(criticalCount, 0); }

void CriticalUIParts::PlaceShow()
{
    auto text = textCritical;
    sequence.Join(CountUp(0, m_criticalCount, CountSeconds, [text](std::int32_t value) { SetText(text, CountText(value)); }));
}

}
