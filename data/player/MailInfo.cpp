/*
 * Turns a present's raw numbers and date texts into typed values in Setup, and later builds its
 * sprite and caption from them. GetMailSpriteAndDescription depends on Setup having run, since it
 * switches on the typed reward type. A counter shared by all presents records date changes, so
 * that a list sorted by date can compare serials instead of dates.
 */
#include "data/player/MailInfo.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/SkillData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "foundation/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

#include <atomic>

namespace Brenmar::Data {

namespace {
// One counter for all presents: a change to a single one is enough to make a kept order outdated.
std::atomic<std::uint64_t> g_datesSerial { 0 };
}

// Relaxed order is enough for noticing a change, but it does not make the dates themselves visible
// to another thread.
std::uint64_t MailInfo::DatesSerial() { return g_datesSerial.load(std::memory_order_relaxed); }

void MailInfo::Setup()
{
    // The casts accept any number, so a code outside the enum is kept as it is and handled where
    // the value is used.
    mailType = static_cast<Data::MailType>(prcg);
    mailRewardType = static_cast<Data::MailRewardType>(rwcg);
    // Moves before the texts are read, so a set-up that fails on a bad date still counts as a
    // change.
    g_datesSerial.fetch_add(1, std::memory_order_relaxed);
    dateTime = StringExtensions::ToDateTime(dt);
    limitDateTime = StringExtensions::ToDateTime(limit);
}

void MailInfo::SetReceiveDate(std::string strDate, std::optional<Brenmar::DateTime> value)
{
    dt = std::move(strDate);
    // The text is not parsed here, so the caller must pass a value that matches it. The limit
    // stays as it was.
    dateTime = value;
    g_datesSerial.fetch_add(1, std::memory_order_relaxed);
}

std::pair<SpriteRef, std::optional<std::string>> MailInfo::GetMailSpriteAndDescription() const
{
    auto& sprites = platform::engine::InstalledOrNone<MasterSprites>();
    // Completes the log line with the reward id: a missing unit 1001 reads "names a missing unit
    // 1001". The returned pair is a default sprite and no caption.
    auto none = [this](char const* what) {
        platform::Log::Warning("MailInfo: present " + std::to_string(prid) + " names " + what + " " + std::to_string(rwid)
            + " (reward type " + std::to_string(rwcg) + "); shown without sprite and caption");
        return std::pair<SpriteRef, std::optional<std::string>> {};
    };
    // Shared by the rewards that have a master row, so they differ only in asset kind, asset id
    // and caption.
    auto shown = [&](MasterAssetKind kind, std::string const& assetId, std::string caption) {
        return std::pair<SpriteRef, std::optional<std::string>> { sprites.GetSprite(kind, assetId, DB::GetEmptySprite(), true),
            std::move(caption) };
    };
    switch (mailRewardType) {
    case MailRewardType::Unit:
        if (auto unit = DB::GetUnitData(rwid))
            return shown(MasterAssetKind::UnitIcon, unit->AssetIconId(), "キャラクター「" + unit->Name() + "」");
        return none("a missing unit");
    case MailRewardType::Skill:
        if (auto skill = DB::GetSkillData(rwid))
            return shown(MasterAssetKind::SkillIcon, skill->AssetIconId(), "スキル「" + skill->Name() + "」");
        return none("a missing skill");
    case MailRewardType::Equip:
        if (auto equip = DB::GetEquipData(rwid)) {
            platform::Log::Info("MailInfo: equipment asset " + equip->AssetId());
            return shown(MasterAssetKind::EquipIcon, equip->AssetId(), "加護「" + equip->Name() + "」");
        }
        return none("a missing equipment");
    case MailRewardType::Item:
        if (auto item = DB::GetItemData(rwid)) {
            // Costumes are stored as items, so the caption's leading word has to come from the
            // item's type.
            std::string kind = item->ItemType() == ItemTypes::Costume ? "衣装" : "アイテム";
            return shown(MasterAssetKind::ItemIcon, item->AssetId(), kind + "「" + item->Name() + "」");
        }
        return none("a missing item");
    case MailRewardType::Icon:
        if (auto icon = DB::GetIconData(rwid))
            return shown(MasterAssetKind::FavoriteIcon, icon->AssetId(), "マイアイコン「" + icon->Name() + "」");
        return none("a missing icon");
    // Gems, like enhance materials below, have a fixed sprite and name, so the reward id is not
    // looked up and cannot be missing.
    case MailRewardType::FreeGem:
        return { DB::GetGemSprite(), std::string(DB::GemName) };
    case MailRewardType::TreasureBox:
        if (auto box = DB::GetTreasureBoxData(rwid))
            return shown(MasterAssetKind::TreasureBoxIcon, box->AssetIconId(), "宝箱「" + box->Name() + "」");
        return none("a missing treasure box");
    case MailRewardType::EnhanceMaterial:
        return { DB::GetEnhanceMaterialSprite(), std::string(DB::EnhanceMaterialName) };
    }
    // Reached when Setup cast a number that no case names, such as 9; the log line then gives both
    // that type and the reward id.
    return none("an unknown reward type with id");
}

}
