#pragma once

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Forward.h"
#include "platform/http/Forward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

// The remote content catalogue, over HTTP. On the content host, below the
// base address:
//   "catalogue.json": {"catalogues": [{"id": "remote_main", "hash": "…", "file": "remote_main.json"}, …]}
//   each catalogue file: {"assets": [entry, …]}, entries as in AssetDecoder.h
//   with an optional "labels": ["Preload-Sprite", …]; the key of an entry is its name.
// Files are fetched with a POST of an empty body (the transport speaks POST only).
//
// Operations complete on later frames (the engine's asset step) and hand
// back a handle that says done / succeeded / failed and holds the result:
// - Initialize: readies the catalogue; loads need no initialisation of their own.
// - CheckForCatalogUpdates: fetches the list; its result names the
//   catalogues whose hash differs from the one applied (all of them at first).
// - UpdateCatalogs(ids): fetches those catalogues and applies them all, or
//   none when one cannot be fetched or read; an entry that cannot be read is
//   logged and left out (loads of its key then fail).
// - LoadAsset(key), LoadAssets(label, kind): from the applied catalogues, in
//   memory. A key that no catalogue has fails; a label that no entry carries
//   gives an empty list.
// Every handle is released once with Release. A successful load keeps its
// assets loaded (a reference count per key) until its handle is released.
//
// Failures can be injected per operation and per key (catalogue id, asset
// key or label), for tests and the server-fault scenarios; an injected
// failure fails the operation like a network error would, with a log line.
class RemoteCatalogue {
public:
    enum class Operation {
        Initialize,
        CheckForUpdates,
        UpdateCatalogs,
        LoadAsset,
        LoadAssets,
    };

    // Made by GameService, for its engine, with the asset frame step.
    static std::shared_ptr<RemoteCatalogue> MakeService(engine::Engine& engine);
    // The setting "catalogue_url", else "server_base_url" + "/catalogue".
    static std::string DefaultBaseUrl();

    RemoteCatalogue();
    ~RemoteCatalogue();
    RemoteCatalogue(RemoteCatalogue const&) = delete;
    RemoteCatalogue& operator=(RemoteCatalogue const&) = delete;

    void SetBaseUrl(std::string url) { m_baseUrl = std::move(url); }
    std::string const& BaseUrl() const { return m_baseUrl; }
    // The transport (the real libcurl one unless a test gives another).
    void SetTransport(std::shared_ptr<http::Transport> transport);
    http::Transport& GetTransport();

    AsyncOperationHandle Initialize();
    AsyncOperationHandle CheckForCatalogUpdates();
    AsyncOperationHandle UpdateCatalogs(std::vector<std::string> catalogueIds);
    AsyncOperationHandle LoadAsset(std::string key);
    AsyncOperationHandle LoadAssets(std::string label, AssetKind kind);
    // Releases the handle's hold (once; a second release or an empty handle
    // is logged and ignored).
    void Release(AsyncOperationHandle const& handle);

    bool IsInitialized() const { return m_initialized; }
    // How many successful, unreleased loads hold the asset of `key`.
    std::int32_t ReferenceCount(std::string_view key) const;
    // Handles made and not yet released.
    std::size_t UnreleasedHandles() const { return m_unreleased; }
    std::size_t EntryCount() const { return m_entries.size(); }
    // Adds an entry as if an applied catalogue held it (tests, benchmarks).
    void AddEntry(AssetPtr asset, std::vector<std::string> labels = {});

    // `key` empty: every call of that operation fails.
    void InjectFailure(Operation operation, std::string key = {});
    void ClearFailures() { m_failures.clear(); }

    // Advances the transfers and completes the operations due; run by the
    // engine once per frame.
    void Step(std::int64_t frame);
    std::size_t Pending() const { return m_pending.size(); }

private:
    struct Entry {
        AssetPtr asset;
        std::vector<std::string> labels;
        std::string catalogue;
    };
    struct Listed {
        std::string hash;
        std::string file;
    };
    struct PendingOperation;

    AsyncOperationHandle Start(Operation operation, std::string key, std::string description);
    bool IsInjected(Operation operation, std::string_view key) const;
    std::shared_ptr<http::HttpRequest> Fetch(std::string_view file);
    // Whether the pending operation has finished (and settled it).
    bool Advance(PendingOperation& pending, std::int64_t frame);
    void FinishCheck(PendingOperation& pending);
    void FinishUpdate(PendingOperation& pending);
    void FinishLoad(PendingOperation& pending);
    void FinishLabelLoad(PendingOperation& pending);
    void Fail(PendingOperation& pending, std::string error);

    std::string m_baseUrl;
    std::shared_ptr<http::Transport> m_transport;
    engine::Engine* m_engine { nullptr };
    bool m_initialized { false };
    std::map<std::string, Listed, std::less<>> m_listed;
    std::map<std::string, std::string, std::less<>> m_appliedHashes;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<std::string, std::int32_t, std::less<>> m_references;
    std::set<std::pair<Operation, std::string>> m_failures;
    std::vector<std::unique_ptr<PendingOperation>> m_pending;
    // The keys each successful load holds, until its handle is released.
    std::map<std::shared_ptr<AsyncOperation>, std::vector<std::string>> m_holds;
    std::size_t m_unreleased { 0 };
};

}
