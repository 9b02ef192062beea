#pragma once

#include "data/DataElementBase.h"
#include "data/MasterSprites.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Brenmar::Data {

enum class MailType : std::int32_t {
    LoginBonus = 1,
    Raid = 3,
    Mission = 4,
    Apology = 6,
};

enum class MailRewardType : std::int32_t {
    Unit = 1,
    Skill = 2,
    Equip = 3,
    Item = 4,
    Icon = 5,
    FreeGem = 6,
    TreasureBox = 7,
    EnhanceMaterial = 8,
};

// One present of the mailbox: what it gives, when it was sent (or, once
// received, when it was received) and until when it can be received.
class MailInfo : public DataElementBase {
public:
    std::uint32_t prid = 0;
    std::string msg;
    std::int32_t rwcg = 0;
    std::int32_t rwid = 0;
    std::int32_t rwcnt = 0;
    std::string dt;
    std::string limit;
    std::int32_t prcg = 0;

    // A date text that does not read fails the set-up (and so the answer).
    void Setup() override;

    std::uint32_t MailId() const { return prid; }
    std::string const& Message() const { return msg; }
    std::int32_t RewardId() const { return rwid; }
    std::int32_t RewardCount() const { return rwcnt; }
    Data::MailType MailType() const { return mailType; }
    Data::MailRewardType MailRewardType() const { return mailRewardType; }
    std::optional<Brenmar::DateTime> const& DateTime() const { return dateTime; }
    std::optional<Brenmar::DateTime> const& LimitDateTime() const { return limitDateTime; }

    // The reward's sprite and caption. An unknown reward type, or a reward
    // whose master row is missing, gives neither (and a log line).
    std::pair<SpriteRef, std::optional<std::string>> GetMailSpriteAndDescription() const;
    void SetReceiveDate(std::string strDate, std::optional<Brenmar::DateTime> dateTime);
    // Moves whenever any present's dates are set again, so an order kept
    // from earlier dates knows it must sort again.
    static std::uint64_t DatesSerial();

private:
    Data::MailType mailType {};
    Data::MailRewardType mailRewardType {};
    std::optional<Brenmar::DateTime> dateTime;
    std::optional<Brenmar::DateTime> limitDateTime;
};
BOOST_DESCRIBE_STRUCT(MailInfo, (DataElementBase), (prid, msg, rwcg, rwid, rwcnt, dt, limit, prcg))

}
