/*
 * Drives one status button of the hero from drawing to the finished enhancement. Create makes the
 * button and Setup must follow, since it loads the rows, draws the level and stores the screen's
 * callback. A tap opens either a message or the confirmation; a confirmed choice goes to the hero
 * as a request, and its answer leads through the effect and the result view to that callback.
 * These steps are chained callbacks that hold the button through a Ref and test it, as it may be
 * gone by then.
 */
#include "screens/edit/EnhanceStatusIcon.h"

#include "data/DB.h"
#include "data/master/EnhanceData.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/edit/EnhanceConfirmDialog.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using Data::EnhanceType;

namespace {

// Null while there is no user, so each caller tests the result.
std::shared_ptr<Data::WardaneInfo> Hero()
{
    auto const& user = Data::DB::User();
    return user ? user->WardaneInfo : nullptr;
}

// After the answer: the effect, then the result view with the new row;
// the screen redraws once that closes.
void OnEnhanced(platform::engine::Ref<EnhanceStatusIcon> const& self, EnhanceType type)
{
    // Redrawn before the effect opens, so the button already shows the new level behind it.
    if (auto* icon = self.Get())
        icon->UpdateUIParts();
    EnhanceResultDialog::Open(std::make_shared<EnhanceResultDialogData>(EnhanceResultDialog::EnhanceType::Brenmar), false, {}, {},
        [self, type](EnhanceResultDialog*) {
            // Looked up when the effect closes, not when it opens, so the row is that of the
            // hero's level at that moment.
            auto const hero = Hero();
            auto const row = hero ? hero->GetEnhanceData(type) : nullptr;
            auto const finish = [self](EnhanceConfirmDialog*) {
                if (auto* icon = self.Get(); icon && icon->onEnhanced)
                    icon->onEnhanced();
            };
            if (!row) {
                platform::Log::Error("EnhanceStatusIcon: no enhancement row at the new level of type " + std::to_string(static_cast<int>(type))
                    + "; no result view");
                // The handler ignores its argument, so null will do; calling it keeps the screen's
                // redraw even without a result view.
                finish(nullptr);
                return;
            }
            // The last argument is false for the result view and true for the confirmation below.
            // The hero needs no test here, since a row was found through it.
            EnhanceConfirmDialog::Open(
                std::make_shared<EnhanceConfirmDialogData>(row, hero->GetEnhanceDatas(type).value_or(std::vector<std::shared_ptr<Data::EnhanceData>>()), false),
                false, {}, {}, finish);
        });
}

}

// A type not listed gets its number instead of a name: a value of 9 would give
// "EnhanceStatusIcon_9".
std::string EnhanceStatusIcon::ObjectName(EnhanceType type)
{
    switch (type) {
    case EnhanceType::Hp: return "EnhanceStatusIcon_Hp";
    case EnhanceType::PhysicalAttack: return "EnhanceStatusIcon_PhysicalAttack";
    case EnhanceType::PhysicalDefense: return "EnhanceStatusIcon_PhysicalDefense";
    case EnhanceType::MagicalDefense: return "EnhanceStatusIcon_MagicalDefense";
    case EnhanceType::Dexterity: return "EnhanceStatusIcon_Dexterity";
    }
    return "EnhanceStatusIcon_" + std::to_string(static_cast<int>(type));
}

EnhanceStatusIcon* EnhanceStatusIcon::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent, EnhanceType type)
{
    auto* icon = engine.Instantiate<EnhanceStatusIcon>(ClassName, parent);
    if (!icon)
        return nullptr;
    // The type starts out as Hp, so it has to be set before Setup looks up any rows.
    icon->enhanceType = type;
    icon->Object().SetName(ObjectName(type));
    return icon;
}

void EnhanceStatusIcon::Setup(std::function<void()> onEnhanced_)
{
    // Comes first because the sprite's name is read from the row it loads. Without a row the name
    // is built from the type's number, "UI_Icon_Enhance_0" for type 0. Later redraws leave the
    // sprite alone.
    UpdateUIParts();
    onEnhanced = std::move(onEnhanced_);
    auto const asset = baseEnhanceData ? baseEnhanceData->AssetId() : "UI_Icon_Enhance_" + std::to_string(static_cast<int>(enhanceType));
    ImageExtensions::SetSprite(imageIcon.Get(), Data::DB::GetSprite(asset));
}

void EnhanceStatusIcon::UpdateUIParts()
{
    auto const hero = Hero();
    baseEnhanceData = hero ? hero->GetEnhanceData(enhanceType) : nullptr;
    enhanceDatas = hero ? hero->GetEnhanceDatas(enhanceType).value_or(std::vector<std::shared_ptr<Data::EnhanceData>>())
                        : std::vector<std::shared_ptr<Data::EnhanceData>>();
    auto const* level = hero ? hero->LevelOf(enhanceType) : nullptr;
    if (!baseEnhanceData) {
        // Without the row of its level nothing can be priced or shown: offer no enhancement.
        platform::Log::Warning("EnhanceStatusIcon: no enhancement row of type " + std::to_string(static_cast<int>(enhanceType)) + " at level "
            + (level ? std::to_string(*level) : std::string("-")) + "; shown as MAX");
        isLevelMax = true;
    } else {
        isLevelMax = baseEnhanceData->IsMaxLevel();
    }
    // False without a hero, but then the row is missing too and isLevelMax already blocks the
    // enhancement.
    isLevelCap = hero && hero->IsEnhanceLevelCap(enhanceType);
    if (auto* marker = imageCanEnhance.Get())
        marker->Object().SetActive(CanEnahce());
    // The last row outranks the cap: at level 3 with cap 3 and more rows to come the text is
    // "Lv.3", while on the last row it is "MAX" whatever the cap.
    if (auto* text = textLevel.Get())
        text->SetText(isLevelMax ? std::string("MAX") : "Lv." + std::to_string(level ? *level : 0));
}

void EnhanceStatusIcon::OnEnhanceButtonTapped()
{
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Tap();
    if (CanEnahce()) {
        OpenEnhanceConfirmDialog();
        return;
    }
    // Both limits, the last row and the cap, lead to this same message.
    MessageDialog::Open(std::make_shared<MessageDialogData>(StringExtensions::Resize(MaxLevelMessage, MessageSize), std::nullopt, false,
        std::nullopt, std::nullopt, true));
}

void EnhanceStatusIcon::OpenEnhanceConfirmDialog()
{
    if (!baseEnhanceData)
        return;
    // Type and level are copied now, so the request names the level the dialog was opened with
    // even if the button is redrawn or destroyed meanwhile.
    platform::engine::Ref<EnhanceStatusIcon> self(this);
    auto const type = enhanceType;
    auto const nowLevel = baseEnhanceData->level;
    EnhanceConfirmDialog::Open(std::make_shared<EnhanceConfirmDialogData>(baseEnhanceData, enhanceDatas, true), false, {}, {},
        [self, type, nowLevel](EnhanceConfirmDialog* dialog) {
            if (!dialog || dialog->IsCanceled())
                return;
            // The hero is fetched again, since the user's data may have changed while the dialog
            // was open.
            auto const hero = Hero();
            if (!hero)
                return;
            hero->OnEnhanceStatus(type, nowLevel, dialog->SelectLevel(), [self, type] { OnEnhanced(self, type); }, {});
        });
}

void EnhanceStatusIcon::RegisterTemplate(platform::engine::Engine& engine)
{
    engine.RegisterTemplate(ClassName, [](platform::engine::Engine& e, platform::engine::SceneObject* parent) -> platform::engine::SceneObject* {
        using platform::assets::TemplateBinding;
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parent);
        if (!root)
            return nullptr;
        auto& icon = root->AddComponent<EnhanceStatusIcon>();
        icon.imageCanEnhance = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageCanEnhance);
        icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageIcon);
        icon.textLevel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextLevel);
        // The click handler keeps a Ref rather than the component's address, so a tap finds null
        // once the button is gone.
        platform::engine::Ref<EnhanceStatusIcon> self(&icon);
        // The copy's root is the button itself.
        TemplateBinding::OnClick(root, {}, [self] {
            if (auto* tapped = self.Get())
                tapped->OnEnhanceButtonTapped();
        });
        return root;
    });
}

}
