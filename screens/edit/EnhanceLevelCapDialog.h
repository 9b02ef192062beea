/*
 * Declares the rank dialog, the template paths it binds to and the data it is opened with.
 * IsRankUp in that data decides the first page and which neighbouring rank the bonus is compared
 * with. OnOpen derives isShowCondition and isMaxRank from it and from the rank row; afterwards the
 * page buttons change isShowCondition alone. The widgets are references filled by RegisterScene,
 * and they can be empty.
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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class MissionInfo;
}

namespace Brenmar::Menu {

class EnhanceLevelCapDialogData;
class EnhanceLevelCapStatus;
class RankUpMissionPanel;

// The hero rank dialog: the conditions of the next rank (the player level
// and missions, each with its progress) and the rank's bonus to the five
// statuses and the enhancement cap; right after a rank-up it opens on the
// bonus the new rank brought.
class EnhanceLevelCapDialog : public DialogBase<EnhanceLevelCapDialog, EnhanceLevelCapDialogData> {
public:
    static constexpr char const* ClassName = "EnhanceLevelCapDialog";
    static constexpr char const* TemplatePath = "Menu/EnhanceLevelCapDialog";
    // The paths start at the dialog's panel and include the parents' names, so moving or renaming
    // an object in the template means changing its path here, and those of its children.
    struct Bind {
        static constexpr std::string_view TextUserName = "Header/TextUserName";
        static constexpr std::string_view ImgRankPlate = "Header/ImgRankPlate";
        static constexpr std::string_view ImgRankName = "Header/ImgRankName";
        static constexpr std::string_view TextNotice = "TextNotice";
        static constexpr std::string_view BtnBack = "ButtonBefore";
        static constexpr std::string_view BtnNext = "ButtonNext";
        static constexpr std::string_view ObjCondition = "ObjCondition";
        static constexpr std::string_view ScrollMission = "ObjCondition/ScrollMission";
        static constexpr std::string_view ObjMissionRoot = "ObjCondition/ScrollMission/Content";
        static constexpr std::string_view TextRankMax = "ObjCondition/TextRankMax";
        static constexpr std::string_view ObjStatus = "ObjStatus";
        static constexpr std::string_view ObjNowNextImage = "ObjStatus/ObjNowNextImage";
        static constexpr std::string_view ObjRedArrow = "ObjStatus/ObjRedArrow";
        static constexpr std::string_view StatusHp = "ObjStatus/StatusHp";
        static constexpr std::string_view StatusAtk = "ObjStatus/StatusAtk";
        static constexpr std::string_view StatusDex = "ObjStatus/StatusDex";
        static constexpr std::string_view StatusDef = "ObjStatus/StatusDef";
        static constexpr std::string_view StatusMdef = "ObjStatus/StatusMdef";
        static constexpr std::string_view StatusEnhanceMax = "ObjStatus/StatusEnhanceMax";
        // The list is written out by hand: a path added above has to be added here as well.
        static constexpr std::array All { TextUserName, ImgRankPlate, ImgRankName, TextNotice, BtnBack, BtnNext, ObjCondition, ScrollMission,
            ObjMissionRoot, TextRankMax, ObjStatus, ObjNowNextImage, ObjRedArrow, StatusHp, StatusAtk, StatusDex, StatusDef, StatusMdef,
            StatusEnhanceMax };
    };
    // Rows that fit without scrolling; the list scrolls only above this number, from the fourth
    // row on.
    static constexpr std::size_t scrollOverNum = 3;
    static constexpr float RowHeight = 130.0f;
    static constexpr std::string_view ConditionNotice = "次の等級への昇格条件";
    static constexpr std::string_view BonusNotice = "昇級ボーナス";
    // For a rank whose row says it is the last one.
    static constexpr std::string_view MaxRankText = "最大等級に到達しています";
    // For a rank that lists no conditions although it is not the last, and also when the rank has
    // no row.
    static constexpr std::string_view NoFurtherConditionText = "現在の最大等級に到達しています";
    static constexpr std::string_view EnhanceCapLabel = "ステータス\n強化可能Lv";
    // Text size set around the whole two-line label of the cap; the other labels keep the size of
    // their template.
    static constexpr std::int32_t EnhanceCapLabelSize = 25;

    platform::engine::Ref<platform::ui::Text> textUserName;
    platform::engine::Ref<platform::ui::Image> imgRankPlate;
    platform::engine::Ref<platform::ui::Image> imgRankName;
    platform::engine::Ref<platform::ui::Text> textNotice;
    platform::engine::Ref<platform::ui::Button> btnBack;
    platform::engine::Ref<platform::ui::Button> btnNext;
    // This and objStatus are the two pages; UpdateContent turns one on and the other off.
    platform::engine::Ref<platform::engine::SceneObject> objCondition;
    platform::engine::Ref<platform::ui::ScrollRect> scrollMission;
    platform::engine::Ref<platform::engine::SceneObject> objMissionRoot;
    platform::engine::Ref<platform::ui::Text> textRankMax;
    platform::engine::Ref<platform::engine::SceneObject> objStatus;
    platform::engine::Ref<platform::engine::SceneObject> objNowNextImage;
    platform::engine::Ref<platform::engine::SceneObject> objRedArrow;
    platform::engine::Ref<EnhanceLevelCapStatus> statusHp;
    platform::engine::Ref<EnhanceLevelCapStatus> statusAtk;
    platform::engine::Ref<EnhanceLevelCapStatus> statusDex;
    platform::engine::Ref<EnhanceLevelCapStatus> statusDef;
    platform::engine::Ref<EnhanceLevelCapStatus> statusMdef;
    platform::engine::Ref<EnhanceLevelCapStatus> statusEnhanceMax;

    // True on the condition page. Whether that is the first or the second page depends on
    // IsRankUp.
    bool isShowCondition { true };
    // Means that there are no conditions to list, which does not prove that the rank is the last;
    // a missing rank row sets it too.
    bool isMaxRank { false };
    // Filled by CreateConditions, which expects it to be empty, and sorted there, so the order
    // differs from the order of creation.
    std::vector<platform::engine::Ref<RankUpMissionPanel>> rankUpMissionPanels;

    void OnOpen() override;
    void UpdateContent();
    void OnNextBeforeButtonTapped();

    // For the level condition, whose progress and target are plain numbers.
    RankUpMissionPanel* CreateRankUpMissionPanel(std::string const& description, std::int32_t progress, std::int32_t maxProgress);
    // The record may be null if the player has none for the mission.
    RankUpMissionPanel* CreateRankUpMissionPanel(Data::MissionData const& mission, Data::MissionInfo const* missionInfo);
    // Makes the blank panel the other two start from; whoever calls it has to run Setup on the
    // result.
    RankUpMissionPanel* CreateRankUpMissionPanel();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    bool IsBonusFilled() const;
    void CreateConditions(Data::WardaneRankData const& row);
    // The row supplies the current values, while nowRank, the rank in the player's profile, picks
    // the neighbour: nowRank - 1 after a rank-up, otherwise nowRank + 1.
    void FillBonus(Data::WardaneRankData const& row, std::int32_t nowRank);
};

class EnhanceLevelCapDialogData : public DialogDataBase {
public:
    explicit EnhanceLevelCapDialogData(bool isRankup)
        : IsRankUp(isRankup)
    {
    }

    // True compares the rank reached with the one below it; false previews the one above.
    bool IsRankUp { false };
};

}
