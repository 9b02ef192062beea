// An enemy's attacks: the script walk on the physics step, the motions on
// the animator, and what the clips' event markers do (hits, skills, attack
// effects, the jump).
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/BattleTemplateComponents.h"
#include "battle/BattleVfx.h"
#include "battle/ConditionData.h"
#include "battle/DamageCalculate.h"
#include "battle/EnemyAttackText.h"
#include "battle/EnemySkillFlow.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerController.h"
#include "battle/SkillVfxController.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/SkillData.h"
#include "data/MasterText.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/SceneBehaviourExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Camera.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Brenmar::Battle {

using Data::EnemyMotion;

namespace {

// Set on every attack: kept as animator ids, found without comparing names.
std::int32_t AttackTriggerId()
{
    // The hash is worked out on the first call and kept in a function-local static, so later calls
    // return the stored number.
    static std::int32_t const id = platform::anim::Animator::StringToHash("Attack");
    return id;
}
std::int32_t AttackIndexId()
{
    static std::int32_t const id = platform::anim::Animator::StringToHash("AttackIndex");
    return id;
}

// The text is the name of the animator trigger, and OnDefensibleAttack also builds its index
// parameter from it. An empty result means there is no such motion; NormalActionExecute uses that
// to skip a piece of the script.
std::string_view MotionName(EnemyMotion motion)
{
    switch (motion) {
    case EnemyMotion::Attack: return "Attack";
    case EnemyMotion::SkillAttack: return "SkillAttack";
    case EnemyMotion::SkillAttack2: return "SkillAttack2";
    case EnemyMotion::SkillAttack3: return "SkillAttack3";
    case EnemyMotion::DefensibleAttack: return "DefensibleAttack";
    case EnemyMotion::DefensibleAttack2: return "DefensibleAttack2";
    case EnemyMotion::DefensibleAttack3: return "DefensibleAttack3";
    case EnemyMotion::None: break;
    }
    return {};
}

// False when there is no hero or no condition collection, so callers need no check of their own.
bool HeroHas(Data::ConditionType condition)
{
    auto* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr;
    return hero && hero->conditionDataCollection && hero->conditionDataCollection->IsHaveCondition(condition);
}

// Null when there is no hero. The pointer leads into the hero itself, so use it at once and don't
// keep it across frames.
PlayerStats const* HeroStats()
{
    auto* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr;
    return hero ? &hero->Stats() : nullptr;
}

// Does nothing when the manager or its flow is missing. The fixed false is isAbility: skills
// started from here come from attacks.
void RunEnemySkill(std::shared_ptr<Data::SkillData> const& skill, EnemyController* enemy, bool isAttackedCount)
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    if (manager && manager->enemySkillFlow)
        manager->enemySkillFlow->OnEnemySkillExecute(skill, enemy, false, isAttackedCount);
}

}

void EnemySkillFlow::OnEnemySkillExecute(std::shared_ptr<Data::SkillData> const& skillData, EnemyController* enemy, bool isAbility, bool isAttackedCount)
{
    BattleManager::OnEnemySkillExecute(skillData, enemy, isAbility, isAttackedCount);
}

// --- Class-wide state, owned by the engine so no battle inherits another's

bool EnemyController::IsDefensibleAttack()
{
    // One flag serves all enemies. CloseDefenseCollider therefore sets it from the count of open
    // windows instead of simply clearing it. Reads as false when the statics are gone.
    auto* statics = platform::engine::GameService<AttackStatics>();
    return statics && statics->IsDefensibleAttack;
}

void EnemyController::SetDefensibleAttack(bool value)
{
    if (auto* statics = platform::engine::GameService<AttackStatics>())
        statics->IsDefensibleAttack = value;
}

void EnemyController::ResetBattleStatics()
{
    // Assigning an empty value resets the whole struct, so a field added to it later is reset here
    // too.
    if (auto* statics = platform::engine::GameService<AttackStatics>())
        *statics = {};
}

// --- Script walk

std::int32_t EnemyController::GetMotionGroupNum(std::string_view name) const
{
    // The -1 at the end stands for an unknown name, but ReadAttackFields also stores -1 for a
    // number absent from the template, so a caller can't tell the two apart.
    auto const& info = enemyMotionGroupInfo;
    if (name == "AttackIndex")
        return info.attackNum;
    if (name == "DefensibleAttackIndex")
        return info.defensibleAttackNum;
    if (name == "DefensibleAttack2Index")
        return info.defensible2AttackNum;
    if (name == "DefensibleAttack3Index")
        return info.defensible3AttackNum;
    return -1;
}

Data::EnemyAttackType EnemyController::GetAttackType(std::string_view text)
{
    // The match is a case-sensitive search inside the text, so extra words around the type do no
    // harm. "Magical" is looked for first and wins if both words occur; text with neither gives
    // None.
    if (text.empty())
        return Data::EnemyAttackType::None;
    if (text.find("Magical") != std::string_view::npos)
        return Data::EnemyAttackType::Magic;
    if (text.find("Physical") != std::string_view::npos)
        return Data::EnemyAttackType::Physics;
    return Data::EnemyAttackType::None;
}

void EnemyController::StartAttackDelay(float seconds)
{
    // The earlier delay is dropped first, so one timer at a time can give canAttack back. The
    // callback holds a Ref rather than a bare this, because the enemy may be gone when the delay
    // runs out.
    StopAttackDelay();
    platform::engine::Ref<EnemyController> self(this);
    attackDelayHandle = SceneBehaviourExtensions::DelayAction(this, seconds, [self] {
        if (self)
            self->canAttack = true;
    });
}

void EnemyController::DecideAttack()
{
    // waitSkillExecute holds back the next attack while a skill still waits for its visual effect,
    // even if the clip has ended and the state is Idle again.
    if (enemyState != EnemyState::Idle || !canAttack || waitSkillExecute)
        return;
    // Hit point specials are looked at once the opening delay has been started; until then
    // isFirstAttack sends the call to the branch further down. A special takes priority over the
    // script.
    if (!isFirstAttack) {
        for (auto& special : attackSpecials) {
            if (special.isExecuted || special.Condition != Data::AttackSpecialConditions::HpShortage)
                continue;
            // Percent against percent in float: an integer threshold would round a boss's 1 % away.
            if (ConditionData::HpPercentage(hp, m_maxHp) > static_cast<float>(special.ConditionValue))
                continue;
            // A special at exactly its threshold runs: 300 of 1000 hit points is 30 percent, which
            // is not greater than a value of 30. It is marked before its motion starts, so the
            // next walk over the list passes it by.
            special.SetExecuted(true);
            // A delay left over from the last attack would otherwise set canAttack in the middle
            // of the special.
            StopAttackDelay();
            isAttackSpecial = true;
            // This points into attackSpecials, and the clip's event reads it later, so the list
            // must not be rebuilt or moved while a special is running.
            nowAttackSpecial = &special;
            // A motion index of -1 leaves the animator's index parameter as it is.
            ChangeMotion(special.Motion, -1);
            return;
        }
    }
    if (isFirstAttack) {
        // The first pass starts no motion; it spends itself on the opening interval. canAttack
        // goes off so that the following steps wait for the timer, which is zero seconds long
        // without enemy data.
        isFirstAttack = false;
        canAttack = false;
        StartAttackDelay(EnemyData() ? EnemyData()->FirstAttackInterval() : 0.0f);
        return;
    }
    NormalActionExecute();
}

void EnemyController::NormalActionExecute()
{
    // The script has two levels: attackCount picks a step and attackCountSub a piece of that
    // step's chain. DecideAttack enters here after the interval, and OnAnimationAttackEndEvent
    // enters directly to go on with an unfinished chain.
    auto const* enemy = EnemyData();
    if (!enemy || enemy->AttackSequence().empty())
        return;
    auto const& sequence = enemy->AttackSequence();
    // A step outside the script starts again from the first one. The same is done below for the
    // piece within the chain.
    if (attackCount < 0 || attackCount >= static_cast<std::int32_t>(sequence.size()))
        attackCount = 0;
    auto const& chain = sequence[static_cast<std::size_t>(attackCount)];
    if (attackCountSub < 0 || attackCountSub >= static_cast<std::int32_t>(chain.size()))
        attackCountSub = 0;
    // Kept for the clip's events, which take their skills from it. AddAttackCount moves the
    // counters but not this pointer, so an event that first counts and then reads the skills still
    // gets those of the running piece.
    nowAttackContent = &chain[static_cast<std::size_t>(attackCountSub)];
    if (IsUseMotionGroupInfo()) {
        // True while another piece follows in the chain. With three pieces it is true for
        // sub-index 0 and 1 and false for 2, the last.
        if (auto* model = animator.Get())
            model->SetBool(ParameterIsNoIdle, attackCountSub < static_cast<std::int32_t>(chain.size()) - 1);
    }
    if (MotionName(nowAttackContent->Motion).empty()) {
        // An empty or unknown piece of the script would be tried at every step for ever.
        if (!std::exchange(isUnknownMotionLogged, true))
            platform::Log::Warning("EnemyController: enemy " + std::to_string(enemy->enemy_id) + " has no motion "
                + std::to_string(static_cast<std::int32_t>(nowAttackContent->Motion)) + " at step " + std::to_string(attackCount + 1)
                + "; skipped");
        // The counters move past the piece without a motion being started. isUnknownMotionLogged
        // limits the warning to one for this enemy, so later bad pieces pass silently.
        AddAttackCount();
        return;
    }
    ChangeMotion(nowAttackContent->Motion, nowAttackContent->MotionIndex);
}

void EnemyController::ChangeMotion(EnemyMotion motion, std::int32_t motionIndex)
{
    // Each family has its own enemy state, and the clip events test that state later. A motion
    // outside the three families does nothing. The index is not passed to skill attacks, as they
    // have no index parameter.
    if (motion == EnemyMotion::Attack)
        OnAttack(motionIndex);
    else if (Data::EnemyData::IsSkillAttack(motion))
        OnSkillAttack(motion);
    else if (Data::EnemyData::IsDefensibleAttack(motion))
        OnDefensibleAttack(motion, motionIndex);
}

void EnemyController::OnAttack(std::int32_t motionIndex)
{
    // A repeated call during the same kind of attack is dropped, which keeps the trigger from
    // being set twice. For this reason OnAnimationAttackEndEvent returns to Idle before it starts
    // the next piece of a chain.
    if (enemyState == EnemyState::Attack || IsDead())
        return;
    // State and canAttack change even without an animator. The way back to Idle is the clip's end
    // event.
    enemyState = EnemyState::Attack;
    canAttack = false;
    auto* model = animator.Get();
    // The index goes in before the trigger, so that the transition the trigger starts already sees
    // the new value.
    if (model && IsUseMotionGroupInfo() && motionIndex != -1)
        model->SetInteger(AttackIndexId(), motionIndex);
    if (model)
        model->SetTrigger(AttackTriggerId());
}

void EnemyController::OnSkillAttack(EnemyMotion enemyMotion)
{
    if (enemyState == EnemyState::SkillAttack || IsDead())
        return;
    // canAttack stays off until the delay started at the end of the clip has run out.
    canAttack = false;
    enemyState = EnemyState::SkillAttack;
    if (auto* model = animator.Get())
        model->SetTrigger(MotionName(enemyMotion));
}

void EnemyController::OnDefensibleAttack(EnemyMotion enemyMotion, std::int32_t motionIndex)
{
    if (enemyState == EnemyState::DefensibleAttack || IsDead())
        return;
    enemyState = EnemyState::DefensibleAttack;
    canAttack = false;
    auto* model = animator.Get();
    std::string const name(MotionName(enemyMotion));
    // The parameter is the trigger's name plus "Index": DefensibleAttack2 sets
    // "DefensibleAttack2Index". GetMotionGroupNum knows the same names. As in OnAttack, it has to
    // be set before the trigger.
    if (model && IsUseMotionGroupInfo() && motionIndex != -1)
        model->SetInteger(name + "Index", motionIndex);
    if (model)
        model->SetTrigger(name);
}

void EnemyController::AddAttackCount()
{
    // A special is played outside the script, so the script's place is kept for when it is over.
    // Callers must therefore count before they clear isAttackSpecial.
    if (isAttackSpecial)
        return;
    auto const* enemy = EnemyData();
    if (!enemy || enemy->AttackSequence().empty())
        return;
    auto const& sequence = enemy->AttackSequence();
    // attackCount may lie outside the script until NormalActionExecute corrects it, so it is
    // clamped for this lookup: 5 in a script of three steps reads step 2.
    auto const step = static_cast<std::size_t>(std::clamp(attackCount, 0, static_cast<std::int32_t>(sequence.size()) - 1));
    // With a first step of two pieces and a second of one, the pair (attackCount, attackCountSub)
    // goes (0,0), (0,1), (1,0) and back to (0,0).
    if (attackCountSub + 1 < static_cast<std::int32_t>(sequence[step].size())) {
        ++attackCountSub;
        return;
    }
    attackCountSub = 0;
    attackCount = attackCount + 1 >= static_cast<std::int32_t>(sequence.size()) ? 0 : attackCount + 1;
}

// --- Clip events

void EnemyController::OnAnimationMainAttackEvent(std::string_view attackTypeStr)
{
    // A marker reached after the attack state was left must not move the script. Skill attacks
    // have their own event.
    if (enemyState != EnemyState::Attack && enemyState != EnemyState::DefensibleAttack)
        return;
    // Counting comes before the hit because the damage event clears isAttackSpecial. In the
    // reverse order a special would push the script on by one piece.
    AddAttackCount();
    OnAnimationAddDamageEvent(attackTypeStr);
}

void EnemyController::OnAnimationAddDamageEvent(std::string_view attackTypeStr)
{
    // Set by TakeDefended on a guard. It swallows one hit together with its skills and is used up
    // by it, so a second damage marker in the same clip lands. The script was already moved on by
    // the main attack event.
    if (isAttackGuarded) {
        isAttackGuarded = false;
        return;
    }
    if (enemyState != EnemyState::Attack && enemyState != EnemyState::DefensibleAttack)
        return;
    Data::SkillList skills;
    // The flag is cleared by the first hit, so further damage markers in a special's clip take
    // their skills from nowAttackContent, if there is one.
    if (isAttackSpecial) {
        isAttackSpecial = false;
        // The special's single skill is wrapped in a list of one, so the loop below serves both
        // cases.
        if (nowAttackSpecial && nowAttackSpecial->SkillData)
            skills = std::make_shared<std::vector<std::shared_ptr<Data::SkillData>> const>(1, nowAttackSpecial->SkillData);
    } else if (nowAttackContent) {
        skills = nowAttackContent->GetSkillDatas();
    }
    if (skills) {
        // Protection is read once for the whole hit. It drops the skills that bring a negative
        // condition; the others still play.
        bool const isProtected = PlayerController::IsProtection();
        for (auto const& skill : *skills) {
            if (!skill || (isProtected && skill->IsNegativeCondition()))
                continue;
            // The false is isAttackedCount; skills from a skill attack clip pass true.
            OnSkillVfxPlay(skill, false);
        }
    }
    // With venom against a poisoned hero this replaces the normal damage; the return keeps the
    // ordinary hit from being added on top.
    if (enemyTecSkillManager && enemyTecSkillManager->IsVenom() && HeroHas(Data::ConditionType::ConditionPoison)) {
        PlayerController::TakeDeadDamage();
        return;
    }
    auto const* hero = HeroStats();
    if (!hero)
        return;
    std::int32_t const damage = DamageCalculate::GetEnemyToPlayerNormalDamage(enemyTecSkillManager.get(), GetAttackType(attackTypeStr), *hero);
    PlayerController::TakeDamage(damage, false, Data::ConditionType::None, false, true);
}

void EnemyController::OnAnimationSkillAttackEvent()
{
    if (IsDead())
        return;
    // This has to come before the flag is cleared below, for the reason given at AddAttackCount: a
    // pending special must not move the script.
    AddAttackCount();
    if (isAttackSpecial) {
        isAttackSpecial = false;
        if (nowAttackSpecial && nowAttackSpecial->SkillData)
            OnSkillVfxPlay(nowAttackSpecial->SkillData, true);
        return;
    }
    // Without a script piece, or with a piece that has no skills, the event has only moved the
    // counters.
    auto const skills = nowAttackContent ? nowAttackContent->GetSkillDatas() : nullptr;
    if (!skills)
        return;
    for (auto const& skill : *skills) {
        if (skill)
            OnSkillVfxPlay(skill, true);
    }
}

void EnemyController::OnAnimationAttackEndEvent(std::string_view randomIndexName)
{
    // Comes before the death test, so that a special still open is also wound up for an enemy that
    // died during its clip.
    RunSpecialEnd();
    if (IsDead())
        return;
    enemyState = EnemyState::Idle;
    if (!randomIndexName.empty()) {
        // The clip names the index parameter to be put back to -1, the value that stands for no
        // index in the motion calls as well.
        if (auto* model = animator.Get())
            model->SetInteger(randomIndexName, -1);
    }
    // The hit already moved the counters, so a sub-index other than 0 means the chain has pieces
    // left, and the next one starts without a pause. At 0 the chain is finished and the rank's
    // interval begins.
    if (attackCountSub != 0) {
        NormalActionExecute();
        return;
    }
    StartAttackDelay(m_enemyRankData ? m_enemyRankData->AttackInterval() : 0.0f);
}

void EnemyController::OnOpenAttackEffectEvent(std::string_view effectInfo)
{
    // A guarded attack opens no effects. isAttackGuarded stays set here, as it is the damage event
    // that uses it up.
    if (IsDead() || isAttackGuarded || attackEffects.empty())
        return;
    if (enemyState != EnemyState::Attack && enemyState != EnemyState::DefensibleAttack)
        return;
    auto const text = Data::MasterText::Trim(effectInfo);
    // Empty text opens nothing here, unlike the defence zones, where empty text means all of them.
    if (text.empty())
        return;
    for (auto const index : EnemyAttackText::ReadIndexes(text, "attack effect")) {
        // Indexes start at 0 and follow the order in which ReadAttackFields filled the list. One
        // past the end is passed over, and the rest of the text still counts.
        if (index >= attackEffects.size())
            continue;
        auto* effect = attackEffects[index].Get();
        if (!effect)
            continue;
        effect->Object().SetActive(true);
        // During the result the effect is still shown, but its looping sound is not started.
        if (effect->SpecialSeLoop() && !BattleManager::IsStateInResult())
            Audio::AudioManager::OnPlayLoopSE(effect->SpecialSeLoop());
    }
}

void EnemyController::OnCloseAttackEffectEvent()
{
    // All effects are closed, not just those the last open event named, and no state is tested.
    // That lets stagger, death and a successful defence call this at any moment.
    for (auto const& handle : attackEffects) {
        auto* effect = handle.Get();
        if (!effect)
            continue;
        effect->Object().SetActive(false);
        if (effect->SpecialSeLoop())
            Audio::AudioManager::OnStopLoopSE(effect->SpecialSeLoop());
    }
}

void EnemyController::OnAnimationJumpEvent(float endRate)
{
    if (IsDead())
        return;
    auto* camera = BattleManager::MainCamera();
    if (!camera)
        return;
    // endRate is the share of the clip's time spent in the air: a time of 2.0 seconds and a rate
    // of 0.5 give a jump of 1.0 second.
    float const duration = AnimatorExtensions::CurrentAnimationEndTime(animator.Get(), 0) * endRate;
    auto const cameraPos = camera->Object().GetTransform().Position();
    // The landing point is taken once, at take-off, so a camera that moves during the jump does
    // not change it. The height is ground level, 0.
    platform::engine::Vector3 const target { cameraPos.x, 0.0f, cameraPos.z + JumpCameraOffsetZ };
    platform::engine::Ref<EnemyController> self(this);
    // The link ties the tween to this object's life, and the time scale keeps the jump in step
    // with an enemy whose speed was changed.
    platform::tween::TransformTweens::DOJump(Object().GetTransform(), target, JumpPower, 1, duration)
        .SetTimeScale(speedRate)
        .SetLink(Object())
        .OnComplete([self] {
            // The enemy may have died in the air or been removed. The same test is made again
            // after the delay, since that can also happen while it waits.
            if (!self || self->IsDead())
                return;
            // It leaves the field without dying: no score, no kill.
            SceneBehaviourExtensions::DelayAction(self.Get(), JumpReleaseDelay, [self] {
                if (self && !self->IsDead())
                    self->OnRelease();
            });
        });
}

// --- What a stagger or death ends: the attack's effects, its window and
// warning (their close events may never come now) and a pending special.
void EnemyController::EndAttackAtStop(bool isDeath)
{
    OnCloseAttackEffectEvent();
    // Clearing waitSkillExecute is needed at death because the callback in OnSkillVfxPlay returns
    // early for a dead enemy and leaves the flag set.
    if (isDeath) {
        parryDelayTime = 0.0f;
        waitSkillExecute = false;
    } else {
        // After a stagger the chain begins again at its first piece, while attackCount keeps the
        // step: the third piece of step 2 goes back to the first piece of step 2.
        attackCountSub = 0;
    }
    // A stagger leaves the zones alone when this enemy has no window open; death closes them in
    // any case.
    if (isDeath || enemyDefendedType != EnemyDefendedType::None)
        CloseDefenseCollider();
    if (isOpenWarning)
        OnAnimationCloseWarningEvent();
    RunSpecialEnd();
}

void EnemyController::RunSpecialEnd()
{
    if (specialAnimationEventEnd.empty())
        return;
    // A copy is needed because the end action clears the member while it still reads views into
    // the text it was given.
    auto const pending = specialAnimationEventEnd;
    // The force flag lets the end through for an enemy that is already dead.
    OnAnimationSpecialEvent(pending, true);
}

// --- Enemy skills

void EnemyController::OnSkillVfxPlay(std::shared_ptr<Data::SkillData> const& skillData, bool isAttackedCount)
{
    if (!skillData)
        return;
    // The text "None" marks a skill without a visual effect. It runs within this call, and
    // waitSkillExecute is not touched.
    if (skillData->AssetVfxId() == "None") {
        RunEnemySkill(skillData, this, isAttackedCount);
        return;
    }
    // From here DecideAttack starts nothing until the callback below has run.
    waitSkillExecute = true;
    platform::engine::Ref<SkillVfxController> vfx(BattleVfx::CreateEnemySkillVfx(skillData->AssetVfxId(), BattleVfx::FinishType::Destory));
    platform::engine::Ref<EnemyController> self(this);
    // The callback shares ownership of the skill, so its data stays alive while the effect plays.
    // The enemy is held by Ref and may disappear in the meantime.
    StartRoutine(WaitVfxSkillExecute(this, vfx, [self, skillData, isAttackedCount] {
        // Dropped at death: a dead enemy's skill never lands.
        if (!self || self->IsDead())
            return;
        self->waitSkillExecute = false;
        RunEnemySkill(skillData, self.Get(), isAttackedCount);
    }));
}

platform::engine::Routine EnemyController::WaitVfxSkillExecute(EnemyController*, platform::engine::Ref<SkillVfxController> vfx,
    std::function<void()> onExctute)
{
    // The effect and the callback are parameters by value, so the coroutine owns them while it is
    // suspended. By reference they could be gone when it resumes.
    co_await SkillVfxController::WaitExecuteMoment(std::move(vfx));
    if (onExctute)
        onExctute();
}

// --- Template

void EnemyController::ReadAttackFields(EnemyController& enemy, boost::json::object const& fields, platform::assets::TemplateContext& context)
{
    using platform::assets::TemplateFields;
    // Without this object the motion group values stay as they are. Inside it, a missing number
    // becomes -1.
    if (auto const* info = fields.if_contains("enemyMotionGroupInfo"); info && info->is_object()) {
        auto const& group = info->as_object();
        enemy.enemyMotionGroupInfo.isUseInfo = TemplateFields::Bool(group, "isUseInfo", false);
        enemy.enemyMotionGroupInfo.attackNum = TemplateFields::Int(group, "attackNum", -1);
        enemy.enemyMotionGroupInfo.defensibleAttackNum = TemplateFields::Int(group, "defensibleAttackNum", -1);
        enemy.enemyMotionGroupInfo.defensible2AttackNum = TemplateFields::Int(group, "defensible2AttackNum", -1);
        enemy.enemyMotionGroupInfo.defensible3AttackNum = TemplateFields::Int(group, "defensible3AttackNum", -1);
    }
    // Paths are only collected here; the parts they name are looked up in the deferred step below.
    auto const effectPaths = BattleTemplateComponents::Paths(fields, "attackEffects");
    std::string gauge[3];
    if (auto const* bar = fields.if_contains("uiBreakParryHp"); bar && bar->is_object()) {
        gauge[0] = TemplateFields::String(bar->as_object(), "canvasGroup");
        gauge[1] = TemplateFields::String(bar->as_object(), "sliderSerial");
        gauge[2] = TemplateFields::String(bar->as_object(), "sliderDiff");
    }
    platform::engine::Ref<EnemyController> self(&enemy);
    // Texts are copied into the callback, but the context is held by reference and must still
    // exist when the deferred step runs.
    context.Later([self, effectPaths, gauge, weapon = TemplateFields::String(fields, "weaponRoot"),
                      bullets = TemplateFields::String(fields, "bulletRoot"), target = TemplateFields::String(fields, "breakParryTarget"), &context] {
        if (!self)
            return;
        // An empty path means the part is optional and gives null without complaint. A path that
        // was written down but leads nowhere fails the template.
        auto object = [&context](std::string const& path) -> platform::engine::SceneObject* {
            auto* found = path.empty() ? nullptr : context.Find(path);
            if (!path.empty() && !found)
                context.Fail("no enemy part at '" + path + "'");
            return found;
        };
        for (auto const& path : effectPaths) {
            auto* found = object(path);
            auto* effect = found ? found->GetComponent<SkillVfxController>() : nullptr;
            if (effect) {
                // Effects are listed in the order of their paths and start hidden, to be shown by
                // OnOpenAttackEffectEvent.
                self->attackEffects.emplace_back(effect);
                found->SetActive(false);
            } else if (found) {
                context.Fail("no attack effect at '" + path + "'");
            }
        }
        self->weaponRoot = object(weapon);
        self->bulletRoot = object(bullets);
        self->breakParryTarget = object(target);
        auto* group = object(gauge[0]);
        auto* serial = object(gauge[1]);
        auto* diff = object(gauge[2]);
        // A part that exists but lacks the component leaves null here without a failure, unlike
        // the attack effects above.
        self->uiBreakParryHp.canvasGroup = group ? group->GetComponent<platform::ui::CanvasGroup>() : nullptr;
        self->uiBreakParryHp.sliderSerial = serial ? serial->GetComponent<platform::ui::Slider>() : nullptr;
        self->uiBreakParryHp.sliderDiff = diff ? diff->GetComponent<platform::ui::Slider>() : nullptr;
    });
}

}
