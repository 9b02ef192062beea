#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brenmar::Audio {

class AudioBgmController;

// The single owner of everything the game plays: sound-effect one-shots, one
// looping effect, voices, and one background music at a time. A scene
// singleton of the first scene; every entry is static and does nothing when
// the manager is not there.
//
// Only one BGM plays at a time: every request gets a generation, and each
// deferred step of a change-over (the old music's fade-out ending, the new
// template arriving) goes on only while its request is still the latest, so
// a third request during a change-over ends with that music alone.
class AudioManager : public Pellorin::SingletonSceneBehaviour<AudioManager> {
public:
    // The first scene's manager on its own object, with its three sources
    // (effects, looping effects, voices) as child objects assigned before its
    // creation step applies the stored volumes to them; the looping effect
    // plays into the effects' group too.
    static AudioManager& CreateWithSources(platform::engine::Engine& engine);

    static constexpr std::string_view BgmVolumeKey = "BGM_VOLUME";
    static constexpr std::string_view SeVolumeKey = "SE_VOLUME";
    static constexpr std::string_view VoiceVolumeKey = "VOICE_VOLUME";

    // Editor settings.
    float bgmAudioVolumeRate { 1.0f };
    platform::engine::Ref<platform::audio::AudioSource> seAudioSource;
    platform::engine::Ref<platform::audio::AudioSource> seLoopAudioSource;
    platform::engine::Ref<platform::audio::AudioSource> voiceAudioSource;

    // Volumes, each kept within 0..1.
    static void UpdateBgmVolume(float value);
    static void UpdateSeVolume(float value);
    static void UpdateVoiceVolume(float value);
    static void UpdateMasterVolume(float value);
    static float MasterVolume();
    static float BgmVolume();
    static float SeVolume();
    static float VoiceVolume();
    static float MasterBgmVolume();
    static float MasterSeVolume();
    static float MasterVoiceVolume();
    // The stored volumes (default 1), written unchanged.
    static float SettingBgmVolume();
    static void SetSettingBgmVolume(float value);
    static float SettingSeVolume();
    static void SetSettingSeVolume(float value);
    static float SettingVoiceVolume();
    static void SetSettingVoiceVolume(float value);
    static void OnSaveVolumes();

    // Sound effects.
    static void OnPlaySE(platform::audio::ClipPtr const& clip, std::function<void()> onCompleted = {});
    static void OnPlaySE(std::string_view clipName, std::function<void()> onCompleted = {});
    static void OnPlayTapSE();
    static void OnPlayTapStrongSE();
    static void OnPlayCancelSE();
    static void OnStopSE();
    static void OnPlayLoopSE(platform::audio::ClipPtr const& clip);
    static void OnStopLoopSE(platform::audio::ClipPtr const& clip = nullptr);
    static void OnPauseLoopSE();
    static void OnUnPauseLoopSE();

    // Voices.
    static void OnPlayVoice(platform::audio::ClipPtr const& clip, std::function<void()> onCompleted = {});
    static void OnPlayVoice(std::string_view clipName, std::function<void()> onCompleted = {});
    static void OnPlayBattleStartVoice();
    static void OnPlayTitleVoice(std::function<void()> onCompleted);
    static void OnStopVoice();

    // Music.
    static void OnPlayBgm(std::string const& assetId, float duration, std::function<void()> onPlayed);
    static void OnStopBgm(float duration, bool isRelease, std::function<void()> onFinished);

    // For tests and the driver.
    static AudioBgmController* CurrentBgmController();
    static std::string CurrentBgmAssetId();

protected:
    void OnCreate() override;

private:
    void PlayBgm(std::string const& assetId, float duration, std::function<void()> onPlayed, std::uint64_t generation);
    void PlayOneShot(platform::engine::Ref<platform::audio::AudioSource> const& source, platform::audio::ClipPtr const& clip,
        std::function<void()> onCompleted);

    float m_masterVolume { 1.0f };
    float m_bgmVolume { 1.0f };
    float m_seVolume { 1.0f };
    float m_voiceVolume { 1.0f };
    platform::engine::Ref<AudioBgmController> m_currentBgmController;
    std::string m_currentBgmAssetId;
    std::uint64_t m_bgmGeneration { 0 };
};

}
