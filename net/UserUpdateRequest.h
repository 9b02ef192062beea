#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Brenmar::Net {

// New nickname, age type and profile comment.
class UserUpdateRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::string nnm;
    std::int32_t age = 0;
    std::string msg;

    UserUpdateRequest() = default;
    UserUpdateRequest(std::uint32_t id_, std::string nnm_, std::int32_t age_, std::string msg_)
        : id(id_)
        , nnm(std::move(nnm_))
        , age(age_)
        , msg(std::move(msg_))
    {
    }
};
BOOST_DESCRIBE_STRUCT(UserUpdateRequest, (APIPostRequest), (id, nnm, age, msg))

}
