#pragma once

#include "data/Forward.h"
#include "data/player/raid/RaidBossStatus.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Brenmar::Data {
class EnemyData;
}

namespace Brenmar::Menu {

// The boss half that the help list's and the history's rows share: the
// enemy's icon, the win and lose marks, the name and the HP gauge, bound by
// the same names in both row templates.
struct RaidBossRow {
    struct Bind {
        static constexpr std::string_view CellButton = "CellButton";
        static constexpr std::string_view EnemyIconImage = "EnemyIconImage";
        static constexpr std::string_view WinImage = "WinImage";
        static constexpr std::string_view LoseImage = "LoseImage";
        static constexpr std::string_view BossNameText = "BossNameText";
        static constexpr std::string_view BossHpSlider = "BossHpSlider";
        static constexpr std::string_view BossHpText = "BossHpText";
        static constexpr std::array All { CellButton, EnemyIconImage, WinImage, LoseImage, BossNameText, BossHpSlider, BossHpText };
    };

    platform::engine::Ref<platform::ui::Image> enemyIconImage;
    platform::engine::Ref<platform::engine::SceneObject> winImage;
    platform::engine::Ref<platform::engine::SceneObject> loseImage;
    platform::engine::Ref<platform::ui::Text> bossNameText;
    platform::engine::Ref<platform::ui::Slider> bossHpSlider;
    platform::engine::Ref<platform::ui::Text> bossHpText;

    // Binds the parts of a row's copy.
    void BindParts(platform::engine::SceneObject& view);
    // The gauge reads 0..1.
    void Initialize();
    // No icon, no marks, no name or HP text, a full gauge.
    void SetEmpty();
    void SetStatusImage(Data::RaidBossStatus status);
    // "{hp}/{max}"; the gauge rounded to two places, empty for no maximum.
    void SetBossHp(std::int32_t hp, std::int32_t maxHp);
    // The icon loads when the boss's enemy is in the master; hidden without one.
    void SetEnemy(std::shared_ptr<Data::EnemyData> const& enemy);

private:
    // The enemy whose picture was last asked for on this view.
    std::string m_enemyAssetId;
    // The HP and maximum the text and gauge show.
    std::optional<std::pair<std::int32_t, std::int32_t>> m_hpShown;
};

}
