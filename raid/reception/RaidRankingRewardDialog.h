/*
 * Declares the layers that show final raid rewards: a data object handed to the dialog, a list
 * controller for each page and a view for each row. Data goes inward, as the dialog turns a
 * response's reward lists into row records, the controller hands them to its list source and each
 * row view copies the one it shows. Taps come back outward through std::function callbacks.
 * References to widgets and controllers can be empty, and currentPanel decides which page is
 * visible.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "raid/parts/RaidListSource.h"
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
// Both classes are used here only through shared_ptr, so their full headers are needed just where
// members are read.
class RaidInfoResponse;
class RewardInfo;
}

namespace Brenmar::Menu {

class RaidRewardIconController;
// Named ahead because the dialog's base class takes it as a template argument; the definition
// follows after the dialog.
class RaidRankingRewardDialogData;

enum class RaidRankingRewardResultCellTypes { Normal = 0 };

// One reward row of the end-of-event dialog.
struct RaidRankingRewardResultCellData {
    // FillPage fills this struct by position: type, size, reward. Reordering the fields, or adding
    // one in between, means changing that initialiser too.
    RaidRankingRewardResultCellTypes CellType { RaidRankingRewardResultCellTypes::Normal };
    float cellSize { 150.0f };
    // May be null, in which case the row keeps its size and is drawn blank. Copies of the row
    // share one reward record.
    std::shared_ptr<Data::RewardInfo> RewardInfo;

    float CellSize() const { return cellSize; }
    // Put after TemplateFolder this spells Menu/RaidRankingRewardResultCell_Normal, the same path
    // as CellTemplatePath. The three have to be kept in step if the template is renamed.
    std::string_view Kind() const { return "Normal"; }
};

// A reward row: the picture, the reward's name and its count; a reward whose
// master record is missing keeps its place, empty.
class RaidRankingRewardResultCellView : public platform::engine::Component {
public:
    using RewardIconClickedDelegate = std::function<void(std::shared_ptr<Data::RewardData> const&)>;
    // Paths relative to the row. The nodes inside the icon are not listed here: On spells them
    // out, starting from RewardIcon.
    struct Bind {
        static constexpr std::string_view RewardIcon = "RewardIcon";
        static constexpr std::string_view ItemNameText = "ItemNameText";
        static constexpr std::string_view ItemCountText = "ItemCountText";
        static constexpr std::array All { RewardIcon, ItemNameText, ItemCountText };
    };

    // Both callbacks may be empty, which turns the tap or long press into no action.
    RewardIconClickedDelegate onRewardIconClicked;
    RewardIconClickedDelegate onRewardIconLongPressed;
    // Stays empty when the row template has no RewardIcon node.
    platform::engine::Ref<RaidRewardIconController> rewardIconController;
    platform::engine::Ref<platform::ui::Text> itemNameText;
    platform::engine::Ref<platform::ui::Text> itemCountText;

    // SetData calls UpdateCell, which calls SetEmpty before drawing. All three are virtual, so an
    // override of either later step is also reached from SetData.
    virtual void SetData(RaidRankingRewardResultCellData const* data);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void OnRewardIconClick();
    void OnRewardIconLongPress();

    // The view on a row copy, bound on first use.
    static RaidRankingRewardResultCellView& On(platform::engine::SceneObject& row);

private:
    // No value means that no row was given, which differs from a row whose reward is null;
    // UpdateCell draws both blank.
    std::optional<RaidRankingRewardResultCellData> m_data;
};

// One of the dialog's three reward lists, on the raid list kit.
class RaidRankingRewardResultScrollController : public platform::engine::Component {
public:
    using RewardHandler = RaidRankingRewardResultCellView::RewardIconClickedDelegate;
    // Equal to the default cellSize of a row; change both together if the row template's height
    // changes.
    static constexpr float FallbackCellSize = 150.0f;
    static constexpr char const* TemplateFolder = "Menu/RaidRankingRewardResultCell_";

    // Holds the rows and the scroll state. The refresh and scroll methods below only forward to
    // it, so the controller keeps no second copy that could go stale.
    RaidListSource<RaidRankingRewardResultCellData> source;
    RewardHandler onRewardIconTapped;
    RewardHandler onRewardIconLongPressed;

    // Takes the rows by value and moves them on to the source, so a caller that has finished with
    // its vector should move it in. Both handlers are replaced on each call, and an empty one
    // switches that gesture off.
    void SetDataList(std::vector<RaidRankingRewardResultCellData> rows, float scrollPositionFactor, RewardHandler onTapped, RewardHandler onLongPressed);
    void RefreshActiveCellViews() { source.RefreshActiveCellViews(); }
    float ScrollPosition() const { return source.ScrollPosition(); }
    float NormalizedScrollPosition() const { return source.NormalizedScrollPosition(); }

    // A controller over the scroll view at `scrollPath`, with its empty view.
    static RaidRankingRewardResultScrollController* Build(platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath);
};

// The end-of-event dialog: the player's three final placings (score, inside
// the group, the group) with the rewards each earned, page by page; only the
// last page closes it, and its close button confirms (not a cancel).
class RaidRankingRewardDialog : public DialogBase<RaidRankingRewardDialog, RaidRankingRewardDialogData> {
public:
    static constexpr char const* ClassName = "RaidRankingRewardDialog";
    static constexpr char const* TemplatePath = "Menu/RaidRankingRewardDialog";
    static constexpr char const* CellTemplatePath = "Menu/RaidRankingRewardResultCell_Normal";
    // The three pages reuse the same leaf names, RankText, ScrollView and EmptyView, so only the
    // panel part of the path tells them apart.
    struct Bind {
        static constexpr std::string_view ScorePanel = "RaidRankingRewardContents/ScorePanel";
        static constexpr std::string_view ScoreRankText = "RaidRankingRewardContents/ScorePanel/RankText";
        static constexpr std::string_view ScoreList = "RaidRankingRewardContents/ScorePanel/ScrollView";
        static constexpr std::string_view ScoreEmpty = "RaidRankingRewardContents/ScorePanel/EmptyView";
        static constexpr std::string_view GroupScorePanel = "RaidRankingRewardContents/GroupScorePanel";
        static constexpr std::string_view GroupScoreGroupNameText = "RaidRankingRewardContents/GroupScorePanel/GroupNameText";
        static constexpr std::string_view GroupScoreRankText = "RaidRankingRewardContents/GroupScorePanel/RankText";
        static constexpr std::string_view GroupScoreList = "RaidRankingRewardContents/GroupScorePanel/ScrollView";
        static constexpr std::string_view GroupScoreEmpty = "RaidRankingRewardContents/GroupScorePanel/EmptyView";
        static constexpr std::string_view GroupPanel = "RaidRankingRewardContents/GroupPanel";
        static constexpr std::string_view GroupGroupNameText = "RaidRankingRewardContents/GroupPanel/GroupNameText";
        static constexpr std::string_view GroupRankText = "RaidRankingRewardContents/GroupPanel/RankText";
        static constexpr std::string_view GroupList = "RaidRankingRewardContents/GroupPanel/ScrollView";
        static constexpr std::string_view GroupEmpty = "RaidRankingRewardContents/GroupPanel/EmptyView";
        static constexpr std::string_view EmptyLabel = "RaidRankingRewardContents/EmptyLabel";
        static constexpr std::string_view CloseButton = "RaidRankingRewardContents/CloseButton";
        static constexpr std::string_view NextButton = "RaidRankingRewardContents/NextButton";
        static constexpr std::string_view PreviewButton = "RaidRankingRewardContents/PreviewButton";
        // Kept by hand: a path added above is not part of this array until it is listed here too.
        static constexpr std::array All { ScorePanel, ScoreRankText, ScoreList, ScoreEmpty, GroupScorePanel, GroupScoreGroupNameText, GroupScoreRankText,
            GroupScoreList, GroupScoreEmpty, GroupPanel, GroupGroupNameText, GroupRankText, GroupList, GroupEmpty, EmptyLabel, CloseButton, NextButton,
            PreviewButton };
    };

    platform::engine::Ref<platform::engine::SceneObject> scorePanel;
    platform::engine::Ref<platform::engine::SceneObject> groupScorePanel;
    platform::engine::Ref<platform::engine::SceneObject> groupPanel;
    platform::engine::Ref<platform::ui::Text> score_RankText;
    // Empty if the page's list could not be built; the rank text is bound separately and is still
    // written.
    platform::engine::Ref<RaidRankingRewardResultScrollController> scoreRankingScrollController;
    platform::engine::Ref<platform::ui::Text> groupScore_GroupNameText;
    platform::engine::Ref<platform::ui::Text> groupScore_RankText;
    platform::engine::Ref<RaidRankingRewardResultScrollController> groupScoreRankingScrollController;
    platform::engine::Ref<platform::ui::Text> group_GroupNameText;
    platform::engine::Ref<platform::ui::Text> group_RankText;
    platform::engine::Ref<RaidRankingRewardResultScrollController> groupRankingScrollController;
    // Stands for the whole dialog when there is no response at all. It is separate from the
    // EmptyView that each page's list has for itself.
    platform::engine::Ref<platform::engine::SceneObject> emptyLabel;
    platform::engine::Ref<platform::ui::Button> closeButton;
    platform::engine::Ref<platform::ui::Button> nextButton;
    platform::engine::Ref<platform::ui::Button> previewButton;
    // Counts from 1, not 0. OnOpen and the two paging handlers keep it between 1 and maxPanel.
    std::int32_t currentPanel { 1 };
    // Has the same type as currentPanel because std::min in OnNextButtonTapped accepts only two
    // arguments of one type.
    std::int32_t maxPanel { 3 };

    std::int32_t CurrentPanel() const { return currentPanel; }
    // A rank in plain digits, or "- " without a placing.
    static std::string RankText(std::int32_t rank);

    void OnOpen() override;
    void OnNextButtonTapped();
    void OnPreviewButtonTapped();
    // Reward rows do nothing on a tap or a long press.
    void OnRewardIconTapped(std::shared_ptr<Data::RewardData> const&) { }
    // FillPage already connects both gestures to these two methods, so giving rewards an action
    // takes a body here and no new wiring.
    void OnRewardIconLongPressed(std::shared_ptr<Data::RewardData> const&) { }
    // The one entry point after a page change. Calling only one of the two private update methods
    // would leave the buttons and the visible page out of step.
    void SetPanel();
    void SetActivePreviewButton(bool active);
    void SetActiveNextButton(bool active);
    void SetActiveCloseButton(bool active);

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // Takes a pointer because a page may have no list; null is skipped and the other pages are
    // still filled.
    void FillPage(RaidRankingRewardResultScrollController* list, std::vector<std::shared_ptr<Data::RewardInfo>> const& rewards);
    void UpdatePanel();
    void UpdateActiveButton();
};

// Carries what the opener passes in. Sharing ownership of the response means that the opener may
// let go of its own reference while the dialog still needs the data.
class RaidRankingRewardDialogData : public DialogDataBase {
public:
    RaidRankingRewardDialogData(std::shared_ptr<Data::RaidInfoResponse> raidInfo, std::int32_t currentPanel)
        : RaidInfo(std::move(raidInfo))
        , CurrentPanel(currentPanel)
    {
    }
    // Null is accepted and leads to the empty label with just the close button.
    std::shared_ptr<Data::RaidInfoResponse> RaidInfo;
    // The page to open on, counted from 1. It is stored unchecked; OnOpen does the range check and
    // never writes back, so later paging leaves this value alone.
    std::int32_t CurrentPanel;
};

}
