/*
 * Runs the battle manager against recorders, so a test can drive a quest and check the resulting
 * event strings. The constructor fills the tables and the profile, registers the scene and
 * installs the dialog services; Start then loads the scene, puts the recorders into the manager
 * and hands over the quest. From there the test plays the other side, completing a section,
 * winning a dice face or closing a dialog through the callback a recorder kept. The recorders
 * share one EventLog, which also polls the manager, the audio recorder and the transport. The keep
 * flags must be set before the scene is loaded, because they are read only then.
 */
#pragma once

// For tests: the battle scene over the first scene's menus, with a player,
// a few chapters and their sections, and recording stand-ins for the battle
// parts still to come (sections, dice, score, hero) and for the result
// dialogs. Every stand-in writes what it was asked into one event list,
// together with the sounds played and the requests posted, in the order
// they happened.

#include "battle/BattleManager.h"
#include "battle/BattleResultDialogs.h"
#include "battle/BattleScene.h"
#include "battle/BattleTimer.h"
#include "battle/testing/BattleFakes.h"
#include "data/master/DiceRollData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestSectionData.h"
#include "data/player/UserInfo.h"
#include "foundation/RecordJson.h"
#include "net/ErrorDialogHost.h"
#include "net/QuestStartResponse.h"
#include "platform/audio/AudioRecorder.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "ui/MessageDialog.h"

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

class BattleWorld;

// A table row's name as a test name: letters and digits kept, the rest '_'.
inline std::string CaseName(std::string name)
{
    // The cast is needed because isalnum is undefined for negative char values, which bytes of
    // non-ASCII text can be. Different names can end up equal: "a b" and "a-b" both give "a_b", so
    // table rows need names that still differ afterwards.
    for (auto& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Where every stand-in writes.
class EventLog {
public:
    explicit EventLog(platform::engine::Engine& engine, platform::http::FakeTransport& transport)
        : m_engine(engine)
        , m_transport(transport)
    {
    }
    void Add(std::string event)
    {
        // Draining first puts whatever happened before this event ahead of it in the list.
        Drain();
        events.push_back(std::move(event));
    }
    // The state, sounds and requests since the last look.
    void Drain()
    {
        // Compares with the last state seen, so a state that comes and goes between two looks is
        // not written. Within one look the state goes first, then sounds, then requests, whatever
        // order they came in; frequent looks keep the list close to the real order.
        if (auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr; manager && manager->BattleState != m_state) {
            m_state = manager->BattleState;
            events.push_back(std::string("state ") + BattleStateName(m_state));
        }
        auto const& audio = platform::engine::GameService<platform::audio::AudioRecorder>(m_engine).Events();
        // The index carries on from the previous look, so each recorded call is examined once.
        for (; m_audioSeen < audio.size(); ++m_audioSeen) {
            auto const& call = audio[m_audioSeen];
            // A one-shot counts from any source, but a plain play is dropped when its source is
            // BGM, which keeps the background music out of the list.
            if (call.action == "one-shot" || (call.action == "play" && call.source != "BGM"))
                events.push_back("sound " + call.clip);
        }
        auto const& posted = m_transport.Posted();
        for (; m_postedSeen < posted.size(); ++m_postedSeen) {
            auto const& url = posted[m_postedSeen].url;
            // The query is cut off before the last slash is looked up, so a slash inside the query
            // can't mislead it: "quest/start?from=a/b" gives "request start". With no '?' or no
            // '/', the text is used whole from that side.
            auto const name = url.substr(0, url.find('?'));
            events.push_back("request " + name.substr(name.rfind('/') + 1));
        }
    }
    // A test may clear this between steps. The seen counters stay where they are, so old sounds
    // and requests are not written again.
    std::vector<std::string> events;

    // The events that start with `prefix`, in order.
    std::vector<std::string> Only(std::string_view prefix) const
    {
        // Does not drain, so sounds or requests since the last look are absent until Drain or Add
        // runs. The match is on plain text: "section st" keeps both "section start" and "section
        // stop".
        std::vector<std::string> kept;
        for (auto const& event : events) {
            if (event.starts_with(prefix))
                kept.push_back(event);
        }
        return kept;
    }

private:
    // Begins as Start, so a manager first seen in that state adds no event.
    BattleState m_state { BattleState::Start };
    platform::engine::Engine& m_engine;
    platform::http::FakeTransport& m_transport;
    std::size_t m_audioSeen { 0 };
    std::size_t m_postedSeen { 0 };
};

class RecordingSection : public BattleSectionFlow {
public:
    explicit RecordingSection(EventLog& log)
        : m_log(log)
    {
    }
    void Setup(std::shared_ptr<Data::QuestSectionData> const& section) override
    {
        // A null section is written as 0 instead of failing.
        m_log.Add("section setup " + std::to_string(section ? section->section_id : 0));
    }
    void Start(std::function<void()> onCompleted) override
    {
        m_log.Add("section start");
        // Replaces the callback of an earlier Start; until the first Start, Complete does nothing.
        m_onCompleted = std::move(onCompleted);
    }
    // Leaves the callback in place, which is what lets Complete still fire afterwards.
    void Stop() override { m_log.Add("section stop"); }
    void EndSection() override { m_log.Add("section end"); }
    void SetPause(bool isPause) override { m_log.Add(isPause ? "section hold" : "section release"); }
    // The section reports itself done (even after a stop, as a late release would).
    void Complete()
    {
        // Calls a copy, because the callback may start this section again and so replace
        // m_onCompleted while it is still running.
        if (auto done = m_onCompleted)
            done();
    }

private:
    EventLog& m_log;
    std::function<void()> m_onCompleted;
};

class RecordingDice : public BattleDiceFlow {
public:
    explicit RecordingDice(EventLog& log)
        : m_log(log)
    {
    }
    void Setup() override { m_log.Add("dice setup"); }
    void Start(Won onWon) override
    {
        m_log.Add("dice start");
        m_onWon = std::move(onWon);
    }
    void Hide() override { m_log.Add("dice hide"); }
    void AutoDiceRoll() override { m_log.Add("dice auto"); }
    void Win(std::shared_ptr<Data::DiceRollData> face)
    {
        // Copied before the call for the same reason as in RecordingSection: the winner's callback
        // may call Start again. Nothing is logged here, so the list shows only what the battle
        // does in answer.
        if (auto won = m_onWon)
            won(std::move(face));
    }

private:
    EventLog& m_log;
    Won m_onWon;
};

class RecordingScore : public BattleScoreFlow {
public:
    explicit RecordingScore(EventLog& log)
        : m_log(log)
    {
    }
    void Setup() override { m_log.Add("score setup"); }
    void AddStoreScore(std::int32_t addScore, bool isCritical) override
    {
        // AddStoreScore(50, true) is written as "score store 50 critical"; without the critical
        // flag the line ends at the number.
        m_log.Add("score store " + std::to_string(addScore) + (isCritical ? " critical" : ""));
    }
    void AddCombo(std::int32_t count) override { m_log.Add("score combo " + std::to_string(count)); }
    // Banks 100 points into the live quest log, as the score does.
    void CheckStoreScore() override
    {
        m_log.Add("score bank");
        // Without a live quest log the call is still recorded, but no points are added.
        if (auto* questLog = BattleManager::QuestLog())
            questLog->AddScore(100);
    }
    void ResetCombo() override { m_log.Add("score reset combo"); }

private:
    EventLog& m_log;
};

class RecordingHero : public BattleHeroFlow {
public:
    explicit RecordingHero(EventLog& log)
        : m_log(log)
    {
    }
    // Reports a hero even though none is in the scene; a test changes only whether it is dead.
    bool Exists() const override { return true; }
    bool IsDeaded() const override { return dead; }
    void OnExecuteDiceRoll(std::shared_ptr<Data::DiceRollData> const& dice) override
    {
        m_log.Add("hero dice " + std::to_string(dice ? dice->rollType : 0));
    }
    void SetupWardaneIcon() override { m_log.Add("hero icon"); }
    float GetDropEnhanceRate() const override { return dropRate; }
    // Points into this recorder, so the pointer is good only as long as the recorder lives.
    // Changes a test makes to stats are seen through it at once.
    PlayerStats const* Stats() const override { return &stats; }
    bool dead { false };
    float dropRate { 0.0f };
    FakeHeroStats stats;

private:
    EventLog& m_log;
};

// The standard error dialog's message, as the first scene shows it.
class MessageHost : public ErrorDialogHost {
public:
    void OpenMessageDialog(std::string const& text, std::function<void()> onClosed) override
    {
        // The callback is captured by value because the dialog closes after this call has
        // returned. An empty callback is allowed and simply skipped.
        Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(text), false, {}, {}, [onClosed](Menu::MessageDialog*) {
            if (onClosed)
                onClosed();
        });
    }
};

// Opens nothing: records each dialog and keeps its closing for the test.
class RecordingDialogs : public BattleResultDialogs {
public:
    explicit RecordingDialogs(EventLog& log)
        : m_log(log)
    {
    }
    void OpenPause(std::function<void()> onOpened, std::function<void(bool)> onClosed) override
    {
        m_log.Add("open pause");
        // Kept before onOpened runs, so that a test's ClosePause works even from inside that
        // callback.
        closePause = std::move(onClosed);
        if (onOpened)
            onOpened();
    }
    void OpenResult(std::shared_ptr<Menu::BattleResultDialogData> data, std::function<void(bool)> onClosed) override
    {
        m_log.Add("open result");
        // Stays set after the dialog is closed, so a test can still inspect what was shown.
        result = data;
        closeResult = std::move(onClosed);
    }
    void OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData> data, std::function<void()> onClosed) override
    {
        m_log.Add("open score");
        score = data;
        closeScore = std::move(onClosed);
    }
    void OpenRaidResult(std::shared_ptr<Menu::BattleRaidResultDialogData> data, std::function<void()> onClosed) override
    {
        m_log.Add("open raid result");
        raid = data;
        closeRaid = std::move(onClosed);
    }

    // Each closes its dialog once.
    void ClosePause(bool isCanceled) { std::exchange(closePause, {})(isCanceled); }
    // The exchange empties the slot before calling, so if the callback opens the same dialog
    // again, the new closing is kept. Calling this with no dialog open throws
    // std::bad_function_call.
    void CloseResult(bool isShowScoreDialog) { std::exchange(closeResult, {})(isShowScoreDialog); }
    void CloseScore() { std::exchange(closeScore, {})(); }
    void CloseRaid() { std::exchange(closeRaid, {})(); }

    // These closings are set while their dialog counts as open and empty otherwise, so a test can
    // check them to see what is waiting.
    std::function<void(bool)> closePause;
    std::function<void(bool)> closeResult;
    std::function<void()> closeScore;
    std::function<void()> closeRaid;
    std::shared_ptr<Menu::BattleResultDialogData> result;
    std::shared_ptr<Menu::BattleScoreResultDialogData> score;
    std::shared_ptr<Menu::BattleRaidResultDialogData> raid;

private:
    EventLog& m_log;
};

class BattleWorld : public Menu::Testing::ScreensWorld {
public:
    // These ids must match the chapter rows added in the constructor, and the names describe the
    // sections and links set up there.
    static constexpr std::int32_t TwoSections = 100;
    static constexpr std::int32_t OneSection = 101;
    static constexpr std::int32_t NextChapter = 102;
    static constexpr std::int32_t BossChapter = 104;
    static constexpr std::int32_t RaidChapter = 111;
    static constexpr std::int32_t NoSections = 120;

    BattleWorld()
    {
        auto& tables = Tables();
        // Chapters 100, 101 and 102 form a chain through next_chapter_id, and 102 ends it by
        // naming none.
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":100,"name":"はじまり","chapter_type":1,"bg_asset_id":"Model_Bg_1","next_chapter_id":101})");
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":101,"name":"森","chapter_type":1,"bg_asset_id":"Model_Bg_2","next_chapter_id":102})");
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":102,"name":"巣","chapter_type":1,"bg_asset_id":"Model_Bg_3"})");
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":104,"name":"竜","chapter_type":1,"bg_asset_id":"Model_Bg_2","is_boss":1})");
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":111,"name":"討伐戦","chapter_type":5,"bg_asset_id":"Model_Bg_3","is_boss":1})");
        AddLinked(tables.QuestChapterDatas, R"({"chapter_id":120,"name":"空","chapter_type":1,"bg_asset_id":"Model_Bg_1"})");
        // Chapter 100 gets sections 1 and 2, with only the second marked last; 101, 104 and 111
        // get one each. Chapters 102 and 120 get none, so a test that needs a section to run must
        // choose another.
        for (auto const* section : { R"({"section_id":1,"chapter_id":100})", R"({"section_id":2,"chapter_id":100,"is_last":1})",
                 R"({"section_id":3,"chapter_id":101,"is_last":1})", R"({"section_id":4,"chapter_id":104,"is_last":1})",
                 R"({"section_id":5,"chapter_id":111,"is_last":1})" })
            Add(tables.QuestSectionDatas, section);
        SetProfile(R"({"lv":3,"rk":1,"total_exp":120,"tutorial":1,"quest_chapter":[{"chid":101,"ctp":1,"qr":1}]})");
        // Must come before LoadBattleScene, which asks the engine for the scene by name.
        BattleScene::Register(engine);
        engine.Services().Emplace<ErrorDialogHost, MessageHost>();
        // The engine's services own the recorder; this pointer only gives tests a way to reach it.
        dialogs = &engine.Services().Emplace<BattleResultDialogs, RecordingDialogs>(log);
    }

    void SetProfile(std::string_view json)
    {
        profile = std::make_shared<Data::UserInfo>(Json::Read<Data::UserInfo>(Json::Parse(json)));
        // Set up before the user receives it, so the game never reads a half-prepared profile.
        profile->AllSetup();
        User().UserInfo = profile;
    }

    // The battle scene loaded with the stand-ins in place; null when it did not load.
    BattleManager* LoadBattleScene()
    {
        // Loaded additively, so the first scene and its menus stay in place beside the battle.
        engine.LoadScene(BattleScene::SceneName, platform::engine::LoadSceneMode::Additive, platform::engine::MakeActive::Yes);
        // Waits at most 10 frames for the manager to appear.
        if (!RunUntil([] { return BattleManager::Instance() != nullptr; }, 10))
            return nullptr;
        battle = BattleManager::Instance();
        // The recorders go in before Start hands over the quest, so they also receive its setup
        // calls. With keepSections on, as EnemyWorld sets it, the manager keeps its own controller
        // and the section recorder hears nothing.
        if (!keepSections)
            battle->sectionController = section;
        if (!keepDice)
            battle->diceRollInfoPanel = dice;
        if (!keepScore)
            battle->battleScore = score;
        if (!keepHero)
            battle->hero = hero;
        return battle;
    }

    // The quest handed to the battle as the hand-off does, the screen covered.
    BattleManager* Start(std::int32_t chapterId, std::shared_ptr<Net::QuestStartResponse const> startRes = nullptr)
    {
        Menu::MenuController::FadeIn(std::nullopt, 0.0f);
        if (!LoadBattleScene())
            return nullptr;
        // Set before the hand-off, with the same chapter id going to both calls.
        User().SetLastPlayChapterData(Data::DB::GetQuestChapterData(chapterId));
        BattleManager::LoadScene(Data::DB::GetQuestChapterData(chapterId), "tx-9", std::move(startRes), false);
        return battle;
    }

    // Started and fighting in the first section.
    bool StartInBattle(std::int32_t chapterId, std::shared_ptr<Net::QuestStartResponse const> startRes = nullptr)
    {
        // The && stops at a null Start, so battle is set whenever the condition reads it. This
        // steps without draining, so sounds and requests from this stretch are written at the next
        // Add or Drain.
        return Start(chapterId, std::move(startRes)) && RunUntil([this] { return battle->BattleState == BattleState::InBattle; });
    }

    static std::shared_ptr<Net::QuestStartResponse const> Limit(std::int32_t seconds)
    {
        // Only the limit is filled in and the other fields keep their defaults: Limit(30) gives an
        // answer whose lmt_sec is 30. Pass it to Start as startRes.
        auto answer = std::make_shared<Net::QuestStartResponse>();
        answer->lmt_sec = seconds;
        return answer;
    }

    // A quest-end answer with these keys.
    void ScriptQuestEnd(std::string_view keys) { transport.Script(platform::http::FakeReply::Ok(Answer(keys))); }

    // Steps, noting the sounds and requests as they happen.
    bool StepUntil(std::function<bool()> done, int maxFrames = 300)
    {
        // Drains before asking, so the condition can look at log.events and find this frame's
        // sounds and requests already there.
        return RunUntil([&] {
            log.Drain();
            return done();
        }, maxFrames);
    }

    // Declared before the recorders because each of them takes a reference to it when it is built.
    EventLog log { engine, transport };
    std::shared_ptr<RecordingSection> section { std::make_shared<RecordingSection>(log) };
    std::shared_ptr<RecordingDice> dice { std::make_shared<RecordingDice>(log) };
    std::shared_ptr<RecordingScore> score { std::make_shared<RecordingScore>(log) };
    // HeroWorld declares its own pointer with this name, which hides this one there.
    // LoadBattleScene still uses this recorder, unless keepHero is set.
    std::shared_ptr<RecordingHero> hero { std::make_shared<RecordingHero>(log) };
    RecordingDialogs* dialogs { nullptr };
    // Null until LoadBattleScene has succeeded.
    BattleManager* battle { nullptr };
    // The scene's own score, dice, sections and hero stay in place of the recorders.
    bool keepSections { false };
    bool keepScore { false };
    bool keepDice { false };
    bool keepHero { false };
};

}
