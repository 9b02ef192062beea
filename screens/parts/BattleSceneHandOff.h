#pragma once

#include "platform/engine/Forward.h"
#include "screens/parts/Forward.h"
#include "screens/parts/UnloadBattleParam.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Net {
class QuestStartResponse;
}

namespace Brenmar::Menu {

// The way into a quest's battle and back out, run on the screen stack's
// object. Starting covers the display, puts the current screen to rest
// (it stays on the stack), hides the menus, plays the opening effect, loads
// the "Battle" scene and hands it the quest; the change lock stays set until
// a dialog of the battle has shown. Ending unloads the scene, brings the
// menus back, redraws the header and puts the player on the home screen or
// back on the raid boss screen. The forced end (a logout) leaves the lock to
// whatever screen its callback pushes.
class BattleSceneHandOff {
public:
    using Action = std::function<void()>;

    static constexpr char const* BattleSceneName = "Battle";
    static constexpr char const* OpeningEffect = "Vfx_BattleOp";
    static constexpr char const* DefaultBattleBgm = "Audio_Bgm_Battle";
    static constexpr float FadeSeconds = 0.5f;

    // With a transaction id and no quest-start answer (the tutorial battle,
    // which covered the display itself, passes autoFadeIn false).
    static void StartBattleScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId = {}, bool isAutoBattle = false,
        bool autoFadeIn = true);
    // With the quest-start answer; its transaction id is the quest's.
    static void StartBattleScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::shared_ptr<Net::QuestStartResponse const> questStartRes,
        bool isAutoBattle = false, bool autoFadeIn = true);
    static void UnloadBattleScene(std::optional<UnloadBattleParam> param = std::nullopt, Action onUnloaded = {});
    static void UnloadForceBattleScene(Action onUnloaded = {});

    // The battle's music: the chapter's id, the default when it has none,
    // nothing for an empty id.
    static std::optional<std::string> BattleBgm(Data::QuestChapterData const* chapterData);

private:
    static void Start(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle, bool autoFadeIn);
};

}
