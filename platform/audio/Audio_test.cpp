/*
 * Drives audio sources through an engine stepped by hand and checks what plays at chosen moments.
 * The fixture gives each test its own engine, a one-second and a half-second clip, and MakeSource
 * for sources attached to objects of that engine. Tests move time with Step, so the expected state
 * follows from adding up the steps since a sound started.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::audio;
using platform::engine::Engine;

namespace {

struct AudioTest : ::testing::Test {
    // Lines are still kept with the echo off, so tests can search the log.
    AudioTest() { engine.Log().SetEcho(false); }

    AudioSource& MakeSource(std::string group = "SE")
    {
        auto& source = engine.CreateObject("Source").AddComponent<AudioSource>();
        source.SetOutputGroup(std::move(group));
        return source;
    }

    Engine engine;
    // Length is samples over frequency: 44100 / 44100 is 1 s, and 22050 / 44100 below is 0.5 s.
    ClipPtr oneSecond = AudioClip::Create("Se_1s", 44100, 44100);
    ClipPtr halfSecond = AudioClip::Create("Se_05s", 22050, 44100);
};

TEST_F(AudioTest, ClipLengthIsSamplesOverFrequencyAndEmptyClipsAreRefused)
{
    auto intro = AudioClip::Create("Intro", 88200, 44100);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->Length(), 2.0f);
    EXPECT_FALSE(AudioClip::Create("Empty", 0, 44100));
    EXPECT_FALSE(AudioClip::Create("NoRate", 100, 0));
    EXPECT_TRUE(engine.Log().Contains("'Empty' has no length"));
}

TEST_F(AudioTest, ClockFollowsUnscaledFramesInDoublePrecision)
{
    // With scaled time frozen, only the unscaled step lengths can bring the clock to 0.5 + 0.25.
    engine.GetTime().SetTimeScale(0.0f);
    engine.Step(0.5f);
    engine.Step(0.25f);
    EXPECT_DOUBLE_EQ(AudioClock::DspTime(), 0.75);
}

TEST_F(AudioTest, PlayEndsAfterTheClipUnlessLooping)
{
    auto& source = MakeSource();
    source.SetClip(oneSecond);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.9f);
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.2f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    engine.Step(5.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll)
{
    auto& source = MakeSource();
    source.PlayOneShot(oneSecond);
    engine.Step(0.25f);
    source.PlayOneShot(halfSecond, 0.5f);
    auto voices = source.Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    // At 0.85 s the second voice is past its end at 0.25 + 0.5 = 0.75, while the first runs to
    // 1.0.
    engine.Step(0.6f); // the half-second one is over, the first still plays
    EXPECT_EQ(source.Voices().size(), 1u);
    source.PlayOneShot(halfSecond);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Voices().empty());
}

TEST_F(AudioTest, PauseFreezesTheVoicesAndUnPauseResumesWhereTheyWere)
{
    auto& source = MakeSource();
    source.SetClip(oneSecond);
    source.Play();
    engine.Step(0.5f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // The pause outlasts the clip, so counting it as playing time would leave nothing to resume.
    // Half a second remains: 0.4 more keeps it playing, another 0.2 ends it.
    engine.Step(3.0f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.2f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ScheduledStartWaitsOnTheClockAndStopCancelsIt)
{
    auto& source = MakeSource("BGM");
    source.SetClip(oneSecond);
    source.SetLoop(true);
    source.PlayScheduled(AudioClock::DspTime() + 2.0);
    ASSERT_TRUE(source.ScheduledStart());
    EXPECT_DOUBLE_EQ(*source.ScheduledStart(), 2.0);
    EXPECT_TRUE(platform::engine::GameService<AudioRecorder>(engine).WasCalled("schedule", "Se_1s"));
    engine.Step(1.0f);
    source.Stop();
    EXPECT_FALSE(source.ScheduledStart());
    // The clock passes the start planned for 2.0; with looping on, a start that survived Stop
    // would still be playing here.
    engine.Step(2.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, DisablingTheObjectStopsTheSource)
{
    auto& source = MakeSource();
    source.SetClip(oneSecond);
    source.SetLoop(true);
    source.Play();
    source.Object().SetActive(false);
    // Enabling the object again must not bring the loop back.
    source.Object().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, RecorderDescribesWhatPlaysFromWhenAndHowLoud)
{
    auto& bgm = MakeSource("BGM");
    bgm.SetClip(oneSecond);
    bgm.SetLoop(true);
    bgm.SetVolume(0.8f);
    engine.Step(1.5f);
    bgm.Play();
    // The scheduled start takes the place of the running Play, so the expected list has one BGM
    // line, from 4.000.
    bgm.PlayScheduled(4.0);
    auto& se = MakeSource("SE");
    se.PlayOneShot(halfSecond);
    EXPECT_EQ(AudioRecorder::Describe(engine),
        (std::vector<std::string> { "BGM: Se_1s from 4.000 at 0.80 loop", "SE: Se_05s since 1.500 at 1.00" }));
    bgm.SetVolume(3.0f);
    EXPECT_EQ(bgm.Volume(), 1.0f);
}

}
