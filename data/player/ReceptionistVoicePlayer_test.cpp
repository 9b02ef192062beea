/*
 * Drives the voice player through its static entry points and checks what reaches playback. A
 * recording playback keeps each load pending until a test delivers it, so the order of stops,
 * loads and plays can be checked. The fixture registers that playback, parses a voice table from
 * JSON rows and runs Setup before a test taps or enters the home menu. Two tables of cases cover
 * the choice of a line and the fall-back on entering home. Single tests cover dropped requests, a
 * failed clip and a destroyed player, and the last one plays through ResourceLoader and
 * AudioManager.
 */
#include "data/player/ReceptionistVoicePlayer.h"

#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/audio/VoicePlayback.h"
#include "foundation/ResourceLoader.h"
#include "foundation/RigformTouchAnimation.h"
#include "foundation/audio/AudioManager.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TestSupport.h"
#include "data/testing/MasterTestFixture.h"
#include "foundation/DateTime.h"
#include "foundation/DeviceClock.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brenmar::Audio::ReceptionistVoicePlayer;
using Brenmar::Audio::VoicePlayback;
using Brenmar::Data::SituationTypes;
using Brenmar::Data::Testing::Answer;
using Brenmar::Net::QuestEndType;
using Player = ReceptionistVoicePlayer;

// Records what the player asks of the loader and the audio manager; a test
// delivers each load when it wants, with a clip named like the asset or none.
struct RecordingPlayback : VoicePlayback {
    struct Load {
        std::string assetId;
        platform::engine::Component* owner;
        // Kept after delivery too, so a test can still read the entry's asset id once the clip has
        // arrived.
        std::function<void(Clip)> onLoaded;
    };
    // In request order. ArriveAll empties it, so the next request is index 0 again.
    std::vector<Load> loads;
    // Stops, loads and plays in one sequence, which shows their order relative to each other.
    std::vector<std::string> calls;
    std::vector<std::string> played;

    void LoadVoiceClip(std::string_view assetId, platform::engine::Component* owner, std::function<void(Clip)> onLoaded) override
    {
        calls.push_back("load " + std::string(assetId));
        loads.push_back({ std::string(assetId), owner, std::move(onLoaded) });
    }
    void StopVoice() override { calls.push_back("stop"); }
    void PlayVoice(Clip const& clip) override
    {
        // The clip must not be null, as its name is read at once; a failed load has to end before
        // this call.
        calls.push_back("play " + clip->Name());
        played.push_back(clip->Name());
    }
    void Arrive(std::size_t index, bool withClip = true)
    {
        // at() throws for a request that was never made, so the test fails there instead of
        // reading past the end.
        auto const& load = loads.at(index);
        // The callback runs even if the player has dropped the request meanwhile; whether the clip
        // then sounds is the player's decision, and that is what the tests observe.
        load.onLoaded(withClip ? platform::audio::AudioClip::Create(load.assetId, 100, 44100) : nullptr);
    }
    void ArriveAll()
    {
        for (std::size_t i = 0; i < loads.size(); ++i)
            Arrive(i);
        // Without this, the next ArriveAll would deliver the same clips a second time and `played`
        // would count them twice.
        loads.clear();
    }
};

class VoicePlayerTest : public Brenmar::Data::Testing::MasterTest {
protected:
    VoicePlayerTest()
    {
        // The members below are initialised before this body runs, so `playback` is set and the
        // player already exists when the service is registered.
        engine.Services().Set<VoicePlayback>(playback);
    }

    // The voice table from rows, and the player's lists from it.
    void Voices(std::string const& rows)
    {
        // The order matters: Setup reads the table that this call has just parsed.
        Load({ { "VoiceMst", Answer(rows) } });
        Player::Setup();
    }
    // `count` taps, each clip arriving before the next tap.
    std::vector<std::string> Taps(int count)
    {
        for (int i = 0; i < count; ++i) {
            Player::OnHomeMenuRigformTapped(&owner);
            // A tap replaces a request that is still loading, so without this delivery only the
            // last of the taps could be heard.
            playback->ArriveAll();
        }
        // The whole record so far, not just these taps; the two are the same only if nothing
        // played before the call.
        return playback->played;
    }

    // The static entry points need a living instance; destroying this object makes IsValid()
    // false.
    Player& player { engine.CreateObject("ReceptionistVoicePlayer").AddComponent<Player>() };
    // Stands for the screen that asks for a voice; tests compare its address with the owner handed
    // to the loader.
    platform::engine::Component& owner { engine.CreateObject("Home").AddComponent<platform::engine::Component>() };
    std::shared_ptr<RecordingPlayback> playback { std::make_shared<RecordingPlayback>() };
    platform::storage::PreferenceStore& preferences { engine.Services().GetOrCreate<platform::storage::PreferenceStore>() };
    // Time stands still at noon of one day, so a once-a-day line stays used up for the rest of a
    // test and no run can cross midnight.
    Brenmar::DeviceClock& clock { engine.Services().Emplace<Brenmar::DeviceClock>([] { return *Brenmar::DateTime::FromParts(2026, 12, 26, 12, 0, 0); }) };
};

struct ChoiceCase {
    char const* what;
    char const* rows; // all of situation Tap (1) unless they say otherwise
    // Matched against a row's `cosls`: a row with [3] plays for costume 3 and is passed over for
    // costume 0.
    std::int32_t costume;
    // Empty when none of the four taps may play anything.
    std::vector<std::string> played; // by four taps
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the case type; a failing case then prints its sentence instead of its bytes.
void PrintTo(ChoiceCase const& c, std::ostream* os) { *os << c.what; }

class VoiceChoice : public VoicePlayerTest, public ::testing::WithParamInterface<ChoiceCase> { };

// Four taps show what follows the first choice as well: a once-a-day A at priority 1 with B at
// priority 2 gives A, B, B, B.
TEST_P(VoiceChoice, PicksByPriorityCostumeAndPlayRule)
{
    auto const& c = GetParam();
    Voices(c.rows);
    // Both records must be in place before the first tap, because the choice depends on the
    // costume stored here.
    db.user = std::make_shared<Brenmar::Data::User>();
    db.user->UserInfo = std::make_shared<Brenmar::Data::UserInfo>();
    db.user->UserInfo->hm_cosid = c.costume;
    EXPECT_EQ(Taps(4), c.played);
}

// Each set of rows isolates one rule. In the first, A alone has priority 1, so B and C at 2 are
// not reached. In the third, `playtp` 2 lets A play once, then the group at 2 takes over. A row
// with an empty `cosls` plays for costume 0 just like a row that leaves the list out.
INSTANTIATE_TEST_SUITE_P(Table, VoiceChoice, ::testing::Values(
    ChoiceCase { "a single line of the best group plays every time",
        R"([{"vid":1,"sitp":1,"asset_id":"A","priority":1},{"vid":2,"sitp":1,"asset_id":"B","priority":2},{"vid":3,"sitp":1,"asset_id":"C","priority":2}])",
        0, { "A", "A", "A", "A" } },
    ChoiceCase { "the lowest priority number wins whatever the table order",
        R"([{"vid":2,"sitp":1,"asset_id":"B","priority":5},{"vid":1,"sitp":1,"asset_id":"A","priority":3}])",
        0, { "A", "A", "A", "A" } },
    ChoiceCase { "a once-a-day line plays once, then the next group",
        R"([{"vid":1,"sitp":1,"asset_id":"A","priority":1,"playtp":2},{"vid":2,"sitp":1,"asset_id":"B","priority":2}])",
        0, { "A", "B", "B", "B" } },
    ChoiceCase { "a line for another costume is skipped",
        R"([{"vid":1,"sitp":1,"asset_id":"A","priority":1,"cosls":[3]},{"vid":2,"sitp":1,"asset_id":"B","priority":2,"cosls":[]}])",
        0, { "B", "B", "B", "B" } },
    ChoiceCase { "a line for the worn costume is chosen",
        R"([{"vid":1,"sitp":1,"asset_id":"A","priority":1,"cosls":[3]},{"vid":2,"sitp":1,"asset_id":"B","priority":2}])",
        3, { "A", "A", "A", "A" } },
    ChoiceCase { "a line without an asset, of play rule 1 or of an unknown situation never plays",
        R"([{"vid":1,"sitp":1,"asset_id":"","priority":1},{"vid":2,"sitp":1,"asset_id":"B","priority":1,"playtp":1},{"vid":3,"sitp":9,"asset_id":"C","priority":1}])",
        0, {} }));

TEST_F(VoicePlayerTest, TwoLinesOfTheBestGroupAlternateAndTheNextGroupWaits)
{
    Voices(R"([{"vid":1,"sitp":1,"asset_id":"A","priority":1},{"vid":2,"sitp":1,"asset_id":"B","priority":1},{"vid":3,"sitp":1,"asset_id":"C","priority":2}])");
    // Either line may come first, so the test checks the alternation and not a fixed sequence: A,
    // B, A, B, A, B passes and so does B, A, B, A, B, A, while a repeated A or a C fails.
    auto const played = Taps(6);
    // Stops the test here on a wrong count, since back() below needs at least one entry.
    ASSERT_EQ(played.size(), 6u);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_TRUE(played[i] == "A" || played[i] == "B") << i;
        if (i > 0) {
            EXPECT_NE(played[i], played[i - 1]) << i;
        }
    }
    // The id is kept per situation and belongs to the line heard last: A has vid 1 and B has vid
    // 2.
    EXPECT_EQ(player.LastPlayedVoiceId(SituationTypes::Tap), played.back() == "A" ? 1 : 2);
}

struct EntryCase {
    char const* what;
    bool login;
    // Without a value the setter is not called, so the player enters home with no quest result at
    // all.
    std::optional<QuestEndType> questEnd;
    // The number serves as both vid and sitp, so "S4" in the expected list is the line of
    // situation 4.
    std::vector<int> situations; // which situations have a line (named S<situation>)
    std::vector<std::string> played;
};

void PrintTo(EntryCase const& c, std::ostream* os) { *os << c.what; }

class HomeEntry : public VoicePlayerTest, public ::testing::WithParamInterface<EntryCase> { };

// Both flags must be cleared whichever line was chosen. If the login line wins while a quest
// result is also set, the unused result must not remain for the next visit to home.
TEST_P(HomeEntry, FallsBackFromLoginToTheQuestResultToHomeAndClearsBothFlags)
{
    auto const& c = GetParam();
    std::string rows = "[";
    for (int situation : c.situations) {
        // A size above 1 means a row already follows the bracket, so the first row gets no comma;
        // with no situations the text becomes "[]".
        if (rows.size() > 1)
            rows += ",";
        rows += R"({"vid":)" + std::to_string(situation) + R"(,"sitp":)" + std::to_string(situation) + R"(,"asset_id":"S)" + std::to_string(situation) + R"(","priority":1})";
    }
    Voices(rows + "]");
    Player::SetLoginFlg(c.login);
    if (c.questEnd)
        Player::SetLastQuestEndType(*c.questEnd);

    Player::OnHomeMenuEnter(&owner);
    playback->ArriveAll();
    EXPECT_EQ(playback->played, c.played);
    EXPECT_FALSE(Player::LoginFlg());
    EXPECT_FALSE(Player::LastQuestEndType());
}

// The order is login (4), then the quest result (2 for success, 3 for failure), then home opened
// (5). A retire without a line for 3 goes on to 5 and does not borrow the success line. The code 9
// matches no known result and so also ends at 5.
INSTANTIATE_TEST_SUITE_P(Table, HomeEntry, ::testing::Values(
    EntryCase { "login line after a login", true, QuestEndType::Clear, { 2, 4, 5 }, { "S4" } },
    EntryCase { "no login line: the quest result", true, QuestEndType::Clear, { 2, 5 }, { "S2" } },
    EntryCase { "no login line and no result: home opened", true, std::nullopt, { 2, 5 }, { "S5" } },
    EntryCase { "time-up is announced as a success", false, QuestEndType::TimeUp, { 2, 3, 5 }, { "S2" } },
    EntryCase { "death is a failure", false, QuestEndType::Dead, { 2, 3, 5 }, { "S3" } },
    EntryCase { "retire is a failure", false, QuestEndType::Retire, { 2, 3, 5 }, { "S3" } },
    EntryCase { "no failure line: home opened", false, QuestEndType::Retire, { 2, 5 }, { "S5" } },
    EntryCase { "an unknown end code: home opened", false, static_cast<QuestEndType>(9), { 2, 3, 5 }, { "S5" } },
    EntryCase { "no flags: home opened", false, std::nullopt, { 2, 3, 4, 5 }, { "S5" } },
    EntryCase { "no line at all plays nothing", true, QuestEndType::Clear, {}, {} }));

TEST_F(VoicePlayerTest, AScreenThatForgetsTheQuestResultLeavesTheHomeLine)
{
    Voices(R"([{"vid":2,"sitp":2,"asset_id":"Success","priority":1},{"vid":5,"sitp":5,"asset_id":"Home","priority":1}])");
    Player::SetLastQuestEndType(QuestEndType::Clear);
    // Without this call the entry would choose "Success", since a quest result comes before the
    // home line.
    Player::ClearLastQuestEndType(); // the shop, say, started in between
    Player::OnHomeMenuEnter(&owner);
    playback->ArriveAll();
    EXPECT_EQ(playback->played, (std::vector<std::string> { "Home" }));
}

// The fall-back depends on whether a situation has a line, not on whether its clip loads. Once
// "Login" is chosen, a missing clip leaves silence although "Home" is available.
TEST_F(VoicePlayerTest, AChosenLineWhoseClipFailsDoesNotFallBack)
{
    Voices(R"([{"vid":4,"sitp":4,"asset_id":"Login","priority":1},{"vid":5,"sitp":5,"asset_id":"Home","priority":1}])");
    Player::SetLoginFlg(true);
    Player::OnHomeMenuEnter(&owner);
    ASSERT_EQ(playback->loads.size(), 1u);
    EXPECT_EQ(playback->loads[0].owner, &owner);
    playback->Arrive(0, false);
    // The stop comes with the request and not with the clip, so an earlier voice is cut off even
    // when the new clip then fails.
    EXPECT_EQ(playback->calls, (std::vector<std::string> { "stop", "load Login" }));
    // A line counts as played when its clip is handed to playback, which did not happen here.
    EXPECT_FALSE(player.LastPlayedVoiceId(SituationTypes::Login));
}

TEST_F(VoicePlayerTest, OnlyTheLatestRequestSounds)
{
    // The two tap lines share a priority, so either may be picked; the checks below therefore
    // compare with the requested asset and not with a fixed name.
    Voices(R"([{"vid":1,"sitp":1,"asset_id":"Tap1","priority":1},{"vid":2,"sitp":1,"asset_id":"Tap2","priority":1},{"vid":6,"sitp":6,"asset_id":"Stamina","priority":1}])");

    // A stop while the clip loads.
    Player::OnHomeMenuRigformTapped(&owner);
    Player::StopVoice();
    // The stop withdraws the pending request as well, which is why the clip arriving next is
    // ignored.
    EXPECT_EQ(player.CurrentSituationType(), SituationTypes::Undefined);
    playback->ArriveAll();
    EXPECT_TRUE(playback->played.empty());
    EXPECT_FALSE(player.LastPlayedVoiceId(SituationTypes::Tap)) << "a dropped line is not the last played";

    // A request for another situation while the clip loads.
    Player::OnHomeMenuRigformTapped(&owner);
    Player::OnStaminaDialogOpened(&owner);
    // Delivers the tap's clip first and the stamina clip second; the first belongs to a replaced
    // request and must stay silent.
    playback->ArriveAll();
    EXPECT_EQ(playback->played, (std::vector<std::string> { "Stamina" }));

    // A second tap while the first tap's clip loads: only the second speaks.
    playback->played.clear();
    // Both requests are for the same situation, so comparing situations alone could not tell the
    // outdated clip from the wanted one.
    Player::OnHomeMenuRigformTapped(&owner);
    Player::OnHomeMenuRigformTapped(&owner);
    ASSERT_EQ(playback->loads.size(), 2u);
    // The newer clip arrives first and plays; the older one, arriving after it, must not
    // interrupt.
    playback->Arrive(1);
    playback->Arrive(0);
    ASSERT_EQ(playback->played.size(), 1u);
    EXPECT_EQ(playback->played[0], playback->loads[1].assetId);
}

TEST_F(VoicePlayerTest, WithoutThePlayerOrItsPlaybackNothingHappens)
{
    Voices(R"([{"vid":5,"sitp":5,"asset_id":"Home","priority":1}])");
    // Replaced after Setup, which shows that a missing playback is noticed when a voice is
    // requested: the call returns false and logs a warning.
    engine.Services().Set<VoicePlayback>(nullptr);
    EXPECT_FALSE(player.OnPlayVoice(SituationTypes::HomeMenuOpened, 0, &owner));
    EXPECT_TRUE(sink.Contains("no voice playback is registered"));

    engine.Services().Set<VoicePlayback>(playback);
    engine.Destroy(player.Object());
    // Lets the engine carry out the destruction before the static calls are tried without a
    // player.
    engine.Step(1.0f / 30);
    ASSERT_FALSE(Player::IsValid());
    Player::SetLoginFlg(true);
    Player::SetLastQuestEndType(QuestEndType::Dead);
    Player::OnHomeMenuEnter(&owner);
    Player::OnHomeMenuRigformTapped(&owner);
    Player::StopVoice();
    // Covers the whole test: no call reached this playback, not even a stop.
    EXPECT_TRUE(playback->calls.empty());
    EXPECT_TRUE(Player::LoginFlg()) << "the flags wait for a player";
    EXPECT_EQ(Player::LastQuestEndType(), QuestEndType::Dead);
}


TEST_F(VoicePlayerTest, TheReceptionistsTouchAsksForHerTapLineWithItselfAsOwner)
{
    Voices(R"([{"vid":1,"sitp":1,"asset_id":"Tap","priority":1}])");
    auto& touch = engine.CreateObject("Rigform").AddComponent<RigformTouchAnimation>();
    touch.OnRigformButtonTapped();
    ASSERT_EQ(playback->loads.size(), 1u);
    // The owner is the touched component itself and not the screen around it.
    EXPECT_EQ(playback->loads[0].owner, &touch);
    touch.voicePlayOnTap = false;
    touch.OnRigformButtonTapped();
    // Nothing has cleared the list since the first tap, so a count still at 1 means the second tap
    // requested no load.
    EXPECT_EQ(playback->loads.size(), 1u);
}

// The real road: the voice clip from the package through ResourceLoader, on
// AudioManager's voice source.
TEST(VoicePlayerWithTheGamesManagers, PlaysTheLineOnTheVoiceSourceAndStopsIt)
{
    Brenmar::Data::Testing::StoreEngine store;
    auto& engine = store.engine;
    engine.CreateObject("ResourceLoader").AddComponent<Brenmar::ResourceLoader>();
    auto& audio = engine.CreateObject("AudioManager");
    audio.SetActive(false); // its sources are set before its creation step, as in the editor
    auto& manager = audio.AddComponent<Brenmar::Audio::AudioManager>();
    manager.voiceAudioSource = &engine.CreateObject("Voice", &audio).AddComponent<platform::audio::AudioSource>();
    manager.voiceAudioSource->SetOutputGroup("Voice");
    audio.SetActive(true);
    engine.CreateObject("ReceptionistVoicePlayer").AddComponent<Player>();
    auto& home = engine.CreateObject("Home").AddComponent<platform::engine::Component>();
    // A voice id the package carries, so the clip comes from the local store.
    Brenmar::Data::DB::ParseMasters([](std::string_view api) -> std::optional<std::string_view> {
        // Static, because the returned view must still point at living text after the lambda has
        // ended.
        static std::string const voices = Answer(R"([{"vid":1,"sitp":1,"asset_id":"Audio_Voice_Unit_1_100","priority":1}])");
        return api == "VoiceMst" ? std::optional<std::string_view>(voices) : std::nullopt;
    });
    Player::Setup();

    // Asks the engine anew at each call, so the same lambda serves the wait, the check of the clip
    // and the check after the stop.
    auto voices = [&] {
        std::vector<std::string> playing;
        for (auto const& sound : platform::audio::AudioRecorder::Playing(engine)) {
            if (sound.source == "Voice")
                playing.push_back(sound.clip);
        }
        return playing;
    };
    Player::OnHomeMenuRigformTapped(&home);
    // The clip needs engine steps to load, so it cannot be expected right after the tap. The wait
    // ends as soon as a voice sounds; reaching the limit fails the expectation.
    EXPECT_TRUE(platform::engine::RunUntil(engine, 10, [&] { return !voices().empty(); }));
    EXPECT_EQ(voices(), (std::vector<std::string> { "Audio_Voice_Unit_1_100" }));
    Player::StopVoice();
    // Checked without another engine step, so the stop must take effect at once.
    EXPECT_TRUE(voices().empty());
}

}
