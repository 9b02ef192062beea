/*
 * Fills the header bar from the current player's records and turns its button taps into screens
 * and dialogs. The static refreshes look up the header instance, and where they need it the
 * player, on each call and do nothing while either is absent, so a caller needs no check of its
 * own. UpdateUIHeader redraws everything and ends by setting up the stamina gauge, which then runs
 * by itself; the narrower refreshes serve a single changed value. Taps go through
 * OnMenuButtonTapped to MenuDestinations, apart from the full-stamina message, which is opened
 * directly.
 */
#include "screens/parts/MenuHeader.h"

#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "ui/MessageDialog.h"

namespace Brenmar::Menu {

namespace {

// Returns its own share of the profile, so the object stays alive while the caller uses it; null
// without a player or without a profile.
std::shared_ptr<Data::UserInfo> Profile()
{
    auto const& user = Data::DB::User();
    return user ? user->UserInfo : nullptr;
}

// A null sprite clears the image instead of leaving the old one.
void PutSprite(platform::ui::Image* image, std::shared_ptr<platform::ui::Sprite const> const& sprite)
{
    if (image)
        image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
}

std::string FavoriteAssetId(Data::UserInfo const& profile)
{
    auto icon = profile.GetFavoriteIconData();
    return icon ? icon->AssetId() : std::string();
}

// Switches canvas and alpha together, each if present; IsShown later reads the canvas alone.
void SetShown(bool shown)
{
    auto* header = MenuHeader::Instance();
    if (!header)
        return;
    if (auto* canvas = header->canvas.Get())
        canvas->SetEnabled(shown);
    if (auto* group = header->canvasGroup.Get())
        group->SetAlpha(shown ? 1.0f : 0.0f);
}

}

void MenuHeader::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    canvas = Object().GetComponent<platform::ui::Canvas>();
    canvasGroup = Object().GetComponent<platform::ui::CanvasGroup>();
}

void MenuHeader::Show() { SetShown(true); }
void MenuHeader::Hide() { SetShown(false); }

bool MenuHeader::IsShown() const
{
    return canvas && canvas->IsEnabled();
}

std::string MenuHeader::ExpText(std::int32_t needExp)
{
    return "<size=24>必要Exp: </size>" + IntegerExtensions::ToNumString(needExp);
}

std::string MenuHeader::RankPlateId(std::int32_t rank)
{
    return "Icon_Rank_Plate_" + std::to_string(rank);
}

void MenuHeader::UpdateUIHeader()
{
    auto* header = Instance();
    auto profile = Profile();
    if (!header || !profile)
        return;
    UpdateLevelInfo();
    UpdateFavoriteIcon(ResourceLoader::GetSprite(AssetType::FavoriteIcon, FavoriteAssetId(*profile)));
    UpdateRankPlateIcon(ResourceLoader::GetSprite(AssetType::RankPlateIcon, RankPlateId(profile->Rank())));
    UpdateGemCount();
    if (auto* stamina = header->menuHeaderStamina.Get())
        stamina->Setup();
}

void MenuHeader::UpdateLevelInfo()
{
    auto* header = Instance();
    auto profile = Profile();
    if (!header || !profile)
        return;
    auto level = profile->GetPlayerLevelData();
    if (auto* gauge = header->sliderLevelGauge.Get(); gauge && level) {
        // The gauge counts total experience, not progress from zero: with steps of 1,000 and then
        // 20,000, a player at 1,500 is level 2 on a gauge from 1,000 to 21,000.
        gauge->SetMinValue(static_cast<float>(level->NeedTotalExp()));
        gauge->SetMaxValue(static_cast<float>(level->TotalNextExp()));
        gauge->SetValue(static_cast<float>(profile->TotalExp()));
    }
    // Without a level row the gauge stays as it was and the number comes from the profile.
    if (auto* text = header->textLevel.Get())
        text->SetText(std::to_string(level ? level->Level() : profile->Level()));
    if (auto* text = header->textExp.Get())
        text->SetText(ExpText(profile->GetNextLevelNeedExp()));
}

void MenuHeader::UpdateFavoriteIcon(std::shared_ptr<platform::ui::Sprite const> sprite)
{
    if (auto* header = Instance())
        PutSprite(header->imageIconFavorite.Get(), sprite);
}

// Unlike UpdateUIHeader, which has the sprite in hand before it goes on, this leaves the image to
// an asynchronous load.
void MenuHeader::UpdateFavoriteIcon()
{
    auto* header = Instance();
    auto profile = Profile();
    if (!header || !profile)
        return;
    ImageExtensions::UpdateSpriteAsync(header->imageIconFavorite.Get(), AssetType::FavoriteIcon, FavoriteAssetId(*profile));
}

void MenuHeader::UpdateRankPlateIcon(std::shared_ptr<platform::ui::Sprite const> sprite)
{
    if (auto* header = Instance())
        PutSprite(header->imageIconRank.Get(), sprite);
}

void MenuHeader::UpdateGemCount()
{
    auto* header = Instance();
    auto const& user = Data::DB::User();
    if (!header || !user)
        return;
    if (auto* text = header->textGemCount.Get())
        text->SetText(IntegerExtensions::ToNumString(user->GetGemCount()));
}

void MenuHeader::OpenEnhanceLevelCapDialog(bool isRankup, std::function<void()> onClosed)
{
    // Mutable because the callback is moved out when the dialog opens, so a second run would no
    // longer have it to pass on.
    auto open = [isRankup, onClosed = std::move(onClosed)]() mutable {
        MenuDestinations::Current().OpenEnhanceLevelCapDialog(isRankup, std::move(onClosed));
    };
    // The dialog shows the next rank's mission progress, so that is brought up to date first.
    auto const& user = Data::DB::User();
    auto rank = user ? user->GetWardaneRankData() : nullptr;
    if (!rank) {
        open();
        return;
    }
    // From here the update decides when the dialog opens: at once if nothing needs fetching, on
    // the answer otherwise, and not at all if the fetch fails.
    rank->UpdateNextRankMissionInfo(std::move(open));
}

void MenuHeader::OnMenuButtonTapped(std::string_view label)
{
    // Played before the label is compared, so an unknown label still sounds and then does nothing.
    // Labels must match exactly.
    Audio::AudioManager::OnPlayTapSE();
    auto& destinations = MenuDestinations::Current();
    if (label == "Other") {
        destinations.OpenOtherMenu();
    } else if (label == "Gem") {
        destinations.OpenShopMenu(false);
    } else if (label == "Stamina") {
        auto profile = Profile();
        // Without a profile the recovery dialog is opened, just as below the maximum.
        if (profile && profile->IsStaminaMax())
            MessageDialog::Open(std::make_shared<MessageDialogData>(StaminaMaxMessage, std::nullopt, false, std::nullopt, std::nullopt, true));
        else
            destinations.OpenRecoveryStaminaDialog();
    } else if (label == "FavoriteIcon") {
        destinations.OpenEditFavoriteIconDialog();
    } else if (label == "Rank") {
        OpenEnhanceLevelCapDialog(false);
    }
}

}
