#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "net/APIResultCode.h"
#include "net/APIType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Net {
class APIResponse;
}

namespace Brenmar {

// The standard error dialog of the request road: a failed call that no error
// callback took over becomes a message with the API number and the code in
// small type; closing it returns to the title for the serious codes.
//
// The dialog itself and the title check go through ErrorDialogHost, the
// logout through Net::DataStoreLink; the texts are built by the pure
// functions below. It sits in the first scene like the other managers, but
// keeps no state: both operations are static and work without it.
class ApiResultErrorController : public Pellorin::SingletonSceneBehaviour<ApiResultErrorController> {
public:
    struct ResultMessage {
        std::string message;
        Net::APIResultCode resultCode;
        bool isReturnToTitle;
    };

    static void OnResultError(Net::APIResponse const* response, Net::APIType apiType);
    static void OnOpenAlertMessage(std::string const& message, Net::APIResultCode resultCode, Net::APIType apiType, bool isRerturnToTitle);

    // The fixed message, the code shown and whether closing returns to the
    // title, for an answer (or none).
    static ResultMessage MessageFor(Net::APIResponse const* response);
    // "{0}{1}\n<size=80%>[{2}-{3}]</size>": the message, the return-to-title
    // line unless the title is already loaded, the API number and the code.
    static std::string BuildAlertText(std::string_view message, Net::APIResultCode resultCode, Net::APIType apiType,
        bool isReturnToTitle, bool isTitleMenuLoaded);
};

}
