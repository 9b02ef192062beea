#include "data/DB.h"

#include "data/EditorManifest.h"
#include "foundation/RecordJson.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Brenmar::Data {

namespace {

std::shared_ptr<EditorAsset> Named(std::string const& name)
{
    return name.empty() ? nullptr : std::make_shared<EditorAsset>(EditorAsset { name });
}

std::vector<std::shared_ptr<EditorAsset>> AllNamed(std::vector<std::string> const& names)
{
    std::vector<std::shared_ptr<EditorAsset>> assets;
    for (auto const& name : names) {
        if (auto asset = Named(name))
            assets.push_back(std::move(asset));
    }
    return assets;
}

}

std::filesystem::path DB::DefaultEditorManifest()
{
    char const* source = std::getenv("BRENMAR_SOURCE_DIR");
    std::filesystem::path const fallback = std::filesystem::path(source ? source : "") / "assets/editor/db_manifest.json";
    return platform::Current<platform::Settings>::Get().GetString(EditorManifestSetting, fallback.string());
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
    spriteEmpty = Named(manifest.spriteEmpty);
    spriteGem = Named(manifest.spriteGem);
    spriteEnhanceMaterial = Named(manifest.spriteEnhanceMaterial);
    sprites = AllNamed(manifest.sprites);
    seAudios = AllNamed(manifest.seAudios);
    voiceAudios = AllNamed(manifest.voiceAudios);
    goTemplates = std::move(manifest.goTemplates);
    // Templates built for the old list are not what the new one names.
    m_templates.clear();
    return true;
}

}
