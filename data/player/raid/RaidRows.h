#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// Every row of a list passes its own check, in order; the first that fails
// (or a row the server sent as null) fails the answer.
template<typename Row>
bool AllRowsValid(std::vector<std::shared_ptr<Row>> const& rows)
{
    return std::ranges::all_of(rows, [](auto const& row) { return row && row->Validation(); });
}

}
