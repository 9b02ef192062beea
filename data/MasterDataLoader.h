#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "net/APIMasterResponse.h"
#include "net/APIType.h"
#include "net/PLResponse.h"
#include "platform/engine/Routine.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Downloads the 28 master tables at every login, one request after
// another, and keeps each answer for the store to parse. A scene singleton
// of the first scene.
class MasterDataLoader : public Pellorin::SingletonSceneBehaviour<MasterDataLoader> {
public:
    using ErrorFunc = std::function<bool()>;

    // One table: its API and the last answer.
    class APIMasterResponseInfo {
    public:
        explicit APIMasterResponseInfo(Brenmar::Net::APIType apiType)
            : ApiType(apiType)
        {
        }

        Brenmar::Net::APIType ApiType;
        std::optional<Brenmar::Net::PLResponse<Brenmar::Net::APIMasterResponse>> Response;

        // The answer's raw text; none without an answer.
        std::optional<std::string_view> JsonText() const;
        // An answer is held and it is not an error.
        bool IsValid() const;

        // Fetches this table, keeping the answer on success; on a failure
        // drops it and gives the road what `onErrorFunc` says (false without one).
        platform::engine::Routine LoadMaster(ErrorFunc onErrorFunc);
        void OnReset() { Response.reset(); }
    };

    // The tables in request order, built when the loader is created.
    std::vector<APIMasterResponseInfo> apiMasterResponseInfos;

    // The request order of the 28 tables.
    static std::array<Brenmar::Net::APIType, 28> const& RequestOrder();

    // True once all 28 answers arrived valid; false from the start of a
    // download, after a failed one and after Clear (and without a loader).
    static bool LoadCompleted();
    // Starts LoadMasters on the loader and returns at once. Without a loader
    // nothing runs and `onErrorFunc` is asked at once.
    static void OnLoadMasters(std::function<void()> onLoaded, ErrorFunc onErrorFunc);
    // The download: each table in turn, one progress step per table on the
    // connecting panel; the first failure ends it with no further request
    // and no completion.
    static platform::engine::Routine LoadMasters(std::function<void()> onLoaded, ErrorFunc onErrorFunc);
    // The answer text of the first table of that API; none without one.
    static std::optional<std::string_view> GetJsonText(Brenmar::Net::APIType type);
    // Marks the download as not completed; the answers stay until the next.
    static void Clear();

protected:
    void OnCreate() override;

private:
    bool m_loadCompleted { false };
};
