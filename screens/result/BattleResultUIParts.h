#pragma once

#include "data/Forward.h"
#include "net/QuestEndType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/result/ResultUIParts.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {
class TreasureBoxInfo;
}

namespace Brenmar::Menu {

// The seven parts of the battle result dialog. They are a few lines each and
// only the dialog makes them, so they share one file pair.

// The outcome stamp, and for a clear the box won or the no-box panel.
class QuestStateUIParts final : public ResultUIParts {
public:
    platform::engine::Ref<platform::engine::SceneObject> stampClear;
    platform::engine::Ref<platform::engine::SceneObject> stampFailed;
    platform::engine::Ref<platform::engine::SceneObject> stampTimeUp;
    platform::engine::Ref<platform::ui::RectTransform> stampClearImage;
    platform::engine::Ref<platform::ui::Image> boxIcon;
    platform::engine::Ref<platform::engine::SceneObject> noBoxPanel;

    void Setup(Net::QuestEndType questEndType, std::shared_ptr<Data::TreasureBoxInfo> const& box, bool isRaidBattle);
};

class LevelupUIParts final : public ResultUIParts {
public:
    platform::engine::Ref<platform::ui::Text> textBeforeLevel;
    platform::engine::Ref<platform::ui::Text> textAfterLevel;

    static std::string LevelText(std::int32_t level);
    void Setup(std::int32_t beforeLevel, std::int32_t afterLevel);
};

class RankupUIParts final : public ResultUIParts {
public:
    platform::engine::Ref<platform::ui::Text> textBeforeRank;
    platform::engine::Ref<platform::ui::Image> imageBeforeRank;
    platform::engine::Ref<platform::ui::Text> textAfterRank;
    platform::engine::Ref<platform::ui::Image> imageAfterRank;

    void Setup(std::int32_t beforeRank, std::int32_t afterRank);
};

// The gauge and the total count up through the level boundaries they pass.
class ExpUIParts final : public ResultUIParts {
public:
    static constexpr char const* MaxLevelText = "最大レベルです。";
    static constexpr char const* BonusColor = "#4169E1";
    static constexpr float CountSeconds = 1.0f;
    // Laid out with the gauge; nothing reads it.
    static constexpr float maxWidth = 145.0f;

    platform::engine::Ref<platform::ui::Slider> gauge;
    platform::engine::Ref<platform::ui::Text> textEarnExp;
    platform::engine::Ref<platform::engine::SceneObject> bonusUp;
    platform::engine::Ref<platform::ui::Text> textTotalExp;

    static std::string EarnText(std::int32_t earnExp, bool isBonus);
    void Setup(std::int32_t beforeTotalExp, std::int32_t earnExp, bool isBonus);
    // The gauge for a total: the level it is in, from its start to the next.
    void SetGauge(std::int64_t totalExp);
    // One step of the count-up; `whole` is the value's whole number.
    void Draw(float value, std::int64_t whole);

protected:
    void PlaceShow() override;

private:
    std::int64_t m_beforeTotalExp { 0 };
    std::int64_t m_earnExp { 0 };
    std::shared_ptr<Data::PlayerLevelData> m_level;
};

class EnhanceMaterialUIParts final : public ResultUIParts {
public:
    static constexpr float CountSeconds = 0.5f;

    platform::engine::Ref<platform::ui::Text> textMaterial;
    platform::engine::Ref<platform::engine::SceneObject> bonusUp;

    static std::string CountText(std::int32_t count, bool isBonus);
    void Setup(std::int32_t count, bool isBonus);

protected:
    void PlaceShow() override;

private:
    std::int32_t m_count { 0 };
    bool m_isBonus { false };
};

class TotalKillComboUIParts final : public ResultUIParts {
public:
    static constexpr float CountSeconds = 0.5f;

    platform::engine::Ref<platform::ui::Text> textKill;
    platform::engine::Ref<platform::ui::Text> textCombo;

    static std::string KillText(std::int32_t count);
    static std::string ComboText(std::int32_t count);
    void Setup(std::int32_t killCount, std::int32_t comboCount);

protected:
    void PlaceShow() override;

private:
    std::int32_t m_killCount { 0 };
    std::int32_t m_comboCount { 0 };
};

class CriticalUIParts final : public ResultUIParts {
public:
    static constexpr float CountSeconds = 0.5f;

    platform::engine::Ref<platform::ui::Text> textCritical;

    static std::string CountText(std::int32_t count);
    void Setup(std::int32_t criticalCount);

protected:
    void PlaceShow() override;

private:
    std::int32_t m_criticalCount { 0 };
};

}
