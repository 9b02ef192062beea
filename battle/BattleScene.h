/*
 * Names the battle scene and its template, lists the name paths of the parts the template must
 * offer, and declares the two static calls that bring the scene up. Register gives the engine a
 * builder for the scene; when the scene loads, Build makes the objects, finds the template's parts
 * through the Bind paths and hands back the manager. The class holds nothing but constants, so no
 * object of it is needed. A path here and the object's place in the template have to change
 * together.
 */
#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Battle {

// Build only returns a pointer, so the name is enough here; a caller that uses the result must
// include battle/BattleManager.h itself.
class BattleManager;

// The "Battle" scene: its layout is the package template below, copied and
// bound by name path, with the battle's managers on it. Register adds the
// scene's builder and installs what the rooms below reach the battle
// through: the hand-off's entry, the logout's question whether a battle
// runs, the log facade's battle label and the `look` lines.
class BattleScene {
public:
    // Code that unloads the battle passes this name to the engine, so it has to match the name the
    // builder is registered under.
    static constexpr char const* SceneName = "Battle";
    static constexpr char const* TemplatePath = "Battle/BattleScene";
    static constexpr char const* SingleCutinPath = "Battle/Vfx_Cutin_Single";
    static constexpr char const* DoubleCutinPath = "Battle/Vfx_Cutin_Double";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        // Paths start at the top of the copy and name one object per step, parted by slashes. They
        // are plain strings, so the compiler does not notice when an object in the template is
        // renamed or moved.
        static constexpr std::string_view CameraRoot = "CameraRoot";
        // The camera sits one level below CameraRoot because the field shake moves the camera's
        // parent, not the camera itself.
        static constexpr std::string_view MainCamera = "CameraRoot/MainCamera";
        static constexpr std::string_view BgRoot = "BgRoot";
        static constexpr std::string_view EnemyRoot = "Field/EnemyRoot";
        static constexpr std::string_view EnemyMoveTarget = "Field/EnemyMoveTarget";
        static constexpr std::string_view BackArea = "Field/BackArea";
        static constexpr std::string_view CenterArea = "Field/CenterArea";
        static constexpr std::string_view FrontArea = "Field/FrontArea";
        static constexpr std::string_view WardaneArea = "Field/WardaneArea";
        static constexpr std::string_view PopArea0 = "Field/PopArea0";
        static constexpr std::string_view PopArea1 = "Field/PopArea1";
        static constexpr std::string_view PopArea2 = "Field/PopArea2";
        static constexpr std::string_view VfxFieldRoot = "Field/VfxFieldRoot";
        static constexpr std::string_view BattleCanvas = "BattleCanvas";
        static constexpr std::string_view UnitIconRoot = "BattleCanvas/UnitIconRoot";
        static constexpr std::string_view WaveProgress = "BattleCanvas/WaveProgress";
        static constexpr std::string_view BossHp = "BattleCanvas/BossHp";
        static constexpr std::string_view BossSliderSerial = "BattleCanvas/BossHp/SliderSerial";
        static constexpr std::string_view BossSliderDiff = "BattleCanvas/BossHp/SliderDiff";
        // The space in the step "Fill Area" belongs to the object's name. The hero's bar has no
        // such step: its fill is a direct child of PlayerHp.
        static constexpr std::string_view BossFill = "BattleCanvas/BossHp/Fill Area/Fill";
        static constexpr std::string_view ToggleAutoBattle = "BattleCanvas/ToggleAutoBattle";
        static constexpr std::string_view PlayerHp = "BattleCanvas/PlayerHp";
        static constexpr std::string_view PlayerHpFill = "BattleCanvas/PlayerHp/Fill";
        static constexpr std::string_view StaminaGauge = "BattleCanvas/StaminaGauge";
        static constexpr std::string_view TimeCount = "BattleCanvas/TimeCount";
        static constexpr std::string_view TextTimeCount = "BattleCanvas/TimeCount/TextTimeCount";
        static constexpr std::string_view Warning = "BattleCanvas/Warning";
        static constexpr std::string_view ButtonOption = "BattleCanvas/ButtonOption";
        // The Score object in the middle of this path has no entry of its own; only its two texts
        // are bound.
        static constexpr std::string_view TextScore = "BattleCanvas/Score/TextScore";
        static constexpr std::string_view TextStoreScore = "BattleCanvas/Score/TextStoreScore";
        static constexpr std::string_view ComboPanel = "BattleCanvas/ComboPanel";
        static constexpr std::string_view TextCombo = "BattleCanvas/ComboPanel/TextCombo";
        static constexpr std::string_view TextComboBonus = "BattleCanvas/ComboPanel/TextComboBonus";
        static constexpr std::string_view DiceRollInfoPanel = "BattleCanvas/DiceRollInfoPanel";
        static constexpr std::string_view ButtonNext = "BattleCanvas/DiceRollInfoPanel/ButtonNext";
        static constexpr std::string_view EffectPanels = "BattleCanvas/DiceRollInfoPanel/EffectPanels";
        static constexpr std::string_view TextPleaseTouchScreen = "BattleCanvas/DiceRollInfoPanel/TextPleaseTouchScreen";
        static constexpr std::string_view VfxDiceRoot = "BattleCanvas/VfxDiceRoot";
        static constexpr std::string_view VfxMenuRoot = "BattleCanvas/VfxMenuRoot";
        // The hero's HUD.
        static constexpr std::string_view PlayerHpSliderSerial = "BattleCanvas/PlayerHp/SliderSerial";
        static constexpr std::string_view PlayerHpSliderDiff = "BattleCanvas/PlayerHp/SliderDiff";
        static constexpr std::string_view PlayerHpDamping = "BattleCanvas/PlayerHp/Damping";
        static constexpr std::string_view TextPlayerHp = "BattleCanvas/PlayerHp/TextPlayerHp";
        static constexpr std::string_view ConditionIconRoot = "BattleCanvas/ConditionIcons";
        static constexpr std::string_view ConditionIconHideRoot = "BattleCanvas/ConditionIconsHidden";
        static constexpr std::string_view WardaneIcon = "BattleCanvas/WardaneIcon";
        // The debug menu's path starts beside BattleCanvas, not under it, so switching the canvas
        // off does not switch the menu off with it.
        static constexpr std::string_view DebugMenu = "BattleDebugMenu";
        static constexpr std::string_view TextLog = "BattleDebugMenu/TextLog";
        // Kept by hand: it holds the 48 paths declared above, and a path added to Bind but not
        // here is missed by code that walks the whole list. The order differs from the
        // declarations (the hero's HUD comes after the debug menu), so pick a path by its constant
        // and not by an index. Type and length are deduced from the initialiser.
        static constexpr std::array All { CameraRoot, MainCamera, BgRoot, EnemyRoot, EnemyMoveTarget, BackArea, CenterArea, FrontArea,
            WardaneArea, PopArea0, PopArea1, PopArea2, VfxFieldRoot, BattleCanvas, UnitIconRoot, WaveProgress, BossHp, BossSliderSerial,
            BossSliderDiff, BossFill, ToggleAutoBattle, PlayerHp, PlayerHpFill, StaminaGauge, TimeCount, TextTimeCount, Warning, ButtonOption,
            TextScore, TextStoreScore, ComboPanel, TextCombo, TextComboBonus,
            DiceRollInfoPanel, ButtonNext, EffectPanels, TextPleaseTouchScreen, VfxDiceRoot, VfxMenuRoot, DebugMenu, TextLog,
            PlayerHpSliderSerial, PlayerHpSliderDiff, PlayerHpDamping, TextPlayerHp, ConditionIconRoot, ConditionIconHideRoot, WardaneIcon };
    };

    // Has to run before the scene is first loaded, since it is what gives the engine a builder for
    // it.
    static void Register(platform::engine::Engine& engine);
    // Builds the scene's objects into the scene being loaded; the manager, or
    // null (logged) without the template.
    static BattleManager* Build(platform::engine::Engine& engine);
};

}
