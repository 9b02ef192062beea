/*
 * Builds a condition's icon from a template and keeps it in step with the condition. Create binds
 * the template's parts, Setup stores the condition and starts Follow, and Follow then updates the
 * cover and the stack count once a frame until the condition is finished or gone, when it destroys
 * the icon's object. The fill amounts all pass through Fraction, so odd durations or values cannot
 * put a bad number in an image.
 */
#include "battle/BattleConditionIcon.h"

#include "battle/ConditionData.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "screens/parts/ImageExtensions.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Battle {

using platform::assets::TemplateBinding;

namespace {

// A ratio that is always a usable fill and sort key.
float Fraction(float part, float whole)
{
    // Written as a negated test so that a NaN is turned away along with zero and negative values.
    if (!(whole > 0.0f))
        return 0.0f;
    float const ratio = part / whole;
    // Clamping does not remove a NaN, so a ratio that is not finite becomes 0 first.
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
}

void SetFill(platform::ui::Image* image, float amount)
{
    if (image)
        image->SetFillAmount(amount);
}

}

BattleConditionIcon* BattleConditionIcon::Create(std::shared_ptr<platform::assets::ObjectTemplate const> const& prefab,
    platform::engine::SceneObject* parent)
{
    if (!prefab || !parent) {
        platform::Log::Error("BattleConditionIcon: no icon template or row; the condition shows no icon");
        return nullptr;
    }
    auto* root = prefab->Instantiate(parent->GetEngine(), parent);
    if (!root)
        return nullptr;
    auto& icon = root->AddComponent<BattleConditionIcon>();
    icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::Icon);
    icon.imageOverIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::OverIcon);
    icon.imageCount = TemplateBinding::Find<platform::ui::Image>(root, Bind::Count);
    icon.objCountOverTen = TemplateBinding::Find(root, Bind::CountOverTen);
    icon.imageCount1 = TemplateBinding::Find<platform::ui::Image>(root, Bind::Count1);
    icon.imageCount2 = TemplateBinding::Find<platform::ui::Image>(root, Bind::Count2);
    return &icon;
}

BattleConditionIcon* BattleConditionIcon::Setup(std::shared_ptr<Battle::ConditionData> condition, std::string const& iconId)
{
    ConditionData = std::move(condition);
    // A missing sprite gives the empty one, named after the id.
    auto const sprite = ResourceLoader::GetSprite(AssetType::ConditionIcon, iconId);
    Menu::ImageExtensions::SetSprite(imageIcon.Get(), sprite);
    Menu::ImageExtensions::SetSprite(imageOverIcon.Get(), sprite);
    StartRoutine(Follow());
    return this;
}

float BattleConditionIcon::RemainAmount() const
{
    if (!ConditionData || ConditionData->IsForever())
        return 0.0f;
    return Fraction(ConditionData->DurationTimer, ConditionData->Duration);
}

float BattleConditionIcon::RemainValueAmount() const
{
    if (!ConditionData)
        return 0.0f;
    auto const value = static_cast<float>(ConditionData->EffectValue);
    // EffectValueChanged is what remains of the shield: with a value of 100 and 25 left, the
    // result is (100 - 25) / 100 = 0.75.
    return Fraction(value - static_cast<float>(ConditionData->EffectValueChanged), value);
}

platform::engine::Routine BattleConditionIcon::Follow()
{
    bool foreverFilled = false;
    while (true) {
        auto const& condition = ConditionData;
        if (!condition || condition->IsFinished) {
            GetEngine().Destroy(Object());
            co_return;
        }
        // Tested before IsForever, so that a shield without a time limit still fills by its used
        // value. A shield gets no stack count.
        if (condition->Type == Data::ConditionType::Protection) {
            SetFill(imageOverIcon.Get(), RemainValueAmount());
        } else if (condition->IsForever()) {
            // The cover of a condition that lasts for ever does not change, so it is cleared once;
            // its count can still grow.
            if (!foreverFilled)
                SetFill(imageOverIcon.Get(), 0.0f);
            foreverFilled = true;
            UpdateCount();
        } else {
            SetFill(imageOverIcon.Get(), RemainAmount());
            UpdateCount();
        }
        co_await platform::engine::NextFrame();
    }
}

// A negative number stands for the maximum mark.
void BattleConditionIcon::ShowCountSprite(platform::ui::Image* image, std::int32_t number)
{
    if (!image)
        return;
    auto const id = number < 0 ? std::string("UI_Icon_OverlapBuff_Max") : Format("UI_Icon_OverlapBuff_{0}", number);
    Menu::ImageExtensions::SetSprite(image, ResourceLoader::GetSprite(AssetType::ConditionIcon, id));
    image->Object().SetActive(true);
}

void BattleConditionIcon::UpdateCount()
{
    // The last drawn count is kept so that the sprites are looked up again just when it changes.
    // It starts at 0, so a count of 0 draws nothing.
    if (!ConditionData || !ConditionData->IsShowCount() || ConditionData->Count == count)
        return;
    count = ConditionData->Count;
    std::int32_t const n = std::clamp(count, 0, MaxShownCount);
    bool const isMax = ConditionData->IsCountMax;
    // The maximum mark takes the single image whatever the count, so 12 at maximum hides the
    // two-digit group.
    bool const oneDigit = n <= 9 || isMax;
    if (auto* single = imageCount.Get())
        single->Object().SetActive(oneDigit);
    if (auto* group = objCountOverTen.Get())
        group->SetActive(!oneDigit);
    if (isMax)
        ShowCountSprite(imageCount.Get(), -1);
    else if (oneDigit)
        ShowCountSprite(imageCount.Get(), n);
    else {
        // Count1 is the ones digit and Count2 the tens: 12 gives 2 and 1, and 150, held to 99,
        // gives 9 and 9.
        ShowCountSprite(imageCount1.Get(), n % 10);
        ShowCountSprite(imageCount2.Get(), n / 10);
    }
}

}
