#include "raid/help/RaidBossRow.h"

#include "data/master/EnemyData.h"
#include "foundation/AssetType.h"
#include "foundation/GaugeFraction.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

void RaidBossRow::BindParts(platform::engine::SceneObject& view)
{
    enemyIconImage = TemplateBinding::Find<platform::ui::Image>(&view, Bind::EnemyIconImage);
    winImage = TemplateBinding::Find(&view, Bind::WinImage);
    loseImage = TemplateBinding::Find(&view, Bind::LoseImage);
    bossNameText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::BossNameText);
    bossHpSlider = TemplateBinding::Find<platform::ui::Slider>(&view, Bind::BossHpSlider);
    bossHpText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::BossHpText);
}

void RaidBossRow::Initialize()
{
    if (auto* slider = bossHpSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
    }
}

void RaidBossRow::SetEmpty()
{
    m_hpShown.reset();
    NullExtensions::UpdateText(bossNameText.Get(), {});
    NullExtensions::UpdateText(bossHpText.Get(), {});
    if (auto* icon = enemyIconImage.Get())
        icon->Object().SetActive(false);
    NullExtensions::UpdateActive(winImage.Get(), false);
    NullExtensions::UpdateActive(loseImage.Get(), false);
    if (auto* slider = bossHpSlider.Get())
        slider->SetValueWithoutNotify(1.0f);
}

void RaidBossRow::SetStatusImage(Data::RaidBossStatus status)
{
    NullExtensions::UpdateActive(winImage.Get(), status == Data::RaidBossStatus::Defeat);
    NullExtensions::UpdateActive(loseImage.Get(), status == Data::RaidBossStatus::Escape);
}

void RaidBossRow::SetBossHp(std::int32_t hp, std::int32_t maxHp)
{
    // Rows recycled while scrolling mostly show the HP they showed: nothing is redrawn then.
    std::pair const shown { hp, maxHp };
    if (m_hpShown == shown)
        return;
    m_hpShown = shown;
    if (auto* text = bossHpText.Get()) {
        // "{hp}/{max}" built in place: a 32-bit number takes at most 11 characters.
        std::array<char, 24> buffer {};
        std::size_t length = static_cast<std::size_t>(std::to_chars(buffer.data(), buffer.data() + 11, hp).ptr - buffer.data());
        buffer[length++] = '/';
        length = static_cast<std::size_t>(std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), maxHp).ptr - buffer.data());
        text->SetTextIfChanged(std::string_view(buffer.data(), length));
    }
    // No maximum reads as an empty gauge: a full one would promise HP the boss does not have.
    if (auto* slider = bossHpSlider.Get())
        slider->SetValueWithoutNotify(GaugeFraction::Rounded(static_cast<float>(hp), static_cast<float>(maxHp)));
}

void RaidBossRow::SetEnemy(std::shared_ptr<Data::EnemyData> const& enemy)
{
    auto* icon = enemyIconImage.Get();
    if (!icon)
        return;
    if (!enemy) {
        // No enemy: a load still on its way for the row before must not show it.
        ImageExtensions::SetSprite(icon, nullptr);
        icon->Object().SetActive(false);
        m_enemyAssetId.clear();
        return;
    }
    // The rows of one raid share their boss: a view recycled to the same
    // enemy keeps the picture it has (or the load on its way) instead of
    // asking the loader again.
    if (enemy->asset_id == m_enemyAssetId) {
        if (icon->HasSprite())
            icon->Object().SetActive(true);
        return;
    }
    m_enemyAssetId = enemy->asset_id;
    ImageExtensions::UpdateActiveAndSpriteAsync(icon, AssetType::EnemyIcon, enemy->asset_id);
}

}
