#pragma once

#include "data/DataElementUtil.h"
#include "net/APIType.h"
#include "net/ApiResultErrorController.h"
#include "net/PLResponse.h"
#include "platform/core/Log.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Data {

// Answers the road checks as a plain envelope and whose record is then read
// again from the raw text (the login record, a mission list). Whatever the
// second read meets, a record comes out or the call fails as a data-parse
// error through the caller's error function and the standard error dialog:
// never a completion with nothing.
class AnswerReread {
public:
    // The record of the answer's text, set up and, when `registerForLink`,
    // registered for the login's link pass; null after the failure path ran.
    template<typename T, typename TResponse>
    static std::shared_ptr<T> Record(Net::PLResponse<TResponse> const& response, Net::APIType apiType,
        std::function<bool(Net::PLResponse<TResponse> const&)> const& onErrorFunc, bool registerForLink = true)
    {
        std::shared_ptr<T> record;
        std::string why = "no record";
        try {
            if (auto const& text = response.JsonText())
                record = DataElementUtil::GetDataElement<T>(std::string_view(*text), registerForLink);
        } catch (std::exception const& error) {
            why = error.what();
        } catch (...) {
            why = "unknown error";
        }
        if (record)
            return record;
        Fail(response, apiType, onErrorFunc, "the answer's record does not read: " + why);
        return nullptr;
    }

    // The same failure for a caller that found the record unusable itself,
    // or a call that could not be sent (its envelope keeps its own kind).
    template<typename TResponse>
    static void Fail(Net::PLResponse<TResponse> const& response, Net::APIType apiType,
        std::function<bool(Net::PLResponse<TResponse> const&)> const& onErrorFunc, std::string const& why)
    {
        // The reason only: an answer text may carry the player's credentials.
        platform::Log::Warning("API " + std::to_string(static_cast<std::int32_t>(apiType)) + " failed: " + why);
        auto failed = response;
        failed.SetError(Net::PLRequestError::DataParseError);
        if (onErrorFunc && onErrorFunc(failed))
            return;
        ApiResultErrorController::OnResultError(nullptr, apiType);
    }
};

}
