/*
 * Links the owned icon to its master row, clearing the old link first so that a failed lookup
 * cannot leave a stale row behind.
 */
#include "data/player/FavoriteIconInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/FavoriteIconData.h"

namespace Brenmar::Data {

void FavoriteIconInfo::LazySetup()
{
    auto const owner = "FavoriteIconInfo tiid " + std::to_string(tiid);
    m_favoriteIconData.reset();
    LinkCheck::Run(owner, [&] { m_favoriteIconData = LinkCheck::Require(DB::GetIconData(iid), "FavoriteIconMst", "icon_id", iid, owner); });
}

}
