/*
 * Routes the game's sounds to one set of sources through static entries that look up the singleton
 * and act on its fields. At creation the stored volumes are copied into live members, and from
 * there they reach the effect and voice sources and the current BGM controller, which reads the
 * combined product back through MasterBgmVolume. Music takes a longer path: a request for another
 * asset stops the current controller, waits for its completion, loads a template, instantiates it
 * under the manager and plays it. m_bgmGeneration ties those delayed steps to the request that
 * began them.
 */
#include "foundation/audio/AudioManager.h"

#include "foundation/EditorAssets.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TemplateComponents.h"
#include "foundation/audio/AudioBgmController.h"
#include "foundation/inhouse/Utils.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <array>

namespace Brenmar::Audio {

namespace {

using platform::audio::ClipPtr;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The running game's preferences; without a game a volume reads as full and is not kept.
float StoredVolume(std::string_view key)
{
    auto const* preferences = platform::engine::GameService<platform::storage::PreferenceStore>();
    return preferences ? preferences->GetFloat(key, 1.0f) : 1.0f;
}

void StoreVolume(std::string_view key, float value)
{
    if (auto* preferences = platform::engine::GameService<platform::storage::PreferenceStore>())
        preferences->SetFloat(key, value);
}

}

void AudioManager::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    // The volume updates below act on Instance(), so a manager that is not the instance stops here
    // rather than resetting the live volumes of the one that is.
    if (Instance() != this)
        return;
    TemplateComponents::Register(GetEngine());
    UpdateBgmVolume(SettingBgmVolume());
    UpdateSeVolume(SettingSeVolume());
    UpdateVoiceVolume(SettingVoiceVolume());
}

// --- Volumes

void AudioManager::UpdateBgmVolume(float value)
{
    auto* manager = Instance();
    if (!manager)
        return;
    manager->m_bgmVolume = Clamp01(value);
    // The member is set first because the controller takes its volume from MasterBgmVolume, which
    // reads that member.
    if (auto* controller = manager->m_currentBgmController.Get())
        controller->UpdateVolume();
}

void AudioManager::UpdateSeVolume(float value)
{
    auto* manager = Instance();
    if (!manager)
        return;
    manager->m_seVolume = Clamp01(value);
    // One-shot and looping effects share a single volume. With a master of 0.5 and an effects
    // volume of 0.8, both sources get 0.4.
    for (auto const& source : { manager->seAudioSource, manager->seLoopAudioSource }) {
        if (source)
            source->SetVolume(manager->m_masterVolume * manager->m_seVolume);
    }
}

void AudioManager::UpdateVoiceVolume(float value)
{
    auto* manager = Instance();
    if (!manager)
        return;
    manager->m_voiceVolume = Clamp01(value);
    if (manager->voiceAudioSource)
        manager->voiceAudioSource->SetVolume(manager->m_masterVolume * manager->m_voiceVolume);
}

void AudioManager::UpdateMasterVolume(float value)
{
    auto* manager = Instance();
    if (!manager)
        return;
    manager->m_masterVolume = Clamp01(value);
    if (auto* controller = manager->m_currentBgmController.Get())
        controller->UpdateVolume();
}

float AudioManager::MasterVolume()
{
    auto* manager = Instance();
    return manager ? manager->m_masterVolume : 1.0f;
}

float AudioManager::BgmVolume()
{
    auto* manager = Instance();
    return manager ? manager->m_bgmVolume : 1.0f;
}

float AudioManager::SeVolume()
{
    auto* manager = Instance();
    return manager ? manager->m_seVolume : 1.0f;
}

float AudioManager::VoiceVolume()
{
    auto* manager = Instance();
    return manager ? manager->m_voiceVolume : 1.0f;
}

float AudioManager::MasterBgmVolume()
{
    auto* manager = Instance();
    // The editor's rate scales music only: a master of 0.5, a BGM volume of 0.8 and a rate of 0.5
    // give 0.2.
    return manager ? manager->m_masterVolume * manager->m_bgmVolume * manager->bgmAudioVolumeRate : 1.0f;
}

float AudioManager::MasterSeVolume()
{
    return MasterVolume() * SeVolume();
}

float AudioManager::MasterVoiceVolume()
{
    return MasterVolume() * VoiceVolume();
}

float AudioManager::SettingBgmVolume()
{
    return StoredVolume(BgmVolumeKey);
}

void AudioManager::SetSettingBgmVolume(float value)
{
    // Changes the stored value alone; what is playing keeps its volume until UpdateBgmVolume is
    // called. The effect and voice setters work the same way.
    StoreVolume(BgmVolumeKey, value);
}

float AudioManager::SettingSeVolume()
{
    return StoredVolume(SeVolumeKey);
}

void AudioManager::SetSettingSeVolume(float value)
{
    StoreVolume(SeVolumeKey, value);
}

float AudioManager::SettingVoiceVolume()
{
    return StoredVolume(VoiceVolumeKey);
}

void AudioManager::SetSettingVoiceVolume(float value)
{
    StoreVolume(VoiceVolumeKey, value);
}

void AudioManager::OnSaveVolumes()
{
    // The live volumes are copied into the preferences before Save. The master volume has no key,
    // so it starts again at 1 with each new manager.
    SetSettingBgmVolume(BgmVolume());
    SetSettingSeVolume(SeVolume());
    SetSettingVoiceVolume(VoiceVolume());
    if (auto* preferences = platform::engine::GameService<platform::storage::PreferenceStore>())
        preferences->Save();
}

// --- Sound effects and voices

void AudioManager::PlayOneShot(platform::engine::Ref<platform::audio::AudioSource> const& source, ClipPtr const& clip,
    std::function<void()> onCompleted)
{
    // With no clip there is no length to wait for, so the call ends here and onCompleted is not
    // run.
    if (!clip)
        return;
    // The wait below does not depend on the source: onCompleted is scheduled even when there is
    // none, and OnStopSE and OnStopVoice do not cancel it.
    if (source)
        source->PlayOneShot(clip);
    // The wait follows the game's time scale, on the manager's own frame loop.
    if (onCompleted)
        RunAfter(clip->Length(), std::move(onCompleted));
}

void AudioManager::OnPlaySE(ClipPtr const& clip, std::function<void()> onCompleted)
{
    if (auto* manager = Instance())
        manager->PlayOneShot(manager->seAudioSource, clip, std::move(onCompleted));
}

void AudioManager::OnPlaySE(std::string_view clipName, std::function<void()> onCompleted)
{
    // Looks the clip up by name and hands it to the overload above, where a null clip ends in
    // PlayOneShot without a sound.
    OnPlaySE(EditorAssets::SeAudioClip(clipName), std::move(onCompleted));
}

void AudioManager::OnPlayTapSE()
{
    OnPlaySE("Audio_Se_Tap");
}

void AudioManager::OnPlayTapStrongSE()
{
    OnPlaySE("Audio_Se_TapStrong");
}

void AudioManager::OnPlayCancelSE()
{
    OnPlaySE("Audio_Se_Cancel");
}

void AudioManager::OnStopSE()
{
    auto* manager = Instance();
    if (manager && manager->seAudioSource)
        manager->seAudioSource->Stop();
}

void AudioManager::OnPlayLoopSE(ClipPtr const& clip)
{
    auto* manager = Instance();
    if (!manager || !clip || !manager->seLoopAudioSource)
        return;
    auto& source = *manager->seLoopAudioSource;
    // Asking again for the loop that is already playing leaves it running instead of starting it
    // from the beginning.
    if (source.IsPlaying() && source.Clip() == clip)
        return;
    // Called without a clip, so it stops whatever is looping before the new clip is set.
    if (source.IsPlaying())
        OnStopLoopSE();
    source.SetClip(clip);
    source.Play();
}

void AudioManager::OnStopLoopSE(ClipPtr const& clip)
{
    auto* manager = Instance();
    if (!manager || !manager->seLoopAudioSource)
        return;
    auto& source = *manager->seLoopAudioSource;
    // A caller that names a clip stops only its own loop; if another clip has replaced it since,
    // that one plays on. A null clip matches any loop.
    if (clip && source.Clip() != clip)
        return;
    source.Stop();
    // Dropping the clip also marks the loop as ended: OnPauseLoopSE and OnUnPauseLoopSE do nothing
    // while the source has no clip.
    source.SetClip(nullptr);
}

void AudioManager::OnPauseLoopSE()
{
    auto* manager = Instance();
    if (manager && manager->seLoopAudioSource && manager->seLoopAudioSource->Clip())
        manager->seLoopAudioSource->Pause();
}

void AudioManager::OnUnPauseLoopSE()
{
    auto* manager = Instance();
    if (manager && manager->seLoopAudioSource && manager->seLoopAudioSource->Clip())
        manager->seLoopAudioSource->UnPause();
}

void AudioManager::OnPlayVoice(ClipPtr const& clip, std::function<void()> onCompleted)
{
    if (auto* manager = Instance())
        manager->PlayOneShot(manager->voiceAudioSource, clip, std::move(onCompleted));
}

void AudioManager::OnPlayVoice(std::string_view clipName, std::function<void()> onCompleted)
{
    OnPlayVoice(EditorAssets::VoiceAudioClip(clipName), std::move(onCompleted));
}

void AudioManager::OnPlayBattleStartVoice()
{
    OnPlayVoice("Audio_Voice_Wardane_13");
}

void AudioManager::OnPlayTitleVoice(std::function<void()> onCompleted)
{
    // Static storage keeps the array alive for the span passed to the random choice.
    static constexpr std::array<std::string_view, 2> calls { "Wardane_01_A", "Wardane_01_B" };
    auto chosen = Pellorin::Utils::GetRandomChoice(std::span<std::string_view const>(calls));
    OnPlayVoice(chosen, std::move(onCompleted));
}

void AudioManager::OnStopVoice()
{
    auto* manager = Instance();
    if (manager && manager->voiceAudioSource)
        manager->voiceAudioSource->Stop();
}

// --- Music

void AudioManager::OnPlayBgm(std::string const& assetId, float duration, std::function<void()> onPlayed)
{
    auto* manager = Instance();
    if (!manager || assetId.empty())
        return;
    // The generation is raised here and not in PlayBgm, because PlayBgm calls itself once the old
    // music has faded and must then keep its request's number.
    manager->PlayBgm(assetId, duration, std::move(onPlayed), ++manager->m_bgmGeneration);
}

void AudioManager::PlayBgm(std::string const& assetId, float duration, std::function<void()> onPlayed, std::uint64_t generation)
{
    platform::engine::Ref<AudioManager> self(this);
    if (auto* controller = m_currentBgmController.Get()) {
        // The controller of the same asset is reused without loading. OnPlay does nothing if it is
        // playing, cancels a fade-out still running, and starts again a music that was stopped
        // without release.
        if (m_currentBgmAssetId == assetId) {
            controller->OnPlay(0.0f);
            return;
        }
        // The old music fades out over 0.5 s whatever `duration` is; the new
        // one comes only if no later request has been made meanwhile.
        controller->OnStop(0.5f, true, [self, assetId, duration, onPlayed, generation] {
            if (!self || self->m_bgmGeneration != generation)
                return;
            self->m_currentBgmAssetId.clear();
            // The reference must be cleared before the nested call, which would otherwise find the
            // old controller again and stop it instead of loading. The old object is destroyed
            // only after this callback returns.
            self->m_currentBgmController.Reset();
            self->PlayBgm(assetId, duration, onPlayed, generation);
        });
        return;
    }
    // Set before the load finishes, so CurrentBgmAssetId names the requested music while the
    // controller is still null. A second request in that time starts its own load, and the first
    // one's result is dropped by its generation.
    m_currentBgmAssetId = assetId;
    ResourceLoader::GetAssetAsync<platform::assets::ObjectTemplate>(AssetType::AudioBgm, assetId, this,
        [self, assetId, duration, onPlayed, generation](std::shared_ptr<platform::assets::ObjectTemplate const> description) {
            // The asset id is left alone here, since a later request may already have put its own
            // there.
            if (!self || self->m_bgmGeneration != generation)
                return; // a later request has taken over
            if (!description) {
                platform::Log::Warning("AudioManager: no BGM template '" + assetId + "'");
                self->m_currentBgmAssetId.clear();
                return;
            }
            auto* root = description->Instantiate(self->GetEngine(), &self->Object());
            auto* controller = root ? root->GetComponent<AudioBgmController>() : nullptr;
            if (!controller) {
                platform::Log::Warning("AudioManager: the BGM template '" + assetId + "' has no AudioBgmController");
                // The instance is already in the scene under the manager, so a template of the
                // wrong kind has to be removed again.
                if (root)
                    self->GetEngine().Destroy(*root);
                self->m_currentBgmAssetId.clear();
                return;
            }
            // Stored before OnPlay and onPlayed, so that a callback asking for the current
            // controller gets the new one. Calling OnPlay now also keeps the controller's start
            // step from replaying it without the fade.
            self->m_currentBgmController = controller;
            controller->OnPlay(duration);
            if (onPlayed)
                onPlayed();
        });
}

void AudioManager::OnStopBgm(float duration, bool isRelease, std::function<void()> onFinished)
{
    auto* manager = Instance();
    // A stop is a request too: a change-over still under way must not bring music back after it.
    if (manager)
        ++manager->m_bgmGeneration;
    auto* controller = manager ? manager->m_currentBgmController.Get() : nullptr;
    if (!controller) {
        // With nothing to stop, the completion runs immediately, inside this call. This is also
        // the case while a template is still loading; the raised generation then discards it on
        // arrival.
        if (onFinished)
            onFinished();
        return;
    }
    // The controller stays current here. Without release it can be started again by a request for
    // the same asset, and until its fade-out ends it can still be overtaken.
    controller->OnStop(duration, isRelease, std::move(onFinished));
}

AudioBgmController* AudioManager::CurrentBgmController()
{
    auto* manager = Instance();
    return manager ? manager->m_currentBgmController.Get() : nullptr;
}

std::string AudioManager::CurrentBgmAssetId()
{
    auto* manager = Instance();
    return manager ? manager->m_currentBgmAssetId : std::string();
}

AudioManager& AudioManager::CreateWithSources(platform::engine::Engine& engine)
{
    auto& object = engine.CreateObject("AudioManager");
    auto& manager = object.AddComponent<AudioManager>();
    // Builds one source on a child object of the manager. The lambda captures by reference and is
    // used only within this call.
    auto source = [&](char const* name, char const* group, bool loop) {
        auto& added = engine.CreateObject(name, &object).AddComponent<platform::audio::AudioSource>();
        added.SetOutputGroup(group);
        added.SetLoop(loop);
        return &added;
    };
    manager.seAudioSource = source("SE", "SE", false);
    manager.seLoopAudioSource = source("SELoop", "SE", true);
    manager.voiceAudioSource = source("Voice", "Voice", false);
    return manager;
}

}
