#pragma once

#include "data/DataElementBase.h"
#include "data/master/QuestScoreRankTypes.h"
#include "data/master/QuestType.h"
#include "data/player/ChapterResult.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

class QuestChapterData;

// The player's result on one chapter: how it ended, the best score rank and score.
class QuestChapterInfo : public DataElementBase {
public:
    std::int32_t chid = 0;
    std::int32_t ctp = 0;
    std::int32_t qr = 0;
    std::int32_t srank = 0;
    std::int32_t score = 0;

    void Setup() override;
    // Links the chapter master under the data check: a chapter the master
    // data lacks is a data error.
    void LazySetup() override;

    std::int32_t ChapterId() const { return chid; }
    QuestType ChapterType() const { return chapterType; }
    Data::ChapterResult ChapterResult() const { return chapterResult; }
    QuestScoreRankTypes ScoreRank() const { return scoreRank; }
    std::int32_t Score() const { return score; }
    std::shared_ptr<Data::QuestChapterData> const& QuestChapterData() const { return questChapterData; }
    bool IsClear() const { return chapterResult == ChapterResult::Clear; }

    void SetChapterType(QuestType value) { chapterType = value; }
    void SetChapterResult(Data::ChapterResult value) { chapterResult = value; }
    void SetScoreRank(QuestScoreRankTypes value) { scoreRank = value; }

private:
    QuestType chapterType {};
    Data::ChapterResult chapterResult = ChapterResult::NotChallenged;
    QuestScoreRankTypes scoreRank = QuestScoreRankTypes::Undefined;
    std::shared_ptr<Data::QuestChapterData> questChapterData;
};
BOOST_DESCRIBE_STRUCT(QuestChapterInfo, (DataElementBase), (chid, ctp, qr, srank, score))

}
