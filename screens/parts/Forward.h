/*
 * Names data and menu types without defining them, so headers that hold just pointers, references
 * or shared pointers to them need not include their full definitions.
 */
#pragma once

#include "data/Forward.h"

namespace Brenmar::Data {
class UserInfo;
class BadgeInfo;
class UnitInfo;
class DeckInfo;
class SkillInfo;
class EquipInfo;
class ItemInfo;
class QuestChapterInfo;
}

namespace Brenmar::Menu {
class MenuHeader;
class MenuHeaderStamina;
class MenuFooter;
class MenuDestinations;
class CardIconButton;
class CardUnitIcon;
class CardSkillIcon;
class CardEquipIcon;
class CardItemIcon;
class CardEnemyIcon;
class CardFavoriteIcon;
class CardTrophyIcon;
class CardIconCommonInfoDialog;
struct UnloadBattleParam;
}
