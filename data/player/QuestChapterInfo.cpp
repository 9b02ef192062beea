/*
 * Setup turns the raw numbers into the enums the getters return, so until it or a setter runs
 * IsClear is false whatever qr holds; LazySetup links the master by chid.
 */
#include "data/player/QuestChapterInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/QuestChapterData.h"

namespace Brenmar::Data {

void QuestChapterInfo::Setup()
{
    chapterType = static_cast<QuestType>(ctp);
    chapterResult = static_cast<Data::ChapterResult>(qr);
    scoreRank = static_cast<QuestScoreRankTypes>(srank);
}

void QuestChapterInfo::LazySetup()
{
    LinkCheck::Run("QuestChapterInfo chid=" + std::to_string(chid), [this] {
        questChapterData = LinkCheck::Require(DB::GetQuestChapterData(chid), "QuestChapterMst", "chapter_id", chid, "QuestChapterInfo");
    });
}

}
