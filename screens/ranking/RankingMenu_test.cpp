/*
 * Drives the ranking screen in a simulated world: a test scripts the server's reply, opens the
 * screen through Open, may tap tabs through the inspector, and reads the drawn texts and pictures
 * back from the panels. Rows and Profile write the JSON keys that Open wraps into an answer, and
 * Describe turns one panel into a single string, so that whole lists can be compared at once. The
 * fixture fills the rank and icon masters before the screen opens, because the rows look up their
 * rank name and icon there by id.
 */
#include "screens/ranking/RankingMenu.h"

#include "data/master/FavoriteIconData.h"
#include "data/master/RankData.h"
#include "data/player/RankingInfo.h"
#include "data/player/RankingListResponse.h"
#include "foundation/StringExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/ScreenViews.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/ranking/RankingInfoPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Net::RankingType;
using platform::ui::UiInspector;

// One row of an answer: place, score, name, player rank and icon id.
struct Row {
    int rk;
    long long score;
    std::string name;
    // Both ids default to 1, which the fixture's masters hold, so a row that names neither is
    // still drawn with a rank name and an icon.
    int rank = 1;
    int icon = 1;
};

// Writes the rows as a JSON array in the order given, not by place, so a test can hand the screen
// an unsorted list. Names go in as they are, so they must hold no quote or backslash. No rows give
// "[]".
std::string Rows(std::vector<Row> const& rows)
{
    std::string text = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto const& row = rows[i];
        // The comma goes before each row but the first. The row { 1, 70, "A" } becomes
        // {"rk":1,"score":70,"name":"A","rank":1,"level":10,"icon":1}.
        text += (i ? "," : "") + std::string(R"({"rk":)") + std::to_string(row.rk) + R"(,"score":)" + std::to_string(row.score)
            + R"(,"name":")" + row.name + R"(","rank":)" + std::to_string(row.rank) + R"(,"level":10,"icon":)" + std::to_string(row.icon) + "}";
    }
    return text + "]";
}

// The player's profile as the answer carries it: four different pairs.
constexpr char const* Profile = R"("uinfo":{"nnm":"ブレンマー","rk":2,"lv":12,"fv_tcid":2,)"
                                R"("today_rk":4,"today_exp":900,"yesterday_rk":0,"yesterday_exp":0,)"
                                R"("week_rk":12,"week_exp":30500,"last_week_rk":1,"last_week_exp":2000000000})";

class RankingMenuTest : public ::testing::Test {
protected:
    RankingMenuTest()
    {
        RankingMenu::RegisterScene(world.engine);
        // Id 2, for example, gets the rank name 第2等級 and the asset FavoriteIcon_02. Ids 9 and 99
        // are left out on purpose: the test of missing masters uses them.
        for (int id = 1; id <= 3; ++id) {
            auto const n = std::to_string(id);
            world.Add(world.Tables().RankDatas, R"({"rank_id":)" + n + R"(,"name":"第)" + n + R"("})");
            world.Add(world.Tables().FavoriteIconDatas, R"({"icon_id":)" + n + R"(,"asset_id":"FavoriteIcon_0)" + n + R"("})");
        }
        // The profile as it stands before the request. Rank 1 and icon 1 differ from the 2 and 2
        // in Profile, so a test can tell whether the answer was merged.
        world.profile->nnm = "ブレンマー";
        world.profile->rk = 1;
        world.profile->fv_tcid = 1;
    }

    // Pushes the screen with the server's answer to its one request.
    void Open(platform::http::FakeReply answer)
    {
        // Scripted before StartMenu, because the screen sends its request while it opens and the
        // reply has to be waiting by then.
        world.transport.Script(std::move(answer));
        RankingMenu::StartMenu();
        // An empty script is part of the condition, so the wait ends only once the request has
        // taken its reply, not as soon as the menu is current.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the screen has opened; log:\n" << LogText();
        world.Frames(5);
    }
    // Takes the inside of a JSON object, keys without the outer braces, and wraps it into a full
    // answer.
    void Open(std::string const& keys) { Open(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys))); }

    // Joins the engine's log lines, so that a screen that does not open in time reports what was
    // logged until then.
    std::string LogText() const
    {
        std::string text;
        for (auto const& line : world.engine.Log().Lines())
            text += line.text + "\n";
        return text;
    }
    // Null while another kind of screen is current, which lets Open wait on it.
    RankingMenu* Menu() const { return dynamic_cast<RankingMenu*>(world.controller->GetCurrentMenu()); }
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void Tap(std::string_view name) { ASSERT_EQ(world.inspector.Tap(name).result, UiInspector::TapResult::Tapped) << name; }
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return ScreenViews::TextOf(text); }
    // Reads the text as the component stores it, so the escaping put into a name can be compared
    // character by character.
    static std::string RawText(platform::engine::Ref<platform::ui::Text> const& text) { return text->GetText(); }
    // Each listed row's texts: "place|name|rank|score", the place as its picture's name when one is shown.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> rows;
        for (auto const& panel : Menu()->rankingInfoPanels)
            rows.push_back(Describe(*panel));
        return rows;
    }
    // Gives, for example, "4位|ブレンマー|第2等級|900", or "UI_Text_Ranking_1" in front when the place is
    // drawn as a picture. The picture's own active flag decides which of the two is read.
    static std::string Describe(RankingInfoPanel const& panel)
    {
        auto const place = panel.imageRankingNumber->Object().ActiveSelf() ? ScreenViews::SpriteOf(panel.imageRankingNumber)
                                                                          : TextOf(panel.textRankingNumber);
        return place + "|" + TextOf(panel.textUserName) + "|" + TextOf(panel.textUserRank) + "|" + TextOf(panel.textScore);
    }
    // Counts the requests sent so far; opening the screen accounts for one.
    std::size_t Posted() const { return world.transport.Posted().size(); }

    Testing::ScreensWorld world;
};

// Only the rows that scored, by place; the list a period lacks shows none.
TEST_F(RankingMenuTest, EachTabListsThePlayersWhoScoredByPlace)
{
    // Today's rows come unsorted and include scores of 0 and -20. Those two must drop out, leaving
    // A, B and C with 70, 55 and 40, even though Zero claims the same place 2 as B. Yesterday's
    // 3000000000 does not fit a signed 32-bit integer, so it shows that scores are carried wider.
    // The weekly key is absent and last week's list is empty, which covers both ways of having no
    // rows.
    Open(std::string(R"("todays_rank":)") + Rows({ { 3, 40, "C" }, { 1, 70, "A" }, { 2, 0, "Zero" }, { 2, 55, "B" }, { 5, -20, "Minus" } })
        + R"(,"yesterday_rank":)" + Rows({ { 1, 3000000000LL, "Big", 3 } }) + R"(,"last_week_rank":[],)" + Profile);
    ASSERT_TRUE(Menu()->rankingListResponse);
    struct Case {
        char const* tab;
        RankingType type;
        std::vector<std::string> rows;
    } const cases[] = {
        { "ButtonTabToday", RankingType::Today, { "UI_Text_Ranking_1|A|第1等級|70", "UI_Text_Ranking_2|B|第1等級|55", "UI_Text_Ranking_3|C|第1等級|40" } },
        { "ButtonTabYesterday", RankingType::Yesterday, { "UI_Text_Ranking_1|Big|第3等級|3,000,000,000" } },
        { "ButtonTabWeekly", RankingType::Weekly, {} }, // not in the answer
        { "ButtonTabLastWeekly", RankingType::LastWeekly, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.tab);
        // The shown tab's button takes no tap and Tap insists on a hit, so Today, which is shown
        // from the start, is skipped.
        if (Menu()->ShownType() != c.type)
            Tap(c.tab);
        world.Frames(2);
        EXPECT_EQ(Menu()->ShownType(), c.type);
        EXPECT_EQ(Shown(), c.rows);
        EXPECT_TRUE(Menu()->myInfoPanel) << "the own row stays above the list";
    }
}

// The own row follows the tab with the profile's pair for it, from the
// profile the answer merged; the shown tab takes no tap and its notice shows.
TEST_F(RankingMenuTest, TheOwnRowShowsTheProfilesPairForTheTab)
{
    // The answer holds no list at all, so what the own row shows can come only from the profile.
    Open(std::string(Profile));
    EXPECT_EQ(world.profile->week_exp, 30500) << "the answer's profile merged into the player's";
    EXPECT_EQ(world.profile->rk, 2);
    struct Case {
        char const* tab;
        // The pairs cover all three forms of a place: 4 and 12 as text, 0 as "----" and 1 as its
        // picture.
        std::string own;
        // Whether the template gives this tab a notice: Today and Weekly have one, the two past
        // periods have none.
        bool notice;
    } const cases[] = {
        { "ButtonTabToday", "4位|ブレンマー|第2等級|900", true },
        { "ButtonTabYesterday", "----|ブレンマー|第2等級|0", false },
        { "ButtonTabWeekly", "12位|ブレンマー|第2等級|30,500", true },
        { "ButtonTabLastWeekly", "UI_Text_Ranking_1|ブレンマー|第2等級|2,000,000,000", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.tab);
        // One side is a string_view so that the characters are compared; two plain char pointers
        // would compare addresses.
        if (c.tab != std::string_view("ButtonTabToday"))
            Tap(c.tab);
        world.Frames(2);
        EXPECT_EQ(Describe(*Menu()->myInfoPanel), c.own);
        // The shown tab's button is the one that is off; the others must be on again, including
        // the one left by the previous tap.
        for (auto const& tab : Menu()->tabButotns)
            EXPECT_EQ(tab.button->IsInteractable(), tab.button->Object().Name() != c.tab) << tab.button->Object().Name();
        EXPECT_EQ(world.inspector.Tap(c.tab).result, UiInspector::TapResult::NotInteractable) << "the shown tab";
        EXPECT_EQ(Menu()->textNotice->Object().ActiveSelf(), c.notice);
        if (c.notice) {
            EXPECT_FALSE(RawText(Menu()->textNotice).empty());
        }
    }
}

// A tab change replaces every row view and keeps the own row's icon while
// its id stays; no tab asks the server again.
TEST_F(RankingMenuTest, ATabChangeReplacesTheRowsKeepsTheOwnIconAndSendsNothing)
{
    // Today has two rows and yesterday one, so a row left over from the first tab would also show
    // in the count.
    Open(std::string(R"("todays_rank":)") + Rows({ { 1, 70, "A" }, { 2, 50, "B" } }) + R"(,"yesterday_rank":)" + Rows({ { 1, 20, "C" } }) + ","
        + Profile);
    auto const sent = Posted();
    ASSERT_EQ(sent, 1u);
    ASSERT_TRUE(Menu()->myInfoPanel->icon);
    // Kept to compare identity later. It is not read through, since the icon may have been
    // destroyed by then.
    auto* ownIcon = &Menu()->myInfoPanel->icon->Object();
    // A copy, not a reference: the menu refills its own vector on a tab change, while these Refs
    // stay behind and turn empty once their panels are destroyed.
    std::vector<platform::engine::Ref<RankingInfoPanel>> const before = Menu()->rankingInfoPanels;
    ASSERT_EQ(before.size(), 2u);

    Tap("ButtonTabYesterday");
    world.Frames(2);
    for (auto const& old : before)
        EXPECT_FALSE(old) << "every previous row view is gone";
    ASSERT_EQ(Menu()->rankingInfoPanels.size(), 1u);
    EXPECT_EQ(Shown(), std::vector<std::string> { "UI_Text_Ranking_1|C|第1等級|20" });
    ASSERT_TRUE(Menu()->myInfoPanel->icon);
    EXPECT_EQ(&Menu()->myInfoPanel->icon->Object(), ownIcon) << "the same icon id keeps its icon";
    EXPECT_EQ(Posted(), sent) << "a tab sends no request";
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap")) << "the tab plays the tap sound";

    // Another id makes a new icon, and the old one goes.
    world.profile->fv_tcid = 3;
    // The own row reads the profile again on each tab change, so icon id 3 takes effect with this
    // tap and needs no new answer.
    Tap("ButtonTabToday");
    world.Frames(2);
    ASSERT_TRUE(Menu()->myInfoPanel->icon);
    EXPECT_NE(&Menu()->myInfoPanel->icon->Object(), ownIcon);
    EXPECT_EQ(Menu()->myInfoPanel->ShownIconId(), 3);
    // A single child shows that the old icon was removed and not merely covered by the new one.
    EXPECT_EQ(Menu()->myInfoPanel->goIconRoot->Children().size(), 1u);
    EXPECT_EQ(ScreenViews::SpriteOf(Menu()->myInfoPanel->icon->imageIcon), "FavoriteIcon_03");
}

// Players' names are drawn literally; the record keeps the server's text.
TEST_F(RankingMenuTest, PlayersNamesAreShownLiterally)
{
    std::string const longName(500, 'x');
    // Two names hold rich text tags, which must appear as characters and not style the row; the
    // third is long enough to reveal any cutting.
    Open(std::string(R"("todays_rank":)") + Rows({ { 1, 30, "<b>太字</b>" }, { 2, 20, "<color=red>管理者</color>" }, { 3, 10, longName } }));
    auto const& rows = Menu()->rankingInfoPanels;
    ASSERT_EQ(rows.size(), 3u);
    // Compared with the escape function's own result, so the test does not depend on how the
    // escape is written.
    EXPECT_EQ(RawText(rows[0]->textUserName), StringExtensions::EscapeRichText("<b>太字</b>"));
    EXPECT_EQ(RawText(rows[1]->textUserName), StringExtensions::EscapeRichText("<color=red>管理者</color>"));
    EXPECT_EQ(platform::ui::Text::StripRichTags(RawText(rows[1]->textUserName)).find("管理者</"), std::string::npos)
        << "nothing but the escape between the brackets";
    EXPECT_NE(TextOf(rows[1]->textUserName).find("color=red"), std::string::npos) << "the tag is not read as one";
    EXPECT_EQ(RawText(rows[2]->textUserName), longName) << "shown whole";
    // Index 1 is the player at place 2. The response still holds the raw name, so the escaping
    // belongs to the drawing and not to the data.
    auto const listed = Menu()->rankingListResponse->GetRankingInfos(RankingType::Today);
    EXPECT_EQ((*listed)[1]->Name(), "<color=red>管理者</color>");
}

// The place: its picture for the places that have one, else "{0}位";
// none (0, or below 0 from the server) reads "----".
TEST_F(RankingMenuTest, APlaceShowsItsPictureOrItsText)
{
    Open(std::string(Profile));
    // A panel made by hand can be given places that no list here brings, such as 0 and -3. The
    // same panel serves all cases, so each Setup must also undo the one before: after place 3,
    // place 4 has to hide the picture and bring the text back.
    auto* panel = RankingInfoPanel::Create(world.engine, &Menu()->Object());
    ASSERT_NE(panel, nullptr);
    struct Case {
        int place;
        std::string picture;
        std::string text;
    } const cases[] = {
        { 1, "UI_Text_Ranking_1", "" },
        { 2, "UI_Text_Ranking_2", "" },
        { 3, "UI_Text_Ranking_3", "" },
        { 4, "", "4位" },
        { 250, "", "250位" },
        { 0, "", "----" },
        { -3, "", "----" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.place);
        Data::RankingInfo info;
        info.rk = c.place;
        info.rank = 1;
        info.icon = 1;
        // Setup returns the panel itself, so that a call can be chained onto Create.
        EXPECT_EQ(panel->Setup(info), panel);
        bool const picture = !c.picture.empty();
        EXPECT_EQ(panel->imageRankingNumber->Object().ActiveSelf(), picture);
        // Picture and text exclude each other: exactly one of the two is active.
        EXPECT_EQ(panel->textRankingNumber->Object().ActiveSelf(), !picture);
        if (picture) {
            EXPECT_EQ(ScreenViews::SpriteOf(panel->imageRankingNumber), c.picture);
        } else {
            EXPECT_EQ(TextOf(panel->textRankingNumber), c.text);
        }
    }
}

// A rank or icon id without its master: an empty rank text and icon and an
// empty favourite icon, each with a log line; the rest of the row is drawn.
TEST_F(RankingMenuTest, ARowWithoutItsRankOrIconMasterShowsThemEmpty)
{
    // Rank 9 and icon 99 have no master. The second row has both, to show that an incomplete row
    // does not spoil the one after it.
    Open(std::string(R"("todays_rank":)") + Rows({ { 1, 70, "A", 9, 99 }, { 2, 50, "B", 2, 2 } }));
    auto const& rows = Menu()->rankingInfoPanels;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Describe(*rows[0]), "UI_Text_Ranking_1|A||70");
    EXPECT_EQ(ScreenViews::SpriteOf(rows[0]->imageRankIcon), "UI_Empty");
    // The icon view is still created for an unknown id; only its picture is the empty one.
    ASSERT_TRUE(rows[0]->icon);
    world.Frames(5);
    EXPECT_EQ(ScreenViews::SpriteOf(rows[0]->icon->imageIcon), "UI_Empty");
    EXPECT_TRUE(world.engine.Log().Contains("RankingInfoPanel: no player rank 9"));
    EXPECT_TRUE(world.engine.Log().Contains("RankingInfoPanel: no favourite icon 99"));
    EXPECT_EQ(Describe(*rows[1]), "UI_Text_Ranking_2|B|第2等級|50");
    EXPECT_EQ(ScreenViews::SpriteOf(rows[1]->imageRankIcon), "UI_Icon_lRank_SmalPlate_2");
    EXPECT_EQ(ScreenViews::SpriteOf(rows[1]->icon->imageIcon), "FavoriteIcon_02");
}

// A failed request goes to the standard error dialog; the screen opens
// with the own row only, and each tab then shows just that row.
TEST_F(RankingMenuTest, AFailedRequestOpensTheScreenWithOnlyTheOwnRow)
{
    // The reply itself arrives; it is the result value in its body that makes the request fail.
    Open(platform::http::FakeReply::Ok(R"({"result":12,"server_time":"2026/12/26 10:00:00"})"));
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u) << "the standard error dialog";
    EXPECT_FALSE(Menu()->rankingListResponse);
    EXPECT_TRUE(Menu()->rankingInfoPanels.empty());
    // Nothing was merged, so the row shows the fixture's profile with rank 1. A place of 0 reads
    // "----" and the score 0.
    EXPECT_EQ(Describe(*Menu()->myInfoPanel), "----|ブレンマー|第1等級|0");
    Tap("ButtonTabWeekly");
    world.Frames(2);
    EXPECT_TRUE(Menu()->rankingInfoPanels.empty());
    // The failed request is not repeated by a tab change either.
    EXPECT_EQ(Posted(), 1u);
}

}
}
