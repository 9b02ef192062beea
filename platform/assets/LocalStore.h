#pragma once

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Forward.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

// The application package's resources: every asset by its path ("folder/
// name", as "Textures/Unit/Icon/Icon_Unit_1"), read once from the asset
// files below the package folder. An asset file is a JSON object
// {"assets": [entry, ...]} (entries as in AssetDecoder.h); its entries live
// in the file's folder, relative to the package folder, whatever the file is
// called. Paths are only looked up in this index, never opened as files.
//
// The package folder is the setting "asset_root", by default
// "$BRENMAR_SOURCE_DIR/assets/package" (or "assets/package" without that
// variable). One store per engine, opened on first use.
class LocalStore {
public:
    // Made by GameService, for its engine: opens the package, with the asset frame step.
    static std::shared_ptr<LocalStore> MakeService(engine::Engine& engine);
    // The folder the setting or the default names.
    static std::filesystem::path DefaultPackageFolder();

    LocalStore() = default;
    ~LocalStore();

    // Indexes every asset file below `folder` (replacing what was indexed).
    // A file or entry that cannot be read is logged and skipped; returns
    // false when the folder itself cannot be read.
    bool OpenPackage(std::filesystem::path const& folder);
    void Clear();
    // Adds (or replaces) one asset under `folder` + "/" + its name.
    void Add(std::string_view folder, AssetPtr asset);

    bool Has(std::string_view path) const;
    std::size_t Count() const { return m_assets.size(); }
    // Synchronous load; null (with a log line) when the package lacks it.
    AssetPtr Load(std::string_view path) const;
    // Completes on the next frame's asset step, as Succeeded with the asset,
    // or as Failed (with a log line) when the package lacks it.
    AsyncOperationHandle LoadAsync(std::string path);
    // Every asset of `kind` directly in `folder` (not in its sub-folders),
    // in path order.
    std::vector<AssetPtr> LoadAll(std::string_view folder, AssetKind kind) const;
    // The path of every asset of `kind`, in path order.
    std::vector<std::string> Paths(AssetKind kind) const;
    // An operation with no asset that succeeds on the next frame's asset step.
    AsyncOperationHandle CompleteNextFrame(std::string description);

    // Completes the asynchronous loads asked for before this frame; run by
    // the engine once per frame.
    void Step(std::int64_t frame);
    std::size_t Pending() const { return m_pending.size(); }

private:
    struct PendingLoad {
        std::string path;
        std::shared_ptr<AsyncOperation> operation;
        std::int64_t askedInFrame;
        // False: nothing to load, the operation just succeeds.
        bool loads { true };
    };

    void ReadFile(std::filesystem::path const& file, std::string const& folder);

    engine::Engine* m_engine { nullptr };
    std::map<std::string, AssetPtr, std::less<>> m_assets;
    std::vector<PendingLoad> m_pending;
};

}
