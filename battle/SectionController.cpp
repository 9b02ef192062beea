/*
 * Runs one battle section: it counts the section's enemies, brings in its waves on a timer and
 * reports when the section is over. Setup loads the data and comes before StartSectionCoroutine;
 * after that OnFrame drives Step, at most once per frame, until Step returns false. Enemies report
 * back through a release callback that lowers the shared counts, which decide when a plain section
 * ends and whether another wave may come. A boss section ends through SectionClear instead, and
 * until then repeats the waves that follow the boss.
 */
#include "battle/SectionController.h"

#include "battle/BattleManager.h"
#include "battle/BossController.h"
#include "battle/EnemyController.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <numbers>

namespace Brenmar::Battle {

using platform::engine::Vector3;

namespace {

std::array<std::shared_ptr<Data::EnemyRankData>, 3> Slots(Data::QuestWaveData const& wave)
{
    return { wave.EnemyRankData01(), wave.EnemyRankData02(), wave.EnemyRankData03() };
}

// Returns -1 when no field sets an interval, and callers compare with exactly that value before
// using the wave's own interval.
float FieldInterval()
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    return manager && manager->field ? manager->field->GetCreateEnemyInterval() : -1.0f;
}

}

void SectionController::OnCreate()
{
    // Drawn once per battle, from the game's one random source.
    auto& random = GetEngine().GetRandom();
    for (auto& offset : ramdomPopAreaOffsets) {
        float const degrees = static_cast<float>(random.Range(0, 360));
        float const radius = random.Range(0.0f, PopOffsetRadius);
        float const radians = degrees * std::numbers::pi_v<float> / 180.0f;
        offset = { radius * std::cos(radians), 0.0f, radius * std::sin(radians) };
    }
}

// A boss stands exactly on its area and uses no random draw. Other enemies get one of the offsets
// drawn in OnCreate, so those sharing an area can stand apart. A missing area counts as the
// origin.
Vector3 SectionController::GetOffsetEnemyPopPosition(std::int32_t popAreaIndex, bool isBoss) const
{
    auto area = [this](std::int32_t index) -> platform::engine::SceneObject* {
        if (index < 0 || index >= static_cast<std::int32_t>(enemyUnitPopAreas.size()))
            return nullptr;
        return enemyUnitPopAreas[static_cast<std::size_t>(index)].Get();
    };
    if (isBoss) {
        auto* boss = area(BossPopArea);
        return boss ? boss->GetTransform().Position() : Vector3 {};
    }
    auto* pop = area(popAreaIndex);
    Vector3 const base = pop ? pop->GetTransform().Position() : Vector3 {};
    auto const pick = GetEngine().GetRandom().Range(0, PopOffsetCount);
    return base + ramdomPopAreaOffsets[static_cast<std::size_t>(pick)];
}

void SectionController::Setup(std::shared_ptr<Data::QuestSectionData> section)
{
    // Release callbacks carry the serial of their section, so enemies left over from an earlier
    // one no longer change the counts reset below.
    ++m_sectionSerial;
    m_isRunning = false;
    sectionData = std::move(section);
    waveDatas = sectionData ? sectionData->GetQuestWaveDatas() : std::vector<std::shared_ptr<Data::QuestWaveData>> {};
    remainEnemyCont = 0;
    for (auto const& wave : waveDatas) {
        for (auto const& rank : Slots(*wave))
            remainEnemyCont += rank ? 1 : 0;
    }
    nextPopTimer = 0.0f;
    currentWaveIndex = 0;
    bossWaveIndex = -1;
    bossEnemyData = nullptr;
    isBossSection = false;
    isBossAppeared = false;
    isLoop = false;
    // Counted per section: enemies left from an earlier boss section must not hold back this one's waves.
    remainLoopEnemyCont = 0;
    if (auto* slider = sliderWaveProgress.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(waveDatas.size()));
        slider->SetValue(0.0f);
    }
    for (std::size_t i = 0; i < waveDatas.size() && bossWaveIndex < 0; ++i) {
        for (auto const& rank : Slots(*waveDatas[i])) {
            if (rank && rank->IsBoss()) {
                bossWaveIndex = static_cast<std::int32_t>(i);
                bossEnemyData = rank->EnemyData();
                break;
            }
        }
    }
    if (waveDatas.empty()) {
        platform::Log::Warning("SectionController: section " + std::to_string(sectionData ? sectionData->section_id : 0)
            + " has no waves; it ends at its first step");
        return;
    }
    // A standing enemy is on the field before the section's uncover fade ends.
    for (auto const& rank : Slots(*waveDatas.front())) {
        if (rank && rank->EnemyData() && rank->EnemyData()->AttackPattern() == Data::EnemyAttackPattern::NoMove) {
            // This has to follow the resets above, as it uses the wave index and sets
            // nextPopTimer. The timer does not run down until the section is started, so the
            // second wave still waits its full interval.
            CreateWaveEnemys();
            currentWaveIndex = 1;
            break;
        }
    }
}

void SectionController::StartSectionCoroutine(std::function<void()> onCompleted)
{
    m_onCompleted = std::move(onCompleted);
    m_isRunning = true;
    m_isFirstStep = true;
    // The routine's first step runs at once, as a routine does up to its first wait.
    OnFrame();
}

void SectionController::StopSectionCoroutine()
{
    m_isRunning = false;
    m_onCompleted = {};
}

// Does not report the end itself: it makes the end condition true, and the next Step calls the
// callback. Enemies released afterwards take the count below zero, which is why Step tests for <=
// 0.
void SectionController::SectionClear()
{
    remainEnemyCont = 0;
    isBossSection = false;
}

void SectionController::OnFrame()
{
    auto const& time = GetEngine().GetTime();
    // Once per frame, whether the first step came from the start or from the frame loop.
    if (!m_isRunning || time.FrameCount() == m_steppedFrame)
        return;
    m_steppedFrame = time.FrameCount();
    if (!Step(time.DeltaTime()))
        m_isRunning = false;
}

void SectionController::OnFirstStep()
{
    if (bossWaveIndex < 0)
        return;
    isBossSection = true;
    // The bar is full when the waves before the boss are out: with the boss in wave index 4 the
    // maximum is 4.
    if (auto* slider = sliderWaveProgress.Get())
        slider->SetMaxValue(static_cast<float>(bossWaveIndex));
    auto const pattern = bossEnemyData ? bossEnemyData->AttackPattern() : Data::EnemyAttackPattern::None;
    if (pattern != Data::EnemyAttackPattern::NoMove && pattern != Data::EnemyAttackPattern::Ogre)
        BossController::StartBossSection();
}

bool SectionController::Step(float deltaSeconds)
{
    if (std::exchange(m_isFirstStep, false))
        OnFirstStep();
    if (remainEnemyCont <= 0 && !isBossSection) {
        // The callback is emptied before it is called, so it runs at most once per start.
        if (auto done = std::exchange(m_onCompleted, {}))
            done();
        return false;
    }
    if (!isPauseCreateEnemy) {
        float const interval = FieldInterval();
        // Applies when a field interval appears while a wave's own interval is running. The flag
        // keeps the timer from being set again in each step; CreateWaveEnemys renews it with the
        // next wave.
        if (interval != -1.0f && !isSkillInterval) {
            isSkillInterval = true;
            nextPopTimer = interval;
        }
        auto const waveCount = static_cast<std::int32_t>(waveDatas.size());
        // The cap is checked per wave, not per enemy, so a wave of three that starts one below it
        // ends two above.
        if (nextPopTimer <= 0.0f && currentWaveIndex < waveCount && remainLoopEnemyCont < maxLoopEnemy) {
            CreateWaveEnemys();
            ++currentWaveIndex;
            if (!isLoop) {
                if (auto* slider = sliderWaveProgress.Get())
                    platform::tween::UiTweens::DOValue(*slider, static_cast<float>(currentWaveIndex), ProgressSeconds);
            }
        }
        if (isBossSection && currentWaveIndex >= waveCount) {
            isLoop = true;
            // With six waves and the boss at index 3, waves 4 and 5 repeat. If the boss is in the
            // last wave, the index stays at the wave count and nothing more comes.
            currentWaveIndex = bossWaveIndex + 1;
        }
    }
    // Also while spawning is held: a wave that came due meanwhile comes at the first step after.
    nextPopTimer -= deltaSeconds;
    return true;
}

void SectionController::CreateWaveEnemys()
{
    if (currentWaveIndex < 0 || currentWaveIndex >= static_cast<std::int32_t>(waveDatas.size()))
        return;
    auto const wave = waveDatas[static_cast<std::size_t>(currentWaveIndex)];
    auto const slots = Slots(*wave);
    for (std::int32_t i = 0; i < 3; ++i)
        CreateWaveEnemy(slots[static_cast<std::size_t>(i)], i);
    float const interval = FieldInterval();
    isSkillInterval = interval != -1.0f;
    nextPopTimer = isSkillInterval ? interval : wave->PopInterval();
}

void SectionController::CreateWaveEnemy(std::shared_ptr<Data::EnemyRankData> const& rank, std::int32_t popAreaIndex)
{
    if (!rank)
        return;
    bool const isBoss = rank->IsBoss();
    // Only enemies counted against the loop cap give it back.
    bool const counted = isBossAppeared;
    platform::engine::Ref<SectionController> self(this);
    auto const serial = m_sectionSerial;
    auto onReleased = [self, serial, counted, isBoss] {
        if (!self || self->m_sectionSerial != serial)
            return;
        --self->remainEnemyCont;
        if (counted)
            --self->remainLoopEnemyCont;
        // A boss that leaves without dying ends its section all the same.
        if (isBoss && self->isBossSection)
            self->SectionClear();
    };
    if (counted)
        ++remainLoopEnemyCont;
    if (isBoss)
        isBossAppeared = true;
    auto* enemy = EnemyController::CreateEnemy(rank, GetOffsetEnemyPopPosition(popAreaIndex, isBoss), onReleased, isLoop);
    // An enemy that could not be created is released at once; otherwise the counts would wait for
    // it and the section could not end.
    if (!enemy)
        onReleased();
}

}
