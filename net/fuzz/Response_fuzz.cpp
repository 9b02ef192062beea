// libFuzzer target: whatever the server sends must end as a classified
// envelope, never as a crash, a hang or an escaped exception.
//
// `make fuzz` builds it (build-fuzz/net/fuzz/response_fuzz, run it on a copy
// of net/fuzz/corpus); every build runs the corpus as the test response_fuzz_corpus.

#include "net/AppInfoResponse.h"
#include "net/PLResponse.h"
#include "net/UserEntryResponse.h"
#include "net/UserUpdateResponse.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template<typename T>
void Check(std::string_view text)
{
    using Brenmar::Net::PLRequestError;
    Brenmar::Net::PLResponse<T> response;
    response.FromJsonResponse(text);
    auto const error = response.RequestError();
    bool const hasData = response.Data() != nullptr;
    // Data is there exactly for a success and a result error.
    if (hasData != (error == PLRequestError::None || error == PLRequestError::ResultError))
        std::abort();
    if (error == PLRequestError::ResultError && !response.Data()->IsResultError())
        std::abort();
    if (text.empty() != (error == PLRequestError::NullResponse))
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static platform::LogSink quiet(16);
    static bool const muted = (quiet.SetEcho(false), true);
    (void)muted;
    platform::Current<platform::LogSink>::Scope scope(quiet);

    std::string_view text(reinterpret_cast<char const*>(data), size);
    Check<Brenmar::Net::AppInfoResponse>(text);
    Check<Brenmar::Net::UserEntryResponse>(text);
    Check<Brenmar::Net::UserUpdateResponse>(text);
    return 0;
}
