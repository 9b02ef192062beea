#pragma once

#include <cstdint>

namespace Brenmar::Data {

// The server's id of one owned copy. A type of its own, so a look-up by
// transaction id and one by master record (or by a master id) can never be
// mixed up by an overload: a literal 0 or a 32-bit id does not convert to it.
struct TransactionId {
    std::int64_t value = 0;

    explicit constexpr TransactionId(std::int64_t id)
        : value(id)
    {
    }
    friend constexpr bool operator==(TransactionId, TransactionId) = default;
};

}
