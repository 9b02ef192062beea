/*
 * Adds to the shared rank icon what unit cards need: the detail screen on a long press, a rank
 * given without an owned card, set-up of an already placed icon, and a copy of the owned card.
 */
#include "screens/parts/CardUnitIcon.h"

#include "data/player/User.h"
#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::UnitInfo> CardUnitIcon::OwnOrPreview(std::shared_ptr<Data::UnitData> const& data)
{
    return OwnOrPreviewOf<Data::UnitInfo>(data, [](Data::User const& user, Data::UnitData const& master) { return user.GetUnitInfo(master); });
}

void CardUnitIcon::OpenDetail(std::shared_ptr<Data::UnitInfo> info)
{
    MenuDestinations::Current().OpenUnitInfoMenu(std::move(info));
}

void CardUnitIcon::UpdateCardIcon(std::shared_ptr<Data::UnitData> data, std::int32_t rank)
{
    if (!data) {
        OnEmptyCardIcon();
        return;
    }
    // Another player's card: no card of ours stays behind it.
    OwnedInfo.reset();
    Data = std::move(data);
    Setup();
    // Has to follow Setup, which ends in UpdateUIParts: with OwnedInfo empty, that hides the badge
    // and clears its text.
    UpdateRank(rank);
}

// Unlike UpdateUIParts, this doesn't ask for an OwnedInfo, so the badge can show a rank known only
// as a number.
void CardUnitIcon::UpdateRank(std::int32_t rank)
{
    SetActive(goRank.Get(), !IsIconOnly && isShowRank);
    if (auto* text = textRank.Get())
        text->SetText(std::to_string(rank));
}

void CardUnitIcon::SetupCardUnitIcon(bool isIconOnly, bool showRank, IconCallback tapped, IconCallback pressed)
{
    SetupIcon(isIconOnly, Forward(std::move(tapped)), Forward(std::move(pressed)));
    isShowRank = showRank;
    SetActive(goRank.Get(), showRank);
    SetActive(imageRarity, !isIconOnly);
}

std::shared_ptr<Data::UnitInfo> CardUnitIcon::CloneUniInfo() const
{
    if (!OwnedInfo)
        return nullptr;
    // Four fields are copied by hand; AllSetup then links the new object, and a failure there is
    // logged and returns null.
    auto clone = std::make_shared<Data::UnitInfo>();
    clone->tuid = OwnedInfo->tuid;
    clone->uid = OwnedInfo->uid;
    clone->rk = OwnedInfo->rk;
    clone->cnt = OwnedInfo->cnt;
    // A card whose master has gone (a logout in between) gives no copy.
    try {
        clone->AllSetup();
    } catch (std::exception const& error) {
        platform::Log::Error(std::string("CardUnitIcon: the copy of a card does not link: ") + error.what());
        return nullptr;
    }
    return clone;
}

}
