#pragma once

#include "foundation/AssetType.h"
#include "foundation/HelpImageId.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar {

using SpritePtr = std::shared_ptr<platform::ui::Sprite const>;
using AudioClipPtr = platform::audio::ClipPtr;
using ObjectTemplatePtr = std::shared_ptr<platform::assets::ObjectTemplate const>;
using OwnerRef = platform::engine::Ref<platform::engine::Component>;

// Every sprite, model, sound and effect is asked for here by asset type and
// id, and served from the preload caches, the package (the type's folder
// followed by the id, no separator added) or the remote catalogue (key =
// id), by the type's source rule. A scene singleton of the first scene; every
// entry is static, so any room can load without holding the loader. What
// those entries keep between calls lives in one object that the engine owns,
// so a fresh engine (a new game, or a test) starts with nothing initialised.
//
// Remote loads tie their handle to an owner component, released when the
// owner is destroyed; without a live owner the handle goes to the ownerless
// list released at logout (Cleanup). A load whose owner is destroyed (or
// being destroyed) when it completes does not call back: the caller's
// objects are gone.
//
// Ids come from master data and the server: one with "..", a path
// separator or a control character is refused with a log line and served as
// an invalid request (the default).
class ResourceLoader : public Pellorin::SingletonSceneBehaviour<ResourceLoader> {
public:
    // The label of the sprites preloaded from the catalogue at login.
    static constexpr std::string_view PreloadLabel = "Preload-Sprite";

    // --- Types and fixed ids
    // The type's folder; none for a value outside the 25 types.
    static std::optional<std::string_view> GetAssetPath(AssetType type);
    static std::optional<std::string> GetTutorialAssetId(HelpImageId id);
    static std::string_view BrenmarUnitStandingAssetId() { return "Character_Unit_0"; }
    static bool IsSpriteAsset(AssetType type);
    static bool IsPreload(AssetType type);
    static bool IsLocalAssetOnly(AssetType type);
    static bool IsRemoteAssetOnly(AssetType type);
    static bool IsAudioClipAsset(AssetType type);
    static bool IsRigformAsset(AssetType type);
    // Membership of the three lists of older ids the package still carries.
    static bool IsOlderSpriteId(std::string_view assetId);
    static bool IsOlderRigformId(std::string_view assetId);
    static bool IsOlderVoiceId(std::string_view assetId);

    // --- Synchronous loads (never the catalogue)
    static SpritePtr GetSprite(AssetType type, std::string_view assetId, SpritePtr defaultSprite = nullptr, bool autoDefault = true);
    template<typename T>
    static std::shared_ptr<T const> GetAsset(AssetType type, std::string_view assetId, std::shared_ptr<T const> defaultAsset = nullptr)
    {
        auto asset = LoadLocal(type, assetId);
        if (auto found = asset ? asset->As<T>() : nullptr)
            return found;
        return defaultAsset ? Renamed(*defaultAsset, std::string(assetId)) : nullptr;
    }

    // --- Asynchronous loads; callbacks may be empty (the load still runs)
    static void GetSpriteAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(SpritePtr)> onLoaded,
        SpritePtr defaultSprite = nullptr, bool autoDefault = true);
    static void GetAudioClipAsync(AssetType type, std::string_view assetId, OwnerRef owner,
        std::function<void(platform::assets::AsyncOperationHandle)> onOperationHandle, std::function<void(AudioClipPtr)> onLoaded,
        AudioClipPtr defaultAudioClip = nullptr);
    static void GetAudioClipAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded,
        AudioClipPtr defaultAudioClip = nullptr);
    static void GetAudioClipAsync(AssetType type, std::string_view assetId, std::function<void(AudioClipPtr)> onLoaded,
        AudioClipPtr defaultAudioClip = nullptr);
    static void GetRigformAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(ObjectTemplatePtr)> onLoaded,
        ObjectTemplatePtr defaultObject = nullptr);
    // T is what the asset is: platform::ui::Sprite, platform::audio::AudioClip,
    // platform::assets::ObjectTemplate or platform::assets::DataAsset.
    template<typename T>
    static void GetAssetAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(std::shared_ptr<T const>)> onLoaded)
    {
        LoadAnyAsync(type, assetId, owner, [onLoaded = std::move(onLoaded)](platform::assets::AssetPtr asset) {
            if (onLoaded)
                onLoaded(asset ? asset->As<T>() : nullptr);
        });
    }
    // The unit's voice "Audio_Voice_Unit_{0}_100" (battle skill) or "_200"
    // (unit screen), by the record's `unit_id`; a null record calls back with
    // none at once.
    template<typename TUnitData>
    static void GetAudioUnitBattleSkillVoice(TUnitData const* unitData, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded)
    {
        GetUnitVoice(unitData ? std::optional<std::int32_t>(unitData->unit_id) : std::nullopt, "_100", owner, std::move(onLoaded));
    }
    template<typename TUnitData>
    static void GetAudioUnitInfoMenuVoice(TUnitData const* unitData, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded)
    {
        GetUnitVoice(unitData ? std::optional<std::int32_t>(unitData->unit_id) : std::nullopt, "_200", owner, std::move(onLoaded));
    }

    // --- Preloads, catalogue set-up and release (login and logout)
    static bool Initialized();
    static bool PreloadLocalAssetsCompleted();
    static bool PreloadRemoteAssetsCompleted();
    static bool PreloadCompleted() { return PreloadLocalAssetsCompleted() && PreloadRemoteAssetsCompleted(); }

    // Once per engine (the process): Reset, then PreloadLocalAssets.
    void Initialize();
    static void Reset();
    static void PreloadLocalAssets();
    static void ReleasePreloadLocalAssets();
    // Routines for the login to run (await or start on its own object).
    // `onError` is called once when the set-up fails.
    static platform::engine::Routine SetupRemoteCatalogue(std::function<void()> onError = {});
    // The remote preload of the sprites labelled "Preload-Sprite". `onError`
    // is called once when it fails, so the login can show the standard error
    // instead of waiting behind its panel for ever.
    static platform::engine::Routine PreloadRemoteAssets(std::function<void()> onError = {});
    static void ReleasePreloadRemoteAssets();
    static void ReleaseLeakRemoteAssets();
    // The logout's release: the remote preload and every ownerless handle.
    static void Cleanup();
    // Remote cache first, then the local one; none for an empty id or a miss.
    static SpritePtr GetPreloadCacheSprite(std::string_view assetId);

    // For tests and the driver.
    // Sprite, sound and model loads on their way (a screen's pictures still loading).
    static std::size_t LoadsInFlight();
    static std::size_t LoadOperationHandleCount();
    static std::size_t LeakOperationHandleCount();

protected:
    void OnCreate() override;

private:
    static platform::assets::AssetPtr LoadLocal(AssetType type, std::string_view assetId);
    static void LoadAnyAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(platform::assets::AssetPtr)> onLoaded);
    static void GetUnitVoice(std::optional<std::int32_t> unitId, std::string_view suffix, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded);

    static SpritePtr Renamed(platform::ui::Sprite const& sprite, std::string name);
    static AudioClipPtr Renamed(platform::audio::AudioClip const& clip, std::string name);
    static ObjectTemplatePtr Renamed(platform::assets::ObjectTemplate const& description, std::string name);
};

}
