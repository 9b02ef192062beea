/*
 * Fills both stamps during construction, before a derived record's own fields are set.
 */
#include "net/APIPostRequest.h"

#include "foundation/inhouse/PLNetworkUtility.h"

namespace Brenmar::Net {

APIPostRequest::APIPostRequest()
    : device_type(Pellorin::PLNetworkUtility::DeviceType())
    , ts(Pellorin::PLNetworkUtility::TimeStamp())
{
}

}
