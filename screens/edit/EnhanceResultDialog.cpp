/*
 * Plays one enhancement effect in a dialog that needs no button to close. The registered scene
 * builder binds the effect's root and reads the panel's effect records; OnOpen picks the record of
 * the data's type and builds its effect, OnOpened starts sound and effect, and the PlayEffect
 * routine closes the dialog. A missing record is logged in OnOpen and leads to a close in
 * OnOpened, so a caller waiting for the close can still go on.
 */
#include "screens/edit/EnhanceResultDialog.h"

#include "foundation/AnimatorExtensions.h"
#include "foundation/inhouse/TouchUtil.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::assets::TemplateFields;

namespace {

std::string TypeName(EnhanceResultDialog::EnhanceType type) { return std::to_string(static_cast<std::int32_t>(type)); }

// The records of the panel's "vfxPrefabs" block, in the block's order.
std::vector<EnhanceResultDialog::VfxPrefab> ReadVfxPrefabs(platform::engine::Engine& engine, platform::engine::SceneObject* panel)
{
    std::vector<EnhanceResultDialog::VfxPrefab> prefabs;
    auto description = PartTemplate::Find(engine, EnhanceResultDialog::TemplatePath);
    if (!description)
        return prefabs;
    for (auto const& [name, value] : PartTemplate::Settings(*description, EnhanceResultDialog::VfxPrefabsKey)) {
        auto const* fields = value.if_object();
        if (!fields) {
            platform::Log::Error("EnhanceResultDialog: effect '" + std::string(name) + "' is not a record; skipped");
            continue;
        }
        EnhanceResultDialog::VfxPrefab prefab;
        // Without a "type" the record gets -1, which equals no declared type, so OnOpen passes it
        // over.
        prefab.type = static_cast<EnhanceResultDialog::EnhanceType>(TemplateFields::Int(*fields, "type", -1));
        prefab.prefab = TemplateFields::String(*fields, "vfx");
        // The sound is the path of an AudioSource part in the panel, and its clip is taken from
        // there. Without a path, panel or part the clip stays unset, yet the effect is still
        // listed.
        if (auto const sound = TemplateFields::String(*fields, "audioClip"); !sound.empty() && panel) {
            if (auto* source = TemplateBinding::Find<platform::audio::AudioSource>(panel, sound))
                prefab.audioClip = source->Clip();
        }
        prefabs.push_back(std::move(prefab));
    }
    return prefabs;
}

}

void EnhanceResultDialog::OnOpen()
{
    auto const type = dialogData ? dialogData->Type : EnhanceType::Brenmar;
    vfxPrefab = nullptr;
    m_playing = false;
    // The first record of the type wins. The pointer aims into vfxPrefabs, so that vector must not
    // change while the dialog is in use.
    for (auto const& prefab : vfxPrefabs) {
        if (prefab.type == type) {
            vfxPrefab = &prefab;
            break;
        }
    }
    if (!vfxPrefab) {
        platform::Log::Error("EnhanceResultDialog: no effect of type " + TypeName(type) + "; it closes at once");
        return;
    }
    // Built now but kept inactive through the fade-in; OnOpened switches it on.
    auto* effect = PartTemplate::Instantiate(GetEngine(), vfxPrefab->prefab, vfxRoot.Get());
    if (effect)
        effect->SetActive(false);
    vfx = effect;
}

void EnhanceResultDialog::OnOpened()
{
    // Without an effect the chain after it must not wait for a touch.
    if (!vfxPrefab) {
        Close(true);
        return;
    }
    MenuAudio::Effect(vfxPrefab->audioClip);
    if (auto* effect = vfx.Get())
        effect->SetActive(true);
    StartRoutine(PlayEffect());
}

platform::engine::Routine EnhanceResultDialog::PlayEffect()
{
    auto* effect = vfx.Get();
    auto* animator = effect ? effect->GetComponentInChildren<platform::anim::Animator>() : nullptr;
    float timer = 0.0f;
    float const endTime = AnimatorExtensions::CurrentAnimationEndTime(animator, 0);
    m_playing = true;
    // The clip's end itself still counts as playing: with an end time of 1.0 and frames of 0.25 s
    // the timer passes 1.0 and the loop ends at 1.25, after five frames.
    while (endTime >= timer && !Pellorin::TouchUtil::IsTouchScreen()) {
        timer += GetEngine().GetTime().DeltaTime();
        co_await platform::engine::NextFrame();
    }
    m_playing = false;
    Close(true);
}

void EnhanceResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<EnhanceResultDialog>(e, frame);
        // Only the effect's end or a touch, seen by the effect's routine, closes it.
        dialog.SetIsEnableBgClose(false);
        // Without a panel the record list stays empty, so OnOpen finds no effect and OnOpened
        // closes the dialog.
        if (!frame.panel)
            return;
        dialog.vfxRoot = TemplateBinding::Find(frame.panel, Bind::VfxRoot);
        dialog.vfxPrefabs = ReadVfxPrefabs(e, frame.panel);
    });
}

}
