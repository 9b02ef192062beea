#pragma once

#include "foundation/RecordJson.h"
#include "net/APIResultCode.h"
#include "net/PLRequestError.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brenmar::Net {

class APIResponse;

namespace Detail {
// Log lines of the envelope. They name the API and the fault, never the
// answer text: answers carry transfer passwords.
void LogUnreadableAnswer(std::int32_t apiNumber, std::string_view what);
void LogUnknownResultCode(std::int32_t apiNumber, std::int32_t rawResult);
}

// The envelope of one server call: how it failed, if it did, and the answer.
// It receives at most one failure kind, the first recorded.
template<typename T>
class PLResponse {
    static_assert(std::is_base_of_v<APIResponse, T>, "PLResponse carries an answer record");

public:
    PLRequestError RequestError() const { return requestError; }
    // The answer's code; set only with ResultError, else None.
    APIResultCode ResponseErrorCode() const { return responseErrorCode; }
    // The `result` number exactly as the server sent it (0 when nothing was
    // read), so a code the client does not know can still be told apart.
    std::int32_t RawResultCode() const { return rawResultCode; }
    // The HTTP client's error text or the status for Request; empty for URL
    // and Timeout; none otherwise.
    std::optional<std::string> const& ErrorMessage() const { return errorMessage; }
    // The raw answer text; none for an empty answer. Never log it.
    std::optional<std::string> const& JsonText() const { return jsonText; }
    // The answer; null unless it was read and passed its Validation.
    std::shared_ptr<T> const& Data() const { return data; }

    std::int32_t APINumber() const { return apiNumber; }
    void SetAPINumber(std::int32_t number) { apiNumber = number; }
    bool IsErrorProcessed() const { return isErrorProcessed; }
    void SetIsErrorProcessed(bool value) { isErrorProcessed = value; }
    bool IsReturnTitle() const { return isReturnTitle; }
    void SetIsReturnTitle(bool value) { isReturnTitle = value; }

    bool IsError() const { return requestError != PLRequestError::None; }
    bool IsRetryError() const { return requestError == PLRequestError::Request || requestError == PLRequestError::Timeout; }
    bool IsFatalHttpError() const
    {
        return requestError == PLRequestError::NullResponse || requestError == PLRequestError::DataParseError
            || requestError == PLRequestError::ValidationError;
    }
    bool IsFatalAPIError() const
    {
        switch (responseErrorCode) {
        case APIResultCode::Undefined:
        case APIResultCode::Another:
        case APIResultCode::Parameter:
        case APIResultCode::Hash:
        case APIResultCode::DB:
        case APIResultCode::DataInconsistency:
        case APIResultCode::VersionError:
            return true;
        default:
            return false;
        }
    }
    bool IsMaintenance() const { return responseErrorCode == APIResultCode::Maintenance; }
    bool IsAccountError() const { return responseErrorCode == APIResultCode::Account || responseErrorCode == APIResultCode::InvalidPlayerId; }
    bool IsFatalError() const { return IsMaintenance() || IsAccountError(); }
    bool IsRequestError() const { return IsError() && (requestError != PLRequestError::ResultError || IsFatalAPIError()); }

    void SetError(PLRequestError error) { SetError(error, std::string()); }
    void SetError(PLRequestError error, std::string message)
    {
        if (IsError())
            return;
        requestError = error;
        errorMessage = std::move(message);
    }

    // An envelope of this type that carries another call's outcome: its
    // failure kind, code, message, API number and marks, but no answer, since
    // the answer types differ. The AppInfo-first road hands one to the
    // caller's error callback when its AppInfo step fails.
    template<typename U>
    static PLResponse CarryOutcomeOf(PLResponse<U> const& other)
    {
        PLResponse carried;
        carried.requestError = other.requestError;
        carried.responseErrorCode = other.responseErrorCode;
        carried.rawResultCode = other.rawResultCode;
        carried.errorMessage = other.errorMessage;
        carried.apiNumber = other.apiNumber;
        carried.isErrorProcessed = other.isErrorProcessed;
        carried.isReturnTitle = other.isReturnTitle;
        return carried;
    }

    // Reads, validates and classifies an answer text. Whatever the text holds,
    // the envelope ends classified: nothing read or validated escapes as an
    // exception (a wrong type, a number out of range, a date that does not
    // parse, memory running out on a huge text all make DataParseError).
    // The text is kept (JsonText) in one padded copy that is also what is read.
    void FromJsonResponse(std::string_view text)
    {
        if (text.empty()) {
            MarkFailure(PLRequestError::NullResponse);
            return;
        }
        try {
            std::string kept;
            kept.reserve(text.size() + Json::ReadPadding);
            kept.assign(text);
            FromJsonResponse(std::move(kept));
        } catch (std::bad_alloc const&) {
            Detail::LogUnreadableAnswer(apiNumber, "out of memory");
            MarkFailure(PLRequestError::DataParseError);
        }
    }

    // The same for a received body handed over whole: it is kept as it is,
    // and read where it lies when the transport left room after it.
    template<typename S>
        requires std::is_same_v<S, std::string>
    void FromJsonResponse(S&& text)
    {
        if (text.empty()) {
            MarkFailure(PLRequestError::NullResponse);
            return;
        }
        jsonText = std::move(text);
        try {
            auto record = std::make_shared<T>();
            Json::ReadTextInto(*jsonText, *record);
            rawResultCode = record->result;
            if (!record->Validation()) {
                MarkFailure(PLRequestError::ValidationError);
                return;
            }
            if (record->IsResultError()) {
                if (!IsAPIResultCode(record->result))
                    Detail::LogUnknownResultCode(apiNumber, record->result);
                MarkFailure(PLRequestError::ResultError);
                responseErrorCode = record->ResultCode();
            }
            data = std::move(record);
        } catch (std::exception const& error) {
            Detail::LogUnreadableAnswer(apiNumber, error.what());
            data.reset();
            MarkFailure(PLRequestError::DataParseError);
        } catch (...) {
            Detail::LogUnreadableAnswer(apiNumber, "unknown error");
            data.reset();
            MarkFailure(PLRequestError::DataParseError);
        }
    }

    // The answer text of an exchange that is not read (the GET form): kept as
    // it came, nothing classified.
    void KeepUnreadText(std::string text) { jsonText = std::move(text); }

private:
    template<typename U>
    friend class PLResponse;

    // The answer's steps set a kind without touching the message.
    void MarkFailure(PLRequestError error)
    {
        if (!IsError())
            requestError = error;
    }

    PLRequestError requestError = PLRequestError::None;
    APIResultCode responseErrorCode = APIResultCode::None;
    std::int32_t rawResultCode = 0;
    std::optional<std::string> errorMessage;
    std::optional<std::string> jsonText;
    std::shared_ptr<T> data;
    std::int32_t apiNumber = 0;
    bool isErrorProcessed = false;
    bool isReturnTitle = false;
};

}
