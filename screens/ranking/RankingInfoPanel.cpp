/*
 * Draws one ranking entry into a row built from the template. Create only binds the parts, so
 * Setup has to follow before the row shows a player. Setup may be called again on the same row
 * with another entry: it overwrites the texts and pictures, and keeps the favourite icon only
 * while the id matches. Parts absent from the template are skipped, so the rest of the row is
 * still drawn.
 */
#include "screens/ranking/RankingInfoPanel.h"

#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/RankData.h"
#include "data/player/RankingInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/PartTemplate.h"

#include <string>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

}

RankingInfoPanel* RankingInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!root)
        return nullptr;
    auto& panel = root->AddComponent<RankingInfoPanel>();
    panel.goIconRoot = TemplateBinding::Find(root, Bind::IconRoot);
    panel.imageRankingNumber = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRankingNumber);
    panel.textRankingNumber = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRankingNumber);
    panel.imageRankIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRankIcon);
    panel.textUserName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUserName);
    panel.textUserRank = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUserRank);
    panel.textScore = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextScore);
    return &panel;
}

std::string RankingInfoPanel::PlaceText(std::int32_t place)
{
    // A place below 0 from the server is no place either, not "-3位".
    return place > 0 ? Format(PlaceFormat, place) : std::string(NoPlaceText);
}

// Returns the row itself, so the call can be chained after Create.
RankingInfoPanel* RankingInfoPanel::Setup(Data::RankingInfo const& info)
{
    SetupIcon(info);
    if (auto* text = textScore.Get())
        text->SetText(IntegerExtensions::ToNumString(info.Score()));
    // The player's own text, drawn literally.
    if (auto* text = textUserName.Get())
        text->SetText(StringExtensions::EscapeRichText(info.Name()));
    SetupRank(info);
    SetupPlace(info.Ranking());
    return this;
}

void RankingInfoPanel::SetupIcon(Data::RankingInfo const& info)
{
    // Both conditions are needed: before the first Setup m_iconId is empty and equals no id, and a
    // matching id without a live icon must still try to make one.
    if (icon && m_iconId == info.IconId())
        return;
    if (auto* old = icon.Get())
        GetEngine().Destroy(old->Object());
    // Cleared at once, so that without an icon root the row is left with no icon and not with a
    // reference to the destroyed one.
    icon = nullptr;
    m_iconId = info.IconId();
    // A missing entry is only logged. The null data still goes on to CreateIcon, which then makes
    // the empty icon.
    auto data = info.GetIconData();
    if (!data)
        platform::Log::Warning("RankingInfoPanel: no favourite icon " + std::to_string(info.IconId()) + "; the row shows an empty icon");
    if (auto* root = goIconRoot.Get())
        icon = CardFavoriteIcon::CreateIcon(root, std::move(data), true, {}, {});
}

void RankingInfoPanel::SetupRank(Data::RankingInfo const& info)
{
    // An unknown rank clears the text and sets the empty sprite, since a reused row would
    // otherwise keep the previous player's rank.
    auto rank = info.GetRankData();
    if (!rank)
        platform::Log::Warning("RankingInfoPanel: no player rank " + std::to_string(info.Rank()) + "; the row shows no rank");
    if (auto* text = textUserRank.Get())
        text->SetText(rank ? rank->FullName() : std::string());
    ImageExtensions::SetSprite(imageRankIcon.Get(), rank ? Data::DB::GetRankSmalIcon(*rank) : Data::DB::GetEmptySprite());
}

// Shows either the picture or the text, never both. A place of 0 or below goes straight to the
// text without a picture lookup, and so does a place that has no picture.
void RankingInfoPanel::SetupPlace(std::int32_t place)
{
    auto picture = place > 0 ? Data::DB::GetRankingIcon(place) : nullptr;
    // Both parts are switched on every call, because a row going from a pictured place to a plain
    // one must bring its text back.
    Brenmar::ComponentExtensions::UpdateActive(imageRankingNumber.Get(), picture != nullptr);
    Brenmar::ComponentExtensions::UpdateActive(textRankingNumber.Get(), picture == nullptr);
    if (picture) {
        ImageExtensions::SetSprite(imageRankingNumber.Get(), picture);
        return;
    }
    if (auto* text = textRankingNumber.Get())
        text->SetText(PlaceText(place));
}

}
