/*
 * Declares a dialog that previews a card's ranks and the data object it is opened with. The data
 * holds a snapshot of one card, taken at construction, while the dialog holds the widget
 * references and the two values that belong to the open view, showRank and cardCount. The dialog
 * reads the snapshot through dialogData and reports a confirmed rank-up through the data's
 * OnEnhance callback.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
// Forward declarations are enough here because these types appear only inside shared_ptr; a source
// file that reads their members needs the full headers.
class EquipInfo;
class EquipRankData;
class SkillInfo;
class SkillRankData;
class UnitInfo;
class UnitRankData;
}

namespace Brenmar::Menu {

// Declared ahead because the dialog's base takes it as a template argument, while its full
// definition needs the dialog's ShowType and so has to follow the dialog.
class EnhanceInfoDialogData;

// A card's rank-up dialog: the player pages through the ranks from the next
// one to the last, comparing their values and the spare copies each needs,
// and confirms a rank-up as far as the copies reach; after a rank-up the
// same dialog shows the rank reached.
class EnhanceInfoDialog : public DialogBase<EnhanceInfoDialog, EnhanceInfoDialogData> {
public:
    static constexpr char const* ClassName = "EnhanceInfoDialog";
    static constexpr char const* TemplatePath = "Menu/EnhanceInfoDialog";
    // The colour of the values shown at the previewed rank.
    static constexpr std::string_view ValueColor = "#4169E1";
    // Used for the target level and the copy count when the spare copies fall below what the
    // previewed rank needs.
    static constexpr std::string_view ShortColor = "red";
    // Paths from the dialog's panel to its widgets, one name per level. They have to match the
    // template's object names, and renaming a parent such as ObjLvCheck means changing each path
    // below it.
    struct Bind {
        static constexpr std::string_view IconRoot = "InfoContents/IconRoot";
        static constexpr std::string_view TextIconName = "InfoContents/TextIconName";
        static constexpr std::string_view ObjLvUp = "InfoContents/ObjLvUp";
        static constexpr std::string_view TextLvUp = "InfoContents/ObjLvUp/TextLvUp";
        static constexpr std::string_view ObjLvCheck = "InfoContents/ObjLvCheck";
        static constexpr std::string_view TextLvCheck = "InfoContents/ObjLvCheck/TextLvCheck";
        static constexpr std::string_view ButtonLvBack = "InfoContents/ObjLvCheck/ButtonLvBack";
        static constexpr std::string_view ButtonLvNext = "InfoContents/ObjLvCheck/ButtonLvNext";
        static constexpr std::string_view ButtonLvMax = "InfoContents/ObjLvCheck/ButtonLvMax";
        static constexpr std::string_view SkillBase = "InfoContents/SkillBase";
        static constexpr std::string_view TextSkillLabel = "InfoContents/SkillBase/TextSkillLabel";
        static constexpr std::string_view TextSkillName = "InfoContents/SkillBase/TextSkillName";
        static constexpr std::string_view TextSkillDescription = "InfoContents/SkillBase/TextSkillDescription";
        static constexpr std::string_view TextSkillCount = "InfoContents/SkillBase/TextSkillCount";
        static constexpr std::string_view AbilityBase = "InfoContents/AbilityBase";
        static constexpr std::string_view TextAbilityDescription = "InfoContents/AbilityBase/TextAbilityDescription";
        static constexpr std::string_view ObjSpace = "InfoContents/ObjSpace";
        static constexpr std::string_view ObjCardCount = "InfoContents/ObjCardCount";
        static constexpr std::string_view TextCardCount = "InfoContents/ObjCardCount/TextCardCount";
        static constexpr std::string_view TextEnhanceIntro = "InfoContents/TextEnhanceIntro";
        static constexpr std::string_view ButtonEnhance = "InfoContents/ButtonEnhance";
        static constexpr std::string_view TextBtnEnhance = "InfoContents/ButtonEnhance/Text";
        // Lists each path above; the array size is deduced, so a new path has to be added here by
        // hand.
        static constexpr std::array All { IconRoot, TextIconName, ObjLvUp, TextLvUp, ObjLvCheck, TextLvCheck, ButtonLvBack, ButtonLvNext,
            ButtonLvMax, SkillBase, TextSkillLabel, TextSkillName, TextSkillDescription, TextSkillCount, AbilityBase, TextAbilityDescription,
            ObjSpace, ObjCardCount, TextCardCount, TextEnhanceIntro, ButtonEnhance, TextBtnEnhance };
    };

    // Selects which info pointer and which row vector of the data are in use.
    enum class ShowType : std::int32_t {
        Unit = 0,
        Skill = 1,
        Equip = 2,
    };

    // The master rows of that card id, in table order.
    static std::vector<std::shared_ptr<Data::UnitRankData>> GetUnitRankDatas(std::int32_t unitId);
    static std::vector<std::shared_ptr<Data::SkillRankData>> GetSkillRankDatas(std::int32_t skillId);
    static std::vector<std::shared_ptr<Data::EquipRankData>> GetEquipRankDatas(std::int32_t equipId);

    // The references from here to textBtnEnhance are filled by the scene builder in RegisterScene.
    platform::engine::Ref<platform::engine::SceneObject> iconRoot;
    platform::engine::Ref<platform::ui::Text> iconName;
    // Active only for skill and equip cards, which show a single section.
    platform::engine::Ref<platform::engine::SceneObject> objSpace;
    // The result mode's group; OnOpen activates it and hides objLvCheck and objCardCount.
    platform::engine::Ref<platform::engine::SceneObject> objLvUp;
    platform::engine::Ref<platform::ui::Text> textLvUp;
    // Parent of the three paging buttons, so hiding it takes them away as well.
    platform::engine::Ref<platform::engine::SceneObject> objLvCheck;
    platform::engine::Ref<platform::ui::Text> textLvCheck;
    platform::engine::Ref<platform::ui::Button> btnLvBack;
    platform::engine::Ref<platform::ui::Button> btnLvNext;
    platform::engine::Ref<platform::ui::Button> btnLvMax;
    platform::engine::Ref<platform::ui::Image> imgSkillBase;
    // Shown in place of textSkillName when the data has no skill name.
    platform::engine::Ref<platform::ui::Text> textSkillLabel;
    platform::engine::Ref<platform::ui::Text> textSkillName;
    platform::engine::Ref<platform::ui::Text> textSkillDescription;
    // Maximum use count for a unit, charge time for a skill, empty for an equip.
    platform::engine::Ref<platform::ui::Text> textSkillCount;
    platform::engine::Ref<platform::ui::Image> imgAbilityBase;
    platform::engine::Ref<platform::ui::Text> textAbilityDescription;
    platform::engine::Ref<platform::engine::SceneObject> objCardCount;
    platform::engine::Ref<platform::ui::Text> textCardCount;
    platform::engine::Ref<platform::ui::Text> textEnhanceIntro;
    platform::engine::Ref<platform::ui::Button> btnEnhance;
    platform::engine::Ref<platform::ui::Text> textBtnEnhance;
    // Object of the icon made by CreateIcon; null when no icon was created.
    platform::engine::Ref<platform::engine::SceneObject> iconBase;
    // Spare copies of the card, read once on opening and compared with the need of each previewed
    // rank.
    std::int32_t cardCount = 0;
    // The previewed rank. OnOpen sets it before use; afterwards only the paging handlers change
    // it.
    std::int32_t showRank = 1;

    void OnOpen() override;

    void OnLvBackButtonTapped();
    void OnLvNextButtonTapped();
    void OnLvMaxButtonTapped();
    void OnEnhanceButtonTapped();
    // Call after each change of showRank: the disabled buttons are what keeps it in range.
    void UpdateLvButton();
    void UpdateDescription();

    // The first of the data's rows with that rank; null without one.
    std::shared_ptr<Data::UnitRankData> GetUnitRankData(std::int32_t rank) const;
    std::shared_ptr<Data::SkillRankData> GetSkillRankData(std::int32_t rank) const;
    std::shared_ptr<Data::EquipRankData> GetEquipRankData(std::int32_t rank) const;

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // Needs dialogData to be set.
    void CreateIcon();
};

// Snapshot of one card for one opening. Ranks, names and rates are not refreshed if the info
// changes later, so showing a new rank takes a new data object.
class EnhanceInfoDialogData : public DialogDataBase {
public:
    using ShowType = EnhanceInfoDialog::ShowType;

    // The info's type picks the overload and with it Type and IsSingleShow. A null info is
    // accepted and leaves names, rows and ranks at their defaults.
    EnhanceInfoDialogData(std::shared_ptr<Data::UnitInfo> unitInfo, std::function<void()> onEnhance, bool isLevelUp);
    EnhanceInfoDialogData(std::shared_ptr<Data::SkillInfo> skillInfo, std::function<void()> onEnhance, bool isLevelUp);
    EnhanceInfoDialogData(std::shared_ptr<Data::EquipInfo> equipInfo, std::function<void()> onEnhance, bool isLevelUp);

    ShowType Type { ShowType::Unit };
    // A constructor sets only the pointer that matches Type, and it is null if the caller passed
    // null.
    std::shared_ptr<Data::UnitInfo> UnitInfo;
    std::shared_ptr<Data::SkillInfo> SkillInfo;
    std::shared_ptr<Data::EquipInfo> EquipInfo;
    std::vector<std::shared_ptr<Data::UnitRankData>> UnitRankDatas;
    std::vector<std::shared_ptr<Data::SkillRankData>> SkillRankDatas;
    std::vector<std::shared_ptr<Data::EquipRankData>> EquipRankDatas;
    std::string IconName;
    // Set only for a unit that has skill data.
    std::optional<std::string> SkillName;
    std::int32_t NowRank = 0;
    // The highest rank that can be reached now, as the info reports it; 0 means none and disables
    // the enhance button.
    std::int32_t EnhanceMaxRank = 0;
    // Number of rank rows found for the card, used as its last rank.
    std::int32_t MaxRank = 0;
    // Rates at NowRank, the base for comparison with a previewed rank; 0 where the card has no
    // such effect or no row.
    float NowRankSkillRate = 0;
    float NowRankAbilityRate = 0;
    // True for showing a rank already reached, false for previewing and confirming.
    bool IsLevelUp = false;
    bool IsSingleShow = false;
    // May be empty; the dialog checks it before calling.
    std::function<void()> OnEnhance;

    // A unit passes this test and the next one, so it shows both sections; skill and equip cards
    // show one each.
    bool IsShowSkill() const { return Type == ShowType::Unit || Type == ShowType::Skill; }
    bool IsShowAbilty() const { return Type == ShowType::Unit || Type == ShowType::Equip; }
};

}
