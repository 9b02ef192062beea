#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Battle {

// Runs one section at a time for the battle manager: releases its waves on
// their timers onto the three pop areas, recognises its boss, repeats the
// waves after the boss wave until the boss falls, and reports the section
// done once every enemy has left the field.
class SectionController : public platform::engine::Component {
public:
    static constexpr std::int32_t DefaultMaxLoopEnemy = 30;
    static constexpr float ProgressSeconds = 0.5f;
    static constexpr std::int32_t PopOffsetCount = 5;
    static constexpr float PopOffsetRadius = 1.5f;
    static constexpr std::int32_t BossPopArea = 1;

    // --- Template values
    platform::engine::Ref<platform::ui::Slider> sliderWaveProgress;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> enemyUnitPopAreas;
    std::int32_t maxLoopEnemy { DefaultMaxLoopEnemy };

    // --- Run-time fields
    std::shared_ptr<Data::QuestSectionData> sectionData;
    std::vector<std::shared_ptr<Data::QuestWaveData>> waveDatas;
    std::array<platform::engine::Vector3, PopOffsetCount> ramdomPopAreaOffsets {};
    bool isSkillInterval { false };
    float nextPopTimer { 0.0f };
    std::int32_t currentWaveIndex { 0 };
    std::int32_t bossWaveIndex { -1 };
    std::shared_ptr<Data::EnemyData> bossEnemyData;
    std::int32_t remainEnemyCont { 0 };
    std::int32_t remainLoopEnemyCont { 0 };
    bool isBossSection { false };
    bool isBossAppeared { false };
    bool isLoop { false };
    // Declared by the battle's design; nothing reads it.
    bool isNoMoveEnemyFirst { false };
    bool isPauseCreateEnemy { false };

    void Setup(std::shared_ptr<Data::QuestSectionData> section);
    // Runs the section from the next frame; `onCompleted` once it is done.
    void StartSectionCoroutine(std::function<void()> onCompleted);
    // The quest ended: the routine stops without reporting.
    void StopSectionCoroutine();
    void SetPause(bool isPause) { isPauseCreateEnemy = isPause; }
    // The boss fell.
    void SectionClear();
    bool IsSectionClear() const { return sectionData && remainEnemyCont <= 0; }
    platform::engine::Vector3 GetOffsetEnemyPopPosition(std::int32_t popAreaIndex, bool isBoss = false) const;
    bool IsRunning() const { return m_isRunning; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // One step of the section routine; false once it has ended.
    bool Step(float deltaSeconds);
    void CreateWaveEnemys();
    void CreateWaveEnemy(std::shared_ptr<Data::EnemyRankData> const& rank, std::int32_t popAreaIndex);
    void OnFirstStep();

    std::function<void()> m_onCompleted;
    bool m_isRunning { false };
    bool m_isFirstStep { false };
    std::int64_t m_steppedFrame { -1 };
    // Bumped at each set-up: a release from an enemy of an earlier section counts nowhere.
    std::uint32_t m_sectionSerial { 0 };
};

}
