/*
 * Drives AudioManager through a simulated engine frame by frame and checks what the sources, the
 * audio recorder and the callbacks report. The fixture puts a fixed set of clips on the engine's
 * services, and MakeManager then loads a small scene with the manager, its sources and a
 * ResourceLoader. Time moves through Step at about 30 frames a second, so a 0.5 s fade lasts about
 * 15 frames; the frame counts in the tests depend on that rate. Music is observed through Bgm,
 * which lists the voices, and Controllers, which shows whether an old controller is gone.
 */
#include "foundation/audio/AudioManager.h"

#include "foundation/EditorAssets.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioBgmController.h"
#include "foundation/audio/AudioClipHolders.h"
#include "foundation/audio/AudioPlayOnAwake.h"
#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace Brenmar;
using namespace Brenmar::Audio;
using namespace platform;
using platform::audio::AudioRecorder;
using platform::audio::AudioSource;
using platform::engine::Engine;

namespace {

// Stands in for the asset source: effects and voices share one list, and an unknown name gives a
// null clip, which the effect test uses for its missing sound.
struct Clips : EditorAssets {
    std::shared_ptr<ui::Sprite const> GetEmptySprite() const override { return nullptr; }
    audio::ClipPtr GetSeAudioClip(std::string_view name) const override { return Find(name); }
    audio::ClipPtr GetVoiceAudioClip(std::string_view name) const override { return Find(name); }
    audio::ClipPtr Find(std::string_view name) const
    {
        for (auto const& clip : clips) {
            if (clip->Name() == name)
                return clip;
        }
        return nullptr;
    }
    // The order matters, as the last test takes clips by index: 0 is the effect, 1 the first
    // voice. Each voice lasts 44100 / 44100 = 1 s.
    std::vector<audio::ClipPtr> clips {
        audio::AudioClip::Create("Audio_Se_Tap", 11025, 44100), // 0.25 s
        audio::AudioClip::Create("Wardane_01_A", 44100, 44100),
        audio::AudioClip::Create("Wardane_01_B", 44100, 44100),
    };
};

struct AudioManagerTest : ::testing::Test {
    // The default member initialisers have run by the time this body does, so clips is already
    // filled when it is registered.
    AudioManagerTest()
    {
        engine.Log().SetEcho(false);
        engine.Services().Set<EditorAssets>(clips);
    }

    // The first scene's manager, with its three sources.
    AudioManager& MakeManager()
    {
        // The builder connects the sources by hand, since no saved scene does it here. The
        // ResourceLoader is needed for the music templates.
        engine.RegisterScene("Main", [](Engine& e, engine::Scene&) {
            auto& object = e.CreateObject("AudioManager");
            auto& manager = object.AddComponent<AudioManager>();
            manager.seAudioSource = &e.CreateObject("Se", &object).AddComponent<AudioSource>();
            manager.seLoopAudioSource = &e.CreateObject("SeLoop", &object).AddComponent<AudioSource>();
            manager.seLoopAudioSource->SetLoop(true);
            manager.voiceAudioSource = &e.CreateObject("Voice", &object).AddComponent<AudioSource>();
            manager.seAudioSource->SetOutputGroup("SE");
            manager.voiceAudioSource->SetOutputGroup("Voice");
            e.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();
        });
        engine.LoadScene("Main", engine::LoadSceneMode::Additive, engine::MakeActive::Yes);
        // A frame runs before the instance is read, because the return below dereferences it
        // without a null check.
        Step();
        return *AudioManager::Instance();
    }

    void Step(int frames = 1) { engine::StepFrames(engine, frames); }
    double Now() const { return engine.GetTime().UnscaledTime(); }

    // The BGM voices that sound now or wait for their scheduled start.
    std::vector<std::string> Bgm() const
    {
        // Keeps the recorder's order, so the tests can compare whole lists, with the intro ahead
        // of its loop.
        std::vector<std::string> playing;
        for (auto const& sound : AudioRecorder::Playing(engine)) {
            if (sound.source == "BGM")
                playing.push_back(sound.clip);
        }
        return playing;
    }
    std::size_t Controllers() const { return engine.FindObjectsOfType<AudioBgmController>().size(); }

    // Declared ahead of preferences, which is a reference obtained from this engine's services and
    // so needs the engine to be constructed first.
    Engine engine;
    storage::PreferenceStore& preferences = engine.Services().GetOrCreate<storage::PreferenceStore>();
    std::shared_ptr<Clips> clips = std::make_shared<Clips>();
};

TEST_F(AudioManagerTest, StoredVolumesAreClampedWhenAppliedAndSavedBackClamped)
{
    // Written before MakeManager, because the manager applies the stored values as it starts. 1.5
    // is too high and -2 too low, while 0.25 must pass through unchanged.
    preferences.SetFloat("BGM_VOLUME", 1.5f);
    preferences.SetFloat("SE_VOLUME", 0.25f);
    preferences.SetFloat("VOICE_VOLUME", -2.0f);
    auto& manager = MakeManager();
    EXPECT_EQ(AudioManager::BgmVolume(), 1.0f);
    EXPECT_EQ(manager.seAudioSource->Volume(), 0.25f);
    EXPECT_EQ(manager.seLoopAudioSource->Volume(), 0.25f);
    EXPECT_EQ(manager.voiceAudioSource->Volume(), 0.0f);
    EXPECT_EQ(AudioManager::SettingBgmVolume(), 1.5f) << "the setting is written unchanged until saved";
    AudioManager::OnSaveVolumes();
    EXPECT_EQ(preferences.GetFloat("BGM_VOLUME"), 1.0f);
    EXPECT_EQ(preferences.GetFloat("VOICE_VOLUME"), 0.0f);

    AudioManager::UpdateMasterVolume(0.5f);
    AudioManager::UpdateBgmVolume(0.5f);
    manager.bgmAudioVolumeRate = 0.8f;
    // The three factors multiply: master 0.5 x music 0.5 x rate 0.8 = 0.2. Effects do not take the
    // music rate: 0.5 x 0.25 = 0.125.
    EXPECT_FLOAT_EQ(AudioManager::MasterBgmVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::MasterSeVolume(), 0.125f);
}

TEST_F(AudioManagerTest, ChangingMusicFadesTheOldOutThenLoadsAndFadesInTheNew)
{
    MakeManager();
    int playedA = 0;
    int playedB = 0;
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, [&] { ++playedA; });
    EXPECT_EQ(playedA, 0) << "the template arrives on a later frame";
    Step();
    ASSERT_EQ(playedA, 1);
    auto* a = AudioManager::CurrentBgmController();
    ASSERT_TRUE(a);
    // A weak reference that turns false when the object is destroyed; the raw pointer a could not
    // show that and must not be used afterwards.
    engine::Ref<engine::SceneObject> aObject(&a->Object());
    EXPECT_EQ(a->Object().Parent(), &AudioManager::Instance()->Object());
    Step(20); // A's fade-in is over
    EXPECT_FLOAT_EQ(a->loopAudioSource->Volume(), 1.0f);

    double asked = Now();
    AudioManager::OnPlayBgm("Audio_Bgm_Title", 2.0f, [&] { ++playedB; });
    // Seven frames are about 0.23 s of the 0.5 s fade, so the volume has to lie strictly between
    // the two ends.
    Step(7);
    EXPECT_TRUE(aObject) << "A still fades";
    EXPECT_LT(a->loopAudioSource->Volume(), 1.0f);
    EXPECT_GT(a->loopAudioSource->Volume(), 0.0f);
    EXPECT_TRUE(engine::RunUntil(engine, 30, [&] { return !aObject; }));
    // The 2 s given with B must not stretch A's fade-out. The tolerance of 0.05 s leaves room for
    // one frame of about 0.033 s.
    EXPECT_NEAR(Now() - asked, 0.5, 0.05) << "A goes after its 0.5 s fade-out";
    EXPECT_EQ(playedB, 0);
    // B's template is loaded only after A has gone, so a few more frames pass before the callback.
    EXPECT_TRUE(engine::RunUntil(engine, 5, [&] { return playedB == 1; }));
    auto* b = AudioManager::CurrentBgmController();
    ASSERT_TRUE(b);
    EXPECT_EQ(AudioManager::CurrentBgmAssetId(), "Audio_Bgm_Title");
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_LT(b->introAudioSource->Volume(), 0.1f) << "B fades in over its own duration";
    Step(30); // half way, on the library's default ease
    // The bounds are wide on purpose: they show a fade under way without fixing the exact curve of
    // the ease.
    EXPECT_GT(b->introAudioSource->Volume(), 0.4f);
    EXPECT_LT(b->introAudioSource->Volume(), 0.9f);
    // Together with the 30 frames before, this makes 61, just past the 60 that a 2 s fade takes.
    Step(31);
    EXPECT_FLOAT_EQ(b->introAudioSource->Volume(), 1.0f);
    // Both parts are listed because Bgm also counts a voice that is still waiting for its
    // scheduled start.
    EXPECT_EQ(Bgm(), (std::vector<std::string> { "Audio_Bgm_Title_Intro", "Audio_Bgm_Title_Loop" }));
}

TEST_F(AudioManagerTest, TheSameIdNeitherRestartsNorCallsBack)
{
    MakeManager();
    int played = 0;
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.0f, [&] { ++played; });
    Step(3);
    // The event count is a snapshot: a restart would add events to the recorder even if the same
    // clip were playing afterwards.
    auto events = platform::engine::GameService<AudioRecorder>(engine).Events().size();
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, [&] { ++played; });
    Step(3);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(platform::engine::GameService<AudioRecorder>(engine).Events().size(), events);
    EXPECT_EQ(Controllers(), 1u);

    // Stopped without release, the same id restarts at once without a fade.
    AudioManager::OnStopBgm(0.5f, false, {});
    // 20 frames are about 0.67 s, enough for the 0.5 s fade-out to end.
    Step(20);
    EXPECT_TRUE(Bgm().empty());
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, {});
    // No frame runs between the request and this check, so the kept controller must start within
    // the call itself, with no template to wait for.
    EXPECT_EQ(Bgm(), std::vector<std::string> { "Audio_Bgm_Battle_Loop" });
    EXPECT_FLOAT_EQ(AudioManager::CurrentBgmController()->loopAudioSource->Volume(), 1.0f);
}

// A → B, then C some frames after B was asked for: during A's fade-out,
// while B's template is on its way, and once B plays.
struct LatestRequestTest : AudioManagerTest, ::testing::WithParamInterface<int> { };

TEST_P(LatestRequestTest, OnlyTheLatestRequestPlays)
{
    MakeManager();
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, {});
    Step(20);
    int playedB = 0;
    int playedC = 0;
    AudioManager::OnPlayBgm("Audio_Bgm_Home", 0.5f, [&] { ++playedB; });
    // 5 frames fall inside A's fade-out, 15 at its end while B's template is still to come, and
    // from 16 on B has started.
    Step(GetParam());
    AudioManager::OnPlayBgm("Audio_Bgm_Boss", 0.5f, [&] { ++playedC; });
    // Two seconds cover the longest path: a full fade-out, the template's arrival and the start of
    // C.
    Step(60);
    EXPECT_EQ(playedB, GetParam() >= 16 ? 1 : 0) << "B only when it had started before C was asked for";
    EXPECT_EQ(playedC, 1);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(AudioManager::CurrentBgmAssetId(), "Audio_Bgm_Boss");
    EXPECT_EQ(Bgm(), (std::vector<std::string> { "Audio_Bgm_Boss_Intro", "Audio_Bgm_Boss_Loop" }));
}

// 15 and 16 sit on either side of the frame on which B starts, so a change to the frame rate or to
// the fade length moves this boundary.
INSTANTIATE_TEST_SUITE_P(ChangeOver, LatestRequestTest, ::testing::Values(5, 15, 16, 40));

TEST_F(AudioManagerTest, AskingForTheOldMusicAgainDuringItsFadeOutKeepsIt)
{
    MakeManager();
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.0f, {});
    Step(3);
    auto* battle = AudioManager::CurrentBgmController();
    int playedB = 0;
    AudioManager::OnPlayBgm("Audio_Bgm_Home", 0.5f, [&] { ++playedB; });
    // About 0.17 s into the fade-out, so Battle is quieter but its controller still exists.
    Step(5);
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, {});
    Step(40);
    EXPECT_EQ(playedB, 0);
    // The same pointer shows that the fade was turned back on the existing controller, not that
    // Battle was loaded afresh.
    EXPECT_EQ(AudioManager::CurrentBgmController(), battle);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(Bgm(), std::vector<std::string> { "Audio_Bgm_Battle_Loop" });
    EXPECT_FLOAT_EQ(battle->loopAudioSource->Volume(), 1.0f);
}

TEST_F(AudioManagerTest, ALateTemplateOfAnOlderRequestIsDiscarded)
{
    MakeManager();
    int played = 0;
    AudioManager::OnPlayBgm("Audio_Bgm_Home", 0.5f, [&] { ++played; });
    // No frame runs between the two requests, so both templates are pending at once. The shared
    // counter shows that one callback ran, and the asset id below shows whose music won.
    AudioManager::OnPlayBgm("Audio_Bgm_Boss", 0.5f, [&] { ++played; });
    Step(3);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(AudioManager::CurrentBgmAssetId(), "Audio_Bgm_Boss");

    // A stop while a template is on its way keeps the music off.
    AudioManager::OnStopBgm(0.0f, true, {});
    // The instant stop with release has cleared the earlier music, so only this pending request
    // could still make a sound. The next stop arrives before its template does.
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.5f, {});
    AudioManager::OnStopBgm(0.5f, false, {});
    Step(30);
    EXPECT_TRUE(Bgm().empty());
}

TEST_F(AudioManagerTest, TheLoopIsScheduledWhenTheIntroEndsAndAStopDuringTheIntroCancelsIt)
{
    MakeManager();
    AudioManager::OnPlayBgm("Audio_Bgm_Home", 0.0f, {}); // intro of 88,200 samples at 44,100 Hz
    Step();
    auto* controller = AudioManager::CurrentBgmController();
    ASSERT_TRUE(controller);
    // The expected loop start is derived from the intro's recorded start: 88200 / 44100 = 2 s
    // later, so the two parts join without a gap.
    double started = controller->introAudioSource->Voices().at(0).start;
    ASSERT_TRUE(controller->loopAudioSource->ScheduledStart());
    EXPECT_DOUBLE_EQ(*controller->loopAudioSource->ScheduledStart(), started + 2.0);

    // Half a second into the 2 s intro, so the loop is still only scheduled when the stop comes.
    Step(15);
    bool finished = false;
    AudioManager::OnStopBgm(0.5f, false, [&] { finished = true; });
    EXPECT_FALSE(controller->loopAudioSource->ScheduledStart()) << "the loop's start is cancelled";
    EXPECT_TRUE(controller->introAudioSource->IsPlaying()) << "the intro fades";
    // The silence checked below comes about 1.5 s after the start, before the intro could have run
    // out by itself, so the fade must have caused it.
    Step(30);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Bgm().empty());
}

TEST_F(AudioManagerTest, StopWithoutMusicFinishesAtOnce)
{
    MakeManager();
    bool finished = false;
    AudioManager::OnStopBgm(0.5f, false, [&] { finished = true; });
    // Checked without running a frame: with nothing to fade, the callback has to run inside the
    // call.
    EXPECT_TRUE(finished);
    // This callback would turn the flag back to false, so a flag that stays true shows that it did
    // not run.
    AudioManager::OnPlayBgm("", 0.5f, [&] { finished = false; });
    Step(3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Controllers(), 0u);
}

// A second stop, or a change-over, that comes while a fade-out still runs:
// the music ends stopped for good and every caller hears once.
struct StopDuringFadeOutCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    char const* name;
    bool firstIsChangeOver; // first A -> B, else a plain stop of A
    float secondDuration;
};

// googletest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(StopDuringFadeOutCase const& c, std::ostream* os) { *os << c.name; }

struct StopDuringFadeOutTest : AudioManagerTest, ::testing::WithParamInterface<StopDuringFadeOutCase> { };

TEST_P(StopDuringFadeOutTest, EndsWithTheSourceStoppedAndEachCallerCompletedOnce)
{
    MakeManager();
    AudioManager::OnPlayBgm("Audio_Bgm_Battle", 0.0f, {});
    Step(3);
    auto* a = AudioManager::CurrentBgmController();
    ASSERT_TRUE(a);
    // Held weakly because a change-over may destroy the controller and its sources; the check
    // below therefore tests the reference before using it.
    engine::Ref<AudioSource> loop = a->loopAudioSource;
    int first = 0;
    int second = 0;
    if (GetParam().firstIsChangeOver)
        AudioManager::OnPlayBgm("Audio_Bgm_Home", 0.5f, [&] { ++first; });
    else
        AudioManager::OnStopBgm(0.5f, false, [&] { ++first; });
    // 5 of the fade's roughly 15 frames, so the second stop meets a fade that is still running.
    Step(5);
    AudioManager::OnStopBgm(GetParam().secondDuration, false, [&] { ++second; });
    Step(60);
    EXPECT_FALSE(loop && loop->IsPlaying()) << "the faded loop is stopped";
    EXPECT_TRUE(Bgm().empty());
    EXPECT_EQ(second, 1);
    // A first stop that is overtaken still reports once, whereas a first change-over must stay
    // silent because its music never started.
    EXPECT_EQ(first, GetParam().firstIsChangeOver ? 0 : 1) << "a change-over that a stop overtook plays nothing";
}

INSTANTIATE_TEST_SUITE_P(Orders, StopDuringFadeOutTest,
    ::testing::Values(StopDuringFadeOutCase { "StopThenFadingStop", false, 0.5f },
        StopDuringFadeOutCase { "StopThenInstantStop", false, 0.0f },
        StopDuringFadeOutCase { "ChangeOverThenFadingStop", true, 0.5f },
        StopDuringFadeOutCase { "ChangeOverThenInstantStop", true, 0.0f }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, EffectsAndVoices)
{
    auto& manager = MakeManager();
    int completed = 0;
    // Neither the null clip nor the unknown name may report completion; the final count of 1 comes
    // from the tap that is played with a callback.
    AudioManager::OnPlaySE(audio::ClipPtr(), [&] { ++completed; });
    AudioManager::OnPlaySE("No_Such_Clip", [&] { ++completed; });
    AudioManager::OnPlaySE("Audio_Se_Tap", [&] { ++completed; });
    AudioManager::OnPlayTapSE();
    EXPECT_EQ(manager.seAudioSource->Voices().size(), 2u) << "one-shots overlap";
    // At time scale 0 the 30 frames add no game time, although they would be longer than the 0.25
    // s clip at normal speed.
    engine.GetTime().SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(completed, 0) << "the completion waits on game time";
    engine.GetTime().SetTimeScale(1.0f);
    // 8 frames are about 0.27 s, just past the clip's 0.25 s.
    Step(8);
    EXPECT_EQ(completed, 1);

    auto loop = audio::AudioClip::Create("Loop_A", 44100, 44100);
    auto other = audio::AudioClip::Create("Loop_B", 44100, 44100);
    AudioManager::OnPlayLoopSE(loop);
    Step(5);
    // The voice's start time tells a loop that kept running from one that was restarted with the
    // same clip.
    double since = manager.seLoopAudioSource->Voices().at(0).start;
    AudioManager::OnPlayLoopSE(loop);
    EXPECT_EQ(manager.seLoopAudioSource->Voices().at(0).start, since) << "not restarted";
    // Naming a clip that is not the current loop must leave the loop alone; the call without a
    // clip further down stops whatever is set and clears it.
    AudioManager::OnStopLoopSE(other);
    EXPECT_TRUE(manager.seLoopAudioSource->IsPlaying());
    AudioManager::OnPauseLoopSE();
    EXPECT_FALSE(manager.seLoopAudioSource->IsPlaying());
    AudioManager::OnUnPauseLoopSE();
    AudioManager::OnPlayLoopSE(other);
    EXPECT_EQ(manager.seLoopAudioSource->Clip(), other);
    AudioManager::OnStopLoopSE();
    EXPECT_FALSE(manager.seLoopAudioSource->Clip());

    bool titleDone = false;
    AudioManager::OnPlayTitleVoice([&] { titleDone = true; });
    auto voices = manager.voiceAudioSource->Voices();
    ASSERT_EQ(voices.size(), 1u);
    // Either of the two voices may be chosen, so the test accepts both.
    EXPECT_TRUE(voices[0].clip->Name() == "Wardane_01_A" || voices[0].clip->Name() == "Wardane_01_B");
    // 31 frames are just over the 1 s length that both voices share.
    Step(31);
    EXPECT_TRUE(titleDone);
}

TEST_F(AudioManagerTest, HoldersPlayByNameAndPlayOnAwakeSkipsTheFirstShowing)
{
    auto& manager = MakeManager();
    auto& object = engine.CreateObject("Effect");
    auto& holders = object.AddComponent<AudioClipHolders>();
    // The entry without a clip comes first, so the search by name has to get past a null before it
    // reaches the voice.
    holders.audioInfos = { { BrenmarSingleAudioType::Se, nullptr }, { BrenmarSingleAudioType::Voice, clips->clips[1] } };
    holders.OnPlayEvent("Wardane_01_A");
    holders.OnPlayEvent("Nothing");
    EXPECT_EQ(manager.voiceAudioSource->Voices().size(), 1u);
    EXPECT_TRUE(manager.seAudioSource->Voices().empty());

    auto& shown = engine.CreateObject("Shown");
    auto& player = shown.AddComponent<AudioPlayOnAwake>();
    // Set after AddComponent, by which time the showing at creation has already been skipped.
    player.audioClip = clips->clips[0];
    EXPECT_TRUE(manager.seAudioSource->Voices().empty());
    // Hiding and showing again is the second showing, the first one that may play.
    shown.SetActive(false);
    shown.SetActive(true);
    EXPECT_EQ(manager.seAudioSource->Voices().size(), 1u);
}

}
