/*
 * Runs the home screen from construction to teardown: it builds the parts from a template, loads
 * the receptionist's model, draws the badge record and answers side-menu taps. Preparation holds
 * the screen back until the model load has ended; entry requests the badges, brings in the quest
 * panel and runs a chain of first-visit help, pending rank-up and greeting. A quest skip joins
 * that chain once its result dialog closes. The request number and pending load id are shared by
 * preparation, the costume chooser and teardown. Server and loader answers reach the screen
 * through a Ref, since it may be gone by then.
 */
#include "screens/home/HomeMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/CostumeData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/BadgeInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestSkipResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidEntryResponse.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/RigformTouchAnimation.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/home/BonusUpPanel.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/HomeQuestPanel.h"
#include "screens/home/QuestPanelLink.h"
#include "screens/home/RaidHomeButton.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/MenuFooter.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/parts/MenuHeader.h"
#include "screens/result/BattleResultDialog.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

namespace {

// Either part may be null and is then skipped, so a template without a badge or its text does not
// stop the rest of the redraw.
void SetBadge(platform::engine::SceneObject* badge, platform::ui::Text* text, std::int32_t count)
{
    // A count below 1 (the server's −1 included) hides the badge.
    if (badge)
        badge->SetActive(count > 0);
    // The text is written only for a badge that shows; a hidden one keeps its last text until a
    // count above 0 comes in.
    if (text && count > 0)
        text->SetText(Data::DB::GetStringBadgeCount(count));
}

void OpenWebPage(std::string url)
{
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(std::move(url), false));
}

// Returned by value, so a caller keeps its record alive even if a later refresh replaces the
// user's. Null without a user, or before a badge record exists.
std::shared_ptr<Data::BadgeInfo> CurrentBadgeInfo()
{
    auto const& user = Data::DB::User();
    return user ? user->BadgeInfo : nullptr;
}

}

void HomeMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    // The base must be named here: this class's own StartMenu hides the base function of the same
    // name.
    MenuBase::StartMenu(MenuInfo(), transition, std::move(onLoaded));
}

// Costume 3 with asset "Costume_Rigform_3" at time 12.5 gives "CostumeId3_Costume_Rigform_3_12.5".
// The time tells apart loads of the same costume, but not two that start at the same clock
// reading.
std::string HomeMenu::CostumeLoadId(std::int32_t costumeId, std::string const& assetId, float realtime)
{
    return Format("CostumeId{0}_{1}_{2}", costumeId, assetId, TextFormat::Shortest(realtime));
}

std::string HomeMenu::InfoUrl() const { return Data::DBTexts::UrlHelpHomeMenu(); }

RigformTouchAnimation* HomeMenu::CurrentModel() const { return m_currentModel.Get(); }

void HomeMenu::OnLoaded()
{
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::Home);
    SetupQuestSelectInfoPanel();
}

// Starts the load for the profile's costume and suspends until the pending id is empty. The screen
// cannot open before that, so each way a load can end must reset the id. Without a costume record
// the id is reset at once and the wait ends with an empty root.
platform::engine::Routine HomeMenu::OnPrepare()
{
    auto const& user = Data::DB::User();
    OnChangeHomeGirlRigform(user ? user->HomeMenuCostumeData() : nullptr);
    co_await platform::engine::WaitUntil([this] { return !asyncLoadRigformId; });
}

// The mini-banner and the raid button depend on the badge record, so both stay hidden until the
// request below is answered and UpdateBadgeUIParts draws them.
void HomeMenu::OnEnterStart()
{
    if (auto* image = showMiniBannerImage.Get())
        image->Object().SetActive(false);
    if (auto* button = raidButton.Get())
        platform::engine::InstalledOrNone<RaidHomeButton>().Hide(*button);
    RequestBadges();
}

void HomeMenu::RequestBadges()
{
    auto const& user = Data::DB::User();
    if (!user)
        return;
    platform::engine::Ref<HomeMenu> self(this);
    // No error callback: the road's dialog reports it and the badges drawn before stay.
    user->RequestBadgeInfo([self] {
        if (auto* home = self.Get())
            home->UpdateBadgeUIParts();
    });
}

// Draws from the user's current record, not from the answer itself, so it can be called whenever
// that record changes. With no record it returns early and leaves the parts as they were.
void HomeMenu::UpdateBadgeUIParts()
{
    auto badge = CurrentBadgeInfo();
    if (!badge)
        return;
    SetBadge(goBadgeMission.Get(), textBadgeMission.Get(), badge->MissionCount());
    SetBadge(goBadgeMail.Get(), textBadgeMail.Get(), badge->MailCount());
    if (auto* image = showMiniBannerImage.Get()) {
        if (badge->ShowSalesMiniBanner())
            ImageExtensions::UpdateActiveAndSpriteAsync(image, AssetType::ProductBannerIcon, badge->SalesMiniBannerAssetId());
        else
            image->Object().SetActive(false);
    }
    if (auto* panel = questSelectInfoPanel.Get())
        panel->UpdateBadgeUIParts();
    if (auto* button = raidButton.Get())
        platform::engine::InstalledOrNone<RaidHomeButton>().Setup(*button, badge);
}

// Counterpart of OnTryLeave. A panel that was paused under another screen is resumed as it stood;
// one that is new or was hidden by a top-menu change is shown and animated in. The help, rank-up
// and greeting chain starts either way.
void HomeMenu::OnEnterEnd()
{
    if (auto* panel = questSelectInfoPanel.Get()) {
        if (panel->IsPause()) {
            panel->Resume();
        } else {
            panel->Show();
            panel->StartInAnimation();
        }
    }
    OpenFirstVisitHelp();
}

void HomeMenu::OpenFirstVisitHelp()
{
    auto const& user = Data::DB::User();
    // Without a user or profile there is no tutorial step to record, so the help is skipped and
    // the chain goes straight on. The same happens once the rank tutorial is done.
    if (!user || !user->UserInfo || user->IsTutorialEnd(Data::TutorialId::Rank)) {
        CheckRankUp();
        return;
    }
    platform::engine::Ref<HomeMenu> self(this);
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::UrlHelpHomeMenu(), false), false, {}, {}, [self](WebViewDialog*) {
        // The user is read again because the page may stay open for a long time. The step is
        // recorded only while the screen and a profile still exist.
        auto const& current = Data::DB::User();
        if (!self || !current || !current->UserInfo)
            return;
        // A failure goes to the road's dialog and the chain stops here.
        current->UserInfo->UpdateTutorial(Data::TutorialId::End, [self] {
            if (auto* home = self.Get())
                home->CheckRankUp();
        }, {});
    });
}

// Second link of the chain, reached from the first-visit help and from the skip's result dialog.
// The greeting is packed into `next`, which either goes along with the rank-up dialog or runs at
// once, so a caller need not know which case applies.
void HomeMenu::CheckRankUp()
{
    auto const& user = Data::DB::User();
    platform::engine::Ref<HomeMenu> self(this);
    auto next = [self] {
        if (auto* home = self.Get())
            home->PlayEnterAnimation();
    };
    if (user && user->UserInfo && user->UserInfo->CanOpenRankUpDialog())
        user->UserInfo->OnOpenRankUpResultDialog(next);
    else
        next();
}

void HomeMenu::PlayEnterAnimation()
{
    // The model may be missing when its load failed or there was no costume; the voice is asked
    // for all the same.
    if (auto* model = m_currentModel.Get())
        model->PlayTouchAnimation();
    Audio::ReceptionistVoicePlayer::OnHomeMenuEnter(this);
}

void HomeMenu::OnLeaveStart() { isPreBattleScene = false; }

// A screen pushed above home pauses the panel, so OnEnterEnd can resume it later. A top-menu
// change hides it and holds the leave back for the length of the out animation, but only if the
// panel reports that one has started. Without a panel there is nothing to wait for.
platform::engine::Routine HomeMenu::OnTryLeave(bool isTopMenuChanged, Action)
{
    auto* panel = questSelectInfoPanel.Get();
    if (!panel)
        co_return;
    if (!isTopMenuChanged) {
        panel->Pause();
        co_return;
    }
    panel->Hide();
    if (panel->StartOutAnimation())
        co_await platform::engine::WaitSeconds(panel->OutAnimationTime());
}

platform::engine::Routine HomeMenu::OnAfterBattlePrepare(UnloadBattleParam const&)
{
    isPreBattleScene = true;
    // The panel is set up again because the battle may have changed the last played chapter, which
    // Setup receives.
    SetupQuestSelectInfoPanel();
    // Nothing is awaited here, but without a co_return the function would not be a coroutine and
    // could not yield the Routine it declares.
    co_return;
}

void HomeMenu::OnReSelection()
{
    if (auto* panel = questSelectInfoPanel.Get())
        panel->TopMenuTransition();
}

// Hands the panel the chapter to start from and the skip operation. Home opens without a panel
// when its template is missing, so that case simply returns.
void HomeMenu::SetupQuestSelectInfoPanel()
{
    auto* panel = questSelectInfoPanel.Get();
    if (!panel)
        return;
    auto const& user = Data::DB::User();
    // Stays empty until the player has a last played chapter; the panel then gets no chapter id
    // rather than an invented one.
    std::optional<std::int32_t> chapterId;
    if (user && user->LastPlayChapterData)
        chapterId = user->LastPlayChapterData->ChapterId();
    platform::engine::Ref<HomeMenu> self(this);
    panel->Setup(
        [self](std::shared_ptr<Data::QuestChapterData> chapter) {
            if (auto* home = self.Get())
                home->OnQuestSkip(std::move(chapter));
        },
        chapterId);
}

// Sends the skip and applies its answer to the player before anything is shown. The player's data
// is updated even if home has been closed meanwhile; only the result dialog needs the screen.
void HomeMenu::OnQuestSkip(std::shared_ptr<Data::QuestChapterData> chapter)
{
    if (!chapter)
        return;
    platform::engine::Ref<HomeMenu> self(this);
    Data::PlayerAPI::RequestQuestSkip(
        chapter->ChapterId(),
        [self, chapter](Net::PLResponse<Data::QuestSkipResponse> const& response) {
            auto const& user = Data::DB::User();
            auto const& answer = response.Data();
            // Checked before the first change, so an answer without a profile leaves level,
            // missions, boxes and last chapter untouched.
            if (!user || !user->UserInfo || !answer || !answer->UserInfo()) {
                platform::Log::Error("HomeMenu: the skip's answer came without a player or a profile; nothing is applied");
                return;
            }
            auto const& profile = *user->UserInfo;
            // Copied before UpdateUser, because `profile` refers to the very object that call
            // overwrites. Read afterwards, a rise from level 4 to 7 would reach the result dialog
            // as 7 to 7.
            auto const beforeLevel = profile.Level();
            auto const beforeRank = profile.Rank();
            auto const beforeTotalExp = profile.TotalExp();
            user->SetRankMissionNeedUpdate(true);
            user->UserInfo->UpdateUser(*answer->UserInfo());
            if (user->MissionListInfo)
                user->MissionListInfo->UpdateMissionClearedInfo(answer->ClearedMissionId());
            if (auto box = answer->GetTreasureBoxInfo())
                user->AddTreasureBoxInfoList(std::move(box));
            // Stored for the next panel setup; the panel now on screen is not rebuilt.
            user->SetLastPlayChapterData(chapter);
            if (auto* home = self.Get())
                home->OnQuestResult(*answer, beforeLevel, beforeRank, beforeTotalExp);
        },
        [](Net::PLResponse<Data::QuestSkipResponse> const&) { return false; });
}

// Builds the result dialog from the answer and the values saved before it was applied. Without a
// profile in the response the "after" values fall back to the "before" ones, which shows no
// progress.
void HomeMenu::OnQuestResult(Data::QuestSkipResponse const& response, std::int32_t beforeLevel, std::int32_t beforeRank, std::int32_t beforeTotalExp)
{
    auto const& after = response.UserInfo();
    auto box = response.GetTreasureBoxInfo();
    // Only this local pointer is cleared. OnQuestSkip has already added the box to the player's
    // list, where it stays.
    if (box && !box->TreasureBoxData()) {
        platform::Log::Warning("HomeMenu: the skip's box " + std::to_string(box->TreasureBoxId()) + " has no master record; it is left out of the result");
        box = nullptr;
    }
    // A skip has no combo or critical count, so both are passed as 0, and the three flags for a
    // raid battle, a score rank and a new score are false.
    auto data = std::make_shared<BattleResultDialogData>(Net::QuestEndType::Clear, beforeLevel, after ? after->Level() : beforeLevel, beforeRank,
        after ? after->Rank() : beforeRank, beforeTotalExp, response.EarnExp(), response.EnhanceMaterial(), 0, response.DefeatEnemyCount(), 0,
        std::move(box), false, false, false, response.IsBonusup());
    platform::engine::Ref<HomeMenu> self(this);
    BattleResultDialog::Open(std::move(data), false, {}, {}, [self](BattleResultDialog*) {
        // Set before CheckRankUp, which may go on to the greeting at once. This and the header
        // redraw do not depend on home still being there.
        Audio::ReceptionistVoicePlayer::SetLastQuestEndType(Net::QuestEndType::Clear);
        MenuHeader::UpdateUIHeader();
        if (auto* home = self.Get()) {
            home->RequestBadges();
            // The pending rank-up dialog first, then the enter animation and voice.
            home->CheckRankUp();
        }
    });
}

// Empties the root at once, then starts the new load, so the old model is never shown while the
// new one is pending. Preparation waits on the id set here.
void HomeMenu::OnChangeHomeGirlRigform(std::shared_ptr<Data::CostumeData> const& costume)
{
    m_currentModel = nullptr;
    if (auto* root = rigformRoot.Get()) {
        for (auto* child : root->Children())
            GetEngine().Destroy(*child);
    }
    // Raised before the null check too, so that a load still in flight is outdated even when the
    // new choice has no costume.
    ++m_rigformRequest;
    if (!costume) {
        // Nothing to wait for: the root stays empty.
        asyncLoadRigformId.reset();
        platform::Log::Warning("HomeMenu: the profile names no costume record; the receptionist stays empty");
        return;
    }
    // The id must be set before the load starts. If the load answered within the call,
    // OnRigformArrived would find no id, drop the model, and an id set afterwards would never be
    // cleared.
    asyncLoadRigformId = CostumeLoadId(costume->CostumeId(), costume->RigformAssetId(), GetEngine().GetTime().RealtimeSinceStartup());
    platform::engine::Ref<HomeMenu> self(this);
    auto const request = m_rigformRequest;
    auto const costumeId = costume->CostumeId();
    costume->GetRigformAsync(this, [self, request, costumeId](Data::ModelRef model) {
        if (auto* home = self.Get())
            home->OnRigformArrived(request, costumeId, std::move(model));
    }, nullptr);
}

void HomeMenu::OnRigformArrived(std::uint64_t request, std::int32_t costumeId, std::shared_ptr<platform::assets::ObjectTemplate const> model)
{
    // A newer load started meanwhile, or the screen let go of its loads.
    if (request != m_rigformRequest || !asyncLoadRigformId)
        return;
    // Cleared before the model is examined, so a failed load also ends the waits in OnPrepare and
    // OnCheckRigformLoading.
    asyncLoadRigformId.reset();
    auto* root = rigformRoot.Get();
    if (!model || !root) {
        platform::Log::Warning("HomeMenu: costume " + std::to_string(costumeId) + " has no receptionist model; the root stays empty");
        return;
    }
    // A model without the touch component still appears under the root; m_currentModel then stays
    // empty, and the code that uses it checks for that.
    if (auto* made = model->Instantiate(GetEngine(), root))
        m_currentModel = made->GetComponentInChildren<RigformTouchAnimation>();
}

// Puts up the connecting panel until the pending load ends, and does nothing when none is pending.
// The flag records that this screen raised the panel, so OnDestroy can lower it if the routine
// never finishes.
void HomeMenu::OnCheckRigformLoading()
{
    if (!asyncLoadRigformId)
        return;
    MenuController::ShowConnectingPanel();
    m_isWaitingRigform = true;
    // The screen is passed as a parameter, not captured: the lambda object is gone after this
    // statement, while a parameter is copied into the coroutine's frame and lasts as long as the
    // wait.
    StartRoutine([](HomeMenu* self) -> platform::engine::Routine {
        co_await platform::engine::WaitUntil([self] { return !self->asyncLoadRigformId; });
        self->m_isWaitingRigform = false;
        MenuController::HideConnectingPanel();
    }(this));
}

void HomeMenu::OnDestroy()
{
    // With the id gone, OnRigformArrived rejects a model that comes in later.
    asyncLoadRigformId.reset();
    // The wait ends with the screen; its panel must not stay up.
    if (m_isWaitingRigform)
        MenuController::HideConnectingPanel();
    MenuBase::OnDestroy();
}

// Labels come from SideMenuButtons. The tap sounds before anything opens, and an unknown label
// does nothing beyond that sound.
void HomeMenu::OnMenuButtonTapped(std::string const& label)
{
    MenuAudio::Tap();
    auto& destinations = MenuDestinations::Current();
    platform::engine::Ref<HomeMenu> self(this);
    if (label == "Raid") {
        OpenRaidRoad();
    } else if (label == "Mission") {
        destinations.OpenMissionMenu();
    } else if (label == "Shop") {
        OpenWebPage(Data::DBTexts::WebPage(ShopPage));
    } else if (label == "Mail") {
        destinations.OpenMailBoxDialog([self] {
            auto* home = self.Get();
            auto const& user = Data::DB::User();
            auto badge = CurrentBadgeInfo();
            if (!home || !badge || !user)
                return;
            // A player without a mail list counts as holding none. A badge of 9 against 0 held
            // mails asks for new badges; 0 against 0 does not. Both sides are widened to a signed
            // type so a badge of −1 is not turned into a huge unsigned number.
            auto const held = user->MailListInfo ? user->MailListInfo->GetMailInfos().size() : 0;
            if (static_cast<std::int64_t>(badge->MailCount()) != static_cast<std::int64_t>(held))
                home->RequestBadges();
        });
    } else if (label == "Ranking") {
        destinations.OpenRankingMenu();
    } else if (label == "Web") {
        OpenWebPage(Data::DBTexts::UrlNews());
    } else if (label == "PictureBook") {
        destinations.OpenPictureBookMenu();
    } else if (label == "Costume") {
        CostumeDialog::Open(nullptr, false, {}, {}, [self](CostumeDialog* dialog) {
            if (auto* home = self.Get())
                home->OnCostumeDialogClosed(dialog->SelectedCostumeId);
        });
    }
}

// A changed costume is saved first and the model wait starts after the save succeeds. With an
// unchanged choice nothing is sent, but a model load may still be running, so the wait is checked
// there too.
void HomeMenu::OnCostumeDialogClosed(std::int32_t selectedCostumeId)
{
    auto const& user = Data::DB::User();
    if (!user || !user->UserInfo)
        return;
    platform::engine::Ref<HomeMenu> self(this);
    auto wait = [self] {
        if (auto* home = self.Get())
            home->OnCheckRigformLoading();
    };
    if (selectedCostumeId == user->UserInfo->HomeMenuCostumeId()) {
        wait();
        return;
    }
    // No error callback: the road's dialog reports it and the profile keeps its costume.
    user->UserInfo->UpdateHomeMenuCostumeId(selectedCostumeId, wait, {});
}

// An entered raid, one outside its live phase or a missing badge record leads to the raid's main
// menu. Otherwise the description comes first, if the raid names one, and then the entry dialog.
void HomeMenu::OpenRaidRoad()
{
    auto badge = CurrentBadgeInfo();
    auto& destinations = MenuDestinations::Current();
    if (!badge || badge->IsRaidEntry() || !badge->IsLivePhase()) {
        destinations.OpenRaidMainMenu();
        return;
    }
    auto const raidId = badge->RaidId();
    auto raid = badge->RaidData();
    if (!raid || raid->DescriptionAssetId().empty()) {
        OpenRaidEntry(raidId);
        return;
    }
    MenuController::ShowConnectingPanel();
    platform::engine::Ref<HomeMenu> self(this);
    ResourceLoader::GetAssetAsync<platform::assets::ObjectTemplate>(AssetType::RaidDescription, raid->DescriptionAssetId(), OwnerRef(this),
        [self, raidId](std::shared_ptr<platform::assets::ObjectTemplate const> description) {
            // Lowered before the screen is checked, so the panel does not stay up when the answer
            // finds home gone.
            MenuController::HideConnectingPanel();
            if (!self)
                return;
            // A description that cannot be loaded does not block the entry; the player goes on to
            // the entry dialog.
            if (!description) {
                self->OpenRaidEntry(raidId);
                return;
            }
            MenuDestinations::Current().OpenRaidDescriptionDialog(std::move(description), [self, raidId] {
                if (auto* home = self.Get())
                    home->OpenRaidEntry(raidId);
            });
        });
}

// None of the nested callbacks captures the screen: they need just the raid id and the installed
// destinations, so the entry can finish after home has closed.
void HomeMenu::OpenRaidEntry(std::int32_t raidId)
{
    MenuDestinations::Current().OpenRaidEntryDialog(raidId, [raidId](bool isConfirmed) {
        if (!isConfirmed)
            return;
        Data::RaidAPI::RequestRaidEntry(raidId, [](Net::PLResponse<Data::RaidEntryResponse> const& response) {
            // An answer without data yields an empty group name, and the message is still shown.
            auto const group = response.Data() ? response.Data()->GroupName() : std::string();
            // The group name is another player's text: shown as written, never as tags.
            auto data = std::make_shared<MessageDialogData>(RaidEntryMessageHead + StringExtensions::EscapeRichText(group) + RaidEntryMessageTail);
            MessageDialog::Open(std::move(data), false, {}, {}, [](MessageDialog*) { MenuDestinations::Current().OpenRaidMainMenu(); });
        });
    });
}

}

namespace Brenmar::Menu {

namespace {

using platform::assets::TemplateBinding;

// Ties a button's path in the template to the label that OnMenuButtonTapped compares. Both
// spellings must match exactly: a label it does not know gives a tap sound and opens nothing.
struct SideMenuButton {
    std::string_view path;
    char const* label;
};
constexpr SideMenuButton SideMenuButtons[] = { { HomeMenu::Bind::MenuButtonRaid, "Raid" }, { HomeMenu::Bind::MenuButtonMission, "Mission" },
    { HomeMenu::Bind::MenuButtonMail, "Mail" }, { HomeMenu::Bind::MenuButtonCostume, "Costume" },
    { HomeMenu::Bind::MenuButtonPictureBook, "PictureBook" }, { HomeMenu::Bind::MenuButtonRanking, "Ranking" },
    { HomeMenu::Bind::MenuButtonShop, "Shop" }, { HomeMenu::Bind::MenuButtonWeb, "Web" } };

// The bonus-up banner on the quest panel, above its menus.
void AddBonusBanner(platform::engine::Engine& engine, QuestSelectInfoPanel& quest, QuestPanelLink& link)
{
    // Without the banner's template the panel keeps working and the link holds no banner for it.
    auto* root = PartTemplate::Instantiate(engine, HomeMenu::BonusUpPanelPath, &quest.Object());
    if (!root)
        return;
    auto& bonus = root->AddComponent<BonusUpPanel>();
    using Bind = HomeMenu::BonusUpPanelBind;
    bonus.view = TemplateBinding::Find(root, Bind::View);
    bonus.button = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonBonusUp);
    bonus.remainTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRemainTime);
    link.bonusUpPanels.emplace_back(&bonus);
}

}

// Registers the factory that builds home when its scene is opened. Parts are bound by path into
// the menu's fields; without the main template it stops early and those fields stay empty, which
// the methods above allow for.
void HomeMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<HomeMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        // Click handlers may hold a plain pointer because their buttons sit inside this screen's
        // own contents, unlike the server and loader answers, which use a Ref.
        auto* self = &menu;
        menu.rigformRoot = TemplateBinding::Find(root, Bind::RigformRoot);
        // Touching the receptionist: her tap line and touch animation.
        TemplateBinding::OnClick(root, Bind::RigformButton, [self] {
            if (auto* model = self->CurrentModel())
                model->OnRigformButtonTapped();
        });
        menu.showMiniBannerImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::ShowMiniBannerImage);
        for (auto const& button : SideMenuButtons)
            TemplateBinding::OnClick(root, button.path, [self, label = std::string(button.label)] { self->OnMenuButtonTapped(label); });
        menu.raidButton = TemplateBinding::Find(root, Bind::MenuButtonRaid);
        menu.goBadgeMission = TemplateBinding::Find(root, Bind::BadgeMission);
        menu.textBadgeMission = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBadgeMission);
        menu.goBadgeMail = TemplateBinding::Find(root, Bind::BadgeMail);
        menu.textBadgeMail = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBadgeMail);
        // The panel over the receptionist, under the side menu and the banners;
        // without its template (logged by the layout) home opens without it.
        if (auto* quest = QuestPanelLayout::Build(e, *root)) {
            quest->Object().SetSiblingIndex(2);
            // Home knows the panel only through the HomeQuestPanel interface; this link stands in
            // for it and passes on to the built panel and its banners.
            auto& link = quest->Object().AddComponent<QuestPanelLink>();
            link.panel = quest;
            AddBonusBanner(e, *quest, link);
            menu.questSelectInfoPanel = &link;
        }
    });
}

}
