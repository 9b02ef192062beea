#pragma once

#include "data/DataElementBase.h"
#include "data/player/MailInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

class PresentGetReceiveInfo;

// The mailbox as the present-list answer carries it: the presents that can
// be received and the ones already received.
class MailListInfo : public DataElementBase {
public:
    static constexpr std::int32_t AllRewardReceiveMax = 50;

    std::vector<std::shared_ptr<MailInfo>> prls;
    std::vector<std::shared_ptr<MailInfo>> archives;
    // The most presents one receive-all takes.
    std::int32_t allRewardReceiveMax = AllRewardReceiveMax;

    // Every present of both lists runs both of its steps.
    void LazySetup() override;

    // The receivable presents: those without a limit first, then by limit;
    // equal limits newest first. Stable. The order is kept until `prls` or a
    // present's dates change; the list stays valid until the next call.
    std::vector<std::shared_ptr<MailInfo>> const& GetMailInfos() const;
    // The received presents, newest first, those without a date last. Stable.
    std::vector<std::shared_ptr<MailInfo>> GetArchivedMailInfos() const;

    // The first allRewardReceiveMax presents of GetMailInfos whose limit is
    // not before DB::GetTimeNow, as one receipt; empty when none is left.
    std::vector<std::shared_ptr<MailInfo>> GetAllRewardReceiveMailInfos() const;

    // Receives presents on the server. On success the presents move to the
    // archive with the answer's receive date, then onCompleted gets the
    // answer's receipt, for the received-rewards dialog that shows it and
    // applies it to the player. A failure changes nothing and goes to the
    // standard error dialog.
    using OnReceived = std::function<void(std::shared_ptr<PresentGetReceiveInfo> const&)>;
    void OnAllRewardReceive(OnReceived onCompleted = {});
    void OnRewardReceived(OnReceived onCompleted, std::vector<std::shared_ptr<MailInfo>> mailInfos);
    // What a successful receipt changes here: each given present takes the
    // receive date (`receiveDate` read as a date; an empty text gives none)
    // and moves from the receivable list to the end of the archive, in the
    // given order. A date that does not read leaves them undated (and a log line).
    void ApplyRewardReceived(std::vector<std::shared_ptr<MailInfo>> const& mailInfos, std::string const& receiveDate);

private:
    // The mailbox dialog and home's badge ask for the order often; the list
    // changes only on a receipt or a new answer.
    struct KeptOrder {
        std::vector<MailInfo const*> from; // `prls` as it was when sorted
        std::uint64_t datesSerial = 0;
        bool sorted = false;
        std::vector<std::shared_ptr<MailInfo>> mails;
    };
    mutable KeptOrder m_receivable;
};
BOOST_DESCRIBE_STRUCT(MailListInfo, (DataElementBase), (prls, archives))

}
