/*
 * Fills the store's sprites, clips and template names from a manifest file and answers the
 * EditorAssets questions from them. LoadEditorManifest parses the whole text into a local manifest
 * before it touches a field, which is why both of its failure exits leave the earlier assets in
 * place. Each name is then loaded as "folder/name" and checked for its kind. The service installed
 * by OnCreate holds no assets itself: it calls the static look-ups at the time of each question.
 */
#include "data/DB.h"

#include "data/EditorManifest.h"
#include "foundation/EditorAssets.h"
#include "foundation/RecordJson.h"
#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/GameService.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Brenmar::Data {

namespace {

// The asset of that kind at folder/name in the local store; none for an
// empty name, or (with the store's log line) one the package lacks.
template<typename T>
std::shared_ptr<T const> LoadNamed(platform::assets::LocalStore const& store, std::string const& folder, std::string const& name)
{
    if (name.empty())
        return nullptr;
    auto const asset = store.Load(folder + "/" + name);
    auto typed = asset ? asset->As<T>() : nullptr;
    // An asset of another kind, such as a clip listed among the sprites, ends as null just like a
    // missing one.
    if (asset && !typed)
        platform::Log::Warning("DB: the editor asset " + folder + "/" + name + " is a " + platform::assets::ToString(asset->Kind()));
    return typed;
}

// Keeps the manifest's order but closes the gaps: for "a", "", "b" with both assets present, "b"
// lands at index 1, not 2. An index into the manifest list is therefore no index into the result.
template<typename T>
std::vector<std::shared_ptr<T const>> LoadAllNamed(platform::assets::LocalStore const& store, std::string const& folder, std::vector<std::string> const& names)
{
    std::vector<std::shared_ptr<T const>> assets;
    for (auto const& name : names) {
        if (auto asset = LoadNamed<T>(store, folder, name))
            assets.push_back(std::move(asset));
    }
    return assets;
}

// What the asset loader and the audio manager, one room below, ask of the
// store; each answer goes through the store's own look-up.
class StoreEditorAssets : public EditorAssets {
public:
    std::shared_ptr<platform::ui::Sprite const> GetEmptySprite() const override { return DB::GetEmptySprite(); }
    platform::audio::ClipPtr GetSeAudioClip(std::string_view clipName) const override { return DB::GetSeAudioClip(clipName); }
    platform::audio::ClipPtr GetVoiceAudioClip(std::string_view clipName) const override { return DB::GetVoiceAudioClip(clipName); }
};

}

std::filesystem::path DB::DefaultEditorManifest()
{
    std::string fallback = "assets/editor/db_manifest.json";
    // A variable that is set but empty counts as unset. With "/src" the fallback becomes
    // "/src/assets/editor/db_manifest.json".
    if (char const* source = std::getenv("BRENMAR_SOURCE_DIR"); source && *source)
        fallback = std::string(source) + "/" + fallback;
    return platform::Current<platform::Settings>::Get().GetString(EditorManifestSetting, fallback);
}

bool DB::LoadEditorManifest(std::filesystem::path const& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        platform::Log::Error("DB: the editor manifest " + file.string() + " cannot be read; no editor assets");
        return false;
    }
    std::stringstream text;
    text << input.rdbuf();
    EditorManifest manifest;
    try {
        manifest = Json::ReadText<EditorManifest>(text.str());
    } catch (Json::ReadError const& error) {
        platform::Log::Error("DB: the editor manifest " + file.string() + " does not read: " + error.what());
        return false;
    }
    // From here the fields are replaced and the result is true even when single assets are
    // missing: true means the manifest was read, not that every name was found.
    auto const& store = platform::engine::GameService<platform::assets::LocalStore>(GetEngine());
    spriteEmpty = LoadNamed<platform::ui::Sprite>(store, manifest.spriteFolder, manifest.spriteEmpty);
    spriteGem = LoadNamed<platform::ui::Sprite>(store, manifest.spriteFolder, manifest.spriteGem);
    spriteEnhanceMaterial = LoadNamed<platform::ui::Sprite>(store, manifest.spriteFolder, manifest.spriteEnhanceMaterial);
    sprites = LoadAllNamed<platform::ui::Sprite>(store, manifest.spriteFolder, manifest.sprites);
    seAudios = LoadAllNamed<platform::audio::AudioClip>(store, manifest.seFolder, manifest.seAudios);
    voiceAudios = LoadAllNamed<platform::audio::AudioClip>(store, manifest.voiceFolder, manifest.voiceAudios);
    goTemplates = std::move(manifest.goTemplates);
    // Templates built for the old list are not what the new one names.
    m_templates.clear();
    return true;
}

void DB::OnCreate()
{
    // Must run before the test below, which relies on Instance() being settled. A DB that is not
    // the instance installs no service.
    SingletonSceneBehaviour<DB>::OnCreate();
    if (Instance() == this)
        GetEngine().Services().Set<EditorAssets>(std::make_shared<StoreEditorAssets>());
}

}
