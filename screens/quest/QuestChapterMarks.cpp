/*
 * Derives both marks from the chapters' results, passing over null entries.
 */
#include "screens/quest/QuestChapterMarks.h"

#include "data/player/QuestChapterInfo.h"

#include <algorithm>

namespace Brenmar::Menu {

bool QuestChapterMarks::IsNew(Chapters const& chapters)
{
    return std::ranges::any_of(chapters, [](auto const& info) { return info && info->ChapterResult() == Data::ChapterResult::NotChallenged; });
}

// One cleared chapter and one never tried give the new mark but not the clear one.
bool QuestChapterMarks::IsClear(Chapters const& chapters)
{
    return !chapters.empty() && std::ranges::none_of(chapters, [](auto const& info) { return info && info->ChapterResult() != Data::ChapterResult::Clear; });
}

}
