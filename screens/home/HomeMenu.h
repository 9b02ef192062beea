#pragma once

#include "data/Forward.h"
#include "platform/assets/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RigformTouchAnimation;

namespace Brenmar::Data {
class QuestSkipResponse;
}

namespace Brenmar::Menu {

class HomeQuestPanel;

// The screen the player lands on after login and after every battle: the
// receptionist, the side menu with the mission and mail badges, the sales
// mini-banner and the quest selection panel. It owns the order in which
// these are prepared, entered, paused and rebuilt.
class HomeMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "HomeMenu";
    static constexpr char const* TemplatePath = "Menu/HomeMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view RigformRoot = "RigformRoot";
        static constexpr std::string_view RigformButton = "RigformButton";
        static constexpr std::string_view ShowMiniBannerImage = "ShowMiniBannerImage";
        static constexpr std::string_view MenuButtonRaid = "MenuButtonRaid";
        static constexpr std::string_view MenuButtonMission = "MenuButtonMission";
        static constexpr std::string_view MenuButtonMail = "MenuButtonMail";
        static constexpr std::string_view MenuButtonCostume = "MenuButtonCostume";
        static constexpr std::string_view MenuButtonPictureBook = "MenuButtonPictureBook";
        static constexpr std::string_view MenuButtonRanking = "MenuButtonRanking";
        static constexpr std::string_view MenuButtonShop = "MenuButtonShop";
        static constexpr std::string_view MenuButtonWeb = "MenuButtonWeb";
        static constexpr std::string_view BadgeMission = "BadgeMission";
        static constexpr std::string_view TextBadgeMission = "BadgeMission/TextBadgeMission";
        static constexpr std::string_view BadgeMail = "BadgeMail";
        static constexpr std::string_view TextBadgeMail = "BadgeMail/TextBadgeMail";
        static constexpr std::array All { RigformRoot, RigformButton, ShowMiniBannerImage, MenuButtonRaid, MenuButtonMission,
            MenuButtonMail, MenuButtonCostume, MenuButtonPictureBook, MenuButtonRanking, MenuButtonShop, MenuButtonWeb, BadgeMission,
            TextBadgeMission, BadgeMail, TextBadgeMail };
    };
    // The bonus-up banner, copied onto the quest panel; its parts by name path.
    static constexpr char const* BonusUpPanelPath = "Menu/BonusUpPanel";
    // The parts bound by name path in a copy of the banner.
    struct BonusUpPanelBind {
        static constexpr std::string_view View = "View";
        static constexpr std::string_view ButtonBonusUp = "View/ButtonBonusUp";
        static constexpr std::string_view TextRemainTime = "View/TextRemainTime";
        static constexpr std::array All { View, ButtonBonusUp, TextRemainTime };
    };
    static constexpr char const* RaidEntryMessageHead = "参加受付完了!\n\n貴方は\n\n<size=120%>";
    static constexpr char const* RaidEntryMessageTail = " グループ</size>\n\nに振り分けられました。\n";
    static constexpr char const* ShopPage = "/html/news/2020_0909_information.html";

    static Brenmar::Menu::MenuInfo<HomeMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<HomeMenu>(true); }
    static void StartMenu(MenuTransition transition = MenuTransition::Fade, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);
    // The load id of a receptionist model or a costume portrait.
    static std::string CostumeLoadId(std::int32_t costumeId, std::string const& assetId, float realtime);

    platform::engine::Ref<HomeQuestPanel> questSelectInfoPanel;
    platform::engine::Ref<platform::engine::SceneObject> goBadgeMission;
    platform::engine::Ref<platform::ui::Text> textBadgeMission;
    platform::engine::Ref<platform::engine::SceneObject> goBadgeMail;
    platform::engine::Ref<platform::ui::Text> textBadgeMail;
    platform::engine::Ref<platform::engine::SceneObject> rigformRoot;
    platform::engine::Ref<platform::ui::Image> showMiniBannerImage;
    // Its face is the raid room's (RaidHomeButton).
    platform::engine::Ref<platform::engine::SceneObject> raidButton;

    bool isPreBattleScene { false };
    // The model load in flight; none when nothing is pending.
    std::optional<std::string> asyncLoadRigformId;

    void OnLoaded() override;
    void OnEnterStart() override;
    void OnEnterEnd() override;
    void OnLeaveStart() override;
    platform::engine::Routine OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError) override;
    platform::engine::Routine OnPrepare() override;
    platform::engine::Routine OnAfterBattlePrepare(UnloadBattleParam const& param) override;
    void OnReSelection() override;
    std::string BgmAssetId() const override { return "Audio_Bgm_Home"; }
    std::string InfoUrl() const override;

    void OnEnablePreBattleSceneFlag() { isPreBattleScene = true; }
    void OnMenuButtonTapped(std::string const& label);
    // Replaces the receptionist by the model of `costume`; only the latest
    // load may fill the model root.
    void OnChangeHomeGirlRigform(std::shared_ptr<Data::CostumeData> const& costume);
    void SetupQuestSelectInfoPanel();
    // The quest skip for a chapter (nothing for none): every failure goes to
    // the road's standard dialog and changes nothing here.
    void OnQuestSkip(std::shared_ptr<Data::QuestChapterData> chapter);
    // The skip's answer shown as a cleared quest's, then home greets the
    // player as after one.
    void OnQuestResult(Data::QuestSkipResponse const& response, std::int32_t beforeLevel, std::int32_t beforeRank, std::int32_t beforeTotalExp);
    // After the costume chooser: the connecting panel while a model load is pending.
    void OnCheckRigformLoading();
    // The badge record's redraw: badges, mini-banner, the panel's bonus banners.
    void UpdateBadgeUIParts();

    RigformTouchAnimation* CurrentModel() const;

protected:
    void OnDestroy() override;

private:
    void RequestBadges();
    void OpenFirstVisitHelp();
    void CheckRankUp();
    void PlayEnterAnimation();
    void OnCostumeDialogClosed(std::int32_t selectedCostumeId);
    void OpenRaidRoad();
    void OpenRaidEntry(std::int32_t raidId);
    void OnRigformArrived(std::uint64_t request, std::int32_t costumeId, std::shared_ptr<platform::assets::ObjectTemplate const> model);

    platform::engine::Ref<RigformTouchAnimation> m_currentModel;
    // Each model load's own number: an id text alone repeats when two loads
    // of one costume start in the same frame.
    std::uint64_t m_rigformRequest { 0 };
    bool m_isWaitingRigform { false };
};

}
