#pragma once

#include "data/MasterText.h"
#include "foundation/DataLoadCheck.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data::LinkCheck {

// Runs one link step of a master record under the data check: any error in it
// (an id that is not a number, a row that is missing) records a load error and
// the caller's link stays as it was.
template<typename Step>
void Run(std::string_view what, Step&& step)
{
    DataLoadCheck::CheckDataLoad(std::forward<Step>(step), what);
}

// Throws the error that the data check records for a missing row.
[[noreturn]] void Missing(std::string_view table, std::string_view key, std::int64_t id, std::string_view owner);

// The row, or the missing-row error.
template<typename Row>
Row Require(Row row, std::string_view table, std::string_view key, std::int64_t id, std::string_view owner)
{
    if (!row)
        Missing(table, key, id, owner);
    return row;
}

// The rows a comma list of ids names, in order, each looked up under the data
// check: a piece that is not a number or names no row leaves its entry empty.
// `Link` is the entry type (a shared or, within one table, a weak pointer).
template<typename Link, typename Find>
std::vector<Link> LinkEach(std::string_view ids, std::string_view owner, std::string_view table, std::string_view key, Find&& find)
{
    auto const pieces = MasterText::Split(ids, ',');
    std::vector<Link> links(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Run(owner, [&] {
            auto const id = MasterText::ParseInt32(pieces[i]);
            links[i] = Require(find(id), table, key, id, owner);
        });
    }
    return links;
}

}
