/*
 * Teaches the template loader to build the battle's components: each reader adds one component to
 * the object being made and fills it from the JSON fields of its entry. Register hands the readers
 * to the engine's ComponentReaders service under the type names that templates use. Values found
 * in the fields or on the object itself are set at once. References to other objects go through
 * context.Later, and a path that finds nothing there is reported with context.Fail. Absent fields
 * fall back to defaults, so a template needs to name only what differs.
 */
#include "battle/BattleTemplateComponents.h"

#include "battle/BattleBackgroundController.h"
#include "battle/DiceEffectPanel.h"
#include "battle/EnemyAnimationController.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyStateBehaviours.h"
#include "battle/EnemyController.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/EnemyVfxDamageTextController.h"
#include "battle/SkillCutinAnimationController.h"
#include "battle/SkillVfxController.h"
#include "foundation/TemplateComponents.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/Engine.h"
#include "platform/anim/Material.h"
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Brenmar::Battle {

namespace {

using platform::assets::TemplateContext;
using platform::assets::TemplateFields;
using Fields = boost::json::object;

// "audioSe", "specialSeLoop": package paths of clips.
void ReadSkillVfxController(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& controller = object.AddComponent<SkillVfxController>();
    // Without the field the timing is -1, a value below zero that no real moment in seconds has,
    // so "not given" stays distinct from a timing of 0.
    controller.exctuteTiming = TemplateFields::Float(fields, "exctuteTiming", -1.0f);
    // An absent or empty path leaves the holder as the component made it and asks the package for
    // no clip.
    if (auto se = TemplateFields::String(fields, "audioSe"); !se.empty())
        controller.audioSeHolder = context.Clip(se);
    if (auto loop = TemplateFields::String(fields, "specialSeLoop"); !loop.empty())
        controller.specialSeLoop = context.Clip(loop);
}

// The number is the object's own text.
void ReadDamageText(platform::engine::SceneObject& object, Fields const&, TemplateContext&)
{
    // A text already on the object is reused, so its own settings stay; one is added only when
    // there is none. The controller therefore has a text to write to in both cases.
    auto* text = object.GetComponent<platform::ui::Text>();
    if (!text)
        text = &object.AddComponent<platform::ui::Text>();
    object.AddComponent<EnemyVfxDamageTextController>().textDamage = text;
}

// "unitStanding", "unitStanding2": paths of the objects that get the
// standing pictures' sprite renderers; the animator is the object's own.
void ReadCutin(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    // Held as a Ref because the work below runs later, when the component may already be gone.
    platform::engine::Ref<SkillCutinAnimationController> cutin(&object.AddComponent<SkillCutinAnimationController>());
    // Turns a path into a new sprite renderer on the object it names. An empty path means the
    // picture is not wanted and gives null quietly; a path that finds nothing gives null too, but
    // is reported as a failure. The lambda keeps the context by reference, so the context has to
    // live until the deferred step has run.
    auto renderer = [&context](std::string const& path) -> platform::render::SpriteRenderer* {
        auto* target = path.empty() ? nullptr : context.Find(path);
        if (!path.empty() && !target)
            context.Fail("no object '" + path + "' for a standing picture");
        return target ? &target->AddComponent<platform::render::SpriteRenderer>() : nullptr;
    };
    // The two paths are copied out of the fields here, so the deferred step does not depend on the
    // JSON object still being there.
    context.Later([cutin, renderer, first = TemplateFields::String(fields, "unitStanding"),
                      second = TemplateFields::String(fields, "unitStanding2")] {
        // Checked before the lookups: with the component gone, no renderers are added to the other
        // objects and no failure is reported.
        if (!cutin)
            return;
        cutin->animator = cutin->Object().GetComponent<platform::anim::Animator>();
        cutin->unitStanding = renderer(first);
        cutin->unitStanding2 = renderer(second);
    });
}

// "fogColor": [r, g, b, a]; "materialSkybox": the sky material's name.
void ReadBackground(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    // Set before the creation step reads them.
    platform::engine::Color const fog = TemplateFields::Color(fields, "fogColor", { 0.0f, 0.0f, 0.0f, 1.0f });
    // An empty name leaves the material unset; otherwise the material carries just the name.
    auto sky = TemplateFields::String(fields, "materialSkybox");
    auto& background = object.AddComponent<BattleBackgroundController>();
    background.fogColor = fog;
    if (!sky.empty())
        background.materialSkybox = std::make_shared<platform::anim::Material const>(platform::anim::Material { sky, nullptr, {} });
}

// "index": the die face that selects the panel; "textName": the path of its
// label. The canvas group is the object's own.
void ReadDiceEffectPanel(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& panel = object.AddComponent<DiceEffectPanel>();
    panel.index = TemplateFields::Int(fields, "index", 0);
    // Read at once and not deferred, so the canvas group must already be on the object when this
    // reader runs.
    panel.canvasGroup = object.GetComponent<platform::ui::CanvasGroup>();
    platform::engine::Ref<DiceEffectPanel> self(&panel);
    // The label may be elsewhere in the template, so its path is looked up in the deferred step. A
    // wrong path is reported even when the panel is gone by then, because the lookup comes before
    // the check of self.
    context.Later([self, &context, path = TemplateFields::String(fields, "textName")] {
        auto* target = path.empty() ? nullptr : context.Find(path);
        if (!path.empty() && !target)
            context.Fail("no object '" + path + "' for a dice effect's label");
        // An object that is found but has no Text leaves the label null without a failure.
        if (self && target)
            self->textName = target->GetComponent<platform::ui::Text>();
    });
}

// An enemy's body: what enters the field's areas.
void ReadBody(platform::engine::SceneObject& object, Fields const&, TemplateContext&) { object.AddComponent<platform::physics::Body>(); }

// "radius": its size (0.5 when absent).
void ReadSphereCollider(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    object.AddComponent<platform::physics::SphereCollider>().SetRadius(TemplateFields::Float(fields, "radius", 0.5f));
}

// "size": [x, y, z] (1 each when absent), "center": [x, y, z].
void ReadBoxCollider(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    // Reads a vector only from an array of exactly three entries; anything else gives the fallback
    // as a whole. A single entry that is not a number becomes 0 instead: with a fallback of (1, 1,
    // 1), [2, 3] gives (1, 1, 1), but [2, "x", 3] gives (2, 0, 3).
    auto vector = [&fields](char const* key, platform::engine::Vector3 fallback) {
        auto const* value = fields.if_contains(key);
        if (!value || !value->is_array() || value->as_array().size() != 3)
            return fallback;
        auto const& a = value->as_array();
        auto number = [](boost::json::value const& v) { return v.is_number() ? static_cast<float>(v.to_number<double>()) : 0.0f; };
        return platform::engine::Vector3 { number(a[0]), number(a[1]), number(a[2]) };
    };
    auto& box = object.AddComponent<platform::physics::BoxCollider>();
    box.SetSize(vector("size", platform::engine::Vector3::One()));
    box.SetCenter(vector("center", {}));
}

void ReadEnemyAnimationController(platform::engine::SceneObject& object, Fields const&, TemplateContext&)
{
    object.AddComponent<EnemyAnimationController>();
}

}

// Keeps the order of the array, so ["a", 5, "b"] gives "a" and "b". A missing key or a value that
// is not an array gives an empty list, not an error.
std::vector<std::string> BattleTemplateComponents::Paths(Fields const& fields, std::string_view key)
{
    std::vector<std::string> found;
    if (auto const* list = fields.if_contains(key); list && list->is_array()) {
        for (auto const& path : list->as_array()) {
            if (path.is_string())
                found.emplace_back(path.as_string());
        }
    }
    return found;
}

void BattleTemplateComponents::Register(platform::engine::Engine& engine)
{
    // Runs on every call, ahead of the check below that guards just the battle's own readers.
    TemplateComponents::Register(engine);
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // This one name stands for the whole set, which is registered in a single pass below.
    // Registering "SkillVfxController" somewhere else first would make this skip all the others.
    if (readers.Find("SkillVfxController"))
        return;
    readers.Register("SkillVfxController", ReadSkillVfxController);
    readers.Register("EnemyVfxDamageTextController", ReadDamageText);
    readers.Register("SkillCutinAnimationController", ReadCutin);
    readers.Register("BattleBackgroundController", ReadBackground);
    readers.Register("DiceEffectPanel", ReadDiceEffectPanel);
    readers.Register("Body", ReadBody);
    readers.Register("SphereCollider", ReadSphereCollider);
    readers.Register(EnemyAnimationController::ComponentType, ReadEnemyAnimationController);
    readers.Register("BoxCollider", ReadBoxCollider);
    // These types keep their readers in their own classes and register them themselves; they sit
    // behind the same check.
    EnemyController::RegisterReader(engine);
    EnemyDamageCollider::RegisterReader(engine);
    EnemyBullet::RegisterReader(engine);
    EnemyStateBehaviours::Register(engine);
}

}
