// The recorded login sessions: the terminal driver plays a script against
// the local server, and its whole print is compared with the recorded one;
// at every state a script reaches, no interactable control is out of reach
// by accident.
// A fresh device registers and plays the opening story into the tutorial
// quest; a returning player logs in with the id the device stored.
// Regenerate with BRENMAR_UPDATE_GOLDEN=1 after a deliberate change of what
// the player sees.
#include "app/Session.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimer.h"
#include "battle/EnemyController.h"
#include "data/master/EnemyData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInspector.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/storage/PreferenceStore.h"
#include "server/ServerTestClient.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string const Source = BRENMAR_SOURCE_DIR;

std::string ReadFile(fs::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Within(platform::engine::SceneObject const* object, platform::engine::SceneObject const& ancestor)
{
    for (auto const* at = object; at; at = at->Parent()) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

// Why a control is meant to be out of reach, from what lies over it;
// empty when nothing explains it.
std::string MeantCover(std::string const& control, std::string const& cover)
{
    for (auto const* root : { "MenuController/OverlayDialogRoot/", "MenuController/AlertDialogRoot/" }) {
        if (cover.rfind(root, 0) != 0)
            continue;
        auto const dialog = cover.substr(0, cover.find('/', std::string_view(root).size()));
        if (control.rfind(dialog + "/", 0) != 0)
            return "under an open dialog";
    }
    if (cover.rfind("MenuController/TouchBlocker", 0) == 0)
        return "a screen change runs";
    if (cover.rfind("MenuController/FadeScreen", 0) == 0)
        return "the screen is faded";
    // The login keeps the connecting panel up from its first request to its
    // end, so the connecting screen's slide cannot be tapped while it runs.
    if (cover == "MenuController/ConnectingPanel/TouchBlock/Panel")
        return "the connecting panel swallows touches while the server is asked";
    if (cover == "BattleScene/BattleCanvas/DiceRollInfoPanel/ButtonNext" && control.rfind("BattleScene/", 0) == 0)
        return "the dice roll takes every touch of the battle screen";
    return {};
}

// A part of a control that its scroll view's viewport clips is out of reach
// by design: what shows there (the footer below a list) takes the touch.
bool ClippedByItsViewport(platform::engine::SceneObject const& control, platform::engine::Vector2 point, platform::ui::Camera const* camera)
{
    for (auto const* object = control.Parent(); object; object = object->Parent()) {
        if (!object->GetComponent<platform::ui::RectMask2D>())
            continue;
        auto const* viewport = dynamic_cast<platform::ui::RectTransform const*>(&object->GetTransform());
        if (viewport && !platform::ui::RectTransformUtility::RectangleContainsScreenPoint(*viewport, point, camera))
            return true;
    }
    return false;
}

// A scene that switched its own input off (the battle, while its quest ends
// or a dialog of its own is up) means its controls to be out of reach.
bool InputSwitchedOff(platform::engine::SceneObject const& control)
{
    auto* scene = control.GetScene();
    if (!scene)
        return false;
    for (auto* root : scene->RootObjects()) {
        for (auto* input : root->GetComponentsInChildren<platform::ui::SceneInputSwitch>(platform::engine::IncludeInactive::Yes)) {
            if (!input->IsActiveAndEnabled())
                return true;
        }
    }
    return false;
}

// Every interactable control the screen shows can be tapped at some point of
// its rectangle, unless something meant covers it; one line per control that
// is out of reach by accident.
std::vector<std::string> UnreachableControls(platform::engine::Engine& engine)
{
    std::vector<std::string> found;
    auto const& screen = engine.Screen();
    for (auto const& info : platform::ui::UiInspector(engine).VisibleControls()) {
        if (!info.interactable)
            continue;
        auto const& object = info.control->Object();
        auto const* rect = dynamic_cast<platform::ui::RectTransform const*>(&info.control->GetTransform());
        auto* canvas = platform::ui::Canvas::Of(object);
        if (!rect || !canvas)
            continue;
        auto const local = rect->GetRect();
        bool onScreen = false;
        bool reached = false;
        std::string cover;
        constexpr int Steps = 8;
        for (int i = 0; i <= Steps && !reached; ++i) {
            for (int j = 0; j <= Steps && !reached; ++j) {
                float const x = local.x + local.width * (0.02f + 0.96f * static_cast<float>(i) / Steps);
                float const y = local.y + local.height * (0.02f + 0.96f * static_cast<float>(j) / Steps);
                auto const point = platform::ui::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), rect->TransformPoint({ x, y, 0.0f }));
                if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(screen.width) || point.y > static_cast<float>(screen.height))
                    continue;
                if (ClippedByItsViewport(object, point, canvas->EventCamera()))
                    continue;
                onScreen = true;
                auto const hit = platform::ui::UiRaycaster::Raycast(engine, point);
                reached = hit && Within(hit->object.Get(), object);
                if (!reached && cover.empty() && hit && hit->object)
                    cover = hit->object->Path();
            }
        }
        if (onScreen && !reached && MeantCover(info.path, cover).empty() && !(cover.empty() && InputSwitchedOff(object)))
            found.push_back(info.path + " covered by " + cover);
    }
    return found;
}

// One recorded session in its own emptied folder, against a server on `fixtures`.
class LoginSession : public ::testing::Test {
protected:
    fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_login_session_" + std::to_string(::getpid()));
    fs::path const data = folder / "data";

    LoginSession()
    {
        fs::remove_all(folder);
        fs::create_directories(data);
    }
    ~LoginSession() override { fs::remove_all(folder); }

    // The device of the fixtures' own player.
    void StoreFixturePlayersId()
    {
        platform::storage::PreferenceStore preferences;
        ASSERT_TRUE(preferences.Open((data / "preferences.sqlite").string()));
        preferences.SetString("USER_ID", "1");
    }

    // `onShown`: also called at every state the script reaches (after the view is shown).
    void Play(std::string const& fixtures, std::string const& name, std::function<void(platform::engine::Engine&)> onShown = {})
    {
        Brenmar::Server::ServerOptions options;
        options.catalogue = Source + "/assets/catalogue";
        Brenmar::Server::ServerTestClient server(fixtures, options);
        fs::path const settingsFile = folder / "settings.ini";
        std::ofstream(settingsFile) << "server_base_url=" << server.Server().BaseUrl()
                                    << "\nsigning_key=" << Brenmar::Server::ServerTestClient::Key
                                    << "\nserver_control_token=" << server.Server().ControlToken() << "\n";

        app::SessionOptions session;
        session.dataDir = data.string();
        session.settingsFile = settingsFile.string();
        session.assetsDir = Source + "/assets";
        fs::path const sessions = fs::path(Source) / "tests" / "testdata" / "sessions";
        session.scriptFile = (sessions / (name + ".script")).string();
        // The server's clock moves with the script's frames, as both clocks run on a device.
        session.beforeFrame = [&server](double seconds) { server.FollowClient(seconds); };
        // Checked at every state the script reaches.
        std::set<std::string> unreachable;
        session.onShown = [&](platform::engine::Engine& engine) {
            for (auto& line : UnreachableControls(engine))
                unreachable.insert(std::move(line));
            if (onShown)
                onShown(engine);
        };
        std::istringstream in;
        std::ostringstream out;
        EXPECT_EQ(app::Session::Run(session, in, out), 0) << out.str();
        for (auto const& line : unreachable)
            ADD_FAILURE() << name << ": out of reach by accident: " << line;

        // One quest start for the chapter of the information dialog.
        if (name == "quest_info") {
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 1u);
            auto const* sent = starts.front().data.if_object();
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->at("qid").to_number<std::int64_t>(), 101);
        }
        if (name == "edit_footer") {
            auto const skills = server.Server().Requests().RecordsOf("SkillEdit");
            ASSERT_EQ(skills.size(), 1u);
            auto const* data = skills[0].data.if_object();
            auto const* tsid = data ? data->if_contains("tsid") : nullptr;
            EXPECT_TRUE(tsid && tsid->is_int64() && tsid->as_int64() == 20003);
        }
        // Each leave of an editor sends one save, with the edited ids.
        if (name == "edit_skill") {
            auto const skills = server.Server().Requests().RecordsOf("SkillEdit");
            auto const equips = server.Server().Requests().RecordsOf("EquipEdit");
            ASSERT_EQ(skills.size(), 1u);
            ASSERT_EQ(equips.size(), 1u);
            auto id = [](Brenmar::Server::RequestRecord const& record, char const* key) {
                auto const* data = record.data.if_object();
                auto const* value = data ? data->if_contains(key) : nullptr;
                return value && value->is_int64() ? value->as_int64() : -1;
            };
            EXPECT_EQ(id(skills[0], "tsid"), 20002);
            EXPECT_EQ(id(equips[0], "wid"), 30002);
            EXPECT_EQ(id(equips[0], "aid"), 30001);
            EXPECT_EQ(skills[0].result, 0);
            EXPECT_EQ(equips[0].result, 0);
        }
        // The settings' changes reach the server once each.
        if (name == "other") {
            EXPECT_EQ(server.Server().Requests().RecordsOf("UserUpdate").size(), 1u);
            EXPECT_EQ(server.Server().Requests().RecordsOf("IconEdit").size(), 1u);
        }

        // The party editor's rank-up and its one deck edit, deck 1 now led by セラ.
        if (name == "edit_party") {
            EXPECT_EQ(server.Server().Requests().RecordsOf("UnitMix").size(), 1u);
            auto const edits = server.Server().Requests().RecordsOf("DeckEdit");
            EXPECT_EQ(edits.size(), 1u) << "one leave, one request";
            auto const* decks = edits.empty() || !edits[0].data.is_object() ? nullptr : edits[0].data.as_object().if_contains("tdls");
            EXPECT_TRUE(decks && decks->is_array() && decks->as_array().size() == 3u) << "all three decks";
            if (decks && decks->is_array() && !decks->as_array().empty()) {
                EXPECT_EQ(decks->as_array()[0].at("m1").to_number<int64_t>(), 10005);
            }
            EXPECT_EQ(edits.empty() ? std::nullopt : edits[0].result, std::optional<int32_t>(0));
        }

        // One quest end for the hand-fought chapter, its log as the script
        // played it: a clear of 113, the three skeletons and the boss killed
        // (the wolves leapt out unharmed), the boss by a knife, no critical,
        // the hero's skill and each unit's once, the hits the hero took.
        if (name == "battle") {
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0].data.as_object().at("qid").to_number<std::int64_t>(), 113);
            auto const ends = server.Server().Requests().RecordsOf("QuestEnd");
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0].result, 0);
            auto const& sent = ends[0].data.as_object();
            auto number = [&](char const* key) { return sent.at(key).to_number<std::int64_t>(); };
            EXPECT_EQ(number("qid"), 113);
            EXPECT_TRUE(sent.at("qtid").is_string() && !sent.at("qtid").as_string().empty()) << "the quest start's transaction";
            EXPECT_EQ(number("qrt"), 1) << "a clear";
            EXPECT_EQ(number("kill"), 4);
            EXPECT_EQ(number("knkill"), 1);
            EXPECT_EQ(number("gsscnt"), 1) << "the hero's skill once";
            EXPECT_EQ(number("chscnt"), 4) << "each unit's skill once";
            EXPECT_GT(number("gpoint"), 0);
            EXPECT_GT(number("atkedcnt"), 0);
            EXPECT_EQ(number("bdmg"), 0) << "no raid";
            EXPECT_EQ(number("cricnt"), 0);
            EXPECT_EQ(number("maxcb"), 2) << "as the result dialog showed";
            std::vector<std::pair<std::int64_t, std::int64_t>> kinds;
            for (auto const& kind : sent.at("kill_list").as_array())
                kinds.emplace_back(kind.as_object().at("eid").to_number<std::int64_t>(), kind.as_object().at("kcnt").to_number<std::int64_t>());
            EXPECT_EQ(kinds, (std::vector<std::pair<std::int64_t, std::int64_t>> { { 4005, 3 }, { 4006, 1 } })) << "in the order first killed";
        }

        // The retire's one quest end: end type 3, the two skeletons of the
        // first section killed by the sword.
        if (name == "battle_retire") {
            auto const ends = server.Server().Requests().RecordsOf("QuestEnd");
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0].result, 0);
            auto const& sent = ends[0].data.as_object();
            EXPECT_EQ(sent.at("qid").to_number<std::int64_t>(), 113);
            EXPECT_EQ(sent.at("qrt").to_number<std::int64_t>(), 3) << "a retire";
            EXPECT_EQ(sent.at("kill").to_number<std::int64_t>(), 2);
            EXPECT_EQ(sent.at("knkill").to_number<std::int64_t>(), 0);
        }

        // The other battles' one quest end each, as the screens showed it:
        // two falls to the skeleton boss (4 blows taken; 6 with the revival
        // between); a time-up with nothing dealt to the raid boss; auto
        // battle's clear of はじまりの森, every enemy killed and, with no
        // skill used, no combo and no critical; every kind on one field with
        // the slime cut down before the retire; the chapter with the missing
        // model cleared, the slime and the boss slime killed and the missing
        // one never counted.
        struct BattleEnd {
            char const* session;
            std::int64_t chapter, endType, kills, hitsTaken; // hitsTaken −1: not checked
        };
        static BattleEnd const battleEnds[] = { { "battle_death", 114, 2, 0, 4 }, { "battle_revival", 114, 2, 0, 6 },
            { "battle_timeup", 112, 4, 0, -1 }, { "battle_auto", 101, 1, 8, -1 }, { "battle_kinds", 115, 3, 1, -1 },
            { "battle_missing", 116, 1, 2, -1 } };
        for (auto const& expected : battleEnds) {
            if (name != expected.session)
                continue;
            auto const ends = server.Server().Requests().RecordsOf("QuestEnd");
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0].result, 0);
            auto const& sent = ends[0].data.as_object();
            auto number = [&](char const* key) { return sent.at(key).to_number<std::int64_t>(); };
            EXPECT_EQ(number("qid"), expected.chapter);
            EXPECT_EQ(number("qrt"), expected.endType);
            EXPECT_EQ(number("kill"), expected.kills);
            EXPECT_EQ(number("bdmg"), 0);
            if (expected.hitsTaken >= 0) {
                EXPECT_EQ(number("atkedcnt"), expected.hitsTaken);
            }
            if (name == "battle_auto") {
                for (auto const* key : { "maxcb", "cricnt", "crikill", "gsscnt", "chscnt", "knkill" })
                    EXPECT_EQ(number(key), 0) << key;
            }
            if (name == "battle_kinds" || name == "battle_missing") {
                auto const& killed = sent.at("kill_list").as_array();
                ASSERT_EQ(killed.size(), 1u);
                EXPECT_EQ(killed[0].at("eid").to_number<std::int64_t>(), 4001);
                EXPECT_EQ(killed[0].at("kcnt").to_number<std::int64_t>(), expected.kills);
            }
            // The revival's party went to the server once, カイ leading deck 1.
            auto const edits = server.Server().Requests().RecordsOf("DeckEdit");
            ASSERT_EQ(edits.size(), name == "battle_revival" ? 1u : 0u);
            if (!edits.empty()) {
                auto const& decks = edits[0].data.as_object().at("tdls").as_array();
                ASSERT_FALSE(decks.empty());
                EXPECT_EQ(decks[0].at("m1").to_number<std::int64_t>(), 10010);
            }
        }

        // The raid's result is confirmed once, by the reward dialog's close
        // or the no-entry message, and not again on the next visit.
        if (name == "raid_reception" || name == "raid_noentry") {
            auto const confirms = server.Server().Requests().RecordsOf("RaidResultConfirm");
            ASSERT_EQ(confirms.size(), 1u);
            EXPECT_EQ(confirms[0].result, 0);
        }

        // Both raid battles start as the screen showed them: the hard
        // attack spends the 4 BP the server holds too, the normal one the
        // point the potion gave.
        if (name == "raid_boss") {
            EXPECT_EQ(server.Server().Requests().RecordsOf("RaidHelpRequest").size(), 1u);
            EXPECT_EQ(server.Server().Requests().RecordsOf("RaidStRecovery").size(), 1u);
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 2u);
            for (std::size_t i = 0; i < starts.size(); ++i) {
                auto const& sent = starts[i].data.as_object();
                EXPECT_EQ(sent.at("rbid").to_number<std::int64_t>(), 90002);
                EXPECT_EQ(sent.at("rdst").to_number<std::int64_t>(), i == 0 ? 4 : 1);
                EXPECT_EQ(starts[i].result, 0) << "start " << i;
            }
        }

        // The raid closed under the open boss screen: its one quest start is refused as outside the period.
        if (name == "raid_closed") {
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0].result, 42);
        }

        // What the server holds after a session, asked as the session's
        // player (the id its requests carried) with a stamp of its own.
        std::int64_t stamp = 990000;
        auto ask = [&](std::string const& api, std::string const& fields) {
            auto const records = server.Server().Requests().RecordsOf("RaidInfo");
            auto const* sent = records.empty() ? nullptr : records.back().data.if_object();
            auto const* id = sent ? sent->if_contains("id") : nullptr;
            auto answer = server.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)"
                    + (id ? boost::json::serialize(*id) : std::string("0")) + (fields.empty() ? "" : ",") + fields + "}");
            EXPECT_TRUE(answer && answer->at("result") == 0) << api;
            return answer.value_or(boost::json::object());
        };
        auto number = [](boost::json::object const& object, char const* key) {
            auto const* value = object.if_contains(key);
            return value && value->is_number() ? value->to_number<std::int64_t>() : INT64_MIN;
        };

        // Half an hour on the server's clock: the help row the session saw
        // escape is escaped on the server too, with nothing left to count.
        if (name == "raid_lists") {
            auto const help = ask("RaidHelpList", R"("rdid":1)");
            auto const* rows = help.if_contains("ls");
            ASSERT_TRUE(rows && rows->is_array());
            bool seen = false;
            for (auto const& row : rows->as_array()) {
                if (!row.is_object() || number(row.as_object(), "rbid") != 90005)
                    continue;
                seen = true;
                EXPECT_EQ(number(row.as_object(), "bst"), 2) << "escaped";
                EXPECT_EQ(number(row.as_object(), "e_sec"), 0);
            }
            EXPECT_TRUE(seen);
        }
        // The standings are asked again after the phase moved, and the
        // server answers them as tallied.
        if (name == "raid_ranking") {
            auto const lists = server.Server().Requests().RecordsOf("RaidRankingList");
            ASSERT_GE(lists.size(), 2u);
            EXPECT_EQ(lists.back().result, 0);
            EXPECT_EQ(number(ask("RaidRankingList", R"("rdid":1)"), "phase"), 3);
        }
        // Three fights as the screens showed them: the own boss, the group
        // boss once the clock brought it, the own boss again; the last one
        // ended after the boss had escaped on the server, which keeps it so.
        if (name == "raid_result") {
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 3u);
            std::int64_t const bosses[] = { 90002, 90001, 90002 };
            for (std::size_t i = 0; i < starts.size(); ++i) {
                EXPECT_EQ(starts[i].data.as_object().at("rbid").to_number<std::int64_t>(), bosses[i]) << "start " << i;
                EXPECT_EQ(starts[i].result, 0) << "start " << i;
            }
            auto const ends = server.Server().Requests().RecordsOf("QuestEnd");
            ASSERT_EQ(ends.size(), 3u);
            for (auto const& end : ends)
                EXPECT_EQ(end.result, 0);
            auto const boss = ask("RaidBossInfo", R"("rbid":90002)");
            EXPECT_EQ(number(boss, "bst"), 2) << "escaped";
            EXPECT_EQ(number(boss, "bhp"), 8000) << "the late fight took nothing";
        }
        // Both opens accepted and one box deleted: the server holds no box
        // now, and the gold box's spawn is the player's own boss at full HP.
        if (name == "treasure_box") {
            auto const opens = server.Server().Requests().RecordsOf("OpenBox");
            ASSERT_EQ(opens.size(), 2u);
            for (auto const& open : opens)
                EXPECT_EQ(open.result, 0);
            EXPECT_EQ(server.Server().Requests().RecordsOf("DeleteBox").size(), 1u);
            auto const boxes = ask("TreasureBoxList", "");
            auto const* left = boxes.if_contains("ls");
            EXPECT_TRUE(left && left->is_array() && left->as_array().empty()) << boost::json::serialize(boxes);
            auto const raid = ask("RaidInfo", R"("rdid":1)");
            EXPECT_GT(number(raid, "irbid"), 90002) << "a new own boss";
            EXPECT_EQ(number(raid, "ibhp"), number(raid, "ibmhp"));
        }

        // The raid shop: one exchange of 3 taken, the next refused as sold out
        // through the control door, and the list asked again after it.
        if (name == "shops") {
            auto const exchanges = server.Server().Requests().RecordsOf("ShopGet");
            ASSERT_GE(exchanges.size(), 2u);
            auto const& taken = exchanges[exchanges.size() - 2];
            EXPECT_EQ(taken.data.as_object().at("swid").to_number<std::int64_t>(), 101);
            EXPECT_EQ(taken.data.as_object().at("swcnt").to_number<std::int64_t>(), 3);
            EXPECT_EQ(taken.result, 0);
            EXPECT_EQ(exchanges.back().result, 22);
            EXPECT_EQ(server.Server().Requests().RecordsOf("RaidShopList").size(), 2u);
        }

        // The quest ends of the new player's road and of the fault runs, as
        // the server received and kept them; asked as the player the ends named.
        auto const questEnds = server.Server().Requests().RecordsOf("QuestEnd");
        auto sentNumber = [&](Brenmar::Server::RequestRecord const& record, char const* key) {
            auto const* sent = record.data.if_object();
            return sent ? number(*sent, key) : INT64_MIN;
        };
        auto const questSkips = server.Server().Requests().RecordsOf("QuestSkip");
        auto askPlayer = [&](std::string const& api, std::string const& fields) {
            auto const id = !questEnds.empty()  ? sentNumber(questEnds.back(), "id")
                : !questSkips.empty()             ? sentNumber(questSkips.back(), "id")
                                                  : INT64_MIN;
            auto answer = server.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + std::to_string(id)
                    + (fields.empty() ? "" : ",") + fields + "}");
            EXPECT_TRUE(answer && answer->at("result") == 0) << api;
            return answer.value_or(boost::json::object());
        };
        auto missionRow = [&](char const* list, int64_t mid) {
            auto const missions = askPlayer("MissionList", "");
            if (auto const* rows = missions.if_contains(list); rows && rows->is_array()) {
                for (auto const& row : rows->as_array()) {
                    if (row.is_object() && number(row.as_object(), "mid") == mid)
                        return row.as_object();
                }
            }
            return boost::json::object();
        };
        // Both battles cleared by hand: the tutorial's end moved the step on
        // (home's first visit then recorded 99), 101's clear opened 102 and
        // completed mission 1, whose reward waits.
        if (name == "tutorial_road") {
            auto const starts = server.Server().Requests().RecordsOf("QuestStart");
            ASSERT_EQ(starts.size(), 2u);
            ASSERT_EQ(questEnds.size(), 2u);
            std::int64_t const chapters[] = { 100, 101 };
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(sentNumber(starts[i], "qid"), chapters[i]);
                EXPECT_EQ(sentNumber(questEnds[i], "qid"), chapters[i]);
                EXPECT_EQ(sentNumber(questEnds[i], "qrt"), 1) << "a clear of " << chapters[i];
                EXPECT_EQ(questEnds[i].result, 0);
            }
            auto const profile = askPlayer("UserInfo", "");
            EXPECT_EQ(number(profile, "tutorial"), 99);
            std::map<std::int64_t, std::int64_t> results;
            if (auto const* list = profile.if_contains("quest_chapter"); list && list->is_array()) {
                for (auto const& entry : list->as_array())
                    results[number(entry.as_object(), "chid")] = number(entry.as_object(), "qr");
            }
            EXPECT_EQ(results, (std::map<std::int64_t, std::int64_t> { { 100, 1 }, { 101, 1 }, { 102, 0 } }));
            EXPECT_EQ(number(missionRow("normal", 1), "flg"), 1) << "achieved, its reward waiting";
        }
        // Refused (48): the server kept nothing of that end. Late: answered
        // once. Lost, then sent again: the same request, answered from the
        // first answer, so the clear's kills count once toward the weekly
        // mission (40 before the session).
        if (name == "quest_end_faults") {
            ASSERT_EQ(questEnds.size(), 4u);
            EXPECT_EQ(questEnds[0].fault, "result");
            EXPECT_EQ(questEnds[0].result, 48);
            EXPECT_EQ(questEnds[1].fault, "delay");
            EXPECT_EQ(questEnds[1].result, 0);
            EXPECT_EQ(sentNumber(questEnds[1], "kill"), 0) << "retired before any kill";
            EXPECT_EQ(questEnds[2].fault, "drop");
            EXPECT_EQ(questEnds[2].status, 0) << "the answer was lost";
            EXPECT_FALSE(questEnds[2].replayed);
            EXPECT_EQ(sentNumber(questEnds[2], "qrt"), 1);
            EXPECT_TRUE(questEnds[3].replayed) << "the retry is answered with the first answer";
            EXPECT_EQ(questEnds[3].result, 0);
            EXPECT_EQ(questEnds[3].data, questEnds[2].data);
            EXPECT_EQ(questEnds[3].timeStamp, questEnds[2].timeStamp);
            auto const kills = sentNumber(questEnds[2], "kill");
            EXPECT_GT(kills, 0);
            EXPECT_EQ(number(missionRow("weekly", 102), "prg"), 40 + kills);
        }
        // Every attempt lost: one end made, three repeats answered with it.
        if (name == "quest_end_lost") {
            ASSERT_EQ(questEnds.size(), 4u);
            for (std::size_t i = 0; i < questEnds.size(); ++i) {
                EXPECT_EQ(questEnds[i].fault, "drop") << "attempt " << i;
                EXPECT_EQ(questEnds[i].replayed, i > 0) << "attempt " << i;
                EXPECT_EQ(questEnds[i].data, questEnds[0].data) << "attempt " << i;
            }
            EXPECT_EQ(number(askPlayer("UserInfo", ""), "st"), 12) << "the stamina the retired start spent, as home showed after the login";
        }
        // The skip completed mission 1, whose reward was then received.
        if (name == "skip_mission") {
            ASSERT_EQ(questSkips.size(), 1u);
            EXPECT_EQ(questSkips[0].result, 0);
            EXPECT_EQ(number(missionRow("normal", 1), "flg"), 3) << "received";
        }
        // The raid's end refused as out of its period: the boss took nothing.
        if (name == "quest_end_raid") {
            ASSERT_EQ(questEnds.size(), 1u);
            EXPECT_EQ(questEnds[0].result, 42);
            EXPECT_EQ(number(ask("RaidBossInfo", R"("rbid":90002)"), "bhp"), 8000);
        }

        // A transfer id is drawn at random by the server: the recording keeps
        // its shape (8 of A-Z and 0-9), not its letters.
        std::string shown = out.str();
        if (name == "transfer_issue") {
            EXPECT_EQ(server.Server().Requests().RecordsOf("TransferPassword").size(), 1u);
            shown = std::regex_replace(shown, std::regex(R"(TextTransferId "[A-Z0-9]{8}")"), R"x(TextTransferId "(8 of A-Z, 0-9)")x");
        }

        fs::path const golden = sessions / (name + ".expected");
        if (std::getenv("BRENMAR_UPDATE_GOLDEN"))
            std::ofstream(golden) << shown;
        EXPECT_EQ(shown, ReadFile(golden));
    }
};

}

// A new account starts before the tutorial battle: the opening story comes first.
TEST_F(LoginSession, AFreshDeviceRegistersAndPlaysTheOpeningIntoTheTutorialQuest) { Play(Source + "/server/fixtures", "login"); }

// A fresh device takes over the fixture player's account from the title and
// logs in to it.
TEST_F(LoginSession, AFreshDeviceTakesOverTheFixtureAccountAndLogsIn) { Play(Source + "/server/fixtures", "transfer"); }
// The same road into the tutorial battle; the player pauses, resumes, then
// retires, the result dialog shows the quest part by part, and home follows.
TEST_F(LoginSession, AFreshPlayerPausesResumesAndRetiresTheTutorialQuest) { Play(Source + "/server/fixtures", "result"); }

// The tutorial battle's first section is cleared once the player has looked
// at it (as a boss's fall clears one: its enemies die and leave, and the
// section reports itself done): the dice roll between the sections is thrown
// and ended with taps, the next section starts, and the pause dialog lists
// the effect won.
TEST_F(LoginSession, AFreshPlayerRollsTheDiceBetweenTheTutorialSections)
{
    bool ended = false;
    Play(Source + "/server/fixtures", "dice", [&](platform::engine::Engine&) {
        auto* battle = Brenmar::Battle::BattleManager::IsValid() ? Brenmar::Battle::BattleManager::Instance() : nullptr;
        if (ended || !battle || battle->BattleState != Brenmar::Battle::BattleState::InBattle || Brenmar::Battle::BattleTimer::IsPause())
            return;
        ended = true;
        Brenmar::Battle::BattleManager::SectionClear();
    });
    EXPECT_TRUE(ended);
}

// The tutorial's first wave in front: the slime starts a warned defensible
// attack (the test starts it once, at the first look at a standing slime);
// the session looks at the warning and the window, swipes across the slime
// rightwards to parry it, and looks at the stagger.
TEST_F(LoginSession, AFreshPlayerParriesAWarnedAttackWithASwipe)
{
    bool started = false;
    Play(Source + "/server/fixtures", "parry", [&](platform::engine::Engine&) {
        if (started || !Brenmar::Battle::BattleManager::IsValid() || Brenmar::Battle::BattleTimer::IsPause())
            return;
        for (auto* enemy : Brenmar::Battle::BattleManager::EnemyList()) {
            if (enemy->EnemyData() && enemy->EnemyData()->enemy_id == 4001 && enemy->enemyState == Brenmar::Battle::EnemyState::Idle
                && !enemy->CurrentAreaTag().empty()) {
                started = true;
                enemy->ChangeMotion(Brenmar::Data::EnemyMotion::DefensibleAttack, -1);
            }
        }
    });
    EXPECT_TRUE(started);
}

// The seed player's device, one session each: the login with the stored id;
// home's costume and quest browsing; refused footer tabs leaving the mark on
// home; every home entry that opens a dialog or a page sounding its tap;
// what the driver says of covered taps, shared names, swipes, web pages,
// the costume chooser and screens this build does not have; the
// other menu's player information with a nickname and an icon change, and
// its transfer password entry.
class ReturningSession : public LoginSession, public ::testing::WithParamInterface<char const*> { };

TEST_P(ReturningSession, PlaysAsRecorded)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SeedPlayer, ReturningSession, ::testing::Values("returning", "home", "footer", "tapsounds",
    "covered", "samename", "swipe", "webpages", "costumes", "missing", "presents", "other", "transfer_issue",
    "stamina"),
    [](auto const& info) { return std::string(info.param); });

// The seed player's device: the picture book from home, a never-owned unit's
// silhouette, a unit's voice and zoom, and a defeated enemy's detail.
TEST_F(LoginSession, TheSeedPlayerBrowsesThePictureBook)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", "picturebook");
}
// The seed player's missions from home: a reward received, each tab, and back.
INSTANTIATE_TEST_SUITE_P(Missions, ReturningSession, ::testing::Values("missions"), [](auto const& info) { return std::string(info.param); });
// The seed player's rankings from home, each tab in turn, and back.
INSTANTIATE_TEST_SUITE_P(Rankings, ReturningSession, ::testing::Values("ranking"), [](auto const& info) { return std::string(info.param); });
// The seed player's hero status screen from the footer: totals, slots,
// the status explanation, and the skill tab.
INSTANTIATE_TEST_SUITE_P(Editing, ReturningSession, ::testing::Values("edit_hero"), [](auto const& info) { return std::string(info.param); });
// The seed player's party editor from the footer: a unit placed by two
// taps, ranked up from its entry, and the edit sent once on the way home.
INSTANTIATE_TEST_SUITE_P(Party, ReturningSession, ::testing::Values("edit_party"), [](auto const& info) { return std::string(info.param); });
// The seed player's road from a chapter page: the chapter information
// dialog and a quest started from it, and the quest skip with the stamina
// refill after it.
INSTANTIATE_TEST_SUITE_P(Quests, ReturningSession, ::testing::Values("quest_info", "skip"), [](auto const& info) { return std::string(info.param); });

// The battle's HUD: the hero's skill button charged and tapped.
INSTANTIATE_TEST_SUITE_P(Hud, ReturningSession, ::testing::Values("hud"), [](auto const& info) { return std::string(info.param); });

// The seed player's whole battle: chapter 113 from its page and information
// dialog, fought by swipes, the dice thrown by taps, the boss, the clear, the
// result and its breakdown, and home refreshed after it; the same road
// through the dice, then a pause in the second section that lists the effect
// won and a retire from it.
INSTANTIATE_TEST_SUITE_P(Battle, ReturningSession, ::testing::Values("battle", "battle_retire"), [](auto const& info) { return std::string(info.param); });

// The seed player's skill and equipment: one save each on leaving, and the
// server's hero record agreeing with what the hero screen shows after.
TEST_F(LoginSession, TheSeedPlayerEditsTheHerosSkillAndEquipment)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", "edit_skill");
}
// The footer leaves the skill editor through the same save.
TEST_F(LoginSession, TheFooterLeavesTheSkillEditorThroughItsSave)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", "edit_footer");
}
// The seed player raises the hero's HP two levels from the status screen:
// the confirmation, the effect, the result view and the redrawn button,
// then the hero rank dialog from the header.
INSTANTIATE_TEST_SUITE_P(Raising, ReturningSession, ::testing::Values("edit_rank"), [](auto const& info) { return std::string(info.param); });
// The seed player joins the live raid from home: the description pages, the
// entry confirmation and the group announced.
INSTANTIATE_TEST_SUITE_P(Raid, ReturningSession, ::testing::Values("raid_entry"), [](auto const& info) { return std::string(info.param); });
// The seed player's help list and battle history, from the reception.
INSTANTIATE_TEST_SUITE_P(RaidLists, ReturningSession, ::testing::Values("raid_lists"), [](auto const& info) { return std::string(info.param); });
// The seed player joins and reads the raid's standings and reward tables,
// a unit reward's detail and back with the tabs kept.
INSTANTIATE_TEST_SUITE_P(RaidRanking, ReturningSession, ::testing::Values("raid_ranking"), [](auto const& info) { return std::string(info.param); });
// The seed player's fight on the own boss and its report: the raid result
// part by part after the result, then the boss detail's ranking and rewards.
INSTANTIATE_TEST_SUITE_P(RaidResult, ReturningSession, ::testing::Values("raid_result"), [](auto const& info) { return std::string(info.param); });
// The seed player plays the raid by script, the server's clock and phase
// moved through its control door: the reception in each phase with the
// result confirmed once; the result phase for a player who never joined;
// the own boss fought twice; the group boss when the raid closes.
INSTANTIATE_TEST_SUITE_P(RaidPlay, ReturningSession, ::testing::Values("raid_reception", "raid_noentry", "raid_boss", "raid_closed"),
    [](auto const& info) { return std::string(info.param); });
// The seed player's item shop: help page, lines and carousel, a gem and a box exchange, the products to read;
// then the raid shop from the reception, an exchange and a refusal.
INSTANTIATE_TEST_SUITE_P(Shops, ReturningSession, ::testing::Values("shops"), [](auto const& info) { return std::string(info.param); });
// The seed player's treasure boxes from the footer: the help page once, an
// unlock started, opened now for gems, its result and the way back.
INSTANTIATE_TEST_SUITE_P(TreasureBox, ReturningSession, ::testing::Values("treasure_box"), [](auto const& info) { return std::string(info.param); });
// The seed player's winter event chapter, whose chapter skills act on the
// whole field: `look` lists them while the fight runs; then a retire.
TEST_F(LoginSession, TheSeedPlayerFightsTheEventChapterUnderItsFieldConditions)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", "field_chapter");
    auto const recorded = ReadFile(fs::path(Source) / "tests" / "testdata" / "sessions" / "field_chapter.expected");
    EXPECT_NE(recorded.find("field conditions: "), std::string::npos) << "the recording shows the field's conditions";
}
// A fresh device, one short session each: the registration dialog's terms
// page and name field.
class FreshDeviceSession : public LoginSession, public ::testing::WithParamInterface<char const*> { };

TEST_P(FreshDeviceSession, PlaysAsRecorded) { Play(Source + "/server/fixtures", GetParam()); }

INSTANTIATE_TEST_SUITE_P(FreshDevice, FreshDeviceSession, ::testing::Values("registration"), [](auto const& info) { return std::string(info.param); });
// A new player's road from a fresh device: registration, the opening, the
// tutorial battle cleared by hand, home offering はじまりの森, and its first
// clear by hand.
INSTANTIATE_TEST_SUITE_P(NewPlayer, FreshDeviceSession, ::testing::Values("tutorial_road"), [](auto const& info) { return std::string(info.param); });
// The seed player's quest ends against server faults: refused (48), late,
// lost once, lost every time, and a raid end past its period (42). Each
// ends off the battle on a usable screen, with the game's time running.
class QuestEndFaultSession : public LoginSession, public ::testing::WithParamInterface<char const*> { };

TEST_P(QuestEndFaultSession, EndsOnAUsableScreen)
{
    StoreFixturePlayersId();
    float timeScale = 0.0f;
    bool inBattle = true;
    Play(Source + "/server/fixtures", GetParam(), [&](platform::engine::Engine& engine) {
        timeScale = engine.GetTime().TimeScale();
        inBattle = Brenmar::Battle::BattleManager::IsValid();
    });
    EXPECT_EQ(timeScale, 1.0f) << "at the last state the script reached";
    EXPECT_FALSE(inBattle) << "the battle has ended";
}

INSTANTIATE_TEST_SUITE_P(QuestEndFaults, QuestEndFaultSession, ::testing::Values("quest_end_faults", "quest_end_lost", "quest_end_raid"),
    [](auto const& info) { return std::string(info.param); });
// The seed player on a copy of the fixtures whose mission "clear
// はじまりの森" is unbegun: the chapter's skip completes it, and home's badge
// and the mission list show it as after a clear.
TEST_F(LoginSession, ASkipCompletesTheChaptersMissionAsAClearDoes)
{
    fs::path const fixtures = folder / "fixtures";
    fs::copy(Source + "/server/fixtures", fixtures, fs::copy_options::recursive);
    auto missions = boost::json::parse(ReadFile(fixtures / "player" / "MissionList.json")).as_object();
    for (auto& row : missions.at("normal").as_array()) {
        if (row.as_object().at("mid") == 1)
            row = boost::json::object { { "mid", 1 }, { "prg", 0 }, { "flg", 2 }, { "prid", 0 } };
    }
    std::ofstream(fixtures / "player" / "MissionList.json", std::ios::trunc) << boost::json::serialize(missions);
    StoreFixturePlayersId();
    Play(fixtures.string(), "skip_mission");
}

// The seed player's trials from the rank-up list, each to its end: the hero
// falls to the skeletons; the same with カイ in the party, whose revival
// lifts the hero once before the second fall; 4015 and every other enemy
// kind on one field, then a retire; an enemy whose model the build lacks
// named at the load while the slime beside it is fought to the clear; and
// はじまりの森, cleared already, fought to its clear on auto.
INSTANTIATE_TEST_SUITE_P(BattleEnds, ReturningSession,
    ::testing::Values("battle_death", "battle_revival", "battle_kinds", "battle_missing", "battle_auto"),
    [](auto const& info) { return std::string(info.param); });

// A raid battle on a copy of the fixture world whose raid chapter allows 20
// seconds: the seed player's own boss is attacked and left alone until the
// clock runs out, then the time-up result and the raid result lead back to
// the boss screen.
TEST_F(LoginSession, TheSeedPlayersRaidBattleRunsOutOfTime)
{
    StoreFixturePlayersId();
    fs::path const world = folder / "world";
    fs::copy(fs::path(Source) / "server" / "fixtures", world, fs::copy_options::recursive);
    fs::path const chapters = world / "master" / "ChapterMst.json";
    std::string text = ReadFile(chapters);
    auto const chapter = text.find("\"chapter_id\": 112,");
    auto const limit = chapter == std::string::npos ? chapter : text.find("\"lmt_sec\": 300,", chapter);
    ASSERT_NE(limit, std::string::npos) << "the raid chapter 112 and its limit";
    text.replace(limit, std::string_view("\"lmt_sec\": 300,").size(), "\"lmt_sec\": 20,");
    std::ofstream(chapters, std::ios::trunc) << text;
    Play(world.string(), "battle_timeup");
}
