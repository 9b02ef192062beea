#include "data/master/CostumeData.h"
#include "data/DataElementUtil.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/ProductData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/RaidData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/TreasureBoxDropData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/master/VoiceSituationData.h"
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
