#pragma once

#include "data/DB.h"
#include "data/player/EquipInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "net/APIManager.h"
#include "platform/core/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Brenmar::Data {

// The answer steps of a card rank-up, shared by units, skills and equipment.
class CardEnhancement {
public:
    // In order: the owned card takes the answer's count and rank, the
    // answer's card is set up and merged into the player's cards, the
    // recycle points are added, then onCompleted runs with the answer. The
    // owned card is found again by transaction id, so an answer arriving
    // after a logout touches no freed record.
    template<typename TResponse, typename Card>
    static Net::CompletedAction<TResponse> OnAnswer(Card const& card, std::shared_ptr<Card> TResponse::*cardKey,
        std::function<void(TResponse const&)> onCompleted)
    {
        auto const tid = TransactionId { card.TransactionId() };
        return [tid, cardKey, onCompleted = std::move(onCompleted)](Net::PLResponse<TResponse> const& response) {
            auto const& answer = response.Data();
            if (!answer)
                return;
            auto const& user = DB::User();
            auto const& answered = (*answer).*cardKey;
            if (user && answered) {
                if (auto owned = Owned<Card>(*user, tid)) {
                    owned->cnt = answered->cnt;
                    owned->rk = answered->rk;
                }
                answered->AllSetup();
                Merge(*user, answered);
                user->AddReyclePointCount(answer->rcyp);
            } else if (!answered) {
                platform::Log::Warning("CardEnhancement: the answer carries no card; nothing merged");
            }
            if (onCompleted)
                onCompleted(*answer);
        };
    }

private:
    template<typename Card>
    static std::shared_ptr<Card> Owned(User const& user, TransactionId tid)
    {
        if constexpr (std::is_same_v<Card, UnitInfo>)
            return user.GetUnitInfo(tid);
        else if constexpr (std::is_same_v<Card, SkillInfo>)
            return user.GetSkillInfo(tid);
        else
            return user.GetEquipInfo(tid);
    }
    static void Merge(User& user, std::shared_ptr<UnitInfo> const& card) { user.UpdateUnitInfos(InfoList<UnitInfo> { card }); }
    static void Merge(User& user, std::shared_ptr<SkillInfo> const& card) { user.UpdateSkillInfos(InfoList<SkillInfo> { card }); }
    static void Merge(User& user, std::shared_ptr<EquipInfo> const& card) { user.UpdateEquipInfos(InfoList<EquipInfo> { card }); }
};

}
