#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// Base of every request record. Creating one stamps the device type and the
// time stamp: the device's local date and time as 100 ns ticks since
// 0001-01-01 00:00:00, in decimal. The same `ts` goes into the address query,
// so a retry of the record resends the same stamp.
//
// The stamp's sources are the installed Brenmar::DeviceClock and
// Pellorin::PLNetworkUtility::DeviceType; tests install a fixed clock.
//
// Request records are aggregates with no constructor of their own (see
// PlayerPostRequest). The few sent without a player id sit on this base
// directly and give it an empty brace: `UserEntryRequest{ {}, nnm, age }`.
class APIPostRequest {
public:
    std::int32_t device_type = 0;
    std::string ts;

    APIPostRequest();

    std::string const& TimeStamp() const { return ts; }
};
BOOST_DESCRIBE_STRUCT(APIPostRequest, (), (device_type, ts))

}
