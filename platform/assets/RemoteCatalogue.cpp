/*
 * Queues catalogue operations and settles them from the engine's frame step. Public calls go
 * through Start, which appends a PendingOperation to m_pending and returns a handle sharing its
 * result; checks and updates also attach requests. Step polls the transport, and Advance settles
 * what is due through a Finish method or Fail. A check fills m_listed, an update uses that to find
 * its files and fills m_entries and m_appliedHashes, and loads read m_entries, so the calls build
 * on each other in that order. Release undoes what a load recorded in m_references and m_holds.
 */
#include "platform/assets/RemoteCatalogue.h"

#include "platform/assets/AssetDecoder.h"
#include "platform/assets/AssetFrame.h"
#include "platform/assets/AssetKey.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/HttpRequest.h"

#include <boost/json/parse.hpp>

#include <algorithm>

namespace platform::assets {

namespace {

constexpr std::string_view ListFile = "catalogue.json";
constexpr std::string_view JsonType = "application/json";

// The words are made to fit the injected failure message in Advance. The final return covers a
// value outside the enumerators.
char const* ToString(RemoteCatalogue::Operation operation)
{
    switch (operation) {
    case RemoteCatalogue::Operation::Initialize:
        return "initialise";
    case RemoteCatalogue::Operation::CheckForUpdates:
        return "check for updates";
    case RemoteCatalogue::Operation::UpdateCatalogs:
        return "update";
    case RemoteCatalogue::Operation::LoadAsset:
        return "load";
    case RemoteCatalogue::Operation::LoadAssets:
        return "load by label";
    }
    return "?";
}

// The answer's JSON object, or null with `error` set.
boost::json::object const* ReadAnswer(http::HttpRequest const& request, boost::json::value& document, std::string& error)
{
    // Tested before the status, so a broken transfer is reported with its own error text rather
    // than a status code.
    if (request.HasNetworkError()) {
        error = "'" + request.Url() + "': " + request.NetworkError();
        return nullptr;
    }
    // Only 200 counts as an answer; other success codes such as 204 fail too.
    if (request.StatusCode() != 200) {
        error = "'" + request.Url() + "': HTTP status " + std::to_string(request.StatusCode());
        return nullptr;
    }
    boost::system::error_code parseError;
    document = boost::json::parse(request.Body(), parseError);
    if (parseError || !document.is_object()) {
        error = "'" + request.Url() + "' does not parse as a JSON object";
        return nullptr;
    }
    // The pointer leads into the caller's `document`, which must therefore live as long as the
    // answer is read.
    return &document.as_object();
}

}

// One queued operation, owned by m_pending, while its result is shared with the caller's handle.
// For an update, requests[i] answers catalogueIds[i], so the two lists must keep the same order.
struct RemoteCatalogue::PendingOperation {
    Operation operation;
    std::string key;
    std::shared_ptr<AsyncOperation> result;
    std::int64_t askedInFrame { 0 };
    AssetKind kind { AssetKind::Sprite };
    std::vector<std::string> catalogueIds;
    std::vector<std::shared_ptr<http::HttpRequest>> requests;
    // Decided when the operation starts; injecting or clearing failures afterwards does not change
    // it.
    bool injected { false };
};

std::shared_ptr<RemoteCatalogue> RemoteCatalogue::MakeService(engine::Engine& engine)
{
    auto made = std::make_shared<RemoteCatalogue>();
    made->m_engine = &engine;
    // The returned service is not needed here; asking for it brings the frame step into being for
    // this engine.
    engine::GameService<AssetFrame>(engine);
    return made;
}

std::string RemoteCatalogue::DefaultBaseUrl()
{
    auto const& settings = platform::Current<platform::Settings>::Get();
    std::string server = settings.GetString("server_base_url", "http://127.0.0.1:4567");
    // Trailing slashes go so that the joined default has exactly one before "catalogue". A
    // "catalogue_url" setting replaces the joined address and is taken as written.
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return settings.GetString("catalogue_url", server + "/catalogue");
}

RemoteCatalogue::RemoteCatalogue()
    : m_baseUrl(DefaultBaseUrl())
{
}

// Defaulted here and not in the header, because destroying the unique_ptrs in m_pending needs the
// complete PendingOperation.
RemoteCatalogue::~RemoteCatalogue() = default;

void RemoteCatalogue::SetTransport(std::shared_ptr<http::Transport> transport)
{
    // Step polls only the transport held here, so set it before starting checks or updates;
    // requests made on an earlier one are no longer polled by the catalogue.
    m_transport = std::move(transport);
}

http::Transport& RemoteCatalogue::GetTransport()
{
    // Made on first use, so a catalogue that never fetches creates no curl transport.
    if (!m_transport)
        m_transport = std::make_shared<http::CurlTransport>();
    return *m_transport;
}

bool RemoteCatalogue::IsInjected(Operation operation, std::string_view key) const
{
    // An entry without a key matches every call of the operation; otherwise the key must match
    // exactly.
    return m_failures.contains({ operation, std::string() }) || m_failures.contains({ operation, std::string(key) });
}

void RemoteCatalogue::InjectFailure(Operation operation, std::string key)
{
    m_failures.insert({ operation, std::move(key) });
}

// The new operation is the last element of m_pending on return. Callers rely on that when they use
// m_pending.back() to add requests or a kind.
AsyncOperationHandle RemoteCatalogue::Start(Operation operation, std::string key, std::string description)
{
    auto pending = std::make_unique<PendingOperation>();
    pending->operation = operation;
    pending->key = std::move(key);
    pending->result = std::make_shared<AsyncOperation>(std::move(description));
    pending->askedInFrame = m_engine ? m_engine->GetTime().FrameCount() : 0;
    pending->injected = IsInjected(operation, pending->key);
    AsyncOperationHandle handle(pending->result);
    m_pending.push_back(std::move(pending));
    // Counted at the start whatever the outcome, so handles of failed operations have to be
    // released as well.
    ++m_unreleased;
    return handle;
}

std::shared_ptr<http::HttpRequest> RemoteCatalogue::Fetch(std::string_view file)
{
    std::string url = m_baseUrl;
    // Adds the separator only when the base address lacks it, so both spellings of the setting
    // work.
    if (!url.empty() && url.back() != '/')
        url += '/';
    url += file;
    return GetTransport().Post(std::move(url), std::string(), JsonType);
}

AsyncOperationHandle RemoteCatalogue::Initialize()
{
    return Start(Operation::Initialize, {}, "catalogue initialisation");
}

AsyncOperationHandle RemoteCatalogue::CheckForCatalogUpdates()
{
    auto handle = Start(Operation::CheckForUpdates, {}, "catalogue update check");
    auto& pending = *m_pending.back();
    // An injected check sends nothing. Advance fails it before FinishCheck, which would otherwise
    // read the first request.
    if (!pending.injected)
        pending.requests.push_back(Fetch(ListFile));
    return handle;
}

AsyncOperationHandle RemoteCatalogue::UpdateCatalogs(std::vector<std::string> catalogueIds)
{
    std::string joined;
    for (auto const& id : catalogueIds)
        joined += (joined.empty() ? "" : ", ") + id;
    auto handle = Start(Operation::UpdateCatalogs, {}, "catalogue update of " + joined);
    auto& pending = *m_pending.back();
    // Start tested only the blanket failure, as an update has no single key. One injected id fails
    // the whole update.
    for (auto const& id : catalogueIds)
        pending.injected = pending.injected || IsInjected(Operation::UpdateCatalogs, id);
    pending.catalogueIds = std::move(catalogueIds);
    if (pending.injected)
        return handle;
    for (auto const& id : pending.catalogueIds) {
        auto listed = m_listed.find(id);
        if (listed == m_listed.end()) {
            // The emptied list is the signal: with ids "main" and "nowhere" and only "main"
            // listed, 0 requests stand against 2 ids, and FinishUpdate sees the mismatch. An
            // update of no ids has 0 against 0 and succeeds.
            pending.requests.clear();
            pending.key = id; // FinishUpdate reports it
            break;
        }
        pending.requests.push_back(Fetch(listed->second.file));
    }
    return handle;
}

AsyncOperationHandle RemoteCatalogue::LoadAsset(std::string key)
{
    // Built in its own statement because `key` is moved into the call, and the order in which
    // arguments are evaluated is not fixed.
    std::string description = "catalogue load of '" + key + "'";
    return Start(Operation::LoadAsset, std::move(key), std::move(description));
}

AsyncOperationHandle RemoteCatalogue::LoadAssets(std::string label, AssetKind kind)
{
    std::string description = "catalogue load of label '" + label + "'";
    auto handle = Start(Operation::LoadAssets, std::move(label), std::move(description));
    // Setting the kind after Start is in time, since operations are settled only by Step.
    m_pending.back()->kind = kind;
    return handle;
}

void RemoteCatalogue::Release(AsyncOperationHandle const& handle)
{
    if (!handle.IsValid()) {
        platform::Log::Warning("RemoteCatalogue: release of a handle that is empty or already released");
        return;
    }
    auto& operation = *handle.m_operation;
    // The mark sits on the shared operation, not on the handle. A load released while still
    // pending finds it on completion and takes no reference.
    operation.m_released = true;
    --m_unreleased;
    auto held = m_holds.find(handle.m_operation);
    // Only successful loads have holds, so the release of any other operation ends here.
    if (held == m_holds.end())
        return;
    for (auto const& key : held->second) {
        auto count = m_references.find(key);
        // A count of 2 drops to 1 and stays; from 1 it drops to 0 and the row goes, which
        // ReferenceCount reports as 0. The entry itself stays in m_entries and can be loaded
        // again.
        if (count != m_references.end() && --count->second <= 0)
            m_references.erase(count);
    }
    m_holds.erase(held);
}

std::int32_t RemoteCatalogue::ReferenceCount(std::string_view key) const
{
    auto found = m_references.find(key);
    return found == m_references.end() ? 0 : found->second;
}

void RemoteCatalogue::AddEntry(AssetPtr asset, std::vector<std::string> labels)
{
    if (!asset)
        return;
    // The name is copied out first because the asset is moved in the next statement. An entry of
    // the same name is replaced.
    std::string key = asset->Name();
    m_entries[std::move(key)] = Entry { std::move(asset), std::move(labels), std::string() };
}

void RemoteCatalogue::Step(std::int64_t frame)
{
    // Polled before the walk, so a request that finishes in this poll can settle its operation in
    // the same frame. The member is tested directly, as GetTransport would create one.
    if (m_transport)
        m_transport->Poll();
    // Operations started by a completion join the next frame's walk.
    auto walking = std::move(m_pending);
    // From here m_pending collects only what completions start during the walk, and `walking` is
    // not disturbed by their appends.
    m_pending.clear();
    std::vector<std::unique_ptr<PendingOperation>> waiting;
    for (auto& pending : walking) {
        // Held here, so a completion that drops the caller's handle is safe.
        auto keep = pending->result;
        if (!Advance(*pending, frame))
            waiting.push_back(std::move(pending));
    }
    // Older operations stay ahead of new ones, so the queue keeps the order of the calls.
    for (auto& pending : m_pending)
        waiting.push_back(std::move(pending));
    m_pending = std::move(waiting);
}

bool RemoteCatalogue::Advance(PendingOperation& pending, std::int64_t frame)
{
    // An operation asked for in frame 7 waits through a step for frame 7 and may settle from frame
    // 8 on. This holds for in-memory loads and injected failures too, so a caller always gets its
    // handle before the completion.
    if (pending.askedInFrame >= frame)
        return false;
    // An operation without requests passes at once. One with several waits for them all, even when
    // one has already failed.
    if (std::any_of(pending.requests.begin(), pending.requests.end(), [](auto const& request) { return !request->IsDone(); }))
        return false;
    if (pending.injected) {
        Fail(pending, std::string("injected failure of the ") + ToString(pending.operation)
                + (pending.key.empty() ? std::string() : " of '" + pending.key + "'"));
        return true;
    }
    switch (pending.operation) {
    case Operation::Initialize:
        m_initialized = true;
        pending.result->Succeed();
        break;
    case Operation::CheckForUpdates:
        FinishCheck(pending);
        break;
    case Operation::UpdateCatalogs:
        FinishUpdate(pending);
        break;
    case Operation::LoadAsset:
        FinishLoad(pending);
        break;
    case Operation::LoadAssets:
        FinishLabelLoad(pending);
        break;
    }
    return true;
}

void RemoteCatalogue::Fail(PendingOperation& pending, std::string error)
{
    // Logged before the text is moved into the result.
    platform::Log::Error("RemoteCatalogue: " + pending.result->Description() + " failed: " + error);
    pending.result->Fail(std::move(error));
}

void RemoteCatalogue::FinishCheck(PendingOperation& pending)
{
    boost::json::value document;
    std::string error;
    auto const* answer = ReadAnswer(*pending.requests.front(), document, error);
    auto const* list = answer ? answer->if_contains("catalogues") : nullptr;
    // From here on an empty `error` means that `answer` and `list` are both set, which the loop
    // below depends on.
    if (answer && (!list || !list->is_array()))
        error = "the catalogue list has no \"catalogues\" array";
    if (!error.empty())
        return Fail(pending, error);

    // Collected aside, so a bad item leaves the list of the previous check in force.
    std::map<std::string, Listed, std::less<>> listed;
    for (auto const& item : list->as_array()) {
        auto const* fields = item.if_object();
        auto const* id = fields ? fields->if_contains("id") : nullptr;
        auto const* hash = fields ? fields->if_contains("hash") : nullptr;
        auto const* file = fields ? fields->if_contains("file") : nullptr;
        if (!id || !id->is_string() || !hash || !hash->is_string() || !file || !file->is_string())
            return Fail(pending, "a catalogue without a text id, hash and file");
        // The file name is the server's; it may only name a file below the catalogue's address.
        if (!AssetKey::IsSafePath(file->as_string()))
            return Fail(pending, "the catalogue file '" + std::string(file->as_string()) + "' leaves the catalogue's folder");
        listed[std::string(id->as_string())] = Listed { std::string(hash->as_string()), std::string(file->as_string()) };
    }
    std::vector<std::string> changed;
    // With "main" applied at h1, a list of "main" at h2 and "extra" at x1 gives "extra", "main",
    // in the map's key order. An applied catalogue that is no longer listed is not reported.
    for (auto const& [id, item] : listed) {
        auto applied = m_appliedHashes.find(id);
        if (applied == m_appliedHashes.end() || applied->second != item.hash)
            changed.push_back(id);
    }
    // Only the list changes here. The applied hashes wait for FinishUpdate, so repeated checks
    // name the same catalogues until an update succeeds.
    m_listed = std::move(listed);
    pending.result->SucceedWithCatalogues(std::move(changed));
}

void RemoteCatalogue::FinishUpdate(PendingOperation& pending)
{
    if (pending.requests.size() != pending.catalogueIds.size())
        return Fail(pending, "the catalogue '" + pending.key + "' is not in the last check's list");

    // Entries gather here until every answer has been read, so a failure on the second file leaves
    // m_entries as it was.
    std::map<std::string, Entry, std::less<>> fetched;
    for (std::size_t i = 0; i < pending.requests.size(); ++i) {
        auto const& id = pending.catalogueIds[i];
        boost::json::value document;
        std::string error;
        auto const* answer = ReadAnswer(*pending.requests[i], document, error);
        auto const* assets = answer ? answer->if_contains("assets") : nullptr;
        if (answer && (!assets || !assets->is_array()))
            error = "catalogue '" + id + "' has no \"assets\" array";
        if (!error.empty())
            return Fail(pending, error);
        for (auto const& item : assets->as_array()) {
            auto const* fields = item.if_object();
            // The starting text serves an item that is not an object, for which the decoder is not
            // called.
            std::string why = "an entry that is not an object";
            auto asset = fields ? AssetDecoder::Decode(*fields, why) : nullptr;
            if (!asset) {
                // One bad entry costs that asset only: its loads fail, the rest of the catalogue is applied.
                platform::Log::Error("RemoteCatalogue: catalogue '" + id + "': " + why + "; the entry is skipped");
                continue;
            }
            Entry entry { asset, {}, id };
            if (auto const* labels = fields->if_contains("labels"); labels && labels->is_array()) {
                for (auto const& label : labels->as_array()) {
                    if (label.is_string())
                        entry.labels.emplace_back(label.as_string());
                }
            }
            // When two of the catalogues carry the same name, the one later in catalogueIds wins.
            fetched[asset->Name()] = std::move(entry);
        }
    }
    // All fetched and read: now replace what these catalogues held.
    for (auto const& id : pending.catalogueIds) {
        // Removes assets that the new file no longer names. Reference counts and holds are not
        // touched, so handles of earlier loads can still be released normally.
        std::erase_if(m_entries, [&](auto const& item) { return item.second.catalogue == id; });
        m_appliedHashes[id] = m_listed[id].hash;
    }
    // A name held by a catalogue outside this update is overwritten too, and then belongs to the
    // catalogue just fetched.
    for (auto& [key, entry] : fetched)
        m_entries[key] = std::move(entry);
    pending.result->Succeed();
}

void RemoteCatalogue::FinishLoad(PendingOperation& pending)
{
    auto found = m_entries.find(pending.key);
    if (found == m_entries.end())
        return Fail(pending, "no catalogue holds the key");
    // A handle released early has had its one Release, so a reference taken now would never be
    // given back.
    if (!pending.result->m_released) {
        // Recorded before Succeed, so a completion that releases its handle finds the hold to
        // undo.
        ++m_references[pending.key];
        m_holds[pending.result].push_back(pending.key);
    }
    pending.result->Succeed(found->second.asset);
}

void RemoteCatalogue::FinishLabelLoad(PendingOperation& pending)
{
    std::vector<AssetPtr> loaded;
    std::vector<std::string> keys;
    // The map is ordered by key, so the results come in name order, not in the order of the
    // catalogue file.
    for (auto const& [key, entry] : m_entries) {
        if (entry.asset->Kind() == pending.kind
            && std::find(entry.labels.begin(), entry.labels.end(), pending.key) != entry.labels.end()) {
            loaded.push_back(entry.asset);
            keys.push_back(key);
        }
    }
    if (!pending.result->m_released) {
        for (auto const& key : keys)
            ++m_references[key];
        // The keys are moved only after they were counted. A label without matches stores an empty
        // list, which Release removes again.
        m_holds[pending.result] = std::move(keys);
    }
    pending.result->SucceedWith(std::move(loaded));
}

}
