#pragma once

#include "data/Forward.h"
#include "screens/parts/Forward.h"
#include "data/master/CardRarity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class FavoriteIconInfo;
class TreasureBoxInfo;
}

namespace Brenmar::Menu {

// A reward as the received-rewards rows, the mission rows and the box
// result show it: a card icon (or a plain picture for gems, material and
// boxes), the count received ("×1,234", or "最大強化済み" with the recycle
// conversion for a card already at its highest rank), the new mark and the
// reward's name, label and description. Made from the object template
// "ReceiveResultIcon"; every part may be missing in a template.
class ReceiveResultIcon : public platform::engine::Component {
public:
    static constexpr char const* ClassName = "ReceiveResultIcon";
    static constexpr char const* TemplatePath = "Menu/Icons/ReceiveResultIcon";
    struct Bind {
        static constexpr std::string_view NewParticle = "NewParticle";
        static constexpr std::string_view NewText = "NewText";
        static constexpr std::string_view IconRoot = "IconRoot";
        static constexpr std::string_view MaxRank = "MaxRank";
        static constexpr std::string_view TextCount = "TextCount";
        static constexpr std::string_view TextRecyclePointName = "MaxRank/TextRecyclePointName";
        static constexpr std::string_view Icon = "Icon";
        static constexpr std::string_view Rarity = "Rarity";
        static constexpr std::string_view Base = "Base";
        static constexpr std::string_view Frame = "Frame";
        static constexpr std::string_view CostumeFrame = "CostumeFrame";
        static constexpr std::array All { NewParticle, NewText, IconRoot, MaxRank, TextCount, TextRecyclePointName, Icon, Rarity, Base, Frame,
            CostumeFrame };
    };
    static constexpr std::string_view MaxRankText = "最大強化済み";
    static constexpr std::string_view ConvertSuffix = "へ\n変換";

    platform::engine::Ref<platform::engine::SceneObject> goNewParticle;
    platform::engine::Ref<platform::engine::SceneObject> goNewText;
    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goMaxRank;
    platform::engine::Ref<platform::ui::Text> textCount;
    platform::engine::Ref<platform::ui::Text> textRecyclePointName;
    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Image> imageRarity;
    platform::engine::Ref<platform::ui::Image> imageBase;
    platform::engine::Ref<platform::ui::Image> imageFrame;
    platform::engine::Ref<platform::ui::Image> imageCostumeFrame;

    std::string Name;
    std::string Label;
    std::string Description;
    std::int32_t Count { 0 };

    // What a receipt gave of a record whose new total is `total`, when the
    // player held `held` before it: a total below the holding (a stale or
    // broken answer) counts as none received, with a log line naming `what`.
    static std::int32_t ReceivedCount(std::int32_t total, std::int32_t held, std::string_view what);
    // What a received record gives against the player's records now: a card
    // by its transaction id (new when not held), an item by its id (never new).
    struct Gain {
        std::int32_t count { 0 };
        bool isNew { false };
    };
    static Gain GainOf(Data::UnitInfo const& info);
    static Gain GainOf(Data::EquipInfo const& info);
    static Gain GainOf(Data::SkillInfo const& info);
    static Gain GainOf(Data::ItemInfo const& info);

    // A new icon from the template under `parent`, or null (logged).
    static ReceiveResultIcon* CreateIcon(platform::engine::SceneObject* parent);
    // With count -1 the owned record's form, otherwise the master record's
    // with that count and new mark.
    template<typename T>
    static ReceiveResultIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<T> const& element, std::int32_t count,
        bool isShowContent, bool isNew)
    {
        auto* icon = CreateIcon(parent);
        if (!icon)
            return nullptr;
        if constexpr (requires { icon->Setup(element, isShowContent); }) {
            icon->Setup(element, isShowContent);
        } else {
            icon->Setup(element, count, isShowContent, isNew);
        }
        return icon;
    }
    static ReceiveResultIcon* CreateGemIcon(platform::engine::SceneObject* parent, std::int32_t count, bool isFree);
    static ReceiveResultIcon* CreateEnhanceMaterialIcon(platform::engine::SceneObject* parent, std::int32_t count);

    // Owned records: the count is measured against the player's records now.
    void Setup(std::shared_ptr<Data::UnitInfo> const& element, bool isShowContent);
    void Setup(std::shared_ptr<Data::EquipInfo> const& element, bool isShowContent);
    void Setup(std::shared_ptr<Data::SkillInfo> const& element, bool isShowContent);
    void Setup(std::shared_ptr<Data::ItemInfo> const& element, bool isShowContent);
    void Setup(std::shared_ptr<Data::FavoriteIconInfo> const& element, bool isShowContent);
    void Setup(std::shared_ptr<Data::TreasureBoxInfo> const& element, bool isShowContent);
    // Master records with the count and new mark given.
    void Setup(std::shared_ptr<Data::UnitData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void Setup(std::shared_ptr<Data::EquipData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void Setup(std::shared_ptr<Data::SkillData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void Setup(std::shared_ptr<Data::ItemData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void Setup(std::shared_ptr<Data::FavoriteIconData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void Setup(std::shared_ptr<Data::TreasureBoxData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    // By the reward's type (1 to 8, never new); another type shows nothing (logged).
    void Setup(std::shared_ptr<Data::RewardData> const& element, std::int32_t count, bool isShowContent, bool isNew);
    void SetupGem(std::int32_t count, bool isFree);
    void SetupEnhanceMaterial(std::int32_t count);

    // The texts of a master record (a missing one leaves them empty).
    void SetupString(Data::UnitData const* data);
    void SetupString(Data::EquipData const* data);
    void SetupString(Data::SkillData const* data);
    void SetupString(Data::ItemData const* data);
    void SetupString(Data::TreasureBoxData const* data);
    void SetupString(Data::FavoriteIconData const* data);

    // The common step: the new mark, the count or the conversion, card or
    // plain picture, rarity, base and frame (the costume's for a costume).
    void Setup(bool isNew, std::int32_t count, Data::CardRarity rarity, bool isCard, bool isCostume);

    static void RegisterTemplate(platform::engine::Engine& engine);

private:
    // Drops the card icon and the picture an earlier set-up made; the card icons' parent.
    platform::engine::SceneObject* CardRoot();
    void SetTexts(std::string name, std::string label, std::string description);
    template<typename TIcon, typename TInfo>
    void SetupOwnedCard(std::shared_ptr<TInfo> const& element, bool isShowContent);
    template<typename TIcon, typename TData>
    void SetupCard(std::shared_ptr<TData> const& element, std::int32_t count, bool isShowContent, bool isNew);

    platform::engine::Ref<platform::engine::SceneObject> m_card;
};

}
