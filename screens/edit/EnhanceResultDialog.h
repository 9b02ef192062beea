#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class EnhanceResultDialogData;

// The effect shown after an enhancement: the effect of the data's type with
// its sound, closed (as cancelled) once the effect's clip has played, or in
// the frame a touch ends. It fades in and vanishes at once.
class EnhanceResultDialog : public DialogBase<EnhanceResultDialog, EnhanceResultDialogData> {
public:
    static constexpr char const* ClassName = "EnhanceResultDialog";
    // The panel; its "vfxPrefabs" block lists, per type, the effect's
    // template and the sound's part ({"Name": {"type", "vfx", "audioClip"}}).
    static constexpr char const* TemplatePath = "Menu/EnhanceResultDialog";
    static constexpr std::string_view VfxPrefabsKey = "vfxPrefabs";
    struct Bind {
        static constexpr std::string_view VfxRoot = "VfxRoot";
        static constexpr std::string_view SeBrenmar = "Sounds/SeBrenmar";
        static constexpr std::string_view SeCardRank = "Sounds/SeCardRank";
        static constexpr std::array All { VfxRoot, SeBrenmar, SeCardRank };
    };
    // The effects' own templates.
    static constexpr char const* VfxBrenmarPath = "Menu/EnhanceResultVfxBrenmar";
    static constexpr char const* VfxCardRankPath = "Menu/EnhanceResultVfxCardRank";

    enum class EnhanceType : std::int32_t {
        Brenmar = 0,
        UserRank = 1,
        CardRank = 2,
    };

    struct VfxPrefab {
        EnhanceType type { EnhanceType::Brenmar };
        // The effect's template path.
        std::string prefab;
        platform::audio::ClipPtr audioClip;
    };

    platform::engine::Ref<platform::engine::SceneObject> vfxRoot;
    std::vector<VfxPrefab> vfxPrefabs;
    VfxPrefab const* vfxPrefab { nullptr };
    platform::engine::Ref<platform::engine::SceneObject> vfx;

    // Whether the effect plays now: then any touch of the screen closes it.
    bool IsPlaying() const { return m_playing; }

    DialogTransition Transition() const override { return DialogTransition::FadeOpneOnly; }
    void OnOpen() override;
    void OnOpened() override;
    void OnClose() override { }
    void OnClosed() override { }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    platform::engine::Routine PlayEffect();

    bool m_playing { false };
};

class EnhanceResultDialogData : public DialogDataBase {
public:
    using EnhanceType = EnhanceResultDialog::EnhanceType;

    explicit EnhanceResultDialogData(EnhanceType type)
        : Type(type)
    {
    }

    EnhanceType Type { EnhanceType::Brenmar };
};

}
