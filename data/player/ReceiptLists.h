#pragma once

#include "data/player/User.h"
#include "net/Forward.h"

#include <optional>
#include <string_view>
#include <utility>

namespace Brenmar::Data::ReceiptLists {

// A failed call is valid without its receipt; a success must carry one, so
// no caller meets a missing receipt (logged with the answer's name).
bool CarriesReceipt(Net::APIResponse const& answer, bool present, std::string_view name);

// A receipt's records, linked: a new list of the same records after both set-up
// steps ran on each (again on every call). Null entries are left out, so the
// screens that list a receipt never meet one.
template<typename T>
InfoList<T> Linked(InfoList<T> const& records)
{
    InfoList<T> linked;
    linked.reserve(records.size());
    for (auto const& record : records) {
        if (!record)
            continue;
        record->AllSetup();
        linked.push_back(record);
    }
    return linked;
}

// The same for an array that may be absent: none stays none.
template<typename T>
InfoArray<T> Linked(InfoArray<T> const& records)
{
    if (!records)
        return std::nullopt;
    return Linked(*records);
}

}
