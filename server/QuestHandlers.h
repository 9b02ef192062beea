#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// A quest's life on the server. A start spends the chapter's stamina (raid
// stamina for a raid battle) and opens a transaction; the end names that
// transaction, closes it and grants experience, material, a box, the
// chapter's result and the kills. A player has one quest open at a time: a
// new start ends the chance to finish the previous one. A skip grants a
// cleared chapter's rewards for its stamina without a battle. A raid battle
// is fought on the raid state (RaidHandlers); a main quest's experience and
// material are raised while the badge answer announces a bonus campaign.
class QuestHandlers {
public:
    static constexpr std::string_view Section = "quest";
    // The held boxes, which a clear may add to.
    static constexpr std::string_view BoxSection = "boxes";
    // The tutorial battle's chapter: its end, however it ends, marks the
    // battle tutorial done (a later step is kept).
    static constexpr int64_t TutorialChapterId = 100;

    static Answer QuestStart(ApiCall const& call);
    static Answer QuestEnd(ApiCall const& call);
    static Answer QuestSkip(ApiCall const& call);
};

}
