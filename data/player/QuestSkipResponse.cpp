#include "data/player/QuestSkipResponse.h"

#include "data/player/QuestEndResponse.h"

namespace Brenmar::Data {

std::shared_ptr<TreasureBoxInfo> QuestSkipResponse::GetTreasureBoxInfo() const
{
    return QuestEndResponse::LinkedBox(bx);
}

}
