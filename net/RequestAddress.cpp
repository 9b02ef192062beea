/*
 * Builds a request address in steps, from the base setting through the version to the API path and
 * time stamp.
 */
#include "net/RequestAddress.h"

#include "foundation/inhouse/PLFileUtility.h"
#include "foundation/inhouse/PLNetworkUtility.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"

namespace Brenmar::Net {

std::string RequestAddress::URL()
{
    // Read anew on each call, so a changed setting applies to the next request.
    return platform::Current<platform::Settings>::Get().GetString(BaseUrlSetting, DefaultBaseUrl);
}

std::string RequestAddress::RequestURL()
{
    return Pellorin::PLFileUtility::Combine(URL(), Pellorin::PLNetworkUtility::ApplicationVersion);
}

std::string RequestAddress::ApiPath(APIDataBase const& row, std::string_view ts)
{
    return Pellorin::PLNetworkUtility::AppenTimestampPostApi(row.ApiUrl(), ts);
}

std::string RequestAddress::For(APIDataBase const& row, std::string_view ts)
{
    return Pellorin::PLFileUtility::Combine(RequestURL(), ApiPath(row, ts));
}

}
