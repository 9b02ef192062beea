#pragma once

#include "foundation/audio/AudioManager.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardIconBase.h"
#include "screens/parts/ImageExtensions.h"

#include <memory>
#include <string>

namespace Brenmar::Menu {

// The shape the unit, skill and equipment icons share: a picture, a
// rarity mark, a rarity-coloured base and frame and a rank badge, shown from
// a master record alone or from an owned card (`OwnedInfo`). TIcon names
// what differs: its template name (ClassName), PictureType, PictureId(data),
// MasterOf(info), whether a master-data icon shows its rarity mark
// (MasterDataShowsRarity), and its default long press (OwnOrPreview(data):
// the player's own card or a preview; OpenDetail(info)).
template<typename TIcon, typename TData, typename TInfo>
class CardRankIcon : public CardIconBase<TIcon, TData> {
public:
    using Base = CardIconBase<TIcon, TData>;
    using IconCallback = typename Base::IconCallback;

    platform::engine::Ref<platform::engine::SceneObject> goRank;
    platform::engine::Ref<platform::ui::Text> textRank;
    platform::engine::Ref<platform::ui::Image> imageRarity;
    platform::engine::Ref<platform::ui::Image> imageBase;
    platform::engine::Ref<platform::ui::Image> imageFrame;
    bool isShowRank { false };
    std::shared_ptr<TInfo> OwnedInfo;

    bool IsManuelSetup() const override { return true; }
    bool HasOwnedInfo() const { return OwnedInfo != nullptr; }

    void Setup() override
    {
        auto const* data = this->Data.get();
        ImageExtensions::UpdateSpriteAsync(this->imageIcon.Get(), TIcon::PictureType, data ? TIcon::PictureId(*data) : std::string());
        ImageExtensions::SetSprite(imageRarity.Get(), Data::DB::GetCardRarityIcon(data));
        ImageExtensions::SetSprite(imageBase.Get(), Data::DB::GetCardRarityBase(data));
        ImageExtensions::SetSprite(imageFrame.Get(), Data::DB::GetCardRarityFrame(data));
        UpdateUIParts();
    }

    void UpdateUIParts()
    {
        SetActive(goRank.Get(), !this->IsIconOnly && OwnedInfo && isShowRank);
        if (auto* text = textRank.Get())
            text->SetText(OwnedInfo ? std::to_string(OwnedInfo->Rank()) : std::string());
    }

    void UpdateCardIcon(std::shared_ptr<TInfo> info)
    {
        OwnedInfo = info;
        UpdateCardIcon(info ? TIcon::MasterOf(*info) : nullptr);
    }
    // The owned card stays only while it is a copy of the card shown: an
    // earlier card's rank and detail must not show under another picture.
    void UpdateCardIcon(std::shared_ptr<TData> data)
    {
        if (!data) {
            OnEmptyCardIcon();
            return;
        }
        if (OwnedInfo) {
            auto const master = TIcon::MasterOf(*OwnedInfo);
            if (!master || TIcon::MasterId(*master) != TIcon::MasterId(*data))
                OwnedInfo.reset();
        }
        this->Data = std::move(data);
        Setup();
    }

    void OnEmptyCardIcon()
    {
        auto const empty = Data::DB::GetEmptySprite();
        ImageExtensions::SetSprite(this->imageIcon.Get(), empty);
        ImageExtensions::SetSprite(imageRarity.Get(), empty);
        ImageExtensions::SetSprite(imageBase.Get(), Data::DB::GetCardRarityBase(Data::CardRarity::None));
        ImageExtensions::SetSprite(imageFrame.Get(), Data::DB::GetCardRarityFrame(Data::CardRarity::None));
        OwnedInfo.reset();
        this->Data.reset();
        UpdateUIParts();
    }

    // Both icons show a record, of the same master id.
    bool IsSameCard(TIcon const* other) const
    {
        return this->Data && other && other->Data && TIcon::MasterId(*this->Data) == TIcon::MasterId(*other->Data);
    }

    // An icon of a master record alone: a long press without a screen
    // handler opens the player's own card of it, or a preview.
    static TIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<TData> data, bool isIconOnly, IconCallback tapped,
        IconCallback pressed, bool isEnableInfo, bool isShowRank)
    {
        auto press = [pressed = std::move(pressed), isEnableInfo, data](TIcon* icon) {
            if (pressed) {
                pressed(icon);
            } else if (isEnableInfo && data) {
                Audio::AudioManager::OnPlayTapSE();
                TIcon::OpenDetail(TIcon::OwnOrPreview(data));
            }
        };
        auto* icon = Base::CreateIcon(TIcon::ClassName, parent, data, isIconOnly, Forward(std::move(tapped)), std::move(press));
        if (!icon)
            return nullptr;
        icon->isShowRank = isShowRank;
        SetActive(icon->imageRarity, TIcon::MasterDataShowsRarity && !isIconOnly);
        icon->Setup();
        return icon;
    }

    // An icon of an owned card (which may be none): a long press without a
    // screen handler opens the icon's own card, when it has one.
    static TIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<TInfo> info, bool isIconOnly, IconCallback tapped,
        IconCallback pressed, bool isEnableInfo, bool isShowRank)
    {
        auto press = [pressed = std::move(pressed), isEnableInfo](TIcon* icon) {
            if (pressed) {
                pressed(icon);
            } else if (isEnableInfo && icon->OwnedInfo) {
                Audio::AudioManager::OnPlayTapSE();
                TIcon::OpenDetail(icon->OwnedInfo);
            }
        };
        auto data = info ? TIcon::MasterOf(*info) : nullptr;
        auto* icon = Base::CreateIcon(TIcon::ClassName, parent, std::move(data), isIconOnly, Forward(std::move(tapped)), std::move(press));
        if (!icon)
            return nullptr;
        icon->isShowRank = isShowRank;
        SetActive(icon->imageRarity, !isIconOnly);
        icon->OwnedInfo = std::move(info);
        icon->Setup();
        return icon;
    }

protected:
    using Base::Forward;
    static void SetActive(platform::engine::SceneObject* object, bool active)
    {
        if (object)
            object->SetActive(active);
    }
    static void SetActive(platform::engine::Ref<platform::ui::Image> const& image, bool active)
    {
        if (auto* found = image.Get())
            found->Object().SetActive(active);
    }
};

}
