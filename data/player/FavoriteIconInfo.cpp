#include "data/player/FavoriteIconInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/FavoriteIconData.h"

namespace Brenmar::Data {

void FavoriteIconInfo::LazySetup()
{
    LinkCheck::Run("FavoriteIconInfo tiid=" + std::to_string(tiid), [this] {
        favoriteIconData = LinkCheck::Require(DB::GetIconData(iid), "FavoriteIconMst", "icon_id", iid, "FavoriteIconInfo");
    });
}

}
