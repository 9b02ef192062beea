#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Brenmar::Net {

// The maintenance notice an answer carries with result Maintenance (99).
class MaintenanceInfo {
public:
    std::string msg;
    std::string start;
    std::string end;
    std::string ver;
    std::string next_ver;

    virtual ~MaintenanceInfo() = default;

    // Turns the message's backslash-n sequences into line breaks.
    virtual bool Validation();

    std::string const& Message() const { return msg; }
    std::string const& StartTime() const { return start; }
    std::string const& EndTime() const { return end; }
    std::string const& Version() const { return ver; }
    std::string const& Next_Version() const { return next_ver; }
};
BOOST_DESCRIBE_STRUCT(MaintenanceInfo, (), (msg, start, end, ver, next_ver))

}
