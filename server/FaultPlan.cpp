/*
 * Turns JSON descriptions into faults and hands them out one attempt at a time. Faults read from
 * JSON are fully checked before they join the list. The list is shared between threads under a
 * mutex, with an atomic copy of its size that each change updates while the lock is held.
 */
#include "server/FaultPlan.h"

#include "server/ApiCatalogue.h"

#include <array>
#include <utility>

namespace Brenmar::Server {

namespace {

// Used in both directions, name to kind when parsing and kind to name in KindName; a new kind
// needs a row here and a case in FromJson's switch.
constexpr std::array<std::pair<std::string_view, FaultKind>, 6> KindNames { {
    { "delay", FaultKind::Delay },
    { "drop", FaultKind::Drop },
    { "status", FaultKind::Status },
    { "broken", FaultKind::Broken },
    { "result", FaultKind::Result },
    { "maintenance", FaultKind::Maintenance },
} };

// Whole numbers only: 5.0 is a double and gives none, as does an unsigned value above INT64_MAX.
std::optional<int64_t> IntegerOf(boost::json::value const* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->as_int64();
    if (value->is_uint64() && value->as_uint64() <= static_cast<uint64_t>(INT64_MAX))
        return static_cast<int64_t>(value->as_uint64());
    return std::nullopt;
}

}

std::string_view Fault::KindName(FaultKind kind)
{
    for (auto const& [name, each] : KindNames) {
        if (each == kind)
            return name;
    }
    return "?";
}

// Fields are checked in the order api, kind, value, times, and the first bad one sets the error.
std::optional<Fault> Fault::FromJson(boost::json::value const& json, std::string& error)
{
    auto const* object = json.if_object();
    if (!object) {
        error = "a fault is a JSON object";
        return std::nullopt;
    }
    Fault fault;
    auto const* api = object->if_contains("api");
    if (!api || !api->is_string() || api->as_string().empty()) {
        error = "fault: 'api' must be an API path name";
        return std::nullopt;
    }
    fault.api = api->as_string();
    if (!ApiCatalogue::Standard().Find(fault.api)) {
        // A fault for a name no request can carry would wait for ever.
        error = "fault: no API is named '" + fault.api + "'";
        return std::nullopt;
    }
    auto const* kind = object->if_contains("kind");
    bool known = false;
    if (kind && kind->is_string()) {
        for (auto const& [name, each] : KindNames) {
            if (kind->as_string() == name) {
                fault.kind = each;
                known = true;
            }
        }
    }
    if (!known) {
        error = "fault: 'kind' must be delay, drop, status, broken, result or maintenance";
        return std::nullopt;
    }
    auto const* value = object->if_contains("value");
    auto number = IntegerOf(value);
    // What `value` may be depends on the kind; for drop and broken it is not checked.
    switch (fault.kind) {
    case FaultKind::Delay:
        if (!number || *number < 0 || *number > Fault::MaxDelayMilliseconds) {
            error = "fault: delay needs 'value' milliseconds 0.." + std::to_string(Fault::MaxDelayMilliseconds);
            return std::nullopt;
        }
        break;
    case FaultKind::Status:
        // 1xx, 204, 205 and 304 carry no body, so the injected answer
        // would break the connection's framing instead of being seen.
        if (!number || *number < 200 || *number > 599 || *number == 204 || *number == 205 || *number == 304) {
            error = "fault: status needs 'value' 200..599 other than 204, 205 and 304";
            return std::nullopt;
        }
        break;
    case FaultKind::Result:
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            error = "fault: result needs an integer 'value'";
            return std::nullopt;
        }
        break;
    case FaultKind::Maintenance:
        // Absent or null leaves the message empty; a number or any other type is refused.
        if (value && value->is_string())
            fault.message = value->as_string();
        else if (value && !value->is_null()) {
            error = "fault: maintenance 'value' is the message text";
            return std::nullopt;
        }
        break;
    case FaultKind::Drop:
    case FaultKind::Broken:
        break;
    }
    // Holds 0 when no whole number was given, as with a maintenance text.
    fault.number = number.value_or(0);
    if (auto const* times = object->if_contains("times")) {
        auto count = IntegerOf(times);
        if (!count || *count == 0 || *count > INT32_MAX) {
            error = "fault: 'times' must be a positive count, or negative for every attempt";
            return std::nullopt;
        }
        // Any negative count is stored as -1, so -5 and -1 mean the same; without `times` the
        // default of 1 stays.
        fault.times = *count < 0 ? -1 : static_cast<int32_t>(*count);
    }
    return fault;
}

void FaultPlan::Add(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
    m_count = m_faults.size();
}

bool FaultPlan::AddJson(boost::json::value const& json, std::string& error)
{
    // Collected apart from the plan, so a bad third entry throws away the two before it and the
    // plan keeps what it had.
    std::vector<Fault> faults;
    if (auto const* array = json.if_array()) {
        for (auto const& each : *array) {
            auto fault = Fault::FromJson(each, error);
            if (!fault)
                return false;
            faults.push_back(std::move(*fault));
        }
    } else {
        auto fault = Fault::FromJson(json, error);
        if (!fault)
            return false;
        faults.push_back(std::move(*fault));
    }
    std::lock_guard lock(m_mutex);
    for (auto& fault : faults)
        m_faults.push_back(std::move(fault));
    m_count = m_faults.size();
    return true;
}

std::optional<Fault> FaultPlan::Take(std::string_view api)
{
    // Read without the lock: an attempt that runs alongside an Add may miss the new fault, which
    // then waits for a later one.
    if (m_count == 0)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    // The search stops at the first match, so faults for one API act in the order they were added.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->api != api)
            continue;
        // Copied before the count goes down, since the entry may be erased. With `times` 2 the
        // first take leaves 1 and the second erases the entry; -1 is not counted down and stays
        // until Clear.
        Fault taken = *it;
        if (it->times > 0 && --it->times == 0) {
            m_faults.erase(it);
            m_count = m_faults.size();
        }
        return taken;
    }
    return std::nullopt;
}

void FaultPlan::Clear()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_count = 0;
}

std::size_t FaultPlan::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_faults.size();
}

}
