#include "data/player/QuestEndResponse.h"

namespace Brenmar::Data {

bool QuestEndResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError() || !raid)
        return true;
    // A raid part that names no boss is no raid result: the quest was no raid battle.
    if (raid->rbid <= 0) {
        raid.reset();
        return true;
    }
    if (!raid->Validation())
        return false;
    if (!qscore)
        is_rank = 0;
    return true;
}

std::shared_ptr<TreasureBoxInfo> QuestEndResponse::GetTreasureBoxInfo() const
{
    return LinkedBox(bx);
}

std::shared_ptr<TreasureBoxInfo> QuestEndResponse::LinkedBox(std::shared_ptr<TreasureBoxInfo> const& box)
{
    if (!box || box->tid == 0)
        return nullptr;
    // An answer's box arrives after the login's link pass: it is linked on first use.
    if (!box->TreasureBoxData())
        box->AllSetup();
    return box;
}

}
