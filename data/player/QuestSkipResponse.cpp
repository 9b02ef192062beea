/*
 * Validation lets a refused skip pass before it asks for uinfo, so only a success needs the
 * profile; the box follows the quest end's linking rule.
 */
#include "data/player/QuestSkipResponse.h"

#include "data/player/QuestEndResponse.h"
#include "platform/core/Log.h"

namespace Brenmar::Data {

bool QuestSkipResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    if (!uinfo) {
        platform::Log::Error("QuestSkipResponse: a success without 'uinfo'");
        return false;
    }
    return true;
}

std::shared_ptr<TreasureBoxInfo> QuestSkipResponse::GetTreasureBoxInfo() const
{
    return QuestEndResponse::LinkedBox(bx);
}

}
