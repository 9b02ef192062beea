#include "data/player/MailListInfo.h"

#include "foundation/StringExtensions.h"

#include <algorithm>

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
    auto mails = GetMailInfos();
    if (allRewardReceiveMax >= 0 && mails.size() > static_cast<std::size_t>(allRewardReceiveMax))
        mails.resize(static_cast<std::size_t>(allRewardReceiveMax));
    return mails;
}

void MailListInfo::ApplyRewardReceived(std::vector<std::shared_ptr<MailInfo>> const& mailInfos, std::string const& receiveDate)
{
    auto const date = StringExtensions::ToDateTime(receiveDate);
    for (auto const& mail : mailInfos) {
        if (!mail)
            continue;
        mail->SetReceiveDate(receiveDate, date);
        std::erase(prls, mail);
        archives.push_back(mail);
    }
}

}
