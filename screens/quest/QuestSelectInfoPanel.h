#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "screens/Forward.h"
#include "screens/quest/EventQuestCellData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brenmar::Data {
class QuestChapterData;
class QuestChapterGroupData;
class QuestChapterInfo;
enum class QuestType : std::int32_t;
}

namespace Brenmar::Animation {
class RectTransformAnimation;
}

namespace Brenmar::Menu {

class EventQuestScrollController;
class MainQuestPanel;
class QuestInfoDialog;
class QuestInfoPanel;
class SelectableScrollRect;

// The quest selection panel on the home screen: a top menu (main, event,
// rank-up), the paged main groups, the event group list and the paged
// chapters of one group. Lists are rebuilt only by Setup (on load and after
// each battle); the countdowns and the event entry follow the clock every
// 0.2 s. Taps are taken only while `isActive`: never during a menu change,
// while paused or hidden, so two quick taps make one change.
class QuestSelectInfoPanel : public platform::engine::Component {
public:
    enum class QuestMenuTypes {
        Top = 0,
        Main = 1,
        Event = 2,
        Quest = 3,
    };

    // Where the panel was when the home screen was covered.
    struct SaveData {
        QuestMenuTypes MenuType { QuestMenuTypes::Top };
        std::optional<std::int32_t> ChapterGroup;
        std::optional<std::int32_t> ChapterId;
        float EventScrollPosition { 0.0f };
    };

    using QuestSkipAction = std::function<void(std::shared_ptr<Data::QuestChapterData>)>;
    using ChapterInfoPtr = std::shared_ptr<Data::QuestChapterInfo>;
    using GroupPtr = std::shared_ptr<Data::QuestChapterGroupData>;

    static constexpr float CountDownInterval = 0.2f;
    static constexpr char const* ScrollPageSound = "Audio_Se_ScrollPage";
    static constexpr char const* LoadingText = "Loading...";
    static constexpr char const* EventQuestTitle = "イベントクエスト";
    static constexpr char const* RankUpQuestTitle = "等級昇格";
    static constexpr char const* MainQuestTitle = "メインクエスト";
    static constexpr char const* RemainTimePrefix = "あと ";
    static constexpr char const* PeriodEndedText = "開催期間終了";

    // Parts of the panel's tree.
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Ref<platform::engine::SceneObject> topMenu;
    platform::engine::Ref<platform::engine::SceneObject> mainQuestMenu;
    platform::engine::Ref<platform::engine::SceneObject> eventQuestMenu;
    platform::engine::Ref<platform::engine::SceneObject> questMenu;
    platform::engine::Ref<platform::ui::Button> topMenuEventButton;
    platform::engine::Ref<platform::engine::SceneObject> topMenuEventButtonEmpty;
    platform::engine::Ref<platform::engine::SceneObject> topMenuEventRemainTimePanel;
    platform::engine::Ref<platform::ui::Text> topMenuEventRemainTimeText;
    platform::engine::Ref<platform::ui::Button> topMenuRankUpButton;
    platform::engine::Ref<platform::engine::SceneObject> topMenuRankUpButtonEmpty;
    // Builds one main-group page under the given parent.
    std::function<MainQuestPanel*(platform::engine::SceneObject& parent)> mainMenuPrefab;
    platform::engine::Ref<SelectableScrollRect> mainQuestMenuScroll;
    platform::engine::Ref<EventQuestScrollController> eventQuestMenuScroll;
    // Builds one chapter page under the given parent.
    std::function<QuestInfoPanel*(platform::engine::SceneObject& parent)> questInfoPanelPrefab;
    platform::engine::Ref<SelectableScrollRect> questInfoPanelScroll;
    platform::engine::Ref<platform::engine::SceneObject> questHeaderTitlePanel;
    platform::engine::Ref<platform::ui::Text> questHeaderTitleText;
    platform::engine::Ref<platform::ui::Image> questHeaderTitleImage;
    std::shared_ptr<platform::ui::Sprite const> mainQuestLogoSprite;
    std::shared_ptr<platform::ui::Sprite const> rankupQuestLogoSprite;
    platform::engine::Ref<platform::engine::SceneObject> questHeaderBannerPanel;
    platform::engine::Ref<platform::ui::Text> questHeaderBannerLoadingText;
    platform::engine::Ref<platform::ui::Image> questHeaderBannerImage;
    platform::engine::Ref<platform::engine::SceneObject> questHeaderRemainTimePanel;
    platform::engine::Ref<platform::ui::Text> questHeaderRemainTimeText;
    std::vector<platform::engine::Ref<Animation::RectTransformAnimation>> animations;

    // Run-time state.
    std::vector<ChapterInfoPtr> questChapterInfos;
    std::vector<GroupPtr> mainChapterGroupDatas;
    std::vector<GroupPtr> eventChapterGroupDatas;
    std::vector<ChapterInfoPtr> rankupQuestChapterInfos;
    std::vector<platform::engine::Ref<MainQuestPanel>> mainQuestPanels;
    std::vector<EventQuestCellData> eventQuestCells;
    std::vector<platform::engine::Ref<QuestInfoPanel>> questInfoPanels;
    bool isActive { false };
    platform::engine::RoutineHandle changeMenuCoroutine;
    QuestMenuTypes currentMenuType { QuestMenuTypes::Top };
    std::optional<std::int32_t> currentChapterGroup;
    GroupPtr currentChapterGroupData;
    std::optional<std::int32_t> currentChapterId;
    std::optional<Data::QuestType> currentQuestType;
    ChapterInfoPtr lastChapterInfo;
    ChapterInfoPtr lastMainQuestChapterInfo;
    ChapterInfoPtr lastEventQuestChapterInfo;
    std::optional<SaveData> saveData;
    bool IsPause { false };
    float InAnimationTime { 0.2f };
    float OutAnimationTime { 0.2f };
    bool IsQuestInfoDialog { false };
    bool IsAutoBattle { false };
    ChapterInfoPtr SelectChapterInfo;
    QuestSkipAction OnQuestSkip;

    QuestSelectInfoPanel();
    ~QuestSelectInfoPanel() override;

    // Rebuilds every list; the panel stays invisible until Show or Resume.
    void Setup(QuestSkipAction onQuestSkip, std::optional<std::int32_t> chapterId);
    void Show();
    void Hide();
    void Pause();
    void Resume();
    bool StartInAnimation();
    bool StartOutAnimation();
    // Back to the top menu (the home tab tapped again); no tap sound.
    void TopMenuTransition();

    // Tap handlers bound in the tree.
    void TopMenuSelected(int menuIndex);
    void TopMenuEventEmptySelected();
    void TopMenuRankupEmptySelected();
    void BackTopMenuButtonTapped();
    void BackQuestMenuButtonTapped();
    void MainQuestMenuSelected(GroupPtr const& group);
    void EventQuestMenuSelected(GroupPtr const& group);
    void QuestInfoPanelSelected(QuestInfoPanel* page);

    // The chapter information dialog (nothing for a record without its
    // chapter), and what its closing leads to: a unit's or an enemy's detail
    // (the dialog again when home comes back), the skip, the selection
    // dropped on a cancel; confirmed, the quest start with enough stamina,
    // else the stamina refill, after a use the dialog again.
    void OnOpenQuestInfo(ChapterInfoPtr chapterInfo);
    // The period check, the quest start on the server and the battle.
    void OnQuestStartRequest(std::shared_ptr<Data::QuestChapterData> chapter);

    // The quest skip, opened for a chapter by the chapter information
    // dialog's skip entry (nothing for a record without its chapter). Its
    // closing: the stamina refill asked for (then the skip again however the
    // refill closes), the information dialog again on a cancel, or the skip
    // operation for a chapter inside its period.
    void OnOpenQuestSkip(ChapterInfoPtr chapterInfo);
    void OnQuestSkipRequest(std::shared_ptr<Data::QuestChapterData> chapter);

    void CreateChapterData();
    void CreateMainQuestMenuList();
    void CreateEventQuestMenuList();
    void CreateQuestMenuList(Data::QuestType questType, std::int32_t chapterGroup, std::optional<std::int32_t> chapterId);
    void SetQuestMenuHeader(GroupPtr const& group);
    void InitMenu();
    void StartChangeMenu(std::function<void()> changeAction);
    // One tick of the top-menu and quest-menu countdowns.
    void WorkingCountDown();

    // The page change handlers of the two paged views.
    void OnMainMenuPageChanged(std::int32_t index);
    void OnQuestMenuPageChanged(std::int32_t index);

protected:
    void OnEnable() override;

private:
    static platform::engine::Routine ChangeMenuRoutine(QuestSelectInfoPanel* self, std::function<void()> changeAction);
    static platform::engine::Routine CountDownRoutine(QuestSelectInfoPanel* self);

    void OnQuestInfoClosed(QuestInfoDialog const& dialog, ChapterInfoPtr const& chapterInfo);
    void ShowTopMenu();
    void ShowMainMenu(std::optional<std::int32_t> focusGroup);
    void ShowEventMenu(std::optional<std::int32_t> focusGroup, std::optional<float> scrollPosition);
    void ShowQuestMenu(Data::QuestType questType, std::int32_t chapterGroup, std::optional<std::int32_t> chapterId);
    void ActivateMenu(QuestMenuTypes type);
    void UpdateTopMenuCountDown();
    void UpdateQuestMenuCountDown();
    void StopChangeMenu();
    bool StartAnimations(bool (Animation::RectTransformAnimation::*start)());
    std::vector<ChapterInfoPtr> ChaptersOf(GroupPtr const& group) const;
    // The listed chapters by their group's id, in list order, built with the list.
    std::unordered_map<std::int32_t, std::vector<ChapterInfoPtr>> m_chaptersByGroup;

    platform::engine::RoutineHandle m_countDown;
    std::uint64_t m_bannerRequest { 0 };
    std::optional<std::uint64_t> m_mainPageListener;
    std::optional<std::uint64_t> m_questPageListener;
};

}
