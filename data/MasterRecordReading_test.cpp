#include "data/CostumeData.h"
#include "data/DataElementUtil.h"
#include "data/EnemyData.h"
#include "data/EnemyRankData.h"
#include "data/EquipData.h"
#include "data/EquipRankData.h"
#include "data/FavoriteIconData.h"
#include "data/ItemData.h"
#include "data/MissionData.h"
#include "data/ProductData.h"
#include "data/QuestChapterData.h"
#include "data/QuestChapterGroupData.h"
#include "data/QuestSectionData.h"
#include "data/QuestWaveData.h"
#include "data/RaidData.h"
#include "data/RewardData.h"
#include "data/SalesData.h"
#include "data/SkillData.h"
#include "data/SkillRankData.h"
#include "data/SpecialAbilityData.h"
#include "data/TreasureBoxData.h"
#include "data/TreasureBoxDropData.h"
#include "data/UnitData.h"
#include "data/UnitRankData.h"
#include "data/VoiceSituationData.h"
#include "data/testing/StoreEngine.h"

#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

// Every master record type of the tables, copyable or not (a skill owns its
// parsed parts). Instantiating the readers for each is the compile-time
// check; the progression tables join when their records land.
using MasterRecords = boost::mp11::mp_list<QuestChapterData, QuestSectionData, QuestWaveData, EnemyData, EnemyRankData, UnitData,
    UnitRankData, SkillData, SkillRankData, SpecialAbilityData, EquipData, EquipRankData, ItemData, TreasureBoxData, TreasureBoxDropData,
    ProductData, SalesData, MissionData, FavoriteIconData, RewardData, RaidData, QuestChapterGroupData, CostumeData, VoiceSituationData>;

TEST(MasterRecordReading, EveryMasterRecordReadsAloneAndAsAListAndABrokenOneIsDropped)
{
    Testing::StoreEngine store;
    boost::mp11::mp_for_each<boost::mp11::mp_transform<boost::mp11::mp_identity, MasterRecords>>([](auto type) {
        using T = typename decltype(type)::type;
        auto const name = DB::ClassName(typeid(T));
        EXPECT_NE(DataElementUtil::GetDataElement<T>(std::string_view("{}")), nullptr) << name;
        auto rows = DataElementUtil::GetDataElements<T>(std::string_view(R"({"ls":[{},{}]})"));
        ASSERT_TRUE(rows) << name;
        EXPECT_EQ(rows->size(), 2u) << name;
        // Read in place or through a copy, a record that does not read is never handed out.
        auto const before = DataElementUtil::RegisteredCount();
        EXPECT_THROW(DataElementUtil::GetDataElement<T>(std::string_view("[1]")), Brenmar::Json::ReadError) << name;
        EXPECT_EQ(DataElementUtil::RegisteredCount(), before) << name;
    });
    EXPECT_EQ(DataElementUtil::RegisteredCount(), 3u * boost::mp11::mp_size<MasterRecords>::value);
}

}
