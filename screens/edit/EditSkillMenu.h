#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class SkillInfo;
}

namespace Brenmar::Menu {

class CardSkillIcon;
class EnhanceSkillIcon;

// The hero's skill screen: the skill slot with the chosen skill's name,
// description and charge time, and every owned skill as a list entry with
// its rank-up button. A tap on the slot and one on an entry (either order)
// put that skill in the slot; the slot tapped twice empties it. The slot is
// a working copy: leaving the screen sends it when it differs from the
// hero's skill, and a refused send keeps the player on the screen.
class EditSkillMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "EditSkillMenu";
    // Shown when the save on leaving raised an error (a refusal gets the road's own message).
    static constexpr char const* SaveFailedText = "スキルの保存に失敗しました。";
    static constexpr char const* TemplatePath = "Menu/EditSkillMenu";
    // The slot icon's and the entries' buttons carry these names, so the
    // driver taps them by name ("Entry_" + the skill's tsid).
    static constexpr std::string_view SlotName = "SkillSlot";
    static constexpr std::string_view EntryPrefix = "Entry_";
    // One entry to a row.
    static constexpr float EntryHeight = 240.0f;
    struct Bind {
        static constexpr std::string_view TopObjectRoot = "TopObjectRoot";
        static constexpr std::string_view EditSkillIconRoot = "EditSkill/EditSkillIconRoot";
        static constexpr std::string_view TextEditSkillName = "EditSkill/TextEditSkillName";
        static constexpr std::string_view TextEditSkillDetail = "EditSkill/TextEditSkillDetail";
        static constexpr std::string_view TextEditSkillActiveTime = "EditSkill/TextEditSkillActiveTime";
        static constexpr std::string_view SelectIconSaveRoot = "SelectIconSaveRoot";
        static constexpr std::string_view SelectIcon = "SelectIconSaveRoot/SelectIcon";
        static constexpr std::string_view ScrollSkillList = "ScrollSkillList";
        static constexpr std::string_view EnhanceSkillIconRoot = "ScrollSkillList/Viewport/Content";
        static constexpr std::array All { TopObjectRoot, EditSkillIconRoot, TextEditSkillName, TextEditSkillDetail, TextEditSkillActiveTime,
            SelectIconSaveRoot, SelectIcon, ScrollSkillList, EnhanceSkillIconRoot };
    };

    static Brenmar::Menu::MenuInfo<EditSkillMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<EditSkillMenu>(true); }
    // Forgets the receptionist's last quest result, then opens the screen with the fade.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> topObjectRoot;
    platform::engine::Ref<platform::engine::SceneObject> goEditSkillIconRoot;
    platform::engine::Ref<platform::ui::Text> textEditSkillName;
    platform::engine::Ref<platform::ui::Text> textEditSkillDetail;
    platform::engine::Ref<platform::ui::Text> textEditSkillActiveTime;
    platform::engine::Ref<platform::engine::SceneObject> goEnhanceSkillIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goSelectIcon;
    platform::engine::Ref<platform::engine::SceneObject> selectIconSaveRoot;

    platform::engine::Ref<CardSkillIcon> selectSkillIcon;
    platform::engine::Ref<CardSkillIcon> editCardSkillIcon;
    // The list entries in display order.
    std::vector<platform::engine::Ref<EnhanceSkillIcon>> enhanceSkillIcons;

    void OnLoaded() override;
    platform::engine::Routine OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError) override;
    std::string InfoUrl() const override;
    std::string ScreenName() const override { return "スキル"; }

    // The `tsid` of the skill in the slot, 0 when it is empty.
    std::int64_t TransactionId() const;

    void OnCardSkillIconTapped(CardSkillIcon* cardIcon);
    void UpdateEditCardSkillInfo(std::shared_ptr<Data::SkillInfo> skillInfo);
    void OnEmptyEditCardSkillIcon();
    void OnSelectCardIcon(CardSkillIcon* cardIcon);
    void OnUnselectCardIcon();
    // By the skill's rarity, then its master id, both descending.
    void OnSortPanel();
    void CreateEnhanceSkillIcon(std::shared_ptr<Data::SkillInfo> info);

private:
    void UpdateSlotTexts(Data::SkillInfo const* skillInfo);
    bool IsSlot(CardSkillIcon const* icon) const;
    // The record an icon stands for: its entry's, or the slot's.
    std::shared_ptr<Data::SkillInfo> RecordOf(CardSkillIcon const& icon) const;
    // A list entry ranked its skill up.
    void OnEnhanced(std::shared_ptr<Data::SkillInfo> const& skillInfo);

    // The slot's record, kept apart from the icon, which forgets a record
    // whose master row is missing: the slot must still send that skill's id.
    std::shared_ptr<Data::SkillInfo> m_slotSkill;
};

}
