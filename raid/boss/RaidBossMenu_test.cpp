// The raid boss screen as the player meets it: opened on a boss answer, its
// attack buttons and help faces by BP, status and the escape clock, the help
// request and its answers, and the road from an attack through the quest
// start dialog into the battle, all through the touch routing.

#include "raid/boss/RaidBossMenu.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/UnitInfo.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/WardaneInfo.h"
#include "foundation/RecordJson.h"
#include "data/player/ItemInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "screens/parts/UnloadBattleParam.h"
#include "data/master/ItemData.h"
#include "net/QuestStartResponse.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ScreenViews.h"
#include "screens/picturebook/testing/FakePictureBookModel.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// The two ids differ so that the rbid in a posted request shows which boss was asked for. Open and
// Boss::Keys both choose between them by category and have to agree.
constexpr std::int64_t GroupBoss = 90001;
constexpr std::int64_t OwnBoss = 90002;

// Stands in for the battle scene: it notes what it was asked to load and starts nothing. The list
// belongs to the fixture and is held by reference, so a test can read it without reaching for this
// service.
class FakeBattle : public BattleSceneEntry {
public:
    explicit FakeBattle(std::vector<std::string>& loads)
        : m_loads(loads)
    {
    }
    bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool) override
    {
        // One text per load, as in "112:tx-raid:bp3": chapter, transaction and BP. A null chapter
        // is written as 0 and a null answer as bp-1, so a lost argument shows up in the comparison
        // instead of crashing the test.
        m_loads.push_back(std::to_string(chapterData ? chapterData->chapter_id : 0) + ":" + transactionId + ":bp"
            + std::to_string(questStartRes ? questStartRes->UseStamina() : -1));
        return true;
    }

private:
    std::vector<std::string>& m_loads;
};

// A boss answer: its category (1 group, 2 own), status (1 defeated, 2
// escaped, 3 in combat), seconds to the escape, owner and help flag.
struct Boss {
    int cg = 2;
    int bst = 3;
    int eSec = 3600;
    // The player owns the boss by default, which is one of the conditions for the help button.
    int ownerPid = static_cast<int>(Data::Testing::PlayerWorld::PlayerId);
    int hpflg = 0;
    // The current HP is fixed at 8000 in Keys, so the default maximum gives a gauge of 8000 /
    // 20000 = 0.4.
    int bmhp = 20000;
    // False leaves the owner key out of the answer altogether, which is a different case from an
    // owner whose pid is 0.
    bool owner = true;
    // 0 picks the chapter by category, 111 for the group boss and 112 for the own one. Another
    // number replaces it, for chapters out of their period or unknown to the masters.
    int chid = 0;

    // Gives the bare keys without the surrounding braces, because PlayerWorld::Answer takes them
    // as a part of its answer.
    std::string Keys() const
    {
        auto const rbid = cg == 1 ? GroupBoss : OwnBoss;
        auto const chapter = chid ? chid : cg == 1 ? 111 : 112;
        std::string keys = R"("rbid":)" + std::to_string(rbid) + R"(,"rdid":1,"chid":)" + std::to_string(chapter) + R"(,"cg":)" + std::to_string(cg)
            + R"(,"bst":)" + std::to_string(bst) + R"(,"e_sec":)" + std::to_string(eSec) + R"(,"hpflg":)" + std::to_string(hpflg)
            + R"(,"bhp":8000,"bmhp":)" + std::to_string(bmhp) + R"(,"getbns":15,"gdbns":20)";
        if (owner)
            keys += R"(,"owner":{"pid":)" + std::to_string(ownerPid) + R"(,"nnm":"ブレンマー","sc":0})";
        return keys;
    }
};

// Looks at the whole hierarchy, so a part that is active itself but sits under a hidden parent
// counts as hidden. An empty reference does too.
std::string Shown(platform::engine::Ref<platform::engine::SceneObject> const& part)
{
    return part && part->ActiveInHierarchy() ? "shown" : "hidden";
}

// Reduces a button to one word for comparison. Visibility is decided first, so "unusable" means a
// button that is on the screen but does not take a tap.
template<typename T>
std::string Face(platform::engine::Ref<T> const& button)
{
    if (!button || !button->Object().ActiveInHierarchy())
        return "hidden";
    return button->IsInteractable() ? "usable" : "unusable";
}

class RaidBossMenuTest : public ::testing::Test {
protected:
    RaidBossMenuTest() { Reset(); }

    // A fresh world: the client as started, the boss masters loaded, BP 3;
    // the raid's subjugation ends at `raidEnd` (server time).
    void Reset(std::string const& raidEnd = "2027/01/05 23:59:59")
    {
        battles.clear();
        // The old world goes before the new one is made. The assignment alone would build the new
        // world while the old one still lived, since it frees the old one last.
        world.reset();
        world = std::make_unique<RaidWorld>();
        world->engine.Services().Emplace<BattleSceneEntry, FakeBattle>(battles);
        // The battle scene's replacement holds a single BattleManager object, so that the hand-off
        // has a scene of that name to enter.
        world->engine.RegisterScene(BattleSceneHandOff::BattleSceneName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            e.CreateObject("BattleManager");
        });
        world->InstallRaidDestinations();
        world->destinations = nullptr;
        // The two models differ in scale and place, so a test can tell which one was put under the
        // root: 1.5 is the group boss's scale, 1.2 the own boss's.
        Testing::FakePictureBookModel::Install(world->engine, "Model_Enemy_4019", 1.5f, 0.25f, -0.5f);
        Testing::FakePictureBookModel::Install(world->engine, "Model_Enemy_4020", 1.2f, 0.0f, -0.4f);
        for (int id : { 4019, 4020 }) {
            world->AddLinked(world->Tables().EnemyDatas, R"({"enemy_id":)" + std::to_string(id) + R"(,"name":"敵)" + std::to_string(id)
                    + R"(","asset_id":"Enemy_)" + std::to_string(id) + R"(","sort":)" + std::to_string(id - 4000) + "}");
        }
        // One raid record describes both bosses: the gp_ keys give the group boss with enemy 4019,
        // the in_ keys the own boss with enemy 4020. Its end is the one date a test can move.
        world->AddLinked(world->Tables().RaidDatas,
            R"({"rdid":1,"gp_bsnm":"氷獄竜ヴェルグラス","gp_bseid":4019,"gp_posx":0,"gp_posy":-40.5,"in_bsnm":"雪原の魔狼","in_bseid":4020,)"
            R"("in_posx":12.5,"in_posy":-20,"p1sdt":"2026/12/20 12:00:00","p1edt":")" + raidEnd + R"("})");
        // The level shown behind the boss's name comes from the chapter, 65 here and 70 for the
        // own boss. Both chapters outlast the default raid end, so a test of the raid's deadline
        // does not run into the chapter's.
        world->AddLinked(world->Tables().QuestChapterDatas,
            R"({"chapter_id":111,"name":"討伐戦 氷獄竜","start_datetime":"2026/12/20 12:00:00","end_datetime":"2027/01/12 23:59:59","lmt_sec":300,"bslv":65,"bsrk":"S"})");
        world->AddLinked(world->Tables().QuestChapterDatas,
            R"({"chapter_id":112,"name":"討伐戦 雪原の魔狼","start_datetime":"2026/12/20 12:00:00","end_datetime":"2027/01/12 23:59:59","lmt_sec":300,"bslv":70,"bsrk":"S"})");
        SetBp(3);
    }

    // Units whose abilities raise raid 1's score by 5, nothing and 1, in the
    // first three slots of the one deck; the fourth slot is empty.
    void AddParty()
    {
        auto& t = world->Tables();
        world->AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":71,"ability_type":3003,"effect_value":5,"raid_ids":"1"})");
        // The largest value of the three belongs to raid 2. If the raid were not checked, the
        // second unit would add 9 to the party bonus.
        world->AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":72,"ability_type":3003,"effect_value":9,"raid_ids":"2"})");
        world->AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":73,"ability_type":3003,"effect_value":1,"raid_ids":"1"})");
        for (int id : { 1, 2, 3 }) {
            // Unit 1 gets ability 71, unit 2 gets 72 and unit 3 gets 73.
            world->AddLinked(t.UnitDatas, R"({"unit_id":)" + std::to_string(id) + R"(,"ability_id":)" + std::to_string(70 + id) + "}");
            world->AddLinked(t.UnitRankDatas, R"({"unit_rank_id":)" + std::to_string(id) + R"(,"unit_id":)" + std::to_string(id) + R"(,"rank":1,"ability_rate":1.0})");
            auto unit = std::make_shared<Data::UnitInfo>(
                Json::ReadText<Data::UnitInfo>("{\"tuid\":" + std::to_string(10 + id) + ",\"uid\":" + std::to_string(id) + ",\"rk\":1,\"cnt\":1}"));
            unit->LazySetup();
            world->User().UnitInfoList.push_back(unit);
        }
        // The deck names the units by their owned ids 11 to 13, which are the tuid values given
        // above, and not by the unit ids 1 to 3. The key for the fourth slot is left out.
        world->User().DeckInfos.push_back(std::make_shared<Data::DeckInfo>(Json::ReadText<Data::DeckInfo>(R"({"no":1,"m1":11,"m2":12,"m3":13})")));
    }

    void SetBp(std::int32_t bp)
    {
        world->profile->rdst = bp;
        // Half an hour for every BP short of five: BP 3 leaves 2 * 1800 = 3600 seconds, and from
        // BP 5 on nothing is left to wait for.
        world->profile->rdst_sec = bp >= 5 ? 0 : (5 - bp) * 1800;
        world->profile->Setup();
    }

    // Pushes the screen with the server's answer to its one request.
    void Open(Boss const& boss)
    {
        // The answer has to be queued before StartMenu, because the screen asks for the boss while
        // it opens.
        world->transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(boss.Keys())));
        // Remembers the screen that was current before. Without this, a second Open in the same
        // world would find the old screen and stop waiting at once.
        auto const* before = Menu();
        RaidBossMenu::StartMenu(boss.cg == 1 ? GroupBoss : OwnBoss, boss.cg == 1, std::nullopt);
        // Waits for a new screen, for input to be enabled and for the scripted answer to be used
        // up. The assertion leaves just this helper when it fails, and the calling test goes on.
        ASSERT_TRUE(world->RunUntil([&] { return Menu() && Menu() != before && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }))
            << "the boss screen has opened; log:\n" << LogText();
        // A few frames more, so that work which may end after the opening, such as the model's
        // load, is done before the test looks.
        world->Frames(5);
    }
    void Answer(std::string const& keys) { world->transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys))); }
    // A refusal is an ordinary successful reply whose result field holds the code. It therefore
    // exercises the handling of results and not that of a failed connection.
    void Refuse(int code)
    {
        world->transport.Script(platform::http::FakeReply::Ok(
            R"({"result":)" + std::to_string(code) + R"(,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})"));
    }
    std::string LogText() const
    {
        std::string text;
        for (auto const& line : world->engine.Log().Lines())
            text += line.text + "\n";
        return text;
    }
    // Null as soon as some other menu is the current one, which the tests also use to see that the
    // boss screen was left.
    RaidBossMenu* Menu() const { return dynamic_cast<RaidBossMenu*>(world->controller->GetCurrentMenu()); }
    // Returns "(none)" when no message dialog is open, so that a comparison fails with a readable
    // text instead of a null access.
    std::string MessageShown()
    {
        auto* dialog = world->Find<MessageDialog>();
        return dialog && dialog->dialogData ? dialog->dialogData->Message : std::string("(none)");
    }
    std::string LastPost() const { return world->transport.Posted().empty() ? std::string() : world->transport.Posted().back().body; }

    std::unique_ptr<RaidWorld> world;
    std::vector<std::string> battles;
};

// Crosses four BP values with four bosses. The normal attack depends on the boss alone and stays
// usable at BP 0, since the quest start dialog is where missing BP is dealt with. The hard attack
// needs at least 2 BP as well.
TEST_F(RaidBossMenuTest, TheAttackButtonsFollowBpAndTheBossesStatus)
{
    struct BossCase {
        char const* name;
        Boss boss;
        bool live;
    };
    BossCase const bosses[] = {
        { "group in combat", Boss { .cg = 1 }, true },
        { "own, 300 s left", Boss { .eSec = 300 }, true },
        { "own, escaped by the clock", Boss { .eSec = 0 }, false },
        { "defeated", Boss { .bst = 1 }, false },
    };
    for (int bp : { 0, 1, 2, 4 }) {
        for (auto const& c : bosses) {
            SCOPED_TRACE(std::string(c.name) + ", BP " + std::to_string(bp));
            // A fresh world for each pair, so that no screen, BP or queued answer of the pair
            // before is carried over.
            Reset();
            SetBp(bp);
            Open(c.boss);
            auto* menu = Menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(Face(menu->normalAttackButton), c.live ? "usable" : "unusable");
            EXPECT_EQ(Face(menu->hardAttackButton), c.live && bp > 1 ? "usable" : "unusable");
            // The inactive face explains missing BP and nothing else: a defeated boss at BP 0
            // shows the plain unusable button without it.
            EXPECT_EQ(Face(menu->hardAttackDeactiveButton), c.live && bp < 2 ? "usable" : "hidden");
            EXPECT_EQ(menu->hardAttackRateText->GetText(), bp > 1 ? "攻撃力" + std::to_string(bp) + "倍" : std::string("攻撃力-倍"));
            EXPECT_EQ(menu->hardAttackBPText->GetText(), bp > 1 ? "消費BP:" + std::to_string(bp) : std::string("消費BP:-"));
        }
    }
}

// Follows a group boss's answer to the screen. The name and model come from the raid record's
// group half, the level from chapter 111 and the HP from the answer itself.
TEST_F(RaidBossMenuTest, TheScreenShowsNameHpAndTheModelAtItsPictureBookPlace)
{
    Open(Boss { .cg = 1 });
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ScreenName(), "迎撃");
    EXPECT_EQ(menu->BgmAssetId(), "Audio_Bgm_Home");
    EXPECT_EQ(menu->bossNameText->GetText(), "氷獄竜ヴェルグラス Lv.65");
    EXPECT_EQ(menu->bossHpText->GetText(), "8000/20000");
    EXPECT_FLOAT_EQ(menu->bossHpSlider->Value(), 0.4f);
    EXPECT_EQ(Shown(menu->getGroupBossDefeatScoreBonusPanel), "shown");
    // The panel on this screen shows getbns, 15. The other bonus in the answer, gdbns with 20,
    // belongs to the quest start dialog.
    EXPECT_EQ(menu->getGroupBossDefeatScoreBonusText->GetText(), "+15%");
    EXPECT_EQ(Shown(menu->individualRaidEscapePanel), "hidden");
    EXPECT_EQ(Face(menu->individualRaidHelpButton), "hidden");
    auto* model = menu->Model();
    ASSERT_NE(model, nullptr);
    // The placed model has to hang under the model root, because hiding the root is what takes a
    // finished boss off the screen.
    EXPECT_EQ(model->Parent(), menu->goEnemyModelRoot.Get());
    EXPECT_FLOAT_EQ(model->GetTransform().LocalScale().x, 1.5f);
    auto const lines = RaidView::Describe(world->engine);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "raid boss: 氷獄竜ヴェルグラス Lv.65, HP 8000/20000, in combat"), lines.end())
        << ::testing::PrintToString(lines);
}

// A maximum of 0 must not reach the division for the gauge. The text still shows both numbers as
// they came, and the slider falls back to 0.
TEST_F(RaidBossMenuTest, ABossWithoutMaximumHpShowsAnEmptyGauge)
{
    Open(Boss { .bmhp = 0 });
    EXPECT_EQ(Menu()->bossHpText->GetText(), "8000/0");
    EXPECT_FLOAT_EQ(Menu()->bossHpSlider->Value(), 0.0f);
}

// Tells the two ways of not offering help apart. When time is the obstacle, the button stays
// visible but unusable and the inactive face appears. For another's boss, a group boss, a finished
// one, a missing owner or help already asked, both are hidden.
TEST_F(RaidBossMenuTest, HelpIsOfferedOnlyForTheOwnLiveBossWithMoreThanTenMinutesLeft)
{
    struct Case {
        char const* name;
        Boss boss;
        char const* help;
        char const* inactive;
    };
    Case const cases[] = {
        { "own, an hour left", Boss {}, "usable", "hidden" },
        { "own, just over ten minutes left", Boss { .eSec = 605 }, "usable", "hidden" },
        { "own, 600 s left", Boss { .eSec = 600 }, "unusable", "usable" },
        { "own, two minutes left", Boss { .eSec = 120 }, "unusable", "usable" },
        { "another's boss", Boss { .ownerPid = 1234 }, "hidden", "hidden" },
        { "help already asked", Boss { .hpflg = 1 }, "hidden", "hidden" },
        { "group boss", Boss { .cg = 1 }, "hidden", "hidden" },
        { "defeated", Boss { .bst = 1 }, "hidden", "hidden" },
        { "no owner", Boss { .owner = false }, "hidden", "hidden" },
        { "owner pid 0", Boss { .ownerPid = 0 }, "hidden", "hidden" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Open(c.boss);
        EXPECT_EQ(Face(Menu()->individualRaidHelpButton), c.help);
        EXPECT_EQ(Face(Menu()->individualRaidHelpDeactiveButton), c.inactive);
    }
}

TEST_F(RaidBossMenuTest, TheEscapeClockSwapsTheHelpFaceAtTenMinutesAndBlocksTheAttacksAtZero)
{
    Open(Boss { .eSec = 610 });
    auto* menu = Menu();
    auto const posted = world->transport.Posted().size();
    // Steps to a known clock value rather than a fixed number of times, since the opening may
    // already have used some of the 610 seconds.
    while (menu->raidBossInfo->RaidBossEscapeRemainSeconds() > 601)
        world->engine.Step(1.0f);
    // A frame without any time in it: the screen can catch up while the clock stays at 601.
    world->engine.Step(0.0f);
    EXPECT_EQ(menu->individualRaidEscapeText->GetText(), "10:01");
    EXPECT_EQ(Face(menu->individualRaidHelpButton), "usable");
    world->engine.Step(1.0f);
    EXPECT_EQ(menu->individualRaidEscapeText->GetText(), "10:00");
    // 600 is no longer more than the limit, so the tick from 10:01 to 10:00 is the one that swaps
    // the faces.
    EXPECT_EQ(Face(menu->individualRaidHelpButton), "unusable");
    EXPECT_EQ(Face(menu->individualRaidHelpDeactiveButton), "usable");
    EXPECT_EQ(world->transport.Posted().size(), posted) << "the clock sends nothing";
    // The remaining 600 seconds, one per step, bring the clock to 0. From there the boss counts as
    // escaped, although no new answer has arrived.
    for (int i = 0; i < 600; ++i)
        world->engine.Step(1.0f);
    EXPECT_EQ(Shown(menu->individualRaidEscapePanel), "hidden");
    EXPECT_EQ(Face(menu->normalAttackButton), "unusable");
    EXPECT_EQ(Face(menu->hardAttackButton), "unusable");
    // The world has 3 BP, and the inactive face is for a live boss with too few. An escaped boss
    // leaves the hard attack unusable with nothing over it.
    EXPECT_EQ(Face(menu->hardAttackDeactiveButton), "hidden");
    EXPECT_FALSE(menu->IsCountDownRunning());
}

TEST_F(RaidBossMenuTest, TheHelpRequestsAnswers)
{
    // Success: the message, then both faces gone for the visit.
    Open(Boss {});
    // An answer with no keys of its own. The boss's help flag is not among them, so the flag
    // checked below has to be set on this side after the request succeeds.
    Answer("");
    world->Tap("HelpButton");
    world->RunRequests();
    EXPECT_NE(LastPost().find(R"("rbid":90002)"), std::string::npos) << LastPost();
    ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
    EXPECT_EQ(MessageShown(), "所属グループメンバーに\n救援依頼を行いました。\n");
    world->Find<MessageDialog>()->Close(false);
    ASSERT_TRUE(world->Gone<MessageDialog>());
    EXPECT_EQ(Face(Menu()->individualRaidHelpButton), "hidden");
    EXPECT_EQ(Face(Menu()->individualRaidHelpDeactiveButton), "hidden");
    EXPECT_TRUE(Menu()->raidBossInfo->IsHelpRequest());

    struct Case {
        int code;
        char const* message;
    };
    // Each code needs its own world, because the first one ends with a dialog on a boss that can
    // no longer be used.
    for (auto const& c : { Case { 41, "レイドボスに逃げられました...\n" }, Case { 42, "討伐期間が終了しています\n" } }) {
        SCOPED_TRACE(c.code);
        Reset();
        Open(Boss {});
        Refuse(c.code);
        world->Tap("HelpButton");
        world->RunRequests();
        ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
        EXPECT_EQ(MessageShown(), c.message);
        world->Find<MessageDialog>()->Close(false);
        ASSERT_TRUE(world->Gone<MessageDialog>());
    }
}

// Result 42 says that the raid's period is over, so the dialog's button leads to the home screen
// and not back to the boss.
TEST_F(RaidBossMenuTest, OutsideThePeriodTheWayLeadsHome)
{
    Open(Boss {});
    Refuse(42);
    world->Tap("HelpButton");
    world->RunRequests();
    ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
    EXPECT_EQ(world->Find<MessageDialog>()->textPositiveButton->GetText(), "受付画面へ");
    world->Tap("ButtonPositive");
    // Accepts either sign of leaving: the log names HomeMenu, or the boss screen is no longer the
    // current one.
    ASSERT_TRUE(world->RunUntil([&] { return world->engine.Log().Contains("HomeMenu"); }) || !Menu()) << "home was asked for";
}

// With 300 seconds left the inactive face is up. Its tap must end in the explanation, without a
// help request reaching the server.
TEST_F(RaidBossMenuTest, TheInactiveHelpFaceExplainsTheTimeLimit)
{
    Open(Boss { .eSec = 300 });
    world->Tap("HelpDeactiveButton");
    ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
    EXPECT_EQ(MessageShown(), "レイドボスの逃亡までの時間が\n10分以下となったため、\n救援要請は行えません。\n");
    EXPECT_EQ(world->Posted("RaidHelpRequest"), 0u);
}

// The confirmed road from the attack buttons through the quest start dialog.
TEST_F(RaidBossMenuTest, EnoughBpStartsOneQuestWithTheBossTheBpAndTheDeck)
{
    // The hard attack spends the whole BP, so 3 has to appear unchanged in the dialog, in the
    // request and in what the battle receives.
    SetBp(3);
    Open(Boss {});
    world->Tap("HardAttackButton");
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->costText->GetText(), "消費BP: 3");
    // The version check comes before the quest start and uses up an answer of its own. Queuing the
    // quest's answer alone would hand it to the wrong request.
    world->ScriptAppInfoFirst(Data::Testing::PlayerWorld::Answer(R"("qid":112,"qtid":"tx-raid","rbhp":8000,"lmt_sec":300)"));
    world->Tap("RaidQuestInfoContents/ButtonOK");
    world->RunRequests();
    EXPECT_EQ(world->Posted("QuestStart"), 1u);
    auto const body = LastPost();
    for (auto const* key : { R"("qid":112)", R"("rbid":90002)", R"("rdst":3)" })
        EXPECT_NE(body.find(key), std::string::npos) << key << " in " << body;
    ASSERT_TRUE(world->RunUntil([&] { return !battles.empty(); })) << "the battle was loaded; log:\n" << LogText();
    // The three parts come from different places: chapter 112 from the masters, the transaction
    // from the server's answer and the BP from the button that was tapped.
    EXPECT_EQ(battles, std::vector<std::string> { "112:tx-raid:bp3" });
}

// At BP 0 even the normal attack's single BP is too much. The dialog still opens, and its OK
// button leads to the recovery dialog before any quest start is sent.
TEST_F(RaidBossMenuTest, TooLittleBpDetoursThroughTheRecoveryDialogAndComesBack)
{
    world->AddLinked(world->Tables().ItemDatas, R"({"item_id":16,"name":"BP回復薬","detail":"BPを1回復します。","type":1})");
    auto potion = std::make_shared<Data::ItemInfo>(16, 3);
    potion->LazySetup();
    world->User().ItemInfoList.push_back(potion);
    SetBp(0);
    Open(Boss {});
    world->Tap("NormalAttackButton");
    ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
    world->Tap("RaidQuestInfoContents/ButtonOK");
    auto* recovery = world->OpenedDialog<RaidRecoveryStaminaDialog>();
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(world->Posted("QuestStart"), 0u);
    // Cancelled: nothing more.
    world->Tap("RaidRecoveryStaminaContents/ButtonCancel");
    ASSERT_TRUE(world->Gone<RaidRecoveryStaminaDialog>());
    world->Frames(5);
    // Cancelling the recovery drops the attack as a whole; the quest start dialog must not come
    // back by itself.
    EXPECT_EQ(world->Find<RaidQuestInfoDialog>(), nullptr);
    // Used: the dialog comes back with the same BP.
    world->Tap("NormalAttackButton");
    ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
    world->Tap("RaidQuestInfoContents/ButtonOK");
    ASSERT_NE(world->OpenedDialog<RaidRecoveryStaminaDialog>(), nullptr);
    // Reports the use directly instead of going through the item's request. What is tested is the
    // way back: the dialog has to reopen with the 1 BP the attack was started with.
    world->Find<RaidRecoveryStaminaDialog>()->OnItemUsed();
    auto* again = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->costText->GetText(), "消費BP: 1");
}

TEST_F(RaidBossMenuTest, AChapterOutOfItsPeriodIsRefusedBeforeAnyRequest)
{
    // This chapter ended on December 21, while the server time in these tests is December 26. The
    // boss itself is still in combat, so the attack button works and the check falls to the
    // dialog's OK.
    world->AddLinked(world->Tables().QuestChapterDatas,
        R"({"chapter_id":113,"name":"討伐戦 昨日の魔狼","start_datetime":"2026/12/20 12:00:00","end_datetime":"2026/12/21 23:59:59","lmt_sec":300})");
    Open(Boss { .chid = 113 });
    world->Tap("NormalAttackButton");
    ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
    world->Tap("RaidQuestInfoContents/ButtonOK");
    ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
    EXPECT_EQ(MessageShown(), "開催期間外のクエストは受注できません");
    EXPECT_EQ(world->Posted("QuestStart"), 0u);
}

// The same three results can meet a player whose boss screen is out of date: the boss was
// defeated, escaped or ran out of its period since the screen was loaded. Each must show its own
// message and leave the battle unloaded.
TEST_F(RaidBossMenuTest, TheQuestStartsRefusalsHaveTheirDialogs)
{
    struct Case {
        int code;
        char const* message;
    };
    Case const cases[] = {
        { 40, "レイドボスが討伐されました!\n" },
        { 41, "レイドボスに逃げられました...\n" },
        { 42, "討伐期間が終了しています\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        Reset();
        Open(Boss {});
        world->Tap("NormalAttackButton");
        ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
        // The quest start asks the server's versions first.
        world->transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
        Refuse(c.code);
        world->Tap("RaidQuestInfoContents/ButtonOK");
        world->RunRequests();
        ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
        EXPECT_EQ(MessageShown(), c.message);
        EXPECT_TRUE(battles.empty());
        world->Find<MessageDialog>()->Close(true);
        ASSERT_TRUE(world->Gone<MessageDialog>());
        world->Frames(5);
        if (Menu()) {
        }
    }
}

// Drives the return from a battle by hand, in the order the screen relies on: first the reload,
// then OnEnterEnd, which finds the new status and reports it.
TEST_F(RaidBossMenuTest, AfterTheBattleTheBossIsLoadedAgainAndAFinishedOneReported)
{
    Open(Boss { .cg = 1 });
    Answer(Boss { .cg = 1, .bst = 1 }.Keys());
    // OnAfterBattlePrepare returns a routine, so calling it is not enough; the menu has to run it
    // before the request goes out.
    Menu()->StartRoutine(Menu()->OnAfterBattlePrepare(UnloadBattleParam(Net::QuestEndType::Clear)));
    world->RunRequests();
    // One request from opening the screen and one from the return.
    EXPECT_EQ(world->Posted("RaidBossInfo"), 2u);
    EXPECT_EQ(Menu()->raidBossInfo->BossStatus(), Data::RaidBossStatus::Defeat);
    Menu()->OnEnterEnd();
    ASSERT_NE(world->OpenedDialog<MessageDialog>(), nullptr);
    // A group boss has its own wording here; the own boss's message speaks of a defeat in other
    // words.
    EXPECT_EQ(MessageShown(), "レイドボスが迎撃されました!\n");
    EXPECT_EQ(Shown(Menu()->goEnemyModelRoot), "hidden");
    EXPECT_EQ(Face(Menu()->normalAttackButton), "unusable");
}

// A model arrives some frames after it was asked for, and by then a newer load may be on its way
// or the screen may be gone. Both cases are played through here.
TEST_F(RaidBossMenuTest, OnlyTheLatestModelLoadPlacesAModel)
{
    Open(Boss {});
    auto* menu = Menu();
    // Two reloads in one frame: both loads are on their way, one model lands.
    menu->SetUI();
    menu->SetUI();
    world->Frames(5);
    ASSERT_NE(menu->goEnemyModelRoot.Get(), nullptr);
    EXPECT_EQ(menu->goEnemyModelRoot->ChildCount(), 1u);
    // A load still on its way when the screen goes places nothing.
    menu->SetUI();
    // The model already placed goes with its screen, and the load started just before finds no
    // screen to place into. That is why no model at all may be left in the engine.
    world->engine.Destroy(menu->Object());
    world->Frames(5);
    EXPECT_TRUE(world->engine.FindObjectsOfType<Testing::FakePictureBookModel>().empty());
}

// Checks where the numbers come from: the time limit of 300 seconds reads 05:00, 3 BP read +300%,
// and the group bonus of 20 is gdbns. The party and equipment stay at 0 because this world has no
// deck with bonuses.
TEST_F(RaidBossMenuTest, TheQuestDialogShowsTheChapterTheBpAndTheBonuses)
{
    SetBp(3);
    Open(Boss {});
    world->Tap("HardAttackButton");
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chapterNameText->GetText(), "討伐戦 雪原の魔狼");
    EXPECT_EQ(dialog->waveText->GetText(), "Wave数: 0");
    EXPECT_EQ(dialog->costText->GetText(), "消費BP: 3");
    EXPECT_EQ(dialog->limitTimeText->GetText(), "戦闘制限時間 05:00");
    EXPECT_EQ(Shown(dialog->attackBonusPanel), "shown");
    EXPECT_EQ(dialog->attackBonusText->GetText(), "+300%");
    EXPECT_EQ(dialog->groupBonusText->GetText(), "+20%");
    EXPECT_EQ(dialog->partyBonusText->GetText(), "+0%");
    EXPECT_EQ(dialog->equipBonusText->GetText(), "+0%");
    EXPECT_EQ(dialog->totalBonusText->GetText(), "+20%") << "the attack bonus is not in the total";
    EXPECT_EQ(Face(dialog->infoButton), "hidden") << "no news page";
    // One BP: the attack bonus panel is hidden, its text still written.
    world->Tap("RaidQuestInfoContents/ButtonCancel");
    ASSERT_TRUE(world->Gone<RaidQuestInfoDialog>());
    world->Tap("NormalAttackButton");
    dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    // At 1 BP the bonus would be the plain attack, +100%, so the panel is hidden. The text is
    // still written, and a reader of the text alone cannot tell whether it is shown.
    EXPECT_EQ(Shown(dialog->attackBonusPanel), "hidden");
    EXPECT_EQ(dialog->attackBonusText->GetText(), "+100%");
}

// The dialog's data accepts a null boss and chapter and falls back to defaults. The screen is
// stricter: it opens nothing for an unknown chapter and writes the chapter's number to the log.
TEST_F(RaidBossMenuTest, WithoutAChapterTheDialogShowsTheDefaultName)
{
    RaidQuestInfoDialogData const data(2, nullptr, nullptr);
    EXPECT_EQ(data.Name, "レイドボス");
    EXPECT_EQ(data.Wave, 0);
    EXPECT_EQ(data.LimitTime, 0);
    EXPECT_FALSE(data.RaidEndDate);
    EXPECT_FALSE(data.EscapeDate);
    // And the screen opens no dialog for a boss whose chapter the masters lack.
    Open(Boss { .chid = 999 });
    world->Tap("NormalAttackButton");
    // Some frames in which a dialog could still appear, since its absence right after the tap
    // would prove little.
    world->Frames(10);
    EXPECT_EQ(world->Find<RaidQuestInfoDialog>(), nullptr);
    EXPECT_TRUE(world->Logged("names chapter 999"));
}

// The order has to be stable. E8 to E15 come first with sort 1, then seven of the eight with sort
// 2 in the order they were added, and E7 is the one that is cut off.
TEST_F(RaidBossMenuTest, AtMostFifteenEnemiesAreShownInSortOrderTiesInRecordOrder)
{
    auto data = std::make_shared<RaidQuestInfoDialogData>(1, nullptr, nullptr);
    // 16 records: sort 2 for the first eight, 1 for the rest; the cut falls among the sort-2 ties.
    for (int i = 0; i < 16; ++i) {
        data->EnemyDatas.push_back(world->AddLinked(world->Tables().EnemyDatas,
            R"({"enemy_id":)" + std::to_string(5000 + i) + R"(,"name":"E)" + std::to_string(i) + R"(","asset_id":"Enemy_4019","sort":)"
                + std::to_string(i < 8 ? 2 : 1) + "}"));
    }
    // Opened directly with its own data, without a boss screen behind it.
    RaidQuestInfoDialog::Open(data);
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> shown;
    for (auto const& icon : dialog->EnemyIcons()) {
        auto* card = icon ? icon->GetComponent<CardEnemyIcon>() : nullptr;
        // A slot without a card or enemy becomes "?", so that a gap shows in the compared list.
        shown.push_back(card && card->EnemyData ? card->EnemyData->name : "?");
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "E8", "E9", "E10", "E11", "E12", "E13", "E14", "E15", "E0", "E1", "E2", "E3", "E4", "E5", "E6" }));
    EXPECT_FLOAT_EQ(dialog->cardEnemyIconScale, 1.0f);
}

TEST_F(RaidBossMenuTest, TheChosenDeckIsStoredAndKeptAfterACancel)
{
    for (auto const* deck : { R"({"no":1})", R"({"no":2})", R"({"no":3})" })
        world->User().DeckInfos.push_back(std::make_shared<Data::DeckInfo>(Json::ReadText<Data::DeckInfo>(deck)));
    Open(Boss {});
    world->Tap("NormalAttackButton");
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    world->Tap("RaidQuestInfoContents/DeckButtons/ButtonDeck3");
    // The deck index counts from 0, the buttons from 1: the button labelled 3 stores index 2.
    EXPECT_EQ(world->User().CurrentDeckIndex().value_or(-1), 2);
    // The chosen deck's button is switched off and so marks the choice; the others stay usable.
    EXPECT_FALSE(dialog->deckSelectButtons[2].button->IsInteractable());
    EXPECT_TRUE(dialog->deckSelectButtons[0].button->IsInteractable());
    EXPECT_EQ(dialog->deckSelectButtons[2].textDeckName->GetText(), "3");
    world->Tap("RaidQuestInfoContents/ButtonCancel");
    ASSERT_TRUE(world->Gone<RaidQuestInfoDialog>());
    EXPECT_EQ(world->User().CurrentDeckIndex().value_or(-1), 2);
    // The choice is written when the deck is tapped and not when the quest starts, which is why it
    // outlives the cancel.
    EXPECT_EQ(world->preferences.GetInt("DECK_INDEX", -1), 2);
}

TEST_F(RaidBossMenuTest, TheDeadlinesWarnStopAtZeroAndDisableTheStart)
{
    // A group boss whose raid ends in 200 s, within the 300 s limit.
    Reset("2026/12/26 10:03:20");
    Open(Boss { .cg = 1 });
    world->Tap("NormalAttackButton");
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog->warningEndTimePanel), "shown");
    EXPECT_EQ(Shown(dialog->warningEscapeTimePanel), "hidden") << "a group boss has no escape";
    EXPECT_TRUE(dialog->IsTimerRunning());
    // The bound keeps the test from running on if the timer does not stop; 201 steps are one more
    // than the 200 seconds need.
    for (int i = 0; i < 201 && dialog->IsTimerRunning(); ++i)
        world->engine.Step(1.0f);
    EXPECT_EQ(dialog->remainEndTimeText->GetText(), "00:00");
    EXPECT_FALSE(dialog->okButton->IsInteractable());
    EXPECT_FALSE(dialog->IsTimerRunning()) << "a group boss has nothing left to count";

    // An own boss escaping later than the raid's end ticks on.
    Reset("2026/12/26 10:00:01");
    Open(Boss { .eSec = 3600 });
    world->Tap("NormalAttackButton");
    dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    world->engine.Step(1.0f);
    EXPECT_EQ(dialog->remainEndTimeText->GetText(), "00:00");
    EXPECT_FALSE(dialog->okButton->IsInteractable());
    EXPECT_TRUE(dialog->IsTimerRunning());
    EXPECT_EQ(Shown(dialog->warningEscapeTimePanel), "hidden") << "an hour is more than the limit";

    // No deadline at all: no timer.
    world->Tap("RaidQuestInfoContents/ButtonCancel");
    ASSERT_TRUE(world->Gone<RaidQuestInfoDialog>());
    // Without a boss there is neither an end nor an escape to count towards, so no timer is
    // started and no warning shown.
    RaidQuestInfoDialog::Open(std::make_shared<RaidQuestInfoDialogData>(1, nullptr, nullptr));
    auto* plain = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsTimerRunning());
    EXPECT_EQ(Shown(plain->warningEndTimePanel), "hidden");
}

// Sets the two fields a detour leaves behind and plays the return. A stored 0 is raised to 1,
// since an attack costs at least one BP.
TEST_F(RaidBossMenuTest, ComingBackFromADetourReopensTheDialogWithAtLeastOneBp)
{
    Open(Boss {});
    auto* menu = Menu();
    // As a hard attack stored with BP 0 would come back.
    menu->useRaidStamina = 0;
    menu->IsRaidQuestInfoDialog = true;
    menu->OnEnterEnd();
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->costText->GetText(), "消費BP: 1");
    // Lowered on the way back; otherwise the next entry to the screen would open the dialog again.
    EXPECT_FALSE(menu->IsRaidQuestInfoDialog);
}

// Takes the way other raid screens use, through the registered destinations, and checks that id,
// kind and back menu arrive unchanged.
TEST_F(RaidBossMenuTest, TheRaidsEntryOpensTheBossScreen)
{
    auto* raid = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current());
    ASSERT_NE(raid, nullptr);
    Answer(Boss { .cg = 1 }.Keys());
    raid->OpenRaidBossMenu(GroupBoss, true, std::string("RaidMainMenu"));
    // No earlier boss screen exists in this world, so finding one at all is enough, unlike in
    // Open.
    ASSERT_TRUE(world->RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(5);
    EXPECT_EQ(Menu()->RaidBossUniqueId, GroupBoss);
    EXPECT_TRUE(Menu()->IsGroupRaid);
    EXPECT_EQ(Menu()->BackMenuName(), "RaidMainMenu");
    EXPECT_EQ(Menu()->ScreenName(), "迎撃");
    EXPECT_NE(LastPost().find(R"("rbid":90001)"), std::string::npos) << LastPost();
}

TEST_F(RaidBossMenuTest, ThePartysRaidBonusesAddUpPerSlotAndIntoTheTotal)
{
    // The party brings 5 and 1 for raid 1; its second unit raises a different raid.
    AddParty();
    // The hero's two items: the first raises no raid score, the second raid 1's by 2.
    auto& t = world->Tables();
    world->AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":81,"ability_type":3003,"effect_value":7,"raid_ids":"2"})");
    world->AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":82,"ability_type":3003,"effect_value":2,"raid_ids":"1"})");
    for (int id : { 1, 2 }) {
        // Item 1 carries ability 81 for raid 2 and item 2 ability 82 for raid 1, so just the
        // second may count.
        world->AddLinked(t.EquipDatas, R"({"equip_id":)" + std::to_string(id) + R"(,"ability_id":)" + std::to_string(80 + id) + "}");
        world->AddLinked(t.EquipRankDatas, R"({"equip_rank_id":)" + std::to_string(id) + R"(,"equip_id":)" + std::to_string(id) + R"(,"rank":1,"effect_rate":1.0})");
        auto equip = std::make_shared<Data::EquipInfo>(
            Json::ReadText<Data::EquipInfo>("{\"twid\":" + std::to_string(20 + id) + ",\"wid\":" + std::to_string(id) + ",\"rk\":1,\"cnt\":1}"));
        equip->LazySetup();
        world->User().EquipInfoList.push_back(equip);
    }
    // The hero's items are named by their owned ids 21 and 22, given as twid above, not by the
    // equipment ids 1 and 2.
    world->User().WardaneInfo = std::make_shared<Data::WardaneInfo>(Json::ReadText<Data::WardaneInfo>(R"({"rank":1,"weaid":21,"armid":22})"));
    SetBp(3);
    Open(Boss {});
    world->Tap("HardAttackButton");
    auto* dialog = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->equipBonusText->GetText(), "+2%");
    std::vector<std::string> slots;
    for (std::size_t i = 0; i < dialog->unitBonusTexts.size(); ++i)
        slots.push_back(Shown(dialog->unitBonusPanels[i]) + ":" + dialog->unitBonusTexts[i]->GetText());
    // A unit without a bonus for this raid and an empty slot look alike: the panel is hidden and
    // the text empty.
    EXPECT_EQ(slots, (std::vector<std::string> { "shown:5", "hidden:", "shown:1", "hidden:" }));
    EXPECT_EQ(dialog->partyBonusText->GetText(), "+6%");
    EXPECT_EQ(dialog->groupBonusText->GetText(), "+20%");
    EXPECT_EQ(dialog->totalBonusText->GetText(), "+28%") << "group 20 + party 6 + equipment 2, not the attack bonus";
    // The fourth card exists as an object even though no unit stands behind it, so code that walks
    // the cards has to check OwnedInfo.
    ASSERT_NE(dialog->cardUnitIcons[3].Get(), nullptr) << "the empty slot shows the empty card";
    EXPECT_EQ(dialog->cardUnitIcons[3]->OwnedInfo, nullptr);
}

// Looks for controls that are visible and usable but covered by something else, which a check of
// their state alone would not notice.
TEST_F(RaidBossMenuTest, EveryShownControlTakesItsOwnTouch)
{
    using platform::ui::UiInspector;
    // The controls under `root` on top: none is covered by another.
    auto const unblocked = [this](char const* where, std::string_view root = {}) {
        for (auto const& info : world->inspector.VisibleControls()) {
            // An empty root is found in any path, so the first call checks the whole screen.
            // Unusable controls are passed over, such as the hard attack under its inactive face.
            if (!info.interactable || info.path.find(root) == std::string::npos)
                continue;
            auto const outcome = world->inspector.Check(*info.control);
            EXPECT_NE(outcome.result, UiInspector::TapResult::Blocked) << where << ": " << info.path << " under " << outcome.blockedBy;
        }
    };
    SetBp(0);
    Open(Boss {});
    unblocked("boss screen, BP 0");
    // The inactive hard attack lies over the hard attack and opens the BP recovery.
    world->Tap("HardAttackDeactiveButton");
    ASSERT_NE(world->OpenedDialog<RaidRecoveryStaminaDialog>(), nullptr);
    world->Tap("RaidRecoveryStaminaContents/ButtonCancel");
    ASSERT_TRUE(world->Gone<RaidRecoveryStaminaDialog>());
    world->Tap("NormalAttackButton");
    ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
    // Limited to the dialog's panel, because the boss screen's buttons behind it are covered on
    // purpose.
    unblocked("quest dialog", "RaidQuestInfoDialog/Panel");
}

TEST_F(RaidBossMenuTest, ALongPressOnAUnitDetoursToItsDetailAndTheDialogComesBackWithTheSameBp)
{
    AddParty();
    // Replaces the destinations with ones that note the request and open nothing. The boss screen
    // therefore stays current and its fields can be read after the detour.
    world->engine.Services().Emplace<MenuDestinations, Testing::RecordingDestinations>(world->opened);
    SetBp(3);
    Open(Boss {});
    world->Tap("HardAttackButton");
    ASSERT_NE(world->OpenedDialog<RaidQuestInfoDialog>(), nullptr);
    platform::ui::Selectable* control = nullptr;
    for (auto const& info : world->inspector.VisibleControls()) {
        // The card of the first slot, which holds unit 1.
        if (info.path.ends_with("CardUnitIcon_0/IconButton"))
            control = info.control;
    }
    ASSERT_NE(control, nullptr);
    auto const centre = world->inspector.ScreenCenter(*control->Object().GetComponent<platform::ui::RectTransform>());
    ASSERT_TRUE(centre.has_value());
    // A swipe whose only target is its own starting point is a press held in place, and that is
    // how the long press is made.
    world->inspector.Swipe(*centre, { { *centre, 20 } });
    ASSERT_TRUE(world->Gone<RaidQuestInfoDialog>());
    EXPECT_EQ(world->opened, (std::vector<std::string> { "UnitInfoMenu:1:own" }));
    EXPECT_EQ(world->Posted("QuestStart"), 0u);
    auto* menu = Menu();
    EXPECT_TRUE(menu->IsRaidQuestInfoDialog);
    // The detour must keep the BP of the hard attack, or the dialog would come back with the cost
    // of another attack.
    EXPECT_EQ(menu->useRaidStamina, 3);
    // Back from the detail screen.
    menu->OnEnterEnd();
    auto* again = world->OpenedDialog<RaidQuestInfoDialog>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->costText->GetText(), "消費BP: 3");
}

}
}
