/*
 * Lets a quest be started and left without a battle. The menus hand a quest over through
 * LoadScene, which stores it and uncovers the display; three buttons then lead through Pause,
 * Clear or directly to End, which covers the display again and unloads the scene. The flag
 * m_ending ties these together: it goes up when the quest is being ended, turns further taps away,
 * and comes down when the next quest is loaded or a clear fails.
 */
#include "app/StandInBattle.h"

#include "data/DB.h"
#include "data/LoginState.h"
#include "data/master/QuestChapterData.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/audio/AudioManager.h"
#include "net/QuestEndRequest.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattlePauseSource.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "ui/MenuController.h"

namespace app {

namespace {

using Brenmar::Menu::BattleSceneHandOff;
using Brenmar::Net::QuestEndType;

// The quest the stand-in holds, and its three ways out.
class StandInQuest final : public Brenmar::Menu::BattleSceneEntry
    , public Brenmar::Menu::BattlePauseSource {
public:
    // Keeps the chapter and the transaction id because Clear needs both for its log; the start
    // response and the last argument are not used.
    bool LoadScene(std::shared_ptr<Brenmar::Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Brenmar::Net::QuestStartResponse const>, bool) override
    {
        platform::Log::Warning("StandInBattle: the battle is not in this build; the quest waits for StandInPause, StandInClear or StandInRetire");
        m_chapter = std::move(chapterData);
        m_transactionId = transactionId;
        // The same object serves one quest after another, and End leaves the flag up; without this
        // reset the buttons would do nothing from the second quest on.
        m_ending = false;
        Brenmar::Menu::MenuController::FadeOut(std::nullopt, BattleSceneHandOff::FadeSeconds);
        return true;
    }

    // The first of the chapter's sections: nothing moves in the stand-in.
    std::string CurrentChapterName() const override
    {
        // Before a quest is loaded there is no name to give. A chapter named Forest with 5
        // sections gives Forest(1/5).
        if (!m_chapter)
            return {};
        return m_chapter->Name() + "(1/" + std::to_string(m_chapter->GetQuestSectionDatas().size()) + ")";
    }

    void Pause()
    {
        if (m_ending)
            return;
        auto& time = platform::engine::GameEngine()->GetTime();
        time.SetTimeScale(0.0f);
        // The callback sets time running again before it looks at the answer, so a cancelled
        // dialog resumes the quest and a confirmed one goes on to End with time already moving.
        Brenmar::Menu::BattleOptionDialog::Open(nullptr, false, {}, {}, [this](Brenmar::Menu::BattleOptionDialog* dialog) {
            platform::engine::GameEngine()->GetTime().SetTimeScale(1.0f);
            if (!dialog->IsCanceled())
                End(QuestEndType::Retire);
        });
    }

    void Clear()
    {
        if (m_ending || !m_chapter)
            return;
        // Raised before the request goes out, so a second tap while the answer is pending cannot
        // send the quest's end twice. The paths that fail lower it again, or the buttons would
        // stay dead and the player could not leave.
        m_ending = true;
        auto const& user = Brenmar::Data::DB::User();
        auto const& login = Brenmar::Data::DB::LoginInfo();
        if (!user || !user->UserInfo || !login) {
            platform::Log::Error("StandInBattle: no player to end the quest for");
            m_ending = false;
            return;
        }
        auto const& before = *user->UserInfo;
        // Taken now because the answer's UpdateUser changes the same profile, and the result
        // dialog needs the figures from before the quest.
        Brenmar::Menu::BattleResultDialogData::BeforeUser const was { before.Level(), before.Rank(), before.TotalExp() };
        // A fixed log: a few kills, a combo and critical hits, some material.
        Brenmar::Net::QuestEndRequest log(login->PlayerId(), m_chapter->ChapterId(), m_transactionId);
        log.AddKillCount(3);
        log.SetMaxCombo(12);
        log.AddCriticalCount(2);
        log.AddEnhanceItems(3.0f);
        log.SetEndType(QuestEndType::Clear);
        log.UpdateEnhanceItems();
        // Read out before the log is moved into the request; afterwards it may no longer hold
        // them.
        auto const combo = log.MaxCombo();
        auto const kills = log.KillCount();
        auto const criticals = log.CriticalCount();
        Brenmar::Data::PlayerAPI::RequestQuestEnd(
            std::move(log),
            [this, was, combo, kills, criticals](auto const& response) {
                auto const answer = response.Data();
                // An answer without data leaves nothing to show, so the quest ends as a clear
                // without the result dialog.
                if (!answer) {
                    End(QuestEndType::Clear);
                    return;
                }
                if (auto const& player = Brenmar::Data::DB::User(); player && player->UserInfo && answer->UserInfo())
                    player->UserInfo->UpdateUser(*answer->UserInfo());
                auto data = Brenmar::Menu::BattleResultDialogData::FromQuestEnd(QuestEndType::Clear, was, *answer, combo, kills, criticals, false);
                // The callback captures the answer because the score is read from it after the
                // result dialog.
                Brenmar::Menu::BattleResultDialog::Open(std::move(data), false, {}, {}, [this, answer](Brenmar::Menu::BattleResultDialog* dialog) {
                    // The box won joins the player's boxes, as after a battle.
                    if (auto const& player = Brenmar::Data::DB::User(); player && dialog->dialogData && dialog->dialogData->TreasureBoxInfo())
                        player->AddTreasureBoxInfoList(dialog->dialogData->TreasureBoxInfo());
                    auto const* score = answer->ScoreRankResult();
                    // The breakdown opens when the result dialog asks for it and the answer holds
                    // a score; otherwise the quest ends here.
                    if (!dialog->IsShowScoreDialog || !score) {
                        End(QuestEndType::Clear);
                        return;
                    }
                    Brenmar::Menu::BattleScoreResultDialog::Open(Brenmar::Menu::BattleScoreResultDialogData::FromScoreRank(*score), false, {},
                        {}, [this](Brenmar::Menu::BattleScoreResultDialog*) { End(QuestEndType::Clear); });
                });
            },
            [this](auto const&) {
                // The road's error dialog tells the player; the quest can still be left.
                m_ending = false;
                return false;
            });
    }

    // As the battle's unload: loops off, the display covered, time running.
    void End(QuestEndType type)
    {
        // A retire arrives with the flag still down, while Clear has raised it already. End does
        // not test the flag itself, so a button handler must do that before starting a way out.
        m_ending = true;
        Brenmar::Audio::AudioManager::OnStopLoopSE();
        // The unload waits for the fade's callback, so the scene goes away behind the cover.
        Brenmar::Menu::MenuController::FadeIn(std::nullopt, BattleSceneHandOff::FadeSeconds, [type] {
            if (auto* engine = platform::engine::GameEngine())
                engine->GetTime().SetTimeScale(1.0f);
            BattleSceneHandOff::UnloadBattleScene(Brenmar::Menu::UnloadBattleParam(type));
        });
    }

    bool IsEnding() const { return m_ending; }

private:
    std::shared_ptr<Brenmar::Data::QuestChapterData> m_chapter;
    std::string m_transactionId;
    bool m_ending { false };
};

// Builds an image button with a caption of the same size. The callers place theirs at 200, 0 and
// -200; that spacing of 200 less the height of 140 leaves 60 units between neighbours.
void AddButton(platform::engine::Engine& engine, platform::engine::SceneObject& parent, std::string name, std::string label, float y,
    std::function<void()> onClick)
{
    auto& object = engine.CreateObject<platform::ui::RectTransform>(std::move(name), &parent);
    auto& rect = static_cast<platform::ui::RectTransform&>(object.GetTransform());
    rect.SetSizeDelta({ 420.0f, 140.0f });
    rect.SetAnchoredPosition({ 0.0f, y });
    object.AddComponent<platform::ui::Image>();
    object.AddComponent<platform::ui::Button>().onClick.AddListener(std::move(onClick));
    auto& text = engine.CreateObject<platform::ui::RectTransform>("Text", &object);
    static_cast<platform::ui::RectTransform&>(text.GetTransform()).SetSizeDelta({ 420.0f, 140.0f });
    auto& caption = text.AddComponent<platform::ui::Text>();
    caption.SetText(std::move(label));
    // The caption covers the whole button, so it must let taps through to the image beneath.
    caption.SetRaycastTarget(false);
}

}

void StandInBattle::Register(platform::engine::Engine& engine)
{
    // One object answers both: the quest it took is the one the pause names.
    auto quest = std::make_shared<StandInQuest>();
    engine.Services().Set<Brenmar::Menu::BattleSceneEntry>(quest);
    engine.Services().Set<Brenmar::Menu::BattlePauseSource>(quest);
    // The scene's callbacks hold a plain pointer, so the engine's services have to keep the quest
    // for as long as the scene can be loaded or its buttons tapped.
    auto* standIn = quest.get();
    engine.RegisterScene(BattleSceneHandOff::BattleSceneName, [standIn](platform::engine::Engine& e, platform::engine::Scene&) {
        auto& root = e.CreateObject<platform::ui::RectTransform>("StandInBattle");
        // Below every dialog the stand-in opens.
        root.AddComponent<platform::ui::Canvas>().SetSortingOrder(-1);
        AddButton(e, root, "StandInPause", "Pause", 200.0f, [standIn] { standIn->Pause(); });
        AddButton(e, root, "StandInClear", "Clear", 0.0f, [standIn] { standIn->Clear(); });
        AddButton(e, root, "StandInRetire", "Retire", -200.0f, [standIn] {
            // Without this test a tap during an ending would start a second fade and unload.
            if (!standIn->IsEnding())
                standIn->End(QuestEndType::Retire);
        });
    });
}

}
