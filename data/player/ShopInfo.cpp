/*
 * Prepares a line of the shop, fills its row on screen and sends its exchange. Setup checks the
 * received numbers and reads the end time; LazySetup looks up the sales row, which supplies the
 * reward, cost, name and banner. A line whose sales row is not found can still be drawn: the
 * lookups give null, the texts stay empty and the counts start at 0. OnShopGet goes through
 * ShopExchange and stores the returned stock in this line.
 */
#include "data/player/ShopInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/PanelSprite.h"
#include "data/player/ShopExchange.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/FormatError.h"
#include "foundation/ImageExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Brenmar::Data {

namespace {

constexpr std::string_view FreeText = "無料";
constexpr std::string_view BackMenuName = "ShopMenu";

// Decides both the detail part and the space reserved for it, so the two are shown or hidden
// together. Other kinds, such as an icon, show neither.
bool ShowsDetail(RewardType type)
{
    switch (type) {
    case RewardType::Unit:
    case RewardType::Skill:
    case RewardType::Equip:
    case RewardType::Item:
    case RewardType::EnhanceMaterial:
        return true;
    default:
        return false;
    }
}

bool IsCard(RewardType type) { return type == RewardType::Unit || type == RewardType::Skill || type == RewardType::Equip; }

void Show(platform::engine::Ref<platform::engine::SceneObject> const& object, bool active) { NullExtensions::UpdateActive(object.Get(), active); }

void Write(platform::engine::Ref<platform::ui::Text> const& text, std::string value) { NullExtensions::UpdateText(text.Get(), std::move(value)); }

void ShowImage(platform::engine::Ref<platform::ui::Image> const& image, bool active)
{
    // A row may lack this image, in which case nothing is switched.
    if (auto* shown = image.Get())
        shown->Object().SetActive(active);
}

}

void ShopInfo::Setup()
{
    // Zero passes: a price of 0 marks a free line.
    if (ctv < 0 || rpcnt < 0)
        throw FormatError("ShopInfo swid " + std::to_string(swid) + ": a negative price or count");
    // A text that is no date throws, which fails the answer that carried it.
    m_remainTime = StringExtensions::ToDateTime(rt);
}

void ShopInfo::LazySetup()
{
    // The number is cast without a check; a value that RewardType does not name counts as no card
    // and shows no detail.
    m_replaceCategory = static_cast<Data::RewardType>(rpcg);
    auto const owner = "ShopInfo swid " + std::to_string(swid);
    // Cleared first, so a repeated call whose lookup fails does not keep the previous row.
    m_salesData.reset();
    LinkCheck::Run(owner, [&] { m_salesData = LinkCheck::Require(DB::GetSalesData(swid), "SalesMst", "sales_id", swid, owner); });
}

std::shared_ptr<Data::RewardData> ShopInfo::RewardData() const
{
    return m_salesData ? m_salesData->RewardData() : nullptr;
}

std::shared_ptr<Data::RewardData> ShopInfo::CostRewardData() const
{
    return m_salesData ? m_salesData->CostRewardData() : nullptr;
}

bool ShopInfo::IsTimeLimitOver() const
{
    // A line without an end time does not expire. The end itself already counts as over: with an
    // end of 12:00:00 the line is closed at 12:00:00.
    return m_remainTime && *m_remainTime <= DB::GetTimeNow();
}

bool ShopInfo::HasFavoriteIcon() const
{
    auto const reward = RewardData();
    auto const& user = DB::User();
    // For an icon reward the target id is the icon id, which is what the loop compares; without a
    // user the icon counts as not owned.
    if (!reward || reward->RewardType() != RewardType::Icon || !user)
        return false;
    for (auto const& icon : user->FavoriteIconInfoList) {
        if (icon && icon->IconId() == reward->RewardTargetId())
            return true;
    }
    return false;
}

void ShopInfo::UpdateUIParts(UIParts const& parts, bool isBanner)
{
    Show(parts.GoStock, !IsStockUnlimited());
    Write(parts.TextStock, "残り " + std::to_string(stk) + "個");
    // A banner shows just its stock and picture, so the other parts are left untouched.
    if (isBanner) {
        PanelSprite::Update(parts.ImageBanner.Get(), AssetType::ProductBannerIcon, m_salesData ? m_salesData->BannerAssetId() : std::string());
        return;
    }

    auto const& user = DB::User();
    auto const reward = RewardData();
    auto const cost = CostRewardData();
    auto countOf = [&](std::shared_ptr<Data::RewardData> const& row) {
        // Gives 0 without a user or a row, so the texts below still have a number to show.
        return user && row ? user->GetRewardCount(row->RewardType(), row->RewardTargetId()) : 0;
    };

    auto owned = countOf(reward);
    bool isCardLine = false;
    // A card line shows its level and progress; if its details are not valid, it is written like
    // any other line.
    if (IsCard(m_replaceCategory) && reward) {
        auto const& details = reward->GetRewardCardDetails();
        if (details.IsValid) {
            isCardLine = true;
            Show(parts.GoDetailCardLv, true);
            auto level = std::to_string(details.NowRank) + (details.IsMaxRank ? "(Max)" : "");
            if (details.IsMaxRank)
                level = StringExtensions::Coloring(level, DB::ColorCodeBrightOrange);
            Write(parts.TextCardLv, "現在Lv: " + level);
            if (details.IsMaxRank) {
                // At the top rank the text shows points instead of progress: 20 points a card and
                // 3 cards give 60.
                Write(parts.TextAmount, "獲得BRポイント: " + std::to_string(details.RecyclePoint * rpcnt));
            } else {
                // With 3 cards held, 10 needed and 5 received this reads "枚数: 3/10 → 8/10". The
                // sum is not capped, so 8 held and 5 received read "13/10".
                Write(parts.TextAmount, "枚数: " + std::to_string(details.NowCount) + "/" + std::to_string(details.LvUpCount) + " → "
                        + std::to_string(details.NowCount + rpcnt) + "/" + std::to_string(details.LvUpCount));
            }
        } else {
            // The plain text then counts from 0: with 5 received it reads "所持数: 0 → 5".
            owned = 0;
        }
    }
    if (!isCardLine)
        Show(parts.GoDetailCardLv, false);

    Write(parts.TextShopItemName, m_salesData ? m_salesData->Name() : std::string());
    Write(parts.TextShopItemDescription, m_salesData ? m_salesData->Detail() : std::string());
    if (!isCardLine)
        Write(parts.TextAmount, "所持数: " + std::to_string(owned) + " → " + std::to_string(owned + rpcnt));
    Write(parts.TextReplaceCount, "×" + std::to_string(rpcnt));

    bool const paid = ctv != 0;
    auto const held = countOf(cost);
    // With 120 held and a price of 50 this reads "120個 → 70個"; a free line shows the coloured free
    // text instead.
    Write(parts.TextCostItemCount,
        paid ? std::to_string(held) + "個 → " + std::to_string(held - ctv) + "個" : StringExtensions::Coloring(FreeText, DB::ColorCodeRoyalBlue));
    Write(parts.TextCost, paid ? std::to_string(ctv) : std::string(FreeText));
    if (auto* name = parts.TextCostItemName.Get()) {
        name->Object().SetActive(paid);
        // A line without a cost item is priced in gems and takes their name; a cost item without a
        // name leaves the text empty.
        name->SetText(HasCostItemId() ? (cost && cost->Name() ? *cost->Name() : std::string()) : std::string(DB::GemName));
    }
    Show(parts.GoDetail, ShowsDetail(m_replaceCategory));
    Show(parts.GoSpaceForDetail, ShowsDetail(m_replaceCategory));
    Show(parts.GoImageCostItem, paid);
    ShowImage(parts.ImageCostItem, paid);
    // Set both ways: the shop reuses a row for whatever line comes next.
    auto const sprite = paid && cost ? cost->GetSpriteReward() : nullptr;
    NullExtensions::UpdateSprite(parts.ImageCostItem.Get(), sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
    if (!paid)
        ImageExtensions::ChangeButtonColorGreen(parts.ImageBuyButton.Get());
    else
        ImageExtensions::ChangeRGBColor(parts.ImageBuyButton.Get(), 255, 255, 255, 255); // the row template's white
}

void ShopInfo::OnShopGet(std::function<void(ShopInfo&)> onCompleted, std::function<void(Net::APIResultCode)> onError)
{
    // The callbacks share ownership, so the line lives until the answer arrives even if the shop
    // drops its list. The line must already be held by a shared_ptr for this call to work.
    auto self = shared_from_this();
    // One exchange per call, matching what the row announces: the price is paid once and `rpcnt`
    // pieces are received.
    ShopExchange::Request({ swid, ReplaceCategory(), HasCostItemId(), RewardData(), std::string(BackMenuName) }, 1,
        [self](std::int32_t stock) { self->stk = stock; },
        [self, onCompleted = std::move(onCompleted)] {
            if (onCompleted)
                onCompleted(*self);
        },
        std::move(onError));
}

}
