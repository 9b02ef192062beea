/*
 * Links a store product to its master and turns the two into panel texts, a picture and the end of
 * the sale. LazySetup must have linked the master before UpdateUIParts can show a name, picture or
 * real price; the time limit and the once-only flag come from the record alone.
 */
#include "data/player/ProductInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/ProductData.h"
#include "data/player/PanelSprite.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/TimeSpan.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brenmar::Data {

void ProductInfo::LazySetup()
{
    auto const owner = "ProductInfo pdid " + std::to_string(pdid);
    // Cleared first, so a failed lookup leaves no master from an earlier link.
    m_productData.reset();
    LinkCheck::Run(owner, [&] { m_productData = LinkCheck::Require(DB::GetProductData(pdid), "ProductMst", "id", pdid, owner); });
}

std::optional<DateTime> ProductInfo::GetRemainTime() const
{
    if (!HasTimeLimit())
        return std::nullopt;
    // Widening rt first keeps the product in 64 bits; an rt of 90 gives now plus an hour and a
    // half.
    return DB::GetTimeNow() + TimeSpan(static_cast<std::int64_t>(rt) * TimeSpan::TicksPerMinute);
}

void ProductInfo::UpdateUIParts(UIParts const& parts, bool isBanner)
{
    if (m_productData) {
        NullExtensions::UpdateText(parts.TextProductName.Get(), m_productData->Name());
        PanelSprite::Update(parts.ImageProduct.Get(), isBanner ? AssetType::ProductBannerIcon : AssetType::ProductIcon,
            isBanner ? m_productData->BannerAssetId() : m_productData->AssetId());
    }
    if (auto* image = parts.ImageCostItem.Get())
        image->Object().SetActive(false);
    NullExtensions::UpdateActive(parts.GoStock.Get(), IsOneTime());
    NullExtensions::UpdateText(parts.TextStock.Get(), IsOneTime() ? "残り 1個" : "");
    // The yen sign is the full-width U+FFE5.
    NullExtensions::UpdateText(parts.TextPrice.Get(), "\uFFE5" + IntegerExtensions::ToNumString(m_productData ? m_productData->Price() : 0));
}

}
