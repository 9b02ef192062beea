#include "data/player/MailListInfo.h"

#include "data/DB.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "foundation/StringExtensions.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace Brenmar::Data {

void MailListInfo::LazySetup()
{
    for (auto const& mail : prls)
        mail->AllSetup();
    for (auto const& mail : archives)
        mail->AllSetup();
}

namespace {

// A present's place in a list, as plain numbers: sorting these instead of
// the records keeps the comparisons off the records' memory.
struct SortKey {
    std::int64_t primary;
    std::int64_t secondary;
    std::size_t index;
};

// Ascending; a missing date is given as `missing`.
std::int64_t TicksOr(std::optional<DateTime> const& date, std::int64_t missing)
{
    return date ? date->Ticks() : missing;
}

std::vector<std::shared_ptr<MailInfo>> Sorted(std::vector<std::shared_ptr<MailInfo>> const& mails, SortKey (*keyOf)(MailInfo const&, std::size_t))
{
    std::vector<SortKey> keys;
    keys.reserve(mails.size());
    for (std::size_t i = 0; i < mails.size(); ++i) {
        if (mails[i])
            keys.push_back(keyOf(*mails[i], i));
    }
    std::stable_sort(keys.begin(), keys.end(),
        [](SortKey const& a, SortKey const& b) { return a.primary != b.primary ? a.primary < b.primary : a.secondary < b.secondary; });
    std::vector<std::shared_ptr<MailInfo>> sorted;
    sorted.reserve(keys.size());
    for (auto const& key : keys)
        sorted.push_back(mails[key.index]);
    return sorted;
}

constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();

}

std::vector<std::shared_ptr<MailInfo>> const& MailListInfo::GetMailInfos() const
{
    // The kept order holds every present it was sorted from, so none of
    // their addresses can come back as another present's.
    auto& kept = m_receivable;
    bool const same = kept.sorted && kept.datesSerial == MailInfo::DatesSerial()
        && std::equal(prls.begin(), prls.end(), kept.from.begin(), kept.from.end(), [](auto const& mail, MailInfo const* was) { return mail.get() == was; });
    if (same)
        return kept.mails;
    // No limit first, then by limit; equal limits newest first, an unsent present last.
    kept.mails = Sorted(prls, [](MailInfo const& mail, std::size_t index) {
        return SortKey { TicksOr(mail.LimitDateTime(), Lowest), -TicksOr(mail.DateTime(), Lowest + 1), index };
    });
    kept.from.clear();
    for (auto const& mail : prls)
        kept.from.push_back(mail.get());
    kept.datesSerial = MailInfo::DatesSerial();
    kept.sorted = true;
    return kept.mails;
}

std::vector<std::shared_ptr<MailInfo>> MailListInfo::GetArchivedMailInfos() const
{
    // Newest first, an undated present last.
    return Sorted(archives, [](MailInfo const& mail, std::size_t index) { return SortKey { -TicksOr(mail.DateTime(), Lowest + 1), 0, index }; });
}

std::vector<std::shared_ptr<MailInfo>> MailListInfo::GetAllRewardReceiveMailInfos() const
{
    // The server refuses a whole receipt that names one present past its
    // limit, so those stay behind for the single receipt to explain.
    auto mails = GetMailInfos();
    auto const now = DB::GetTimeNow();
    std::erase_if(mails, [&](auto const& mail) { return mail->LimitDateTime() && *mail->LimitDateTime() < now; });
    if (allRewardReceiveMax >= 0 && mails.size() > static_cast<std::size_t>(allRewardReceiveMax))
        mails.resize(static_cast<std::size_t>(allRewardReceiveMax));
    return mails;
}

void MailListInfo::OnAllRewardReceive(OnReceived onCompleted) { OnRewardReceived(std::move(onCompleted), GetAllRewardReceiveMailInfos()); }

void MailListInfo::OnRewardReceived(OnReceived onCompleted, std::vector<std::shared_ptr<MailInfo>> mailInfos)
{
    std::vector<std::uint32_t> ids;
    ids.reserve(mailInfos.size());
    for (auto const& mail : mailInfos) {
        if (mail)
            ids.push_back(mail->MailId());
    }
    auto received = [self = this, mailInfos, onCompleted = std::move(onCompleted)](Net::PLResponse<PresentGetResponse> const& response) {
        auto const& receive = response.Data()->Receive();
        // A mailbox replaced by a newer fetch meanwhile already shows the server's lists.
        auto const& user = DB::User();
        if (user && user->MailListInfo.get() == self)
            self->ApplyRewardReceived(mailInfos, receive ? receive->ReceiveDate() : std::string());
        if (onCompleted)
            onCompleted(receive);
    };
    PlayerAPI::RequestPresentGet(Net::ProcessType::Present, Net::ReceiveType::Single, std::move(ids), std::move(received), {});
}

void MailListInfo::ApplyRewardReceived(std::vector<std::shared_ptr<MailInfo>> const& mailInfos, std::string const& receiveDate)
{
    // The server has received them either way: a date that does not read
    // leaves them undated rather than in the receivable list.
    std::optional<DateTime> date;
    try {
        date = StringExtensions::ToDateTime(receiveDate);
    } catch (std::exception const& error) {
        platform::Log::Warning(std::string("MailListInfo: the receive date does not read (") + error.what() + "); the presents stay undated");
    }
    for (auto const& mail : mailInfos) {
        if (!mail)
            continue;
        mail->SetReceiveDate(receiveDate, date);
        std::erase(prls, mail);
        archives.push_back(mail);
    }
}

}
