#pragma once

#include <memory>
#include <vector>

namespace Brenmar::Data {
class QuestChapterInfo;
}

namespace Brenmar::Menu {

// The "new" and "clear" marks of a chapter group's row or page.
class QuestChapterMarks {
public:
    using Chapters = std::vector<std::shared_ptr<Data::QuestChapterInfo>>;

    // Some chapter was never tried.
    static bool IsNew(Chapters const& chapters);
    // Every chapter is cleared. A group with no chapters is not cleared:
    // there is nothing it could have been cleared of.
    static bool IsClear(Chapters const& chapters);
};

}
