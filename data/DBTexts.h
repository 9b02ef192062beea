/*
 * Keeps values fixed at compile time beside addresses looked up at run time. The numbers, colour
 * codes, labels and messages are constexpr and can be used with no store or engine present. The
 * address functions read the current platform settings, and the page addresses all pass through
 * one helper that joins host and path. Everything is static, so the class carries no state of its
 * own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Data {

// The game's constants, labels, fixed messages and web addresses, reached as
// DB::… (DB derives from this).
class DBTexts {
public:
    static constexpr std::int32_t ReloginHour = 4;
    static constexpr std::int32_t ReloginMinute = 5;
    static constexpr std::int32_t TreasureBoxGemCostOneByMinutes = 10;
    // A comma-separated list kept as text; DB::ConvertRecyclePointRate turns it into the numbers
    // 1, 5, 20 and 40.
    static constexpr std::string_view RecyclePointRateBase = "1,5,20,40";
    static constexpr std::int32_t StaminaRecoveryGemCount = 10;
    static constexpr std::int32_t QuestSkipGemCount = 5;
    static constexpr std::int32_t MaxUserNameLength = 10;
    // Colour codes are a hash and two hex digits each for red, green and blue: 006400 is red 0,
    // green 100, blue 0.
    static constexpr std::string_view ColorCodeDarkGreen = "#006400";
    static constexpr std::string_view ColorCodeRoyalBlue = "#4169E1";
    static constexpr std::string_view ColorCodeBrightOrange = "#FFA500";
    static constexpr std::int32_t MaxDeckUnitSlot() { return 4; }
    // The last count shown as it is: a badge for 99 reads "99", one for 100 reads "99+".
    static constexpr std::int32_t BadgeCountRange() { return 99; }

    // In UTF-8 size() counts bytes, not characters: these three characters take nine bytes.
    static constexpr std::string_view GemName = "ダイヤ";
    static constexpr std::string_view EnhanceMaterialName = "強化素材";
    static constexpr std::string_view ItemLabel = "アイテム";
    static constexpr std::string_view CostumeLabel = "衣装";
    static constexpr std::string_view EquipLabel = "加護";
    static constexpr std::string_view SkillLabel = "スキル";
    static constexpr std::string_view UnitLabel = "キャラクター";
    static constexpr std::string_view IconLabel = "マイアイコン";
    static constexpr std::string_view TreasureBoxLabel = "宝箱";
    static constexpr std::string_view FreeGemLabel = "無償";
    static constexpr std::string_view PaidGemLabel = "有償";

    static constexpr std::string_view STR_QUEST_ISINTIMELIMIT = "開催期間外のクエストは受注できません";
    // The closing line break is part of the message, so text joined after it starts on a new line.
    static constexpr std::string_view STR_RAID_OUTSIDE_SUBJUGATION_PERIOD = "討伐期間が終了しています\n";
    static constexpr std::string_view STR_RAID_BOSS_SUBJUGATION_GROUP = "レイドボスが迎撃されました!\n";
    static constexpr std::string_view STR_RAID_BOSS_SUBJUGATION_INDIVIDUAL = "レイドボスが討伐されました!\n";
    static constexpr std::string_view STR_RAID_BOSS_ESCAPE = "レイドボスに逃げられました...\n";
    // The size tags are rich-text markup around the smaller lower part; keep the pair balanced
    // when editing the text.
    static constexpr std::string_view STR_RAID_POP_TIPS = "レイドボスは出現していません。\n\n<size=90%>宝箱を解錠してレイドボスを出現させましょう!\n\n※解錠する宝箱のレアリティが高いほど\n強力なレイドボスが出現します。</size>\n\n";
    static constexpr std::string_view STR_RAID_GROUPRANKBONUS_TIPS = "グループスコア順位補正\n\n<size=90%>グループの順位によって発生する補正値です。\n発生中に獲得したスコアは、\n補正値分多くグループスコアに加算されます。\n\n※個人のスコアには影響しません。</size>\n\n";
    static constexpr std::string_view STR_RAID_HELPREQUEST_COMPLETE = "所属グループメンバーに\n救援依頼を行いました。\n";
    // The ten minutes are written into the sentence and come from no constant, so a changed limit
    // needs new wording too.
    static constexpr std::string_view STR_RAID_HELPREQUEST_LIMITOVER = "レイドボスの逃亡までの時間が\n10分以下となったため、\n救援要請は行えません。\n";
    static constexpr std::string_view STR_RAID_NOENTRY_RESULT = "イベント未参加\n\n<size=90%>本イベントは終了しました。\nイベント未参加のため報酬は獲得できません。</size>\n";
    static constexpr std::string_view STR_EVENT_QUEST_EMPTY = "現在イベントクエストがありません。\nイベント開催までお待ちください。\n";
    static constexpr std::string_view STR_RANKUP_QUEST_EMPTY = "挑戦可能な等級昇格クエストがありません。";

    // Settings keys and their shipped values.
    static constexpr std::string_view WebContentHostKey = "web_content_host";
    // A bare host: WebPage puts the scheme before it, and the slash after it comes from the path.
    static constexpr std::string_view DefaultWebContentHost = "brenmar-web.example.jp";
    static constexpr std::string_view UrlGoogleStoreKey = "url_google_store";
    // A complete address, scheme included, because it is returned as it stands and does not pass
    // through WebPage.
    static constexpr std::string_view DefaultUrlGoogleStore = "https://play.google.com/store/apps/details?id=jp.example.brenmar";
    static constexpr std::string_view UrlAppStoreKey = "url_app_store";
    static constexpr std::string_view DefaultUrlAppStore = "https://apps.apple.com/jp/app/id0000000000";

    // Web pages: the secure address of the content host followed by the path.
    static std::string WebPage(std::string_view path);
    // Each path begins with a slash, since WebPage joins host and path with nothing between them.
    static std::string UrlTermsOfService() { return WebPage("/html/terms/index.html"); }
    static std::string UrlCredit() { return WebPage("/html/credit/index.html"); }
    static std::string UrlPrivacy() { return WebPage("/html/privacy/index.html"); }
    static std::string UrlNews() { return WebPage("/html/news/index.html"); }
    static std::string UrlContact() { return WebPage("/html/ask/index.html"); }
    static std::string UrlHelp() { return WebPage("/html/help/index.html"); }
    static std::string UrlHelpTreasureBox() { return WebPage("/html/help/treasurebox.html"); }
    // Page names follow the web site and not the function names: this one opens strengthen.html,
    // UrlHelpParty opens organization.html and UrlHelpHomeMenu opens reception.html.
    static std::string UrlHelpWardaneEnhance() { return WebPage("/html/help/strengthen.html"); }
    static std::string UrlHelpEquip() { return WebPage("/html/help/equip.html"); }
    static std::string UrlHelpSkillEnhance() { return WebPage("/html/help/skill.html"); }
    static std::string UrlHelpMission() { return WebPage("/html/help/mission.html"); }
    static std::string UrlHelpShop() { return WebPage("/html/help/shop.html"); }
    static std::string UrlHelpParty() { return WebPage("/html/help/organization.html"); }
    static std::string UrlHelpHomeMenu() { return WebPage("/html/help/reception.html"); }
    static std::string UrlHelpBattle() { return WebPage("/html/help/battle.html"); }
    // The store addresses have settings keys of their own, so changing the content host leaves
    // them alone.
    static std::string UrlGoogleStore();
    static std::string UrlAppStore();
};

}
