/*
 * Tests the enhancement entries for units, skills and equipment, and the effect dialog that
 * follows a rank-up, by tapping through a simulated world with scripted server answers. The base
 * fixture fills the master tables, makes owned cards and records the dialogs as they open, so a
 * test can compare the order of events with a list. Entries go through Create and then Setup
 * before anything is read from them. The second fixture reuses that world to measure, in frames,
 * how long the effect stays up.
 */
#include "screens/edit/EnhanceEquipIcon.h"
#include "screens/edit/EnhanceInfoDialog.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/edit/EnhanceSkillIcon.h"
#include "screens/edit/EnhanceUnitIcon.h"

#include "data/master/EquipData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "foundation/RecordJson.h"
#include "platform/engine/GameService.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/TouchInput.h"
#include "screens/edit/testing/EditWorld.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

// One unit, skill and item, each with rows costing 2 and 4 copies from rank
// 1 to 3; the skill's charge time is 10.2 s at rank 1.
class EnhanceIconsTest : public ::testing::Test {
protected:
    EnhanceIconsTest()
    {
        auto& t = world.Tables();
        world.AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":7,"name":"近攻+{0}","ability_type":101,"effect_value":10})");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1001,"name":"剣士","ability_id":7,"rarity":3})");
        world.AddLinked(t.SkillDatas, R"({"skill_id":2001,"name":"炎の剣","detail":"攻撃{0}","effect_value":10,"rarity":2})");
        world.AddLinked(t.EquipDatas, R"({"equip_id":3001,"name":"鉄の盾","ability_id":7,"rarity":4})");
        int rank = 1;
        // Gives rows for ranks 1, 2 and 3; the cost of 0 belongs to rank 3, after which no rank
        // follows.
        for (int cost : { 2, 4, 0 }) {
            auto const r = std::to_string(rank);
            // Carries the closing brace, so it has to come last in each of the three rows.
            auto const tail = R"(,"rank":)" + r + R"(,"next_rank_exp":)" + std::to_string(cost) + "}";
            world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":1)" + r + R"(,"unit_id":1001,"skill_id":2001,"skill_count":)" + r
                    + R"(,"skill_rate":)" + r + R"(,"ability_rate":)" + r + tail);
            // active_time counts hundredths of a second: rank 1 gives 1020, shown as 10.2秒, and
            // rank 2 gives 1040, shown as 10.4秒.
            world.AddLinked(t.SkillRankDatas, R"({"skill_rank_id":2)" + r + R"(,"skill_id":2001,"active_time":)" + std::to_string(1000 + 20 * rank)
                    + R"(,"effect_rate":)" + r + tail);
            world.AddLinked(t.EquipRankDatas, R"({"equip_rank_id":3)" + r + R"(,"equip_id":3001,"effect_rate":)" + r + tail);
            ++rank;
        }
        parent = world.controller->goMenuContentRoot.Get();
    }

    // `keys` is a run of JSON members without braces. `cnt` includes the card itself, hence the +
    // 1: two spares are written as 3, and the entry then counts 2.
    template<typename Info>
    std::shared_ptr<Info> Owned(std::string const& keys, int rank, int spare)
    {
        auto card = std::make_shared<Info>(Json::ReadText<Info>("{" + keys + R"(,"rk":)" + std::to_string(rank) + R"(,"cnt":)" + std::to_string(spare + 1) + "}"));
        card->LazySetup();
        return card;
    }
    std::shared_ptr<Data::UnitInfo> Unit(int rank, int spare) { return Owned<Data::UnitInfo>(R"("tuid":10001,"uid":1001)", rank, spare); }
    std::shared_ptr<Data::SkillInfo> Skill(int rank, int spare) { return Owned<Data::SkillInfo>(R"("tsid":20001,"sid":2001)", rank, spare); }
    // Unlike Unit and Skill, this also puts the card in the player's list; repeated calls add
    // further cards with the same twid.
    std::shared_ptr<Data::EquipInfo> Equip(int rank, int spare)
    {
        auto equip = Owned<Data::EquipInfo>(R"("twid":30001,"wid":3001)", rank, spare);
        world.User().EquipInfoList.push_back(equip);
        return equip;
    }

    struct Drawn {
        bool countShown;
        std::string count, button;
        std::array<int, 3> tint;
        bool operator==(Drawn const&) const = default;
    };
    template<typename Entry>
    static Drawn Read(Entry const& entry)
    {
        auto const color = entry.imgEnhanceButton->GetColor();
        // Rounds rather than truncates, so a channel stored as 199/255 comes back as 199 even if
        // the float lies slightly below.
        auto channel = [](float value) { return static_cast<int>(std::lround(value * 255.0f)); };
        return { entry.goCount->ActiveSelf(), entry.textCount->GetText(), entry.textEnhanceButton->GetText(),
            { channel(color.r), channel(color.g), channel(color.b) } };
    }

    // The dialog now open (the first one opened), "" when none.
    std::string OpenDialog()
    {
        // A closing dialog no longer counts, so the next one is reported even while the last is
        // still on its way out. IsLevelUp tells the two uses of EnhanceInfoDialog apart.
        if (auto* info = world.Find<EnhanceInfoDialog>(); info && info->IsOpened() && !info->IsClosing())
            return info->dialogData && info->dialogData->IsLevelUp ? "rank reached " + info->textLvUp->GetText() : "preview";
        if (auto* effect = world.Find<EnhanceResultDialog>(); effect && effect->IsOpened() && !effect->IsClosing())
            return "effect";
        if (auto* message = world.Find<MessageDialog>(); message && message->IsOpened() && !message->IsClosing())
            return "message";
        return "";
    }
    // Steps until `done`, noting each dialog as it opens.
    [[nodiscard]] bool Watch(std::function<bool()> done, int maxFrames = 240)
    {
        return world.RunUntil(
            [&] {
                auto const now = OpenDialog();
                // Logs a dialog when the name changes, not per frame. An empty name is stored too,
                // so the same dialog opening again after a gap is logged again.
                if (!now.empty() && now != shown)
                    events.push_back(now);
                shown = now;
                return done();
            },
            maxFrames);
    }

    // A tap on the dialog's background, below its panel.
    void TapOutside() { world.inspector.TapAt({ 540.0f, 40.0f }); }

    static std::string Answer(std::string const& keys) { return Data::Testing::PlayerWorld::Answer(keys); }

    Testing::EditWorld world;
    platform::engine::SceneObject* parent { nullptr };
    std::vector<std::string> events;
    // Kept between Watch calls, so a dialog still open when the next wait starts is not logged
    // twice.
    std::string shown;
};

// Button tints: gold at the last rank, green when the copies suffice, white when they do not.
constexpr std::array<int, 3> Gold { 255, 199, 81 };
constexpr std::array<int, 3> Green { 115, 255, 93 };
constexpr std::array<int, 3> White { 255, 255, 255 };

// At the last rank, with copies for the next one, and short of them; each
// kind draws the same shape.
TEST_F(EnhanceIconsTest, EntriesShowTheCounterTheLabelAndTheTintByRank)
{
    struct Case {
        int rank, spare;
        Drawn drawn;
    };
    // At rank 3 the counter is hidden and blank despite five spares. At rank 1 two spares meet the
    // cost of 2 exactly, which is enough; at rank 2 three spares fall short of 4.
    Case const cases[] = {
        { 3, 5, { false, "", "MAX", Gold } },
        { 1, 2, { true, "2/2", "強化", Green } },
        { 2, 3, { true, "3/4", "強化", White } },
    };
    for (auto const& c : cases) {
        auto const label = "rank " + std::to_string(c.rank) + ", spare " + std::to_string(c.spare);
        auto* unit = EnhanceUnitIcon::Create(world.engine, parent);
        auto* skill = EnhanceSkillIcon::Create(world.engine, parent);
        auto* equip = EnhanceEquipIcon::Create(world.engine, parent);
        ASSERT_TRUE(unit && skill && equip);
        unit->Setup(Unit(c.rank, c.spare), {}, {}, {});
        skill->Setup(Skill(c.rank, c.spare), {}, {}, {});
        equip->Setup(Equip(c.rank, c.spare), {}, {}, {});
        EXPECT_EQ(Read(*unit), c.drawn) << label;
        EXPECT_EQ(Read(*skill), c.drawn) << label;
        EXPECT_EQ(Read(*equip), c.drawn) << label;
        ASSERT_TRUE(unit->unitIcon.Get() && skill->SkillIcon.Get() && equip->EquipIcon.Get()) << label;
        EXPECT_EQ(unit->unitIcon->textRank->GetText(), std::to_string(c.rank)) << label;
        EXPECT_TRUE(unit->unitIcon->goRank->ActiveSelf()) << "the entry's icon shows the rank";
    }
}

TEST_F(EnhanceIconsTest, ARowWithANegativeCostOffersNoRankUp)
{
    world.AddLinked(world.Tables().EquipDatas, R"({"equip_id":3002,"name":"壊れた盾","ability_id":7,"rarity":1})");
    world.AddLinked(world.Tables().EquipRankDatas, R"({"equip_rank_id":41,"equip_id":3002,"rank":1,"effect_rate":1,"next_rank_exp":-2})");
    // A row above rank 1, so that rank 1 is not the last one and its cost gets looked at.
    world.AddLinked(world.Tables().EquipRankDatas, R"({"equip_rank_id":42,"equip_id":3002,"rank":2,"effect_rate":2,"next_rank_exp":0})");
    auto* entry = EnhanceEquipIcon::Create(world.engine, parent);
    ASSERT_NE(entry, nullptr);
    entry->Setup(Owned<Data::EquipInfo>(R"("twid":30002,"wid":3002)", 1, 3), {}, {}, {});
    // Three spares exceed -2, yet the tint stays white. The counter object is active because the
    // rank is not the last, but its text is blank.
    EXPECT_EQ(Read(*entry), (Drawn { true, "", "強化", White }));
    EXPECT_TRUE(world.Logged("EnhanceEquipIcon: a negative cost at rank 1; no rank-up offered"));
}

TEST_F(EnhanceIconsTest, TheSkillEntryNamesTheSkillAndItsChargeTime)
{
    auto* skill = EnhanceSkillIcon::Create(world.engine, parent);
    ASSERT_NE(skill, nullptr);
    skill->Setup(Skill(1, 0), {}, {}, {});
    EXPECT_EQ(skill->textSkillName->GetText(), "炎の剣");
    EXPECT_EQ(skill->textSkillActiveTime->GetText(), "10.2秒");
    EXPECT_EQ(skill->textSkillDetail->GetText(), skill->SkillInfo->GetDescription());
    // Keeps the comparison above from passing with two empty strings.
    EXPECT_FALSE(skill->textSkillDetail->GetText().empty());
    // A second Setup on the same entry. No frame runs before the icons are counted below, so the
    // old icon must drop out of the search at once.
    skill->Setup(Skill(2, 0), {}, {}, {});
    EXPECT_EQ(skill->textSkillActiveTime->GetText(), "10.4秒");
    EXPECT_EQ(parent->GetComponentsInChildren<CardSkillIcon>().size(), 1u) << "a reused entry keeps one icon";
}

// The road from the entry's button, through taps: the preview, the rank-up
// request, the screen told at once, the effect, the rank reached and, only
// for surplus copies, the recycle points.
TEST_F(EnhanceIconsTest, TheRankUpRoadRunsOneDialogAtATimeInOrder)
{
    struct Case {
        int recyclePoint;
        std::vector<std::string> events;
    };
    // The screen is told before the effect appears, as the callback runs while the answer is
    // handled and the dialog comes up in a later frame.
    Case const cases[] = {
        { 0, { "preview", "screen told rank 3, MAX", "effect", "rank reached Lv.3" } },
        { 30, { "preview", "screen told rank 3, MAX", "effect", "rank reached Lv.3", "message" } },
    };
    for (auto const& c : cases) {
        auto const label = "rcyp " + std::to_string(c.recyclePoint);
        // A fresh log and list, so a case starts without the earlier one's events or its card with
        // the same twid.
        events.clear();
        shown.clear();
        world.User().EquipInfoList.clear();
        auto const postedBefore = world.Posted("EquipMix");
        auto* entry = EnhanceEquipIcon::Create(world.engine, parent);
        ASSERT_NE(entry, nullptr);
        // Six spares pay 2 for rank 2 and 4 for rank 3, which is why the preview offers Lv.3 and
        // the scripted answer holds rank 3.
        auto const owned = Equip(1, 6);
        entry->Setup(owned, [&, entry](std::shared_ptr<Data::EquipInfo> card) {
            // Reads the button as well as the card: MAX here shows that the entry was redrawn
            // before the screen was told.
            events.push_back("screen told rank " + std::to_string(card->Rank()) + ", " + entry->textEnhanceButton->GetText());
        }, {}, {});
        world.Tap("ButtonEnhance");
        ASSERT_TRUE(Watch([&] { return OpenDialog() == "preview"; })) << label;
        EXPECT_EQ(world.Find<EnhanceInfoDialog>()->textBtnEnhance->GetText(), "Lv.3(Max)に強化");
        world.ScriptAppInfoFirst(Answer(R"("eqp":{"twid":30001,"wid":3001,"rk":3,"cnt":1},"rcyp":)" + std::to_string(c.recyclePoint)));
        // The path picks the dialog's button; the entry's own has the same last name.
        world.Tap("InfoContents/ButtonEnhance");
        ASSERT_TRUE(Watch([&] { return OpenDialog() == "effect"; })) << label;
        EXPECT_EQ(world.Posted("EquipMix"), postedBefore + 1);
        EXPECT_NE(world.LastBody().find(R"("twid":30001)"), std::string::npos) << world.LastBody();
        EXPECT_EQ(entry->EquipInfo->Rank(), 3) << "the entry holds the answer's card";
        EXPECT_EQ(owned->Rank(), 3) << "the player's card took the answer";
        // The effect plays to its end, then the rank reached is closed by a tap.
        ASSERT_TRUE(Watch([&] { return OpenDialog().starts_with("rank reached"); })) << label;
        TapOutside();
        // Without points no message is due, so a fixed 30 frames take the place of a wait.
        if (c.recyclePoint > 0)
            ASSERT_TRUE(Watch([&] { return OpenDialog() == "message"; })) << label;
        else
            world.Frames(30);
        EXPECT_EQ(events, c.events) << label;
        if (auto* message = world.Find<MessageDialog>()) {
            EXPECT_NE(message->textMessage->GetText().find("30"), std::string::npos) << message->textMessage->GetText();
            TapOutside();
            ASSERT_TRUE(world.Gone<MessageDialog>());
        }
        // The next case taps ButtonEnhance by name, so this entry has to be gone first.
        world.engine.Destroy(entry->Object());
        world.Frames(1);
    }
}

TEST_F(EnhanceIconsTest, ARefusedRankUpShowsNoEffectAndKeepsTheCard)
{
    auto* entry = EnhanceUnitIcon::Create(world.engine, parent);
    ASSERT_NE(entry, nullptr);
    auto const owned = Unit(1, 2);
    world.User().UnitInfoList.push_back(owned);
    int told = 0;
    entry->Setup(owned, [&](auto) { ++told; }, {}, {});
    world.Tap("ButtonEnhance");
    ASSERT_NE(world.OpenedDialog<EnhanceInfoDialog>(), nullptr);
    auto refused = Answer("");
    // Turns the success answer into a refusal by replacing the ten characters of "result":0; were
    // they not found, replace would throw and the test would fail.
    refused.replace(refused.find(R"("result":0)"), 10, R"("result":70)");
    world.ScriptAppInfoFirst(refused);
    world.Tap("InfoContents/ButtonEnhance");
    world.RunRequests();
    // Time for an effect dialog to appear if one had been opened, so that the null check below
    // means something.
    world.Frames(30);
    EXPECT_EQ(world.Find<EnhanceResultDialog>(), nullptr);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(entry->UnitInfo, owned);
    EXPECT_EQ(owned->Rank(), 1);
    EXPECT_EQ(entry->textCount->GetText(), "2/2");
}

// An answer without its card: the entry keeps its card, says so, and no
// dialog waits for anything.
TEST_F(EnhanceIconsTest, AnAnswerWithoutItsCardLeavesNoDialogOpen)
{
    auto* entry = EnhanceSkillIcon::Create(world.engine, parent);
    ASSERT_NE(entry, nullptr);
    auto const owned = Skill(1, 2);
    entry->Setup(owned, {}, {}, {});
    world.Tap("ButtonEnhance");
    ASSERT_NE(world.OpenedDialog<EnhanceInfoDialog>(), nullptr);
    // The answer is a success with a points field but no card, so OnEnhanced stops before it opens
    // a dialog.
    world.ScriptAppInfoFirst(Answer(R"("rcyp":0)"));
    world.Tap("InfoContents/ButtonEnhance");
    world.RunRequests();
    world.Frames(30);
    EXPECT_EQ(world.Find<EnhanceResultDialog>(), nullptr);
    EXPECT_EQ(world.Find<EnhanceInfoDialog>(), nullptr);
    EXPECT_EQ(entry->SkillInfo, owned);
    EXPECT_TRUE(world.Logged("the rank-up answer carries no card"));
}

// A second tap while the preview is still on its way opens no second one.
TEST_F(EnhanceIconsTest, ADoubleTapOpensOnePreview)
{
    auto* entry = EnhanceEquipIcon::Create(world.engine, parent);
    ASSERT_NE(entry, nullptr);
    entry->Setup(Equip(1, 2), {}, {}, {});
    world.Tap("ButtonEnhance");
    // Calls the handler directly, so the guard inside it, not the blocking of touches, has to
    // refuse the second tap.
    entry->OnEnhanceButtonTapped();
    ASSERT_NE(world.OpenedDialog<EnhanceInfoDialog>(), nullptr);
    world.Frames(30);
    EXPECT_EQ(world.engine.FindObjectsOfType<EnhanceInfoDialog>().size(), 1u);
}

class EnhanceResultDialogTest : public EnhanceIconsTest {
protected:
    static constexpr float Frame = platform::engine::TestFrameSeconds;
    // The fade on opening.
    static constexpr float FadeIn = 0.25f;

    // The seconds from the dialog's coming to its going; `touch` runs 0.5 s
    // in, `onOpen` after the dialog filled itself.
    float SecondsShown(EnhanceResultDialog::EnhanceType type, std::function<void()> touch = {},
        std::function<void(EnhanceResultDialog*)> onOpen = {})
    {
        // Forgets earlier sounds, so SoundPlayed afterwards speaks of this run.
        world.ClearSounds();
        EnhanceResultDialog::Open(std::make_shared<EnhanceResultDialogData>(type), false, std::move(onOpen));
        EXPECT_TRUE(world.RunUntil([&] { return world.Find<EnhanceResultDialog>() != nullptr; })) << "the effect came";
        int frames = 0;
        // The limit of 300 frames, 10 s at 15 frames per 0.5 s, ends the loop if the dialog never
        // closes; the result then exceeds the callers' upper bounds.
        while (world.Find<EnhanceResultDialog>() && frames < 300) {
            // Frames stepped inside `touch` are not counted, so a touch that runs one frame
            // shortens the result by one.
            if (touch && frames == 15)
                touch();
            world.Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) * Frame;
    }
};

TEST_F(EnhanceResultDialogTest, TheEffectPlaysItsClipAndSoundThenCloses)
{
    auto const cardRank = SecondsShown(EnhanceResultDialog::EnhanceType::CardRank);
    // 0.25 s of fade and a 2 s clip give at least 2.25 s; four frames, about 0.13 s, are left for
    // opening and closing.
    EXPECT_GE(cardRank, FadeIn + 2.0f);
    EXPECT_LE(cardRank, FadeIn + 2.0f + 4 * Frame);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_EnhanceCardRank"));
    auto const brenmar = SecondsShown(EnhanceResultDialog::EnhanceType::Brenmar);
    EXPECT_GE(brenmar, FadeIn + 1.5f);
    EXPECT_LE(brenmar, FadeIn + 1.5f + 4 * Frame);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_EnhanceBrenmar"));
}

TEST_F(EnhanceResultDialogTest, ATouchEndsTheEffectInTheFrameItEnds)
{
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(world.engine);
    auto const seconds = SecondsShown(EnhanceResultDialog::EnhanceType::CardRank, [&] {
        // A frame passes between press and release, so the dialog can see the finger down before
        // it goes up; the effect closes once the touch has ended.
        touch.Press({ 540.0f, 960.0f });
        world.Frames(1);
        touch.Release();
    });
    EXPECT_LE(seconds, 15 * Frame + 4 * Frame) << "closed right after the touch ended, not at the clip's end";
}

// No record for the type, or an effect without a clip: the effect closes
// at once, so the road after it goes on.
TEST_F(EnhanceResultDialogTest, WithoutARecordOrAClipTheEffectClosesAtOnce)
{
    EXPECT_LE(SecondsShown(EnhanceResultDialog::EnhanceType::UserRank), FadeIn + 4 * Frame);
    EXPECT_TRUE(world.Logged("no effect of type 1"));
    // CardRank has a record, so to test the missing clip the dialog loses it in onOpen, once it
    // has filled itself.
    auto const withoutClip = SecondsShown(EnhanceResultDialog::EnhanceType::CardRank, {}, [](EnhanceResultDialog* dialog) {
        dialog->vfx = nullptr;
    });
    EXPECT_LE(withoutClip, FadeIn + 4 * Frame);
}

}
}
