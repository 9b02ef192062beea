/*
 * Answers whether an asset id belongs to a fixed list, by exact, case-sensitive match. Sprite and
 * voice ids are built from prefixes and number ranges into two sorted sets, each made on first use
 * and kept until the program ends. The lookups and the counts read the same sets, so a count
 * cannot drift from what is accepted.
 */
#include "foundation/OlderAssetIds.h"

#include <set>
#include <string>
#include <vector>

namespace Brenmar {

namespace {

// A suffix that repeats within a prefix is absorbed by the set, so it would not raise the count.
void AddEach(std::set<std::string, std::less<>>& ids, std::string const& prefix, std::vector<std::string> const& suffixes)
{
    for (auto const& suffix : suffixes)
        ids.insert(prefix + suffix);
}

std::set<std::string, std::less<>> const& Sprites()
{
    // The initializer runs once, even if several threads arrive together, and the set is const
    // afterwards. The transparent std::less<> lets `contains` take a string_view without building
    // a string.
    static std::set<std::string, std::less<>> const ids = [] {
        std::set<std::string, std::less<>> made;
        AddEach(made, "Base_Chapter_",
            { "3", "4", "4_Boss", "5", "5_Boss", "6", "6_Boss", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "17Boss", "101",
                "102", "103", "104", "105", "201", "202", "301", "Boss", "Boss_01", "Event_101", "Event_102", "Event_103", "Event_104",
                "RankUP_1", "RankUP_2", "RankUP_3" });
        made.insert("Base_Event_Banner_01");
        made.insert("Icon_Costume_L_01");
        made.insert("banner_20200227_treasure");
        AddEach(made, "Banner_Products_",
            { "201", "202", "203", "204", "301", "302", "303", "304", "401", "402", "601", "602", "701", "702", "703", "704", "801", "802", "901",
                "902", "903", "1001", "1002", "1003", "1004", "1101", "1102", "1103", "1104", "1105" });
        AddEach(made, "Banner_Sales_", { "201", "202", "301", "302", "401", "501", "601", "701", "801", "901", "1101" });
        AddEach(made, "Mini_Banner_Sales_", { "201", "202", "301", "302", "401", "501", "701", "801", "901", "1001" });
        AddEach(made, "Icon_Product_", { "1", "2", "3", "Favorite_1000" });
        std::vector<std::string> sales { "1", "2", "3", "4", "101", "102", "103", "BpPortion", "BpPortionSet" };
        // The ids are zero-padded to two digits, so this range writes the 0 itself: EventSet_01 to
        // EventSet_08. The next loop starts at 11; 09 and 10 are not in the list.
        for (int set = 1; set <= 8; ++set)
            sales.push_back("EventSet_0" + std::to_string(set));
        for (int set = 11; set <= 22; ++set)
            sales.push_back("EventSet_" + std::to_string(set));
        for (char const* rest : { "LuckyBag_Copper", "LuckyBag_Gold", "LuckyBag_Silver", "ReleaseSet", "StaminaPortion" })
            sales.emplace_back(rest);
        AddEach(made, "Icon_Sales_", sales);
        AddEach(made, "Character_Unit_", { "0", "1", "2", "3", "4", "5", "6", "12", "14", "19", "21", "36", "41", "42", "43", "44" });
        return made;
    }();
    return ids;
}

std::set<std::string, std::less<>> const& Voices()
{
    static std::set<std::string, std::less<>> const ids = [] {
        std::set<std::string, std::less<>> made;
        // 43 units with two voices each make 86, and the three desk voices bring the set to 89.
        for (int unit = 1; unit <= 44; ++unit) {
            if (unit == 36)
                continue;
            made.insert("Audio_Voice_Unit_" + std::to_string(unit) + "_100");
            made.insert("Audio_Voice_Unit_" + std::to_string(unit) + "_200");
        }
        for (char const* desk : { "Deskwen_01", "Deskwen_02", "Deskwen_03" })
            made.insert(desk);
        return made;
    }();
    return ids;
}

}

bool OlderAssetIds::IsSprite(std::string_view assetId)
{
    return Sprites().contains(assetId);
}

bool OlderAssetIds::IsRigform(std::string_view assetId)
{
    return assetId == "Rigform_Uketukejyo";
}

bool OlderAssetIds::IsVoice(std::string_view assetId)
{
    return Voices().contains(assetId);
}

std::size_t OlderAssetIds::SpriteCount()
{
    return Sprites().size();
}

std::size_t OlderAssetIds::VoiceCount()
{
    return Voices().size();
}

}
