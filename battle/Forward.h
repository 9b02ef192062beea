/*
 * Declares battle classes by name, for headers that need only pointers or references to them.
 */
#pragma once

namespace Brenmar::Battle {

class AttackerStats;
class BattleStateSource;
class ConditionData;
class ConditionIconRow;
class DamageCalculate;
class EnemyDefense;
class PlayerConditionList;
class PlayerConditionStatus;
class PlayerController;
class PlayerSkillExecutor;
class PlayerStats;
class SkillCalculate;

}
