// The mailbox records: reading, the two sorts, the captions and what a receipt changes.

#include "data/DataElementUtil.h"
#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/SkillData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/player/MailListInfo.h"
#include "data/player/PresentGetReceiveInfo.h"
#include "data/player/User.h"
#include "data/testing/MasterWorld.h"
#include "data/testing/PlayerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Brenmar::Data;

// Builds one present as JSON text by plain concatenation, without escaping, so the dates passed in
// must hold no quotes or backslashes. An empty date text stands for a missing date. The default
// reward, type 6 with id 0, needs no master row, which lets the sorting tests run on an empty
// MasterWorld.
std::string Mail(std::uint32_t id, std::string_view sent, std::string_view limit, std::int32_t rewardType = 6, std::int32_t rewardId = 0)
{
    return "{\"prid\":" + std::to_string(id) + ",\"msg\":\"m\",\"rwcg\":" + std::to_string(rewardType) + ",\"rwid\":"
        + std::to_string(rewardId) + ",\"rwcnt\":1,\"dt\":\"" + std::string(sent) + "\",\"limit\":\"" + std::string(limit)
        + "\",\"prcg\":1}";
}

// Takes comma-joined Mail texts for each list. The element is read with false, so it is set up
// here by AllSetup, whose LazySetup step passes on to every present of both lists. A date that
// does not read therefore throws out of this helper.
std::shared_ptr<MailListInfo> Mailbox(std::string const& presents, std::string const& archives = {})
{
    auto mailbox = DataElementUtil::GetDataElement<MailListInfo>("{\"prls\":[" + presents + "],\"archives\":[" + archives + "]}", false);
    mailbox->AllSetup();
    return mailbox;
}

// Reduces a list to its ids so that order can be compared at a glance. Each entry is dereferenced,
// so the list must hold no null.
std::vector<std::uint32_t> Ids(std::vector<std::shared_ptr<MailInfo>> const& mails)
{
    std::vector<std::uint32_t> ids;
    for (auto const& mail : mails)
        ids.push_back(mail->MailId());
    return ids;
}

// Presents 2 and 6 have no limit and take the lowest first key, so they lead, 6 before 2 as the
// later send. Presents 3, 4 and 5 share the limit of February 1: 4 and 5 were sent on the 5th and
// precede 3, and between those two only the stable sort decides. Present 1 has the latest limit
// and ends the list.
TEST(Mailbox, ReceivableNoLimitFirstThenByLimitTiesNewestFirst)
{
    Testing::MasterWorld world;
    auto mailbox = Mailbox(Mail(1, "2020/01/01 00:00:00", "2020/03/01 00:00:00") + "," + Mail(2, "2020/01/01 00:00:00", "") + ","
        + Mail(3, "2020/01/01 00:00:00", "2020/02/01 00:00:00") + "," + Mail(4, "2020/01/05 00:00:00", "2020/02/01 00:00:00") + ","
        + Mail(5, "2020/01/05 00:00:00", "2020/02/01 00:00:00") + "," + Mail(6, "2020/01/09 00:00:00", ""));
    EXPECT_EQ(Ids(mailbox->GetMailInfos()), (std::vector<std::uint32_t> { 6, 2, 4, 5, 3, 1 }))
        << "no limit first (newest first among them), equal sends keep their order";
    // Sorting builds a separate list, so prls still has the answer's order here: index 0 is
    // present 1 and index 1 is present 2, the one with an empty limit.
    EXPECT_EQ(mailbox->prls[0]->MailType(), MailType::LoginBonus);
    EXPECT_EQ(mailbox->prls[0]->MailRewardType(), MailRewardType::FreeGem);
    EXPECT_FALSE(mailbox->prls[1]->LimitDateTime());
}

// Covers both halves of a receipt: the move between the lists, and the receive date that takes the
// place of the send date and so decides the archive order.
TEST(Mailbox, ReceiptMovesToTheArchiveWithTheReceiveDate)
{
    Testing::MasterWorld world;
    auto mailbox = Mailbox(Mail(1, "2020/01/01 00:00:00", "") + "," + Mail(2, "2020/01/02 00:00:00", "") + ","
            + Mail(3, "2020/01/03 00:00:00", ""),
        Mail(9, "2020/01/10 00:00:00", "") + "," + Mail(8, "", ""));
    // Picked out before the receipt, because erasing from prls shifts its indexes. The copies also
    // keep the records at hand for the date check below.
    auto const received = std::vector { mailbox->prls[0], mailbox->prls[2] };
    mailbox->ApplyRewardReceived(received, "2020/01/05 12:00:00");

    EXPECT_EQ(Ids(mailbox->prls), (std::vector<std::uint32_t> { 2 }));
    EXPECT_EQ(Ids(mailbox->archives), (std::vector<std::uint32_t> { 9, 8, 1, 3 })) << "appended in the given order";
    EXPECT_EQ(received[0]->dt, "2020/01/05 12:00:00") << "the receive date, not the send date";
    EXPECT_EQ(Ids(mailbox->GetArchivedMailInfos()), (std::vector<std::uint32_t> { 9, 1, 3, 8 }))
        << "by receive date, newest first; undated last";

    // An answer without a date, or with one that does not read, still moves them, undated.
    for (auto const* date : { "", "not a date" }) {
        auto again = Mailbox(Mail(1, "2020/01/01 00:00:00", ""));
        // The braces build a vector with its own pointer to the present, so the argument stays
        // whole while the call erases the same present from prls.
        again->ApplyRewardReceived({ again->prls[0] }, date);
        EXPECT_TRUE(again->prls.empty()) << date;
        ASSERT_EQ(again->archives.size(), 1u) << date;
        EXPECT_FALSE(again->archives[0]->DateTime()) << date;
    }
}

// Of the 60 presents, ids 1 to 5 have a limit and the other 55 do not, so the first 50 in shown
// order are all without one. The outcome thus does not depend on whether the five limits have
// passed by the world's clock.
TEST(Mailbox, ReceiveAllTakesTheFirstFiftyInShownOrder)
{
    Testing::MasterWorld world;
    std::string presents;
    for (std::uint32_t id = 1; id <= 60; ++id) {
        char sent[32];
        // The remainder keeps the minute within 00 to 59. Id 60 wraps to minute 00 and becomes the
        // oldest send, so the presents without a limit are shown as 59 down to 6, then 60.
        std::snprintf(sent, sizeof sent, "2020/01/01 00:%02u:00", id % 60);
        presents += (id > 1 ? "," : "") + Mail(id, sent, id <= 5 ? "2020/02/01 00:00:00" : "");
    }
    auto mailbox = Mailbox(presents);
    auto const batch = mailbox->GetAllRewardReceiveMailInfos();
    ASSERT_EQ(batch.size(), 50u);
    // This must be a copy: GetMailInfos returns a reference to its kept list, and the call after
    // the receipt sorts that list anew.
    auto const shown = mailbox->GetMailInfos();
    EXPECT_TRUE(std::equal(batch.begin(), batch.end(), shown.begin()));
    mailbox->ApplyRewardReceived(batch, "2020/01/05 12:00:00");
    EXPECT_EQ(mailbox->prls.size(), 10u);
    // The batch took 59 down to 10, so 9, 8, 7, 6, 60 remain, followed by 5 down to 1 with their
    // limit.
    EXPECT_EQ(Ids(mailbox->GetMailInfos()), Ids({ shown.begin() + 50, shown.end() })) << "the five with a limit stay, last";
}

// The order is kept between calls: every way the list or a present's dates
// change must show in the next answer.
TEST(Mailbox, KeptOrderFollowsEveryChange)
{
    Testing::MasterWorld world;
    auto const make = [] {
        return Mailbox(Mail(1, "2020/01/01 00:00:00", "") + "," + Mail(2, "2020/01/02 00:00:00", "") + "," + Mail(3, "2020/01/03 00:00:00", ""));
    };
    // One way of changing the mailbox, with the ids expected from the next GetMailInfos.
    struct Case {
        char const* change;
        std::function<void(MailListInfo&)> apply;
        std::vector<std::uint32_t> expected;
    };
    // The kept order is reused only while prls holds the same pointers in the same order and the
    // dates serial is unchanged. The cases cover changes seen through the pointers, changes seen
    // through the serial alone, and no change at all.
    Case const cases[] = {
        { "nothing", [](MailListInfo&) { }, { 3, 2, 1 } },
        { "a receipt", [](MailListInfo& box) { box.ApplyRewardReceived({ box.prls[2] }, "2020/01/05 00:00:00"); }, { 2, 1 } },
        { "a present added",
            [](MailListInfo& box) {
                // Read on its own, the new present has not gone through the mailbox's setup, so
                // AllSetup has to run before the list is sorted by its dates.
                box.prls.push_back(DataElementUtil::GetDataElement<MailInfo>(Mail(4, "2020/01/04 00:00:00", ""), false));
                box.prls.back()->AllSetup();
            },
            { 4, 3, 2, 1 } },
        { "a present replaced in place",
            [](MailListInfo& box) {
                // The list keeps its length here, so comparing sizes would miss the change; the
                // differing pointer at index 0 reveals it.
                box.prls[0] = DataElementUtil::GetDataElement<MailInfo>(Mail(5, "2020/01/09 00:00:00", ""), false);
                box.prls[0]->AllSetup();
            },
            { 5, 3, 2 } },
        { "a send date set again",
            [](MailListInfo& box) {
                // The sort uses the date read from dt, not the text itself, so Setup must run
                // again. The pointers stay the same, which leaves the dates serial as the only
                // sign of the change.
                box.prls[0]->dt = "2020/01/09 00:00:00";
                box.prls[0]->Setup();
            },
            { 1, 3, 2 } },
        { "a receive date set", [](MailListInfo& box) { box.prls[2]->SetReceiveDate("2019/12/31 00:00:00", Brenmar::DateTime::FromParts(2019, 12, 31)); },
            { 2, 1, 3 } },
    };
    for (auto const& c : cases) {
        auto mailbox = make();
        // This first call fills the kept order. Without it, the call after the change would sort
        // for the first time and could not show a stale answer.
        ASSERT_EQ(Ids(mailbox->GetMailInfos()), (std::vector<std::uint32_t> { 3, 2, 1 })) << c.change;
        c.apply(*mailbox);
        EXPECT_EQ(Ids(mailbox->GetMailInfos()), c.expected) << "after " << c.change;
    }
}

// The server refuses a whole receipt naming one present past its limit.
TEST(Mailbox, ReceiveAllLeavesOutPresentsPastTheirLimit)
{
    Testing::PlayerWorld world; // the player's clock: 2026/12/26 10:00
    // Against the clock of December 26, only present 1, with its limit on the 20th, is past.
    // Present 4 runs out at the midnight that ends this day, so it may still be received.
    auto mailbox = Mailbox(Mail(1, "2026/12/01 00:00:00", "2026/12/20 00:00:00") + "," + Mail(2, "2026/12/02 00:00:00", "2027/01/10 00:00:00")
        + "," + Mail(3, "2026/12/03 00:00:00", "") + "," + Mail(4, "2026/12/04 00:00:00", "2026/12/27 00:00:00"));
    EXPECT_EQ(Ids(mailbox->GetAllRewardReceiveMailInfos()), (std::vector<std::uint32_t> { 3, 4, 2 })) << "a limit later today still holds";
    EXPECT_EQ(Ids(mailbox->GetMailInfos()), (std::vector<std::uint32_t> { 3, 1, 4, 2 })) << "the list still shows it";
    // With its only present past the limit, the batch comes out empty rather than falling back to
    // the full list.
    auto expired = Mailbox(Mail(1, "2026/12/01 00:00:00", "2026/12/20 00:00:00"));
    EXPECT_TRUE(expired->GetAllRewardReceiveMailInfos().empty());
}

// Checks the caption for each reward type, including the cases that have none.
TEST(Mailbox, CaptionPerRewardType)
{
    Testing::MasterWorld world;
    auto& t = world.Tables();
    world.Add(t.UnitDatas, R"({"unit_id":11,"name":"剣士"})");
    world.Add(t.SkillDatas, R"({"skill_id":12,"name":"火球"})");
    world.Add(t.EquipDatas, R"({"equip_id":13,"name":"盾"})");
    world.Add(t.ItemDatas, R"({"item_id":14,"name":"薬","type":1})");
    world.Add(t.ItemDatas, R"({"item_id":15,"name":"浴衣","type":2})");
    world.Add(t.FavoriteIconDatas, R"({"icon_id":16,"name":"猫"})");
    world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":17,"name":"銀の箱"})");
    // Type 4 appears twice because the item row's own type picks the wording: item 14 has type 1,
    // item 15 has type 2. Types 6 and 8 have a fixed caption and need no row. Type 9 gives no
    // caption, and neither does unit 99, which has no row.
    struct Case {
        std::int32_t type;
        std::int32_t id;
        std::optional<std::string> caption;
    } const cases[] = {
        { 1, 11, "キャラクター「剣士」" },
        { 2, 12, "スキル「火球」" },
        { 3, 13, "加護「盾」" },
        { 4, 14, "アイテム「薬」" },
        { 4, 15, "衣装「浴衣」" },
        { 5, 16, "マイアイコン「猫」" },
        { 6, 0, "ダイヤ" },
        { 7, 17, "宝箱「銀の箱」" },
        { 8, 0, "強化素材" },
        { 9, 0, std::nullopt },
        { 1, 99, std::nullopt },
    };
    for (auto const& c : cases) {
        auto mailbox = Mailbox(Mail(1, "", "", c.type, c.id));
        EXPECT_EQ(mailbox->prls[0]->GetMailSpriteAndDescription().second, c.caption) << c.type << "/" << c.id;
    }
}

// Setup is stricter than a receipt: text that is present but is no date throws here, while
// ApplyRewardReceived catches the error and leaves the present undated. The second text has the
// right shape but names month 13 and day 45.
TEST(Mailbox, ADateThatDoesNotReadFailsTheSetUp)
{
    Testing::MasterWorld world;
    EXPECT_ANY_THROW(Mailbox(Mail(1, "yesterday", "")));
    EXPECT_ANY_THROW(Mailbox(Mail(1, "", "2020/13/45 00:00:00")));
}

}

namespace {

using namespace Brenmar::Data;

// Runs the receive-all through the scripted network twice on the same mailbox, first refused and
// then answered, so the second run also shows that the refusal left all 60 presents available.
TEST(MailboxReceipt, ReceiveAllSendsTheFirstFiftyAndMovesThemOnSuccessOnly)
{
    Testing::PlayerWorld world;
    std::string presents;
    for (std::uint32_t id = 1; id <= 60; ++id)
        presents += (id > 1 ? "," : "") + Mail(id, "2020/01/01 00:00:00", "");
    // The mailbox has to belong to the user: the success handler applies a receipt only if the
    // user's current MailListInfo is still the object that sent the request.
    world.User().MailListInfo = Mailbox(presents);
    auto& mailbox = *world.User().MailListInfo;
    int received = 0;
    std::shared_ptr<PresentGetReceiveInfo> receipt;

    // Refused: nothing moves, the standard dialog tells.
    world.ScriptAppInfoFirst(R"({"result":11,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    mailbox.OnAllRewardReceive([&](auto const&) { ++received; });
    world.RunRequests();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(mailbox.prls.size(), 60u);
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u);

    // The answer lists no ids, yet 50 presents move below: the receipt is applied to the presents
    // that were requested, not to those the answer names.
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("receive":{"pridls":[],"dt":"2026/12/26 10:00:00"})"));
    mailbox.OnAllRewardReceive([&](auto const& got) {
        ++received;
        receipt = got;
    });
    world.RunRequests();
    EXPECT_EQ(received, 1);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(mailbox.prls.size(), 10u);
    EXPECT_EQ(mailbox.archives.size(), 50u);
    EXPECT_EQ(mailbox.archives[0]->dt, "2026/12/26 10:00:00");
    // All sends are equal and no present has a limit, so the stable sort keeps the answer's order
    // and the request names 1 to 50. The checks look for the start of the list, for 50 as its last
    // id, and for the absence of 51.
    auto const body = world.LastBody();
    EXPECT_NE(body.find(R"("ptp":1,"rcg":2,"pridls":[1,2,3,)"), std::string::npos) << body;
    EXPECT_NE(body.find(",50]"), std::string::npos) << body;
    EXPECT_EQ(body.find(",51"), std::string::npos) << body;
}

}
