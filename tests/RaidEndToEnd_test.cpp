// The raid event against the local server over loopback: the client's raid
// requests through the real road and reader, the server's raid state behind
// them, the engine's clock stepped by hand.

#include "data/player/ItemInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/RaidBattleResultInfo.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidEntryResponse.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "data/player/raid/RaidHelpRequestResponse.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "data/player/raid/RaidRankingListResponse.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "data/player/raid/RaidResultConfirmResponse.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/player/raid/RaidShopInfo.h"
#include "data/player/raid/RaidStRecoveryResponse.h"
#include "net/QuestEndRequest.h"
#include "net/QuestStartResponse.h"
#include "net/PlayerPostRequest.h"
#include "tests/PlayerOverLoopback.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Brenmar::Data;
using Brenmar::Net::APIManager;
using Brenmar::Net::APIResultCode;
using Brenmar::Net::PLResponse;

// The profile's raid stamina as the next profile refresh reads it.
class RaidStaminaAnswer : public Brenmar::Net::APIResponse {
public:
    std::int32_t rdst = 0;
    std::int32_t rdst_sec = 0;
};
BOOST_DESCRIBE_STRUCT(RaidStaminaAnswer, (Brenmar::Net::APIResponse), (rdst, rdst_sec))

class RaidOverLoopback : public Brenmar::Testing::PlayerOverLoopback {
protected:
    // Sends one request and runs frames until its answer (or failure) came
    // back; the answer record, also for a refused call, or none.
    template<typename T, typename Send>
    std::shared_ptr<T> Call(Send&& send, std::optional<APIResultCode>* failure = nullptr)
    {
        NextCall();
        bool ended = false;
        std::shared_ptr<T> answer;
        send(
            [&](PLResponse<T> const& response) {
                ended = true;
                answer = response.Data();
            },
            [&](PLResponse<T> const& response) {
                ended = true;
                answer = response.Data();
                if (failure)
                    *failure = response.ResponseErrorCode();
                return true;
            });
        RunUntil([&] { return ended; });
        return answer;
    }

    std::shared_ptr<RaidInfoResponse> RaidInfo()
    {
        return Call<RaidInfoResponse>([](auto done, auto failed) { RaidAPI::RequestRaidInfo(done, failed); });
    }
    std::shared_ptr<RaidBossInfoResponse> Boss(std::int64_t rbid)
    {
        return Call<RaidBossInfoResponse>([rbid](auto done, auto failed) { RaidAPI::RequestRaidBossInfo(rbid, done, failed); });
    }
    // A raid battle as the battle plays it: started on the boss, ended with
    // the damage dealt; the end answer, or none when the start was refused.
    std::shared_ptr<QuestEndResponse> Fight(std::int32_t chapter, std::int64_t rbid, std::int32_t damage, std::optional<APIResultCode>* refused = nullptr)
    {
        auto start = Call<Brenmar::Net::QuestStartResponse>(
            [&](auto done, auto failed) { PlayerAPI::RequestQuestStart(chapter, rbid, 1, done, failed); }, refused);
        if (!start || start->ResultCode() != APIResultCode::None)
            return nullptr;
        Brenmar::Net::QuestEndRequest log(Brenmar::Server::PlayerState::SeedPlayerId, start->ChapterId(), start->QuestTransactionId());
        log.AddRaidBossDamage(std::min(damage, start->RaidBossHp()));
        log.SetEndType(Brenmar::Net::QuestEndType::Clear);
        log.UpdateEnhanceItems();
        return Call<QuestEndResponse>([&](auto done, auto failed) { PlayerAPI::RequestQuestEnd(std::move(log), done, failed); });
    }
};

TEST_F(RaidOverLoopback, ABattleOnTheGroupBossShowsInItsInfoAndADefeatingBlowEndsIt)
{
    auto const ended = Fight(111, 90001, 1234);
    ASSERT_TRUE(ended && ended->HasRaidBattleResult());
    auto const& result = *ended->RaidBattleResult();
    EXPECT_TRUE(result.EnableBattle());
    EXPECT_EQ(result.Damage(), 1234);
    EXPECT_EQ(result.BossStatus(), RaidBossStatus::InCombat);
    auto const boss = Boss(90001);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->RaidBossHp(), 450000 - 1234);
    EXPECT_EQ(boss->TotalDamage(), 230000 + 1234);
    EXPECT_EQ(boss->GetPoint(), 25 + result.GetPoint());
    auto const info = RaidInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GroupRaidBossHp(), boss->RaidBossHp()) << "the raid state and the boss agree";
    EXPECT_EQ(info->RaidPointItemCount(), result.RaidPointItemCount());

    // The player's own boss, 8000 HP: the blow that takes the rest defeats it.
    auto const blow = Fight(112, 90002, 9000);
    ASSERT_TRUE(blow && blow->HasRaidBattleResult());
    EXPECT_EQ(blow->RaidBattleResult()->Damage(), 8000);
    EXPECT_EQ(blow->RaidBattleResult()->BossStatus(), RaidBossStatus::Defeat);
    auto const defeated = Boss(90002);
    ASSERT_TRUE(defeated);
    EXPECT_EQ(defeated->BossStatus(), RaidBossStatus::Defeat);
    EXPECT_EQ(defeated->RaidBossHp(), 0);
    ASSERT_TRUE(defeated->LastAttackPlayerInfo());
    EXPECT_EQ(defeated->LastAttackPlayerInfo()->PlayerId(), 601u);
    std::optional<APIResultCode> refused;
    EXPECT_FALSE(Fight(112, 90002, 100, &refused));
    EXPECT_EQ(refused, APIResultCode::RaidBossSubdue);
}

TEST_F(RaidOverLoopback, TheRaidShopExchangesForRaidPoints)
{
    // The raid state puts the raid's points among the player's items.
    bool known = false;
    user().RequestRaidInfo([&] { known = true; });
    ASSERT_TRUE(RunUntil([&] { return known; }));
    ASSERT_EQ(user().GetItemCount(17), 40);

    auto shop = Call<RaidShopListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidShopList(done, failed); });
    ASSERT_TRUE(shop);
    std::shared_ptr<RaidShopInfo> potions;
    std::shared_ptr<RaidShopInfo> boxes;
    for (auto const& line : shop->RaidShopList())
        (line->SalesId() == 101 ? potions : boxes) = line;
    ASSERT_TRUE(potions && boxes);
    ASSERT_TRUE(potions->RewardData()) << "the line finds its sales row";

    int completions = 0;
    std::optional<APIResultCode> failure;
    NextCall();
    potions->OnShopGet(3, [&](RaidShopInfo&) { ++completions; }, [&](APIResultCode code) { failure = code; });
    ASSERT_TRUE(RunUntil([&] { return completions > 0 || failure; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(user().GetItemCount(17), 10) << "three times 10 points";
    EXPECT_EQ(user().GetItemCount(16), 4 + 3);
    auto const again = Call<RaidShopListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidShopList(done, failed); });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->RaidPointItemCount(), user().GetItemCount(17)) << "both sides hold the same points";

    NextCall();
    boxes->OnShopGet(1, [&](RaidShopInfo&) { ++completions; }, [&](APIResultCode code) { failure = code; });
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure, APIResultCode::ShortageOfItem) << "10 points for a cost of 30";
    EXPECT_EQ(boxes->Stock(), 3);
    EXPECT_EQ(user().GetItemCount(17), 10);
}

TEST_F(RaidOverLoopback, EnteringTheRaidPlacesThePlayerInAGroupOnce)
{
    auto before = RaidInfo();
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->IsLivePhase());
    EXPECT_FALSE(before->IsEntry());
    EXPECT_TRUE(before->IsSpawnGroupRaid() && before->IsSpawnIndividualRaid());
    EXPECT_GE(before->RaidBossEscapeRemainSeconds(), 3590) << "counted from the answer's arrival";
    ASSERT_TRUE(before->RaidData());

    for (int attempt = 0; attempt < 2; ++attempt) {
        auto entry = Call<RaidEntryResponse>([](auto done, auto failed) { RaidAPI::RequestRaidEntry(1, done, failed); });
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GroupName(), "蒼の旅団");
    }
    auto after = RaidInfo();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->IsEntry());
    EXPECT_EQ(after->GroupName(), "蒼の旅団");

    auto ranking = Call<RaidRankingListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidRankingList(1, done, failed); });
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->GroupRanking(), 2) << "the group shares second place";
    auto rewards = Call<RaidRankingRewardListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidRankingRewardList(1, done, failed); });
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->ScoreRankingRewardList().size(), 3u);
    EXPECT_EQ(rewards->ScoreRankingRewardList()[2]->GetRankingText(), "<align=left>101位</align>\n〜\n");
    ASSERT_EQ(before->PersonalRankingRewardList().size(), 2u);
    EXPECT_TRUE(before->PersonalRankingRewardList()[0]->RewardData()) << "the reward rows name rows of the shipped reward table";

    std::optional<APIResultCode> failure;
    Call<RaidEntryResponse>([](auto done, auto failed) { RaidAPI::RequestRaidEntry(9, done, failed); }, &failure);
    EXPECT_EQ(failure, APIResultCode::InvalidRaidId);
}

TEST_F(RaidOverLoopback, BossesInEveryStatusAndHelpAgainstTheOwnBoss)
{
    struct Case {
        std::int64_t rbid;
        RaidCategory category;
        Brenmar::Data::RaidBossStatus status;
        char const* name;
    };
    for (auto const& c : { Case { 90001, RaidCategory::Group, Brenmar::Data::RaidBossStatus::InCombat, "氷獄竜ヴェルグラス Lv.65" },
             Case { 90002, RaidCategory::Individual, Brenmar::Data::RaidBossStatus::InCombat, "雪原の魔狼 S" },
             Case { 90003, RaidCategory::Group, Brenmar::Data::RaidBossStatus::Defeat, "氷獄竜ヴェルグラス Lv.65" },
             Case { 90004, RaidCategory::Individual, Brenmar::Data::RaidBossStatus::Escape, "雪原の魔狼 S" } }) {
        auto boss = Call<RaidBossInfoResponse>([&](auto done, auto failed) { RaidAPI::RequestRaidBossInfo(c.rbid, done, failed); });
        ASSERT_TRUE(boss) << c.rbid;
        EXPECT_EQ(boss->Category(), c.category) << c.rbid;
        EXPECT_EQ(boss->BossStatus(), c.status) << c.rbid;
        EXPECT_EQ(boss->BossName(), c.name) << c.rbid;
        EXPECT_TRUE(boss->RaidBossEnemyData()) << c.rbid;
    }

    auto own = Call<RaidBossInfoResponse>([](auto done, auto failed) { RaidAPI::RequestRaidBossInfo(90002, done, failed); });
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->IsHelpRequest());
    ASSERT_TRUE(Call<RaidHelpRequestResponse>([](auto done, auto failed) { RaidAPI::RequestRaidHelpRequest(90002, done, failed); }));
    own->HelpRequestCompleted();
    auto again = Call<RaidBossInfoResponse>([](auto done, auto failed) { RaidAPI::RequestRaidBossInfo(90002, done, failed); });
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsHelpRequest()) << "the server keeps the help request";

    struct Refusal {
        std::int64_t rbid;
        APIResultCode code;
    };
    for (auto const& r : { Refusal { 90004, APIResultCode::RaidBossEscaped }, Refusal { 90005, APIResultCode::Parameter },
             Refusal { 123, APIResultCode::InvalidRaidBossUniqueId } }) {
        std::optional<APIResultCode> failure;
        Call<RaidHelpRequestResponse>([&](auto done, auto failed) { RaidAPI::RequestRaidHelpRequest(r.rbid, done, failed); }, &failure);
        EXPECT_EQ(failure, r.code) << r.rbid;
    }

    auto help = Call<RaidHelpListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidHelpList(1, done, failed); });
    ASSERT_TRUE(help);
    ASSERT_EQ(help->HelpRaidBossList().size(), 1u);
    EXPECT_EQ(help->HelpRaidBossList()[0]->BossName(), "雪原の魔狼 S");
    auto history = Call<RaidHistoryListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidHistoryList(1, done, failed); });
    ASSERT_TRUE(history);
    EXPECT_EQ(history->GroupRaidHistoryList().size(), 1u);
    EXPECT_EQ(history->IndividualRaidHistoryList().size(), 1u);
    auto shop = Call<RaidShopListResponse>([](auto done, auto failed) { RaidAPI::RequestRaidShopList(done, failed); });
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->RaidShopList().size(), 2u);
}

TEST_F(RaidOverLoopback, RaidStaminaRecoveryAppliesOnceEvenWhenItsAnswerIsLost)
{
    auto added = client.Control("fault", R"({"api":"RaidStRecovery","kind":"drop","times":1})");
    ASSERT_TRUE(added);
    auto recovered = Call<RaidStRecoveryResponse>([](auto done, auto failed) { RaidAPI::RequestRaidStRecovery(16, 1, done, failed); });
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->RaidStamina(), 4) << "3 held, one item used once though the request went twice";
    EXPECT_EQ(recovered->RaidStaminaSec(), 1) << "the point the fixture had nearly filled keeps filling";
    ASSERT_EQ(recovered->ItemList().size(), 1u);
    EXPECT_EQ(recovered->ItemList()[0]->Count(), 3);

    auto full = Call<RaidStRecoveryResponse>([](auto done, auto failed) { RaidAPI::RequestRaidStRecovery(16, 1, done, failed); });
    ASSERT_TRUE(full);
    EXPECT_EQ(full->RaidStamina(), 5);
    ASSERT_EQ(full->ItemList().size(), 1u);
    EXPECT_EQ(full->ItemList()[0]->Count(), 2) << "the item count kept from the first recovery";
    std::optional<APIResultCode> failure;
    auto refused
        = Call<RaidStRecoveryResponse>([](auto done, auto failed) { RaidAPI::RequestRaidStRecovery(16, 1, done, failed); }, &failure);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsAlreadyRecoveryResultCode());

    auto profile = Call<RaidStaminaAnswer>([](auto done, auto failed) {
        APIManager::RequestPostAPI<Brenmar::Net::PlayerPostRequest, RaidStaminaAnswer>(Brenmar::Net::APIType::UserInfo,
            Brenmar::Net::PlayerPostRequest(601), done, failed);
    });
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->rdst, 5) << "the profile shows the recovered raid stamina";
    EXPECT_EQ(profile->rdst_sec, 0);

    auto records = client.Server().Requests().RecordsOf("RaidStRecovery");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[1].replayed) << "the retry got the first answer again";
}

TEST_F(RaidOverLoopback, ConfirmingTheResultIsKept)
{
    ASSERT_TRUE(Call<RaidResultConfirmResponse>([](auto done, auto failed) { RaidAPI::RequestRaidResultConfirm(1, done, failed); }));
    auto info = RaidInfo();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsResultConfirm());
}

}
