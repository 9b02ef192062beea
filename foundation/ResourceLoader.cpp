/*
 * Finds sprites, voice clips, rigforms and other assets by type and id, in the preload caches, the
 * local package or the remote catalogue. A request has its type and id checked; sprites of preload
 * types then look in the caches, and other loads go to the package by folder path or to the
 * catalogue by bare id. Caches, flags, the load count and kept catalogue handles live in
 * ResourceLoaderState, which every call fetches anew. Initialize clears all of that and fills the
 * local cache; the catalogue set-up and remote preload are separate routines to run after it.
 */
#include "foundation/ResourceLoader.h"

#include "foundation/AsyncOperationHandleExtensions.h"
#include "foundation/EditorAssets.h"
#include "foundation/OlderAssetIds.h"
#include "foundation/ResourceLoaderState.h"
#include "foundation/TemplateComponents.h"
#include "platform/assets/AssetKey.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <array>

namespace Brenmar {

using platform::assets::Asset;
using platform::assets::AssetKind;
using platform::assets::AssetPtr;
using platform::assets::AsyncOperation;
using platform::assets::AsyncOperationHandle;
using platform::assets::LocalStore;
using platform::assets::RemoteCatalogue;

namespace {

// Indexed by the number of the AssetType, so the order must follow the enum, and types that share
// a folder repeat it. Some entries end in the start of a file name instead of a slash:
// "Textures/Enemy/Icon_" with id "7" gives "Textures/Enemy/Icon_7". The size is written out, so a
// dropped line would compile and leave an empty last entry.
constexpr std::array<std::string_view, 25> Folders {
    "Textures/Unit/Icon/",
    "Textures/Unit/Standing/",
    "Textures/Skill/",
    "Textures/Enemy/Icon_",
    "Textures/Equip/",
    "Textures/Item/",
    "Textures/TreasureBox/",
    "Textures/Chapter/",
    "Textures/Product/",
    "Textures/Product/Banner/",
    "Textures/Rank/",
    "Textures/Favorite/",
    "Textures/Sales/",
    "Textures/Tutorial/",
    "Textures/ConditionIcon/",
    "Textures/Raid/Title",
    "Textures/Item/",
    "Textures/CostumePortrait/",
    "Textures/Raid/Description",
    "Models/",
    "Vfxs/",
    "Vfxs/",
    "Rigforms/",
    "Audios/Bgm/",
    "Audios/Voice/",
};

// Passed to the store as whole folders, hence no closing slash. GetSpriteAsync answers preload
// types from the caches alone, so a type added to IsPreload needs its sprites here or in the
// remote preload.
constexpr std::array<std::string_view, 6> LocalPreloadFolders {
    "Textures/Equip", "Textures/Favorite", "Textures/Item", "Textures/Skill", "Textures/TreasureBox", "Textures/Unit/Icon",
};

int Number(AssetType type)
{
    return static_cast<int>(type);
}

// A refused id is shown with its unprintable bytes masked, so the log line stays one line.
bool IsAcceptedId(std::string_view assetId, AssetType type)
{
    if (platform::assets::AssetKey::IsSafeId(assetId))
        return true;
    std::string shown(assetId);
    for (char& c : shown) {
        // The cast matters where char is signed: a byte such as 0xE3 would be negative there,
        // count as below 0x20 and be masked, spoiling ids with UTF-8 text.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    platform::Log::Warning("ResourceLoader: refused the asset id '" + shown + "' of type " + std::to_string(Number(type)));
    return false;
}

// Null without an engine (tests of pure helpers, tools).
platform::engine::Engine* CurrentEngine()
{
    return platform::engine::GameEngine();
}

// Folder and id joined as they are, or an empty string for a type without a folder. The id is not
// checked here, so callers pass it through IsAcceptedId first.
std::string LocalPath(AssetType type, std::string_view assetId)
{
    auto folder = ResourceLoader::GetAssetPath(type);
    return folder ? std::string(*folder) + std::string(assetId) : std::string();
}

// False for an owner that was never given as well as for one that is gone or being destroyed.
// Callers that must tell these apart test the OwnerRef itself first.
bool IsLiveOwner(OwnerRef const& owner)
{
    auto* component = owner.Get();
    return component && !component->Object().IsDestroying();
}

// The callback for a load that completes later: skipped once an owner that
// was given has been destroyed, since what it would fill is gone with it.
template<typename T>
std::function<void(T)> GuardedByOwner(OwnerRef const& owner, std::function<void(T)> onLoaded)
{
    // An empty callback stays empty, so the caller can still test for it; wrapped, it would look
    // callable and throw when called.
    if (!onLoaded)
        return {};
    // No owner given means the callback runs whatever happens, unlike an owner that was given and
    // has died.
    if (!owner)
        return onLoaded;
    // The owner is looked at when the load completes, not now, since it may be destroyed in
    // between.
    return [owner, onLoaded = std::move(onLoaded)](T value) {
        if (IsLiveOwner(owner))
            onLoaded(std::move(value));
    };
}

void LoadLocalAsync(std::string path, std::function<void(AssetPtr)> onLoaded)
{
    auto* engine = CurrentEngine();
    // Without an engine the answer is null and comes before this function returns, so callers must
    // be ready for a callback during their own call.
    if (!engine) {
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    auto handle = platform::engine::GameService<LocalStore>(*engine).LoadAsync(std::move(path));
    // A failed operation is turned into null, which gives callers a single form of failure to
    // handle.
    handle.OnCompleted([onLoaded = std::move(onLoaded)](AsyncOperation const& operation) {
        if (onLoaded)
            onLoaded(operation.Succeeded() ? operation.Result() : nullptr);
    });
}

// A catalogue load by key, its handle given to `onHandle` when set, else to
// the owner rule.
void LoadRemoteAsync(std::string key, OwnerRef owner, std::function<void(AsyncOperationHandle)> onHandle, std::function<void(AssetPtr)> onLoaded)
{
    auto* engine = CurrentEngine();
    if (!engine) {
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    auto handle = platform::engine::GameService<RemoteCatalogue>(*engine).LoadAsset(std::move(key));
    // Exactly one place takes the handle: the caller's callback, the live owner, or the leak list,
    // which keeps it until ReleaseLeakRemoteAssets. This is settled before the completion callback
    // is attached, so the handle has its holder by the time the result is delivered.
    if (onHandle)
        onHandle(handle);
    else if (IsLiveOwner(owner))
        AsyncOperationHandleExtensions::ReleaseAssetOnDestroy(handle, owner.Get());
    else
        ResourceLoaderState::Get().leakOperationHandles.push_back(handle);
    handle.OnCompleted([onLoaded = std::move(onLoaded)](AsyncOperation const& operation) {
        if (onLoaded)
            onLoaded(operation.Succeeded() ? operation.Result() : nullptr);
    });
}

template<typename T>
std::shared_ptr<T const> AssetAs(AssetPtr const& asset)
{
    return asset ? asset->As<T>() : nullptr;
}

// The later part of every typed load: from the package (`local`) or the
// catalogue, calling back with the asset as T, or with `fallback` when the
// load gave nothing of that type.
template<typename T>
void LoadTyped(std::string path, std::string key, bool local, OwnerRef owner, std::function<void(AsyncOperationHandle)> onHandle,
    std::function<void(std::shared_ptr<T const>)> onLoaded, std::shared_ptr<T const> fallback)
{
    // Made first, so that an owner destroyed during the load silences the callback while the
    // counting below still goes on.
    auto deliver = GuardedByOwner(owner, std::move(onLoaded));
    // Counted until the answer comes, whether or not anyone still takes it.
    ++ResourceLoaderState::Get().loadsInFlight;
    auto done = [deliver = std::move(deliver), fallback = std::move(fallback)](AssetPtr asset) {
        // Without an engine each Get() starts from a fresh state and the increment above is lost;
        // the test keeps the count from dropping below zero.
        if (auto& count = ResourceLoaderState::Get().loadsInFlight; count > 0)
            --count;
        if (!deliver)
            return;
        // A failed load and an asset of another type both end as null here, and both get the
        // fallback.
        auto typed = AssetAs<T>(asset);
        deliver(typed ? typed : fallback);
    };
    // Just one of path and key is used. A package load never calls onHandle, so a caller that asks
    // for the handle must not count on getting one.
    if (local)
        LoadLocalAsync(std::move(path), std::move(done));
    else
        LoadRemoteAsync(std::move(key), owner, std::move(onHandle), std::move(done));
}

void ReleaseAll(std::vector<AsyncOperationHandle>& handles)
{
    auto* engine = CurrentEngine();
    // Looked up and tested for null: with no engine or no catalogue left, the handles are simply
    // dropped.
    auto* catalogue = engine ? engine->Services().Get<RemoteCatalogue>() : nullptr;
    // The list is emptied before the first release, so a handle added to it meanwhile is kept, and
    // none in it has already been given back.
    auto releasing = std::move(handles);
    handles.clear();
    for (auto const& handle : releasing) {
        if (catalogue && handle.IsValid())
            catalogue->Release(handle);
    }
}

// The catalogue handles a routine holds; whatever it still holds when it
// ends is released, also when the routine is cancelled with its owner.
// Made empty at the top of the routine.
//
// The waits below are named locals, not temporaries of the co_await: g++ 12
// destroys a co_await's temporaries twice when a routine is cancelled while
// it waits on them, which frees a captured handle too early.
class HeldHandles {
public:
    HeldHandles() = default;
    // A copy would hold the same handles, and both destructors would release them.
    HeldHandles(HeldHandles const&) = delete;
    HeldHandles& operator=(HeldHandles const&) = delete;
    ~HeldHandles()
    {
        for (auto const& handle : m_handles)
            Release(handle);
    }

    void Hold(AsyncOperationHandle const& handle) { m_handles.push_back(handle); }
    static void Release(AsyncOperationHandle const& handle)
    {
        auto* engine = CurrentEngine();
        auto* catalogue = engine ? engine->Services().Get<RemoteCatalogue>() : nullptr;
        if (catalogue && handle.IsValid())
            catalogue->Release(handle);
    }
    // No longer released here: someone else holds it now.
    void Forget(AsyncOperationHandle const& handle) { std::erase(m_handles, handle); }

private:
    std::vector<AsyncOperationHandle> m_handles;
};

}

// The state belongs to the engine's services and is made on first use, so another engine starts
// with its own. Without an engine all callers share one object that the next Get() wipes: a
// reference kept across another call loses what was written through it.
ResourceLoaderState& ResourceLoaderState::Get()
{
    if (auto* engine = CurrentEngine())
        return engine->Services().GetOrCreate<ResourceLoaderState>();
    // Nothing to keep it in: each use without an engine starts from an
    // uninitialised state, and what it writes is dropped.
    static ResourceLoaderState detached;
    detached = ResourceLoaderState();
    return detached;
}

void ResourceLoader::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    TemplateComponents::Register(GetEngine());
}

// --- Types and fixed ids

std::optional<std::string_view> ResourceLoader::GetAssetPath(AssetType type)
{
    int index = Number(type);
    // An enum value can come from a cast, so both ends are checked: with 25 entries, number 24
    // gives "Audios/Voice/" and 25 gives nothing.
    if (index < 0 || index >= static_cast<int>(Folders.size()))
        return std::nullopt;
    return Folders[static_cast<std::size_t>(index)];
}

// Paired by hand, because the ids do not follow the enumerator names: TreasureBox maps to
// "Icon_Tutorial_Box". A value outside the enum falls through the switch and gives nothing.
std::optional<std::string> ResourceLoader::GetTutorialAssetId(HelpImageId id)
{
    switch (id) {
    case HelpImageId::Battle:
        return "Icon_Tutorial_Battle";
    case HelpImageId::Rank:
        return "Icon_Tutorial_Rank";
    case HelpImageId::TreasureBox:
        return "Icon_Tutorial_Box";
    case HelpImageId::EditWardane:
        return "Icon_Tutorial_BrenmarUpgrade";
    }
    return std::nullopt;
}

// Relies on the sprite types having the numbers 0 to 17, the first 18 entries of Folders. A type
// inserted among them shifts the limit, which has to be changed here as well.
bool ResourceLoader::IsSpriteAsset(AssetType type)
{
    return Number(type) >= 0 && Number(type) <= 17;
}

// For these types the caches are asked first. After a miss GetSprite still loads the asset, while
// GetSpriteAsync settles for the default.
bool ResourceLoader::IsPreload(AssetType type)
{
    switch (type) {
    case AssetType::UnitIcon:
    case AssetType::SkillIcon:
    case AssetType::EquipIcon:
    case AssetType::ItemIcon:
    case AssetType::TreasureBoxIcon:
    case AssetType::FavoriteIcon:
    case AssetType::CostumeIcon:
        return true;
    default:
        return false;
    }
}

// GetSpriteAsync uses this to pick the package over the catalogue. LoadAnyAsync does not ask it
// directly: the types it handles itself go to the package unless they are remote only.
bool ResourceLoader::IsLocalAssetOnly(AssetType type)
{
    switch (type) {
    case AssetType::EnemyIcon:
    case AssetType::RankPlateIcon:
    case AssetType::HelpImage:
    case AssetType::ConditionIcon:
    case AssetType::Model:
    case AssetType::BattleVfx:
    case AssetType::TreasureBoxVfx:
    case AssetType::AudioBgm:
        return true;
    default:
        return false;
    }
}

// LoadAnyAsync asks this after the sprite, voice and rigform types have gone their own ways, so
// there it decides just for what remains.
bool ResourceLoader::IsRemoteAssetOnly(AssetType type)
{
    return type == AssetType::RaidTitle || type == AssetType::RaidDescription;
}

bool ResourceLoader::IsAudioClipAsset(AssetType type)
{
    return type == AssetType::AudioVoice;
}

bool ResourceLoader::IsRigformAsset(AssetType type)
{
    return type == AssetType::CostumeRigform;
}

// An id on the older list is loaded from the package by path; other ids of the same kind come from
// the catalogue, unless their type is local only. The rigform and voice tests below play the same
// part for their loads.
bool ResourceLoader::IsOlderSpriteId(std::string_view assetId)
{
    return OlderAssetIds::IsSprite(assetId);
}

bool ResourceLoader::IsOlderRigformId(std::string_view assetId)
{
    return OlderAssetIds::IsRigform(assetId);
}

bool ResourceLoader::IsOlderVoiceId(std::string_view assetId)
{
    return OlderAssetIds::IsVoice(assetId);
}

// --- Synchronous loads

AssetPtr ResourceLoader::LoadLocal(AssetType type, std::string_view assetId)
{
    auto* engine = CurrentEngine();
    // The empty id is tested before IsAcceptedId, so a blank request returns null without a log
    // line.
    if (!engine || assetId.empty() || !IsAcceptedId(assetId, type))
        return nullptr;
    std::string path = LocalPath(type, assetId);
    if (path.empty()) {
        platform::Log::Warning("ResourceLoader: no folder for asset type " + std::to_string(Number(type)));
        return nullptr;
    }
    return platform::engine::GameService<LocalStore>(*engine).Load(path);
}

SpritePtr ResourceLoader::GetSprite(AssetType type, std::string_view assetId, SpritePtr defaultSprite, bool autoDefault)
{
    // A default given by the caller wins; the empty sprite stands in only when there is none.
    if (autoDefault && !defaultSprite)
        defaultSprite = EditorAssets::EmptySprite();
    // From here on every refusal returns the default, and a wrong type or a refused id never
    // reaches the store.
    if (assetId.empty() || !IsSpriteAsset(type) || !IsAcceptedId(assetId, type))
        return defaultSprite;
    // A miss is not final here: the call goes on to an ordinary load below.
    if (IsPreload(type)) {
        if (auto cached = GetPreloadCacheSprite(assetId))
            return cached;
    }
    return GetAsset<platform::ui::Sprite>(type, assetId, defaultSprite);
}

// Loaded assets are shared as const, so a new name takes a new object, and other holders keep
// seeing the old name.
SpritePtr ResourceLoader::Renamed(platform::ui::Sprite const& sprite, std::string name)
{
    auto copy = sprite;
    copy.name = std::move(name);
    return std::make_shared<platform::ui::Sprite const>(std::move(copy));
}

// Rebuilt from its parts, so a property added to AudioClip has to be passed here too, or the
// renamed clip loses it.
AudioClipPtr ResourceLoader::Renamed(platform::audio::AudioClip const& clip, std::string name)
{
    return std::make_shared<platform::audio::AudioClip const>(std::move(name), clip.Samples(), clip.Frequency(), clip.Channels());
}

ObjectTemplatePtr ResourceLoader::Renamed(platform::assets::ObjectTemplate const& description, std::string name)
{
    return std::make_shared<platform::assets::ObjectTemplate const>(std::move(name), description.Root());
}

// --- Asynchronous loads

void ResourceLoader::GetSpriteAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(SpritePtr)> onLoaded,
    SpritePtr defaultSprite, bool autoDefault)
{
    if (autoDefault && !defaultSprite)
        defaultSprite = EditorAssets::EmptySprite();
    // A refused request is answered with the default during the call itself, without asking
    // whether the owner is alive.
    if (assetId.empty() || !IsSpriteAsset(type) || !IsAcceptedId(assetId, type)) {
        if (onLoaded)
            onLoaded(defaultSprite);
        return;
    }
    // Answered at once from the caches, with the default on a miss and no load started. Callers
    // therefore need the preloads to have finished before they ask for these types.
    if (IsPreload(type)) {
        auto cached = GetPreloadCacheSprite(assetId);
        if (onLoaded)
            onLoaded(cached ? cached : defaultSprite);
        return;
    }
    // The package needs the full path and the catalogue the bare id, so both are passed and the
    // local flag picks one. With no handle callback, a catalogue handle follows the owner.
    LoadTyped<platform::ui::Sprite>(LocalPath(type, assetId), std::string(assetId), IsLocalAssetOnly(type) || IsOlderSpriteId(assetId), owner,
        {}, std::move(onLoaded), std::move(defaultSprite));
}

void ResourceLoader::GetAudioClipAsync(AssetType type, std::string_view assetId, OwnerRef owner,
    std::function<void(AsyncOperationHandle)> onOperationHandle, std::function<void(AudioClipPtr)> onLoaded, AudioClipPtr defaultAudioClip)
{
    // Voice is the one audio type accepted here; background music, for example, gets the default
    // clip.
    if (assetId.empty() || !IsAudioClipAsset(type) || !IsAcceptedId(assetId, type)) {
        if (onLoaded)
            onLoaded(defaultAudioClip);
        return;
    }
    LoadTyped<platform::audio::AudioClip>(LocalPath(type, assetId), std::string(assetId), IsOlderVoiceId(assetId), owner,
        std::move(onOperationHandle), std::move(onLoaded), std::move(defaultAudioClip));
}

void ResourceLoader::GetAudioClipAsync(
    AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded, AudioClipPtr defaultAudioClip)
{
    // The empty handle callback leaves the catalogue handle to the owner, or to the leak list when
    // the owner is not alive.
    GetAudioClipAsync(type, assetId, std::move(owner), {}, std::move(onLoaded), std::move(defaultAudioClip));
}

void ResourceLoader::GetAudioClipAsync(AssetType type, std::string_view assetId, std::function<void(AudioClipPtr)> onLoaded, AudioClipPtr defaultAudioClip)
{
    // With no owner the callback is not guarded, and a catalogue handle stays on the leak list
    // until that is released.
    GetAudioClipAsync(type, assetId, OwnerRef(), {}, std::move(onLoaded), std::move(defaultAudioClip));
}

void ResourceLoader::GetRigformAsync(
    AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(ObjectTemplatePtr)> onLoaded, ObjectTemplatePtr defaultObject)
{
    // The same order of checks as for sprites: empty id, then type, then the logged id check, so a
    // wrong type adds no line about its id.
    if (assetId.empty() || !IsRigformAsset(type) || !IsAcceptedId(assetId, type)) {
        if (onLoaded)
            onLoaded(defaultObject);
        return;
    }
    LoadTyped<platform::assets::ObjectTemplate>(LocalPath(type, assetId), std::string(assetId), IsOlderRigformId(assetId), owner, {},
        std::move(onLoaded), std::move(defaultObject));
}

void ResourceLoader::LoadAnyAsync(AssetType type, std::string_view assetId, OwnerRef owner, std::function<void(AssetPtr)> onLoaded)
{
    // The callbacks below may run after the caller's text behind the string_view is gone, so they
    // capture their own copy.
    std::string id(assetId);
    if (IsSpriteAsset(type)) {
        GetSpriteAsync(type, assetId, owner, [onLoaded, id](SpritePtr sprite) {
            if (onLoaded)
                onLoaded(Asset::Make(id, std::move(sprite)));
        });
        return;
    }
    if (IsAudioClipAsset(type)) {
        GetAudioClipAsync(type, assetId, owner, [onLoaded, id](AudioClipPtr clip) {
            if (onLoaded)
                onLoaded(Asset::Make(id, std::move(clip)));
        });
        return;
    }
    if (IsRigformAsset(type)) {
        GetRigformAsync(type, assetId, owner, [onLoaded, id](ObjectTemplatePtr description) {
            if (onLoaded)
                onLoaded(Asset::Make(id, std::move(description)));
        });
        return;
    }
    // The folder is tested before the id, so a type without one gives a single log line, even when
    // the id is empty too.
    if (assetId.empty() || !GetAssetPath(type) || !IsAcceptedId(assetId, type)) {
        if (!GetAssetPath(type))
            platform::Log::Warning("ResourceLoader: no folder for asset type " + std::to_string(Number(type)));
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    // These loads bypass LoadTyped, so the owner guard is applied here, there is no fallback, and
    // LoadsInFlight does not include them.
    auto deliver = GuardedByOwner(owner, std::move(onLoaded));
    if (IsRemoteAssetOnly(type))
        LoadRemoteAsync(std::move(id), owner, {}, std::move(deliver));
    else
        LoadLocalAsync(LocalPath(type, assetId), std::move(deliver));
}

void ResourceLoader::GetUnitVoice(std::optional<std::int32_t> unitId, std::string_view suffix, OwnerRef owner, std::function<void(AudioClipPtr)> onLoaded)
{
    // Without a unit there is no id to build, so the answer is null at once.
    if (!unitId) {
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    // The suffix brings its own separator: unit 12 with "_Win" gives "Audio_Voice_Unit_12_Win".
    std::string id = "Audio_Voice_Unit_" + std::to_string(*unitId) + std::string(suffix);
    GetAudioClipAsync(AssetType::AudioVoice, id, std::move(owner), std::move(onLoaded));
}

// --- Preloads, catalogue set-up and release

bool ResourceLoader::Initialized()
{
    return ResourceLoaderState::Get().Initialized;
}

bool ResourceLoader::PreloadLocalAssetsCompleted()
{
    return ResourceLoaderState::Get().PreloadLocalAssetsCompleted;
}

bool ResourceLoader::PreloadRemoteAssetsCompleted()
{
    return ResourceLoaderState::Get().PreloadRemoteAssetsCompleted;
}

// A second call does nothing until Reset. The first one clears everything, remote preloads
// included, so PreloadRemoteAssets has to come after it or its sprites are dropped again.
void ResourceLoader::Initialize()
{
    auto& state = ResourceLoaderState::Get();
    if (state.Initialized)
        return;
    // Also lowers the local completed flag, without which PreloadLocalAssets would return early
    // and keep the old cache.
    Reset();
    PreloadLocalAssets();
    state.Initialized = true;
}

// Leaves loadsInFlight alone, because loads already under way still complete and count themselves
// down.
void ResourceLoader::Reset()
{
    ReleasePreloadRemoteAssets();
    ReleasePreloadLocalAssets();
    ReleaseLeakRemoteAssets();
    ResourceLoaderState::Get().Initialized = false;
}

void ResourceLoader::PreloadLocalAssets()
{
    auto& state = ResourceLoaderState::Get();
    if (state.PreloadLocalAssetsCompleted)
        return;
    ReleasePreloadLocalAssets();
    if (auto* engine = CurrentEngine()) {
        auto& store = platform::engine::GameService<LocalStore>(*engine);
        for (auto folder : LocalPreloadFolders) {
            for (auto const& asset : store.LoadAll(folder, AssetKind::Sprite)) {
                // Keyed by the sprite's own name, not its path, so the name has to equal the asset
                // id that callers ask for. Where two folders hold the same name, the later folder
                // wins.
                if (auto sprite = asset->As<platform::ui::Sprite>())
                    state.preloadCacheLocalSprites[sprite->name] = sprite;
            }
        }
    }
    // Set even when no sprite was found, or there was no engine: it tells that the pass was made,
    // not that the cache holds anything.
    state.PreloadLocalAssetsCompleted = true;
}

void ResourceLoader::ReleasePreloadLocalAssets()
{
    auto& state = ResourceLoaderState::Get();
    state.PreloadLocalAssetsCompleted = false;
    state.preloadCacheLocalSprites.clear();
}

// Runs three waits in order: initialise, check for updates, then update the catalogues the check
// named. onError is called once at most, when there is no engine or when the check or the update
// fails.
platform::engine::Routine ResourceLoader::SetupRemoteCatalogue(std::function<void()> onError)
{
    HeldHandles held;
    auto* engine = CurrentEngine();
    if (!engine) {
        if (onError)
            onError();
        co_return;
    }
    auto& catalogue = platform::engine::GameService<RemoteCatalogue>(*engine);
    // Its outcome is not examined: a catalogue that did not initialise fails its check.
    AsyncOperationHandle initialising = catalogue.Initialize();
    // Held before the wait, so a routine cancelled while waiting still gives the handle back.
    held.Hold(initialising);
    auto initialisingDone = platform::engine::WaitUntilCondition([initialising] { return initialising.IsDone(); });
    co_await initialisingDone;
    HeldHandles::Release(initialising);

    AsyncOperationHandle check = catalogue.CheckForCatalogUpdates();
    held.Hold(check);
    auto checkDone = platform::engine::WaitUntilCondition([check] { return check.IsDone(); });
    co_await checkDone;
    if (!check.Succeeded()) {
        HeldHandles::Release(check);
        if (onError)
            onError();
        co_return;
    }
    std::vector<std::string> catalogues = check.Operation()->Catalogues();
    // Nothing to update counts as success, so onError is not called.
    if (catalogues.empty()) {
        HeldHandles::Release(check);
        co_return;
    }
    AsyncOperationHandle update = catalogue.UpdateCatalogs(std::move(catalogues));
    held.Hold(update);
    auto updateDone = platform::engine::WaitUntilCondition([update] { return update.IsDone(); });
    co_await updateDone;
    // The outcome is read before the release, which gives up the operation it is read from.
    bool updated = update.Succeeded();
    HeldHandles::Release(update);
    HeldHandles::Release(check);
    if (!updated && onError)
        onError();
}

// Loads all sprites under the preload label and puts them in the remote cache. On failure the
// cache stays empty, the completed flag stays false and onError is called.
platform::engine::Routine ResourceLoader::PreloadRemoteAssets(std::function<void()> onError)
{
    HeldHandles held;
    // The former preload goes first, so a repeated run replaces it; until the new one completes,
    // look-ups find just the local sprites.
    ReleasePreloadRemoteAssets();
    auto* engine = CurrentEngine();
    if (!engine) {
        if (onError)
            onError();
        co_return;
    }
    AsyncOperationHandle loading = platform::engine::GameService<RemoteCatalogue>(*engine).LoadAssets(std::string(PreloadLabel), AssetKind::Sprite);
    held.Hold(loading);
    auto loadingDone = platform::engine::WaitUntilCondition([loading] { return loading.IsDone(); });
    co_await loadingDone;
    if (!loading.Succeeded()) {
        HeldHandles::Release(loading);
        platform::Log::Error("ResourceLoader: the remote preload of \"Preload-Sprite\" failed");
        if (onError)
            onError();
        co_return;
    }
    auto& state = ResourceLoaderState::Get();
    for (auto const& asset : loading.Operation()->Results()) {
        if (auto sprite = asset->As<platform::ui::Sprite>())
            state.preloadCacheRemoteSprites[sprite->name] = sprite;
    }
    // The handle changes hands from the routine to the state. Without Forget it would be released
    // as the routine ends, while the cache still offers its sprites.
    held.Forget(loading);
    state.loadOperationHandles.push_back(loading);
    // Raised last, when the cache is filled and the handle is kept.
    state.PreloadRemoteAssetsCompleted = true;
}

void ResourceLoader::ReleasePreloadRemoteAssets()
{
    auto& state = ResourceLoaderState::Get();
    state.PreloadRemoteAssetsCompleted = false;
    // The cache is emptied before the handles go back, so it offers no sprite whose handle has
    // been released.
    state.preloadCacheRemoteSprites.clear();
    ReleaseAll(state.loadOperationHandles);
}

// These handles have no owner that would release them, so call this when the assets loaded without
// one are no longer in use.
void ResourceLoader::ReleaseLeakRemoteAssets()
{
    ReleaseAll(ResourceLoaderState::Get().leakOperationHandles);
}

// Unlike Reset, this keeps the local cache and the Initialized flag, so local preload sprites can
// still be found afterwards.
void ResourceLoader::Cleanup()
{
    ReleasePreloadRemoteAssets();
    ReleaseLeakRemoteAssets();
}

SpritePtr ResourceLoader::GetPreloadCacheSprite(std::string_view assetId)
{
    if (assetId.empty())
        return nullptr;
    auto const& state = ResourceLoaderState::Get();
    // The remote cache is asked first, so a downloaded sprite takes the place of a packaged one
    // with the same name.
    if (auto found = state.preloadCacheRemoteSprites.find(assetId); found != state.preloadCacheRemoteSprites.end())
        return found->second;
    if (auto found = state.preloadCacheLocalSprites.find(assetId); found != state.preloadCacheLocalSprites.end())
        return found->second;
    return nullptr;
}

std::size_t ResourceLoader::LoadsInFlight()
{
    return ResourceLoaderState::Get().loadsInFlight;
}

// Counts operations, not sprites: a successful preload adds one handle however many sprites it
// brought.
std::size_t ResourceLoader::LoadOperationHandleCount()
{
    return ResourceLoaderState::Get().loadOperationHandles.size();
}

// Grows with each catalogue load that had neither a handle callback nor a live owner, and returns
// to zero when the leak list is released.
std::size_t ResourceLoader::LeakOperationHandleCount()
{
    return ResourceLoaderState::Get().leakOperationHandles.size();
}

}
