#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class RaidSpawnResultDialogData;

// The short effect when opening a box has made a raid boss appear: it plays
// its clip once with its sound and closes when the clip has run or the
// screen is touched (closed as cancelled; its opener does not look).
class RaidSpawnResultDialog : public DialogBase<RaidSpawnResultDialog, RaidSpawnResultDialogData> {
public:
    static constexpr char const* ClassName = "RaidSpawnResultDialog";
    static constexpr char const* TemplatePath = "Menu/RaidSpawnResultDialog";
    // The effect made under the root when the dialog opens.
    static constexpr char const* EffectTemplatePath = "Menu/RaidSpawnEffect";
    struct Bind {
        static constexpr std::string_view VfxRoot = "RaidSpawnResultContents/VfxRoot";
        static constexpr std::string_view SeSpawn = "RaidSpawnResultContents/SeSpawn";
        static constexpr std::array All { VfxRoot, SeSpawn };
    };

    // The editor's record: the effect's template and its sound.
    struct Effect {
        std::string vfxTemplate { EffectTemplatePath };
        platform::audio::ClipPtr audioClip;
    };

    Effect effect;
    platform::engine::Ref<platform::engine::SceneObject> vfxRoot;
    platform::engine::Ref<platform::engine::SceneObject> vfx;

    // Whether the effect plays now: then any touch of the screen closes it.
    bool IsPlaying() const { return m_playing; }

    DialogTransition Transition() const override { return DialogTransition::FadeOpneOnly; }
    void OnOpen() override;
    void OnOpened() override;

    static void RegisterScene(platform::engine::Engine& engine);

private:
    static platform::engine::Routine EffectRoutine(RaidSpawnResultDialog* dialog, float endTime);

    bool m_playing { false };
};

class RaidSpawnResultDialogData : public DialogDataBase { };

}
