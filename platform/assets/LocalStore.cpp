/*
 * Builds an in-memory index from package path to asset and answers loads from it. OpenPackage()
 * walks the folder, ReadFile() decodes the entries of one file and Add() files them under folder
 * and name. Synchronous loads read the index directly; asynchronous ones queue an operation
 * stamped with the current frame, which Step() settles in a later frame. Both kinds of queued
 * operation share m_pending, and its `loads` flag tells them apart.
 */
#include "platform/assets/LocalStore.h"

#include "platform/assets/AssetDecoder.h"
#include "platform/assets/AssetFrame.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <boost/json/parse.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::assets {

std::shared_ptr<LocalStore> LocalStore::MakeService(engine::Engine& engine)
{
    auto made = std::make_shared<LocalStore>();
    made->m_engine = &engine;
    made->OpenPackage(DefaultPackageFolder());
    // Asking for this service is what installs the frame hook that drives Step(); the queued
    // operations depend on it.
    engine::GameService<AssetFrame>(engine);
    return made;
}

LocalStore::~LocalStore() = default;

// The "asset_root" setting wins over the fallback. A variable that is set but empty counts as
// unset; with the value /src the fallback is /src/assets/package.
std::filesystem::path LocalStore::DefaultPackageFolder()
{
    std::string fallback = "assets/package";
    if (char const* source = std::getenv("BRENMAR_SOURCE_DIR"); source && *source)
        fallback = std::string(source) + "/assets/package";
    return platform::Current<platform::Settings>::Get().GetString("asset_root", fallback);
}

bool LocalStore::OpenPackage(std::filesystem::path const& folder)
{
    // Cleared before the folder is tried, so a failed open leaves an empty index, not the previous
    // one.
    m_assets.clear();
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(folder, error);
    if (error) {
        platform::Log::Error("LocalStore: cannot read the package folder '" + folder.string() + "': " + error.message());
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto const& entry : walk) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Sorted, so a name given twice resolves the same way on every machine.
    std::sort(files.begin(), files.end());
    // With the package at pkg, the file pkg/Textures/Unit/icons.json gives the folder
    // "Textures/Unit". generic_string() keeps the separators as '/' on all platforms, to match the
    // index keys.
    for (auto const& file : files)
        ReadFile(file, file.parent_path().lexically_relative(folder).generic_string());
    return true;
}

void LocalStore::ReadFile(std::filesystem::path const& file, std::string const& folder)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    boost::system::error_code error;
    auto document = boost::json::parse(text.str(), error);
    // A failed parse leaves a null document, so `assets` is null as well and the check below
    // covers both cases.
    auto const* assets = document.is_object() ? document.as_object().if_contains("assets") : nullptr;
    if (error || !assets || !assets->is_array()) {
        platform::Log::Error("LocalStore: '" + file.generic_string() + "' is not an asset file"
            + (error ? ": " + error.message() : std::string()));
        return;
    }
    for (auto const& entry : assets->as_array()) {
        std::string why;
        auto asset = entry.is_object() ? AssetDecoder::Decode(entry.as_object(), why) : nullptr;
        if (!asset) {
            platform::Log::Error("LocalStore: '" + file.generic_string() + "': " + (why.empty() ? "an entry that is not an object" : why));
            continue;
        }
        // A file directly in the package folder has the relative folder "."; it becomes empty so
        // that its keys are bare names without a "./" prefix.
        Add(folder == "." ? std::string_view() : std::string_view(folder), std::move(asset));
    }
}

void LocalStore::Clear()
{
    m_assets.clear();
}

void LocalStore::Add(std::string_view folder, AssetPtr asset)
{
    if (!asset)
        return;
    // Built before `asset` is moved into the map. An existing entry at the same path is replaced,
    // so of two files in one folder giving the same name, the later in sorted order wins.
    std::string path = folder.empty() ? asset->Name() : std::string(folder) + "/" + asset->Name();
    m_assets[std::move(path)] = std::move(asset);
}

bool LocalStore::Has(std::string_view path) const
{
    return m_assets.find(path) != m_assets.end();
}

AssetPtr LocalStore::Load(std::string_view path) const
{
    auto found = m_assets.find(path);
    if (found == m_assets.end()) {
        platform::Log::Warning("LocalStore: no asset at '" + std::string(path) + "'");
        return nullptr;
    }
    return found->second;
}

AsyncOperationHandle LocalStore::LoadAsync(std::string path)
{
    auto operation = std::make_shared<AsyncOperation>("local load '" + path + "'");
    // The stamp makes Step() hold the load back until a later frame. A store without an engine
    // stamps 0, so a Step() with any positive frame completes it.
    std::int64_t frame = m_engine ? m_engine->GetTime().FrameCount() : 0;
    m_pending.push_back({ std::move(path), operation, frame });
    return AsyncOperationHandle(std::move(operation));
}

AsyncOperationHandle LocalStore::CompleteNextFrame(std::string description)
{
    auto operation = std::make_shared<AsyncOperation>(std::move(description));
    std::int64_t frame = m_engine ? m_engine->GetTime().FrameCount() : 0;
    m_pending.push_back({ std::string(), operation, frame, false });
    return AsyncOperationHandle(std::move(operation));
}

std::vector<AssetPtr> LocalStore::LoadAll(std::string_view folder, AssetKind kind) const
{
    std::vector<AssetPtr> found;
    std::string prefix = std::string(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    // Keys are sorted, so those sharing a prefix are adjacent and the walk can stop at the first
    // mismatch. The added '/' keeps "Icon" from matching "Icons/...".
    for (auto it = m_assets.lower_bound(prefix); it != m_assets.end() && it->first.starts_with(prefix); ++it) {
        // A further '/' after the prefix means a sub-folder: for "Textures/Unit/Icon/", the key
        // ending in "Big/Icon_Big" is passed over. An empty folder selects the assets at the top
        // level.
        if (it->first.find('/', prefix.size()) == std::string::npos && it->second->Kind() == kind)
            found.push_back(it->second);
    }
    return found;
}

std::vector<std::string> LocalStore::Paths(AssetKind kind) const
{
    std::vector<std::string> paths;
    for (auto const& [path, asset] : m_assets) {
        if (asset->Kind() == kind)
            paths.push_back(path);
    }
    return paths;
}

void LocalStore::Step(std::int64_t frame)
{
    // Loads asked for during this walk (by a completion) wait for the next frame.
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    // A load asked for in frame 5 stays queued at Step(5) and is settled at Step(6).
    for (auto& load : m_pending)
        (load.askedInFrame < frame ? due : later).push_back(std::move(load));
    // Must happen before any operation is settled: callbacks may append to m_pending, while the
    // loop below walks the separate `due` list.
    m_pending = std::move(later);
    for (auto& load : due) {
        if (!load.loads) {
            load.operation->Succeed();
            continue;
        }
        // The lookup is done now, not when the load was asked for, so assets added or cleared in
        // between count.
        auto found = m_assets.find(load.path);
        if (found == m_assets.end()) {
            platform::Log::Warning("LocalStore: no asset at '" + load.path + "'");
            load.operation->Fail("no asset at '" + load.path + "'");
        } else {
            load.operation->Succeed(found->second);
        }
    }
}

}
