#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// Another player as the boss and history records name them: who found the
// boss, who was best, who dealt the last blow. The nickname is the player's
// own text: escape it before it reaches rich text.
class RaidPlayerInfo {
public:
    std::uint32_t pid = 0;
    std::string nnm;
    std::int32_t sc = 0;

    virtual ~RaidPlayerInfo() = default;
    virtual bool Validation() { return true; }

    std::uint32_t PlayerId() const { return pid; }
    std::string const& NickName() const { return nnm; }
    std::int32_t AddScore() const { return sc; }
};
BOOST_DESCRIBE_STRUCT(RaidPlayerInfo, (), (pid, nnm, sc))

}
