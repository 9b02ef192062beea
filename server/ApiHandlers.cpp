#include "server/ApiHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/BadgeHandlers.h"
#include "server/FixtureStore.h"
#include "server/HeroHandlers.h"
#include "server/MasterRows.h"
#include "server/MissionProgress.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/DeckHandlers.h"
#include "server/ProfileHandlers.h"
#include "server/QuestHandlers.h"
#include "server/RaidHandlers.h"
#include "server/RankingHandlers.h"
#include "server/ResultCode.h"
#include "server/RewardHandlers.h"
#include "server/ServerLog.h"
#include "server/ServerTime.h"
#include "server/SlayCounts.h"
#include "server/TransferHandlers.h"
#include "server/StaminaHandlers.h"
#include "server/UserStatus.h"

#include <limits>
#include <optional>

namespace Brenmar::Server {

namespace {

// A whole number field the server reads: absent, present but no uint32
// (wrong type, fraction, negative or too large), or its value.
struct Uint32Field {
    bool present { false };
    std::optional<uint32_t> value;
};

Uint32Field Uint32Of(boost::json::object const& data, std::string_view key)
{
    auto const* value = data.if_contains(key);
    if (!value)
        return {};
    if (value->is_int64() && value->as_int64() >= 0 && value->as_int64() <= std::numeric_limits<uint32_t>::max())
        return { true, static_cast<uint32_t>(value->as_int64()) };
    if (value->is_uint64() && value->as_uint64() <= std::numeric_limits<uint32_t>::max())
        return { true, static_cast<uint32_t>(value->as_uint64()) };
    return { true, std::nullopt };
}

Answer Refuse(ApiCall const& call, std::string_view why)
{
    call.log.Warning(call.api.path + ": " + std::string(why));
    return Answer::Error(ResultCode::Parameter);
}

// Player APIs name the player by `id`; one the server does not know gets
// InvalidPlayerId rather than another player's data.
std::optional<Answer> RejectUnknownPlayer(ApiCall const& call)
{
    auto id = Uint32Of(call.data, "id");
    if (!id.present)
        return std::nullopt;
    if (!id.value)
        return Refuse(call, "'id' is not a player id");
    if (call.players.FindByPlayer(*id.value))
        return std::nullopt;
    call.log.Warning(call.api.path + ": unknown player id");
    return Answer::Error(ResultCode::InvalidPlayerId);
}

Answer PlayerFixture(ApiCall const& call)
{
    if (auto rejected = RejectUnknownPlayer(call))
        return std::move(*rejected);
    return ApiHandlers::FixtureAnswer(call);
}

// The age type of the registration: 1 not adult, 2 adult.
constexpr int64_t MinorAge = 1;
constexpr int64_t AdultAge = 2;

// Where the registration's fixture keeps the profile a new player starts with.
constexpr std::string_view FreshProfileKey = "new_player";

boost::json::object FreshProfileOf(ApiCall const& call, boost::json::object const& registration)
{
    if (auto const* fresh = registration.if_contains(FreshProfileKey); fresh && fresh->is_object())
        return fresh->as_object();
    // Without it the seed's profile is the best there is, before the tutorial.
    call.log.Warning("UserEntry: the fixture has no '" + std::string(FreshProfileKey) + "'; the new player starts from the UserInfo fixture");
    auto profile = MasterRows::Fixture(call.fixtures, "UserInfo").value_or(boost::json::object());
    profile["tutorial"] = 0;
    profile.erase("prls");
    return profile;
}

// A new player owns what the fresh profile gives and nothing of the seed
// player's: its numbers, its welcome presents, no boxes, no items, no raid
// points or score, an empty picture book, no help page seen and missions
// not yet begun. The cards, decks, equipment, skills, the hero's gear and
// icons stay the fixture's: they are the starter set the tutorial battle's
// party and the header need. It has not fought the tutorial battle, so the opening
// story comes first.
void StartFreshProfile(boost::json::object& sections, boost::json::object const& fresh, FixtureStore const& fixtures)
{
    UserStatus::StartUser(sections, fresh);
    auto const* presents = fresh.if_contains("prls");
    sections[PlayerLists::Presents] = boost::json::object {
        { "prls", presents && presents->is_array() ? presents->as_array() : boost::json::array() },
        { "archives", boost::json::array() },
    };
    sections[PlayerLists::Boxes] = boost::json::array();
    sections[PlayerLists::Items] = boost::json::array();
    sections[SlayCounts::Section] = boost::json::array();
    sections[ProfileHandlers::TriggersSection] = boost::json::array();
    // The raid's own standing; the group's score is the group's.
    sections[RaidHandlers::Section] = RaidHandlers::FreshSection();
    sections[MissionProgress::Section] = MissionProgress::Fresh(fixtures);
    // The hero wears the starter equipment and skill, at the first rank and
    // not yet reinforced: the levels are what the seed player bought.
    auto const hero = MasterRows::Fixture(fixtures, HeroHandlers::Section).value_or(boost::json::object());
    boost::json::object start { { "rank", 1 } };
    for (auto const* key : { "weaid", "armid", "sklid" })
        start[key] = UserStatus::IntOf(hero, key);
    for (auto const* key : { "hplv", "mtatlv", "mtdflv", "mgdflv", "dexlv" })
        start[key] = 0;
    sections[HeroHandlers::Section] = std::move(start);
}

Answer UserEntry(ApiCall const& call)
{
    auto const* nickname = call.data.if_contains("nnm");
    auto const* age = call.data.if_contains("age");
    if (!nickname || !nickname->is_string() || nickname->as_string().empty())
        return Refuse(call, "'nnm' must be a nickname text");
    if (!age || !age->is_int64() || (age->as_int64() != MinorAge && age->as_int64() != AdultAge))
        return Refuse(call, "'age' must be 1 or 2");
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    // The fresh profile is the server's own data, never part of the answer.
    auto& object = answer.Edit();
    auto const fresh = FreshProfileOf(call, object);
    object.erase(FreshProfileKey);
    Account account = call.players.Register(std::string(nickname->as_string()), static_cast<int32_t>(age->as_int64()));
    call.players.Change(account.playerId, [&](boost::json::object& sections) { StartFreshProfile(sections, fresh, call.fixtures); });
    object["user_id"] = std::to_string(account.userId);
    // The user id is the device's only credential: the log names the player alone.
    call.log.Info("UserEntry: new player " + std::to_string(account.playerId));
    return answer;
}

Answer Login(ApiCall const& call)
{
    auto userId = Uint32Of(call.data, "uid");
    if (!userId.value)
        return Refuse(call, "'uid' must be a user id");
    auto account = call.players.FindByUser(*userId.value);
    if (!account) {
        call.log.Warning("Login: unknown user id");
        return Answer::Error(ResultCode::InvalidUserId);
    }
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (answer.Succeeded()) {
        answer.Edit()["player_id"] = account->playerId;
        // The help pages seen so far, once the player has seen one.
        auto const sections = call.players.Sections(account->playerId);
        auto const* seen = sections ? sections->if_contains(ProfileHandlers::TriggersSection) : nullptr;
        if (seen && seen->is_array())
            answer.Edit()["tutols"] = *seen;
    }
    return answer;
}

Answer UserInfo(ApiCall const& call)
{
    if (auto rejected = RejectUnknownPlayer(call))
        return std::move(*rejected);
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto id = Uint32Of(call.data, "id");
    auto account = id.value ? call.players.FindByPlayer(*id.value) : std::nullopt;
    if (answer.Succeeded() && account) {
        auto const now = call.time.Now();
        auto sections = call.players.Sections(account->playerId);
        if (!sections || !UserStatus::Timed(*sections)) {
            // The profile's first sight starts its stamina clock: from here
            // on the server counts the points back as the client does.
            call.players.Change(account->playerId, [&](boost::json::object& kept) {
                UserStatus::Recover(UserStatus::SeedUser(kept, call.fixtures), now);
            });
            sections = call.players.Sections(account->playerId);
        }
        auto& object = answer.Edit();
        UserStatus::ShowAccount(*account, object);
        if (sections)
            UserStatus::ShowUser(*sections, object, now);
    }
    return answer;
}

}

ApiHandlers::ApiHandlers()
    : m_handlers {
        { "UserEntry", &UserEntry },
        { "Login", &Login },
        { "UserInfo", &UserInfo },
        { "RaidInfo", &RaidHandlers::RaidInfo },
        { "RaidBossInfo", &RaidHandlers::RaidBossInfo },
        { "RaidHelpList", &RaidHandlers::RaidHelpList },
        { "RaidHistoryList", &RaidHandlers::RaidHistoryList },
        { "RaidRankingList", &RaidHandlers::RaidRankingList },
        { "RaidRankingRewardList", &RaidHandlers::RaidList },
        { "RaidEntry", &RaidHandlers::RaidEntry },
        { "RaidHelpRequest", &RaidHandlers::RaidHelpRequest },
        { "RaidStRecovery", &RaidHandlers::RaidStRecovery },
        { "RaidResultConfirm", &RaidHandlers::RaidResultConfirm },
        { "RaidShopList", &RaidHandlers::RaidShopList },
        { "QuestStart", &QuestHandlers::QuestStart },
        { "QuestEnd", &QuestHandlers::QuestEnd },
        { "QuestSkip", &QuestHandlers::QuestSkip },
        { "StRecovery", &StaminaHandlers::StRecovery },
        { "RankingList", &RankingHandlers::RankingList },
        { "EnemySlayCountList", &RankingHandlers::EnemySlayCountList },
        { "BadgeInfo", &BadgeHandlers::BadgeInfo },
        { "CostumeEdit", &ProfileHandlers::CostumeEdit },
        { "TutorialUpdate", &ProfileHandlers::TutorialUpdate },
        { "TransferPassword", &TransferHandlers::TransferPassword },
        { "Transfer", &TransferHandlers::Transfer },
        { "UserUpdate", &ProfileHandlers::UserUpdate },
        { "IconEdit", &ProfileHandlers::IconEdit },
        { "DeckEdit", &DeckHandlers::DeckEdit },
        { "DeckList", &RewardHandlers::PlayerList },
        { "PresentGet", &RewardHandlers::PresentGet },
        { "SetTime", &RewardHandlers::SetTime },
        { "OpenBox", &RewardHandlers::OpenBox },
        { "DeleteBox", &RewardHandlers::DeleteBox },
        { "ShopGet", &RewardHandlers::ShopGet },
        { "UnitMix", &RewardHandlers::UnitMix },
        { "SkillMix", &RewardHandlers::SkillMix },
        { "EquipMix", &RewardHandlers::EquipMix },
        { "PresentList", &RewardHandlers::PlayerList },
        { "MissionList", &RewardHandlers::MissionList },
        { "TreasureBoxList", &RewardHandlers::PlayerList },
        { "ShopList", &RewardHandlers::PlayerList },
        { "ProductList", &RewardHandlers::PlayerList },
        { "ItemList", &RewardHandlers::PlayerList },
        { "IconList", &RewardHandlers::PlayerList },
        { "UnitList", &RewardHandlers::PlayerList },
        { "SkillList", &RewardHandlers::PlayerList },
        { "EquipList", &RewardHandlers::PlayerList },
        { "SkillEdit", &HeroHandlers::SkillEdit },
        { "EquipEdit", &HeroHandlers::EquipEdit },
        { "WardaneReinforce", &HeroHandlers::WardaneReinforce },
        { "WardaneInfo", &RewardHandlers::PlayerList },
    }
{
}

ApiHandlers const& ApiHandlers::Standard()
{
    static ApiHandlers const handlers;
    return handlers;
}

Answer ApiHandlers::AnswerOf(ApiCall const& call) const
{
    if (auto found = m_handlers.find(call.api.path); found != m_handlers.end())
        return found->second(call);
    if (call.api.kind == ApiKind::Player)
        return PlayerFixture(call);
    return FixtureAnswer(call);
}

Answer ApiHandlers::FixtureAnswer(ApiCall const& call)
{
    auto lookup = call.fixtures.Load(call.api);
    if (lookup.status != FixtureStore::Status::Found) {
        if (lookup.status == FixtureStore::Status::Missing)
            call.log.Warning(call.api.path + ": " + lookup.error);
        else
            call.log.Error(call.api.path + ": " + lookup.error);
        return Answer::Error(ResultCode::DB);
    }
    return Answer::Of(std::move(lookup.fixture));
}

}
