#include "data/player/TreasureBoxInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "foundation/StringExtensions.h"

namespace Brenmar::Data {

void TreasureBoxInfo::Setup()
{
    // A text that is no date throws, which fails the answer that carried it.
    m_openTime = StringExtensions::ToDateTime(ot);
}

void TreasureBoxInfo::LazySetup()
{
    auto const owner = "TreasureBoxInfo ttid " + std::to_string(ttid);
    m_treasureBoxData.reset();
    LinkCheck::Run(owner, [&] {
        m_treasureBoxData = LinkCheck::Require(DB::GetTreasureBoxData(tid), "TreasureBoxMst", "treasure_box_id", tid, owner);
    });
    m_dropQuestChapterData = DB::GetQuestChapterData(dcid);
    auto const boxName = m_treasureBoxData ? m_treasureBoxData->Name() : std::string();
    m_name = m_dropQuestChapterData ? m_dropQuestChapterData->name + "の" + boxName : boxName;
}

}
