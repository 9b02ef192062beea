/*
 * Fills a reward icon with a card or a plain picture, a count, a new mark and three texts. An
 * owned unit, equipment, skill or item first goes through GainOf, which turns its total into the
 * amount gained over the player's holding; a master record comes with its count given. The paths
 * then meet in the Setup that takes a rarity, which sets the parts shared by all kinds, while
 * SetupString writes the texts. m_card refers to the card icon built last, and CardRoot clears it
 * and the picture before a new card or picture goes in. A count of 0 selects the conversion
 * display, not an empty icon.
 */
#include "screens/parts/ReceiveResultIcon.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/RewardData.h"
#include "data/master/SkillData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/IntegerExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

namespace {

using platform::assets::TemplateBinding;

// A template may lack any part, so these small helpers skip a null one and the set-up code can
// call them without checking.
void SetActive(platform::engine::SceneObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

// Switches the whole object the image sits on, not the image component alone.
void SetActive(platform::engine::Ref<platform::ui::Image> const& image, bool active)
{
    if (auto* found = image.Get())
        found->Object().SetActive(active);
}

void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string const& value)
{
    if (auto* found = text.Get())
        found->SetText(value);
}

// A received card against the player's holding of the same transaction id.
template<typename TInfo, typename Held>
ReceiveResultIcon::Gain CardGain(TInfo const& info, Held held, std::string_view what)
{
    // The player's list must still hold the old total when this runs. With 10 held and a received
    // total of 12 the gain is 2; once the list has the 12 as well, the same call gives 0 and the
    // icon shows the conversion.
    auto const& user = Data::DB::User();
    auto const owned = user ? held(*user, Data::TransactionId(info.TransactionId())) : nullptr;
    // Nothing held, or no player loaded: the whole total is the gain and the card is new.
    if (!owned)
        return { info.Count(), true };
    return { ReceiveResultIcon::ReceivedCount(info.Count(), owned->Count(), std::string(what) + " " + std::to_string(info.TransactionId())),
        false };
}

std::string RecycleText()
{
    // Without a recycle item record the text is the suffix alone.
    auto const recycle = Data::DB::GetRecyclePointItemData();
    return (recycle ? recycle->Name() : std::string()) + std::string(ReceiveResultIcon::ConvertSuffix);
}

// The builder registered for ClassName: it copies the template, adds the component to the copy's
// root and points the component's fields at the parts. A failed copy returns null before any
// component is added.
platform::engine::SceneObject* Build(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* root = PartTemplate::Instantiate(engine, ReceiveResultIcon::TemplatePath, parent);
    if (!root)
        return nullptr;
    using Bind = ReceiveResultIcon::Bind;
    auto& icon = root->AddComponent<ReceiveResultIcon>();
    // Paths start at the copy's root, so TextRecyclePointName is looked up below the MaxRank
    // object. Renaming or moving a part in the template needs the same change in Bind, or the part
    // is no longer found.
    icon.goNewParticle = TemplateBinding::Find(root, Bind::NewParticle);
    icon.goNewText = TemplateBinding::Find(root, Bind::NewText);
    icon.goIconRoot = TemplateBinding::Find(root, Bind::IconRoot);
    icon.goMaxRank = TemplateBinding::Find(root, Bind::MaxRank);
    icon.textCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCount);
    icon.textRecyclePointName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRecyclePointName);
    icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::Icon);
    icon.imageRarity = TemplateBinding::Find<platform::ui::Image>(root, Bind::Rarity);
    icon.imageBase = TemplateBinding::Find<platform::ui::Image>(root, Bind::Base);
    icon.imageFrame = TemplateBinding::Find<platform::ui::Image>(root, Bind::Frame);
    icon.imageCostumeFrame = TemplateBinding::Find<platform::ui::Image>(root, Bind::CostumeFrame);
    return root;
}

}

std::int32_t ReceiveResultIcon::ReceivedCount(std::int32_t total, std::int32_t held, std::string_view what)
{
    // A total of 10 with 10 held gives 0 without a warning, as a plain "nothing added". A total of
    // 8 with 10 held would give -2; it is cut to 0 and logged, so no negative gain comes out of
    // here.
    if (total >= held)
        return total - held;
    platform::Log::Warning("ReceiveResultIcon: " + std::string(what) + " received with a total of " + std::to_string(total) + " below the "
        + std::to_string(held) + " held; shown as converted");
    return 0;
}

ReceiveResultIcon::Gain ReceiveResultIcon::GainOf(Data::UnitInfo const& info)
{
    // The lambda picks the player's list to search; that and the word for the log are all that
    // differs between the three card kinds.
    return CardGain(info, [](Data::User const& user, Data::TransactionId id) { return user.GetUnitInfo(id); }, "unit");
}

ReceiveResultIcon::Gain ReceiveResultIcon::GainOf(Data::EquipInfo const& info)
{
    return CardGain(info, [](Data::User const& user, Data::TransactionId id) { return user.GetEquipInfo(id); }, "equipment");
}

ReceiveResultIcon::Gain ReceiveResultIcon::GainOf(Data::SkillInfo const& info)
{
    return CardGain(info, [](Data::User const& user, Data::TransactionId id) { return user.GetSkillInfo(id); }, "skill");
}

ReceiveResultIcon::Gain ReceiveResultIcon::GainOf(Data::ItemInfo const& info)
{
    auto const& user = Data::DB::User();
    // With no player the holding is 0 and the full count is the gain. Even then the item is not
    // marked new, unlike a card.
    auto const held = user ? user->GetItemCount(info.ItemId()) : 0;
    return { ReceivedCount(info.Count(), held, "item " + std::to_string(info.ItemId())), false };
}

// Registers under the same constant that CreateIcon asks for, so the two names cannot drift apart.
void ReceiveResultIcon::RegisterTemplate(platform::engine::Engine& engine) { engine.RegisterTemplate(ClassName, Build); }

ReceiveResultIcon* ReceiveResultIcon::CreateIcon(platform::engine::SceneObject* parent)
{
    // The icon comes back without content, and a Setup call has to follow to fill it. The gem and
    // material creators do that themselves and pass a null on to their caller.
    auto* icon = Data::DB::CreateFromTemplate<ReceiveResultIcon>(ClassName, parent, false);
    if (!icon)
        platform::Log::Error(std::string("ReceiveResultIcon: no icon template '") + ClassName + "'");
    return icon;
}

ReceiveResultIcon* ReceiveResultIcon::CreateGemIcon(platform::engine::SceneObject* parent, std::int32_t count, bool isFree)
{
    auto* icon = CreateIcon(parent);
    if (icon)
        icon->SetupGem(count, isFree);
    return icon;
}

ReceiveResultIcon* ReceiveResultIcon::CreateEnhanceMaterialIcon(platform::engine::SceneObject* parent, std::int32_t count)
{
    auto* icon = CreateIcon(parent);
    if (icon)
        icon->SetupEnhanceMaterial(count);
    return icon;
}

platform::engine::SceneObject* ReceiveResultIcon::CardRoot()
{
    // The earlier card has to go before another is made under the same root, or an icon set up
    // twice would keep both.
    if (auto* card = m_card.Get())
        GetEngine().Destroy(*card);
    m_card = nullptr;
    // A picture still on its way for the previous reward is dropped.
    ImageExtensions::SetSprite(imageIcon.Get(), nullptr);
    // This is null when the template has no IconRoot, and the card icon's creator then receives a
    // null parent.
    return goIconRoot.Get();
}

void ReceiveResultIcon::SetTexts(std::string name, std::string label, std::string description)
{
    Name = std::move(name);
    Label = std::move(label);
    Description = std::move(description);
}

// The unit, equipment and skill cards share their steps.

template<typename TIcon, typename TInfo>
void ReceiveResultIcon::SetupOwnedCard(std::shared_ptr<TInfo> const& element, bool isShowContent)
{
    // decltype does not evaluate its operand, so the null element is not dereferenced here; the
    // expression only supplies the type of the empty master pointer.
    if (!element)
        return SetupCard<TIcon>(decltype(TIcon::MasterOf(*element)) {}, 0, isShowContent, false);
    // The gain is measured from the owned record, while the name, the rarity and the description
    // come from its master record further down.
    auto const gain = GainOf(*element);
    auto* card = TIcon::CreateIcon(CardRoot(), element, true, {}, {}, isShowContent, true);
    m_card = card ? &card->Object() : nullptr;
    // The master record may be missing although the owned one exists. The card then gets rarity
    // None and empty texts, but keeps its count and new mark.
    auto const data = TIcon::MasterOf(*element);
    Setup(gain.isNew, gain.count, data ? data->CardRarity() : Data::CardRarity::None, true, false);
    SetupString(data.get());
}

template<typename TIcon, typename TData>
void ReceiveResultIcon::SetupCard(std::shared_ptr<TData> const& element, std::int32_t count, bool isShowContent, bool isNew)
{
    // CardRoot runs while the arguments are evaluated, before the new card exists, so it destroys
    // the previous card and not this one. m_card must be assigned only afterwards, or CardRoot
    // would lose track of the card it has to destroy.
    auto* card = element ? TIcon::CreateIcon(CardRoot(), element, true, {}, {}, isShowContent, true) : nullptr;
    m_card = card ? &card->Object() : nullptr;
    Setup(isNew, count, element ? element->CardRarity() : Data::CardRarity::None, true, false);
    SetupString(element.get());
}

// Owned records.

void ReceiveResultIcon::Setup(std::shared_ptr<Data::UnitInfo> const& element, bool isShowContent)
{
    SetupOwnedCard<CardUnitIcon>(element, isShowContent);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::EquipInfo> const& element, bool isShowContent)
{
    SetupOwnedCard<CardEquipIcon>(element, isShowContent);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::SkillInfo> const& element, bool isShowContent)
{
    SetupOwnedCard<CardSkillIcon>(element, isShowContent);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::ItemInfo> const& element, bool isShowContent)
{
    if (!element)
        return Setup(std::shared_ptr<Data::ItemData>(), 0, isShowContent, false);
    // Only the count is taken from the gain. A count of 0, when the total has not risen, leads to
    // the conversion display for items too.
    Setup(element->ItemData(), GainOf(*element).count, isShowContent, false);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::FavoriteIconInfo> const& element, bool isShowContent)
{
    // An owned profile icon is shown as one piece and as new, without a look at what the player
    // holds.
    Setup(element ? element->FavoriteIconData() : nullptr, 1, isShowContent, true);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::TreasureBoxInfo> const& element, bool isShowContent)
{
    // A box also counts as one piece, but is not marked new.
    Setup(element ? element->TreasureBoxData() : nullptr, 1, isShowContent, false);
}

// Master records.

void ReceiveResultIcon::Setup(std::shared_ptr<Data::UnitData> const& element, std::int32_t count, bool isShowContent, bool isNew)
{
    SetupCard<CardUnitIcon>(element, count, isShowContent, isNew);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::EquipData> const& element, std::int32_t count, bool isShowContent, bool isNew)
{
    SetupCard<CardEquipIcon>(element, count, isShowContent, isNew);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::SkillData> const& element, std::int32_t count, bool isShowContent, bool isNew)
{
    SetupCard<CardSkillIcon>(element, count, isShowContent, isNew);
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::ItemData> const& element, std::int32_t count, bool isShowContent, bool isNew)
{
    auto* card = element ? CardItemIcon::CreateIcon(CardRoot(), element, true, {}, {}, isShowContent) : nullptr;
    m_card = card ? &card->Object() : nullptr;
    // A costume is an item with its own type rather than a separate record. The flag swaps the
    // rarity base for the costume's and turns the costume frame on.
    bool const isCostume = element && element->ItemType() == Data::ItemTypes::Costume;
    Setup(isNew, count, Data::CardRarity::None, true, isCostume);
    SetupString(element.get());
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::FavoriteIconData> const& element, std::int32_t count, bool, bool isNew)
{
    // A profile icon has no detail to open.
    auto* card = element ? CardFavoriteIcon::CreateIcon(CardRoot(), element, true, {}, {}) : nullptr;
    m_card = card ? &card->Object() : nullptr;
    Setup(isNew, count, Data::CardRarity::None, true, false);
    SetupString(element.get());
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::TreasureBoxData> const& element, std::int32_t count, bool, bool isNew)
{
    // Called for its clearing alone, the returned parent is not needed. It must come before the
    // picture is requested: run afterwards, it would drop the very load just started.
    CardRoot();
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::TreasureBoxIcon, element ? element->AssetIconId() : std::string());
    // isCard is false, so the picture is shown and the card root is hidden.
    Setup(isNew, count, Data::CardRarity::None, false, false);
    SetupString(element.get());
}

void ReceiveResultIcon::Setup(std::shared_ptr<Data::RewardData> const& element, std::int32_t count, bool isShowContent, bool)
{
    if (!element) {
        platform::Log::Warning("ReceiveResultIcon: no reward record; the icon stays empty");
        return;
    }
    auto missing = [&] {
        platform::Log::Warning("ReceiveResultIcon: reward " + std::to_string(element->RewardId()) + " names a missing "
            + Data::RewardTypeName(element->RewardType()) + " " + std::to_string(element->RewardTargetId()) + "; the icon stays empty");
    };
    // The linked record is checked before the call because the master overloads accept null and
    // would quietly go on with empty texts. Checking here puts the reward's id, type and target id
    // in the log.
    switch (element->RewardType()) {
    case Data::RewardType::Unit:
        if (!element->UnitData())
            return missing();
        return Setup(element->UnitData(), count, isShowContent, false);
    case Data::RewardType::Skill:
        if (!element->SkillData())
            return missing();
        return Setup(element->SkillData(), count, isShowContent, false);
    case Data::RewardType::Equip:
        if (!element->EquipData())
            return missing();
        return Setup(element->EquipData(), count, isShowContent, false);
    case Data::RewardType::Item:
        if (!element->ItemData())
            return missing();
        return Setup(element->ItemData(), count, isShowContent, false);
    case Data::RewardType::Icon:
        if (!element->FavoriteIconData())
            return missing();
        return Setup(element->FavoriteIconData(), count, isShowContent, false);
    // Gems and enhance material are shown from shared sprites and names with just a count, so
    // there is no linked record to check.
    case Data::RewardType::FreeChargeItem:
        return SetupGem(count, true);
    case Data::RewardType::TreasureBox:
        if (!element->TreasureBoxData())
            return missing();
        return Setup(element->TreasureBoxData(), count, isShowContent, false);
    case Data::RewardType::EnhanceMaterial:
        return SetupEnhanceMaterial(count);
    }
    // Each case above returns, so only a type without a case gets here.
    platform::Log::Warning("ReceiveResultIcon: reward " + std::to_string(element->RewardId()) + " has the unknown type "
        + Data::RewardTypeName(element->RewardType()) + "; nothing shown");
}

void ReceiveResultIcon::SetupGem(std::int32_t count, bool isFree)
{
    // The clearing comes first because it also empties the picture, which would wipe a gem sprite
    // set before it.
    CardRoot();
    ImageExtensions::SetSprite(imageIcon.Get(), Data::DB::GetGemSprite());
    // The free or paid label is joined onto the front of the name, so the separate label stays
    // empty, as does the description.
    SetTexts(std::string(isFree ? Data::DB::FreeGemLabel : Data::DB::PaidGemLabel) + std::string(Data::DB::GemName), {}, {});
    Setup(false, count, Data::CardRarity::None, false, false);
}

void ReceiveResultIcon::SetupEnhanceMaterial(std::int32_t count)
{
    CardRoot();
    ImageExtensions::SetSprite(imageIcon.Get(), Data::DB::GetEnhanceMaterialSprite());
    // Material has a fixed name only. Passing empty strings for the rest clears what an earlier
    // reward left in a reused icon.
    SetTexts(std::string(Data::DB::EnhanceMaterialName), {}, {});
    Setup(false, count, Data::CardRarity::None, false, false);
}

// Texts.

void ReceiveResultIcon::SetupString(Data::UnitData const* data)
{
    // The overloads all clear the three texts for a null record, so a reused icon does not keep
    // the previous reward's name beside the new content.
    if (!data)
        return SetTexts({}, {}, {});
    SetTexts(data->Name(), std::string(Data::DB::UnitLabel), data->Detail());
}

void ReceiveResultIcon::SetupString(Data::EquipData const* data)
{
    if (!data)
        return SetTexts({}, {}, {});
    SetTexts(data->Name(), std::string(Data::DB::EquipLabel), data->GetDescription(1.0f));
}

void ReceiveResultIcon::SetupString(Data::SkillData const* data)
{
    if (!data)
        return SetTexts({}, {}, {});
    SetTexts(data->Name(), std::string(Data::DB::SkillLabel), data->GetDescription(1.0f, std::nullopt, 0.0f));
}

void ReceiveResultIcon::SetupString(Data::ItemData const* data)
{
    if (!data)
        return SetTexts({}, {}, {});
    // Costumes share the item record, so the type decides which label is shown.
    auto const label = data->ItemType() == Data::ItemTypes::Costume ? Data::DB::CostumeLabel : Data::DB::ItemLabel;
    SetTexts(data->Name(), std::string(label), data->Detail());
}

void ReceiveResultIcon::SetupString(Data::TreasureBoxData const* data)
{
    if (!data)
        return SetTexts({}, {}, {});
    // Boxes get a name and a label but no description; profile icons are handled the same way.
    SetTexts(data->Name(), std::string(Data::DB::TreasureBoxLabel), {});
}

void ReceiveResultIcon::SetupString(Data::FavoriteIconData const* data)
{
    if (!data)
        return SetTexts({}, {}, {});
    SetTexts(data->Name(), std::string(Data::DB::IconLabel), {});
}

// Each set-up that shows something ends up here. It switches parts both on and off, so the visible
// parts do not depend on what the icon showed before.
void ReceiveResultIcon::Setup(bool isNew, std::int32_t count, Data::CardRarity rarity, bool isCard, bool isCostume)
{
    SetActive(goNewParticle.Get(), false);
    SetActive(goNewText.Get(), isNew);
    Count = count;
    // For a count of 0 the max rank part is on and the count text reads MaxRankText. For a count
    // of 3 the part is off and the text is the "×" sign followed by the formatted 3.
    SetActive(goMaxRank.Get(), count == 0);
    SetText(textCount, count == 0 ? std::string(MaxRankText) : "×" + IntegerExtensions::ToNumString(count));
    // Written for every count, though it matters only for 0: its path lies under MaxRank, which is
    // off otherwise.
    SetText(textRecyclePointName, RecycleText());
    // The card root and the plain picture are opposites, so one reward never shows both.
    SetActive(goIconRoot.Get(), isCard);
    SetActive(imageIcon, !isCard);
    // Kinds without a rarity pass None, which goes through the same lookups as a real rarity.
    ImageExtensions::SetSprite(imageRarity.Get(), Data::DB::GetCardRarityIcon(rarity));
    SetActive(imageCostumeFrame, isCostume);
    // A costume takes its base from the costume art, in place of the one looked up by rarity.
    if (isCostume) {
        ImageExtensions::SetSprite(imageBase.Get(), Data::DB::GetCostumeBase());
    } else {
        ImageExtensions::SetSprite(imageBase.Get(), Data::DB::GetCardRarityBase(rarity));
        ImageExtensions::SetSprite(imageFrame.Get(), Data::DB::GetCardRarityFrame(rarity));
    }
}

}
