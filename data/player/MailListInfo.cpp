#include "data/player/MailListInfo.h"

#include "data/DB.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "foundation/StringExtensions.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

namespace Brenmar::Data {

void MailListInfo::LazySetup()
{
    for (auto const& mail : prls)
        mail->AllSetup();
    for (auto const& mail : archives)
        mail->AllSetup();
}

std::vector<std::shared_ptr<MailInfo>> MailListInfo::GetMailInfos() const
{
    auto mails = prls;
    std::stable_sort(mails.begin(), mails.end(), [](auto const& a, auto const& b) {
        auto const& limitA = a->LimitDateTime();
        auto const& limitB = b->LimitDateTime();
        if (limitA != limitB)
            return !limitA || (limitB && *limitA < *limitB);
        // Equal limits: the newest first; a present without a send date last.
        auto const& sentA = a->DateTime();
        auto const& sentB = b->DateTime();
        return sentA && (!sentB || *sentB < *sentA);
    });
    return mails;
}

std::vector<std::shared_ptr<MailInfo>> MailListInfo::GetArchivedMailInfos() const
{
    auto mails = archives;
    std::stable_sort(mails.begin(), mails.end(), [](auto const& a, auto const& b) {
        auto const& dateA = a->DateTime();
        auto const& dateB = b->DateTime();
        return dateA && (!dateB || *dateB < *dateA);
    });
    return mails;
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
