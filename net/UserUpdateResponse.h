/*
 * Reads the profile values back from the answer and offers them through read-only accessors.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// The stored nickname, comment and age type.
class UserUpdateResponse : public APIResponse {
public:
    std::string nnm;
    // The comment arrives as "cmt", while the request sends it as "msg".
    std::string cmt;
    std::int32_t age = 0;

    std::string const& NickName() const { return nnm; }
    std::string const& Comment() const { return cmt; }
    std::int32_t Age() const { return age; }
};
BOOST_DESCRIBE_STRUCT(UserUpdateResponse, (APIResponse), (nnm, cmt, age))

}
