#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEventDispatch.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/anim/StateMachineBehaviourRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <array>
#include <cmath>

namespace platform::anim {

namespace {

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

}

Animator::Animator() = default;
Animator::~Animator() = default;

std::int32_t Animator::StringToHash(std::string_view text)
{
    static std::array<std::uint32_t, 256> const table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char const c : text)
        crc = table[(crc ^ c) & 0xFFu] ^ (crc >> 8);
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}

void Animator::SetController(std::shared_ptr<AnimatorController const> controller)
{
    m_controller = std::move(controller);
    m_behaviours.clear();
    m_layers.clear();
    m_triggers.clear();
    if (!m_controller)
        return;
    MakeControllerBehaviours();
    if (IsActiveAndEnabled())
        Rebind();
}

void Animator::MakeControllerBehaviours()
{
    auto* registry = GetEngine().Services().Get<StateMachineBehaviourRegistry>();
    for (std::size_t layer = 0; layer < m_controller->layers.size(); ++layer) {
        for (auto const& state : m_controller->layers[layer].states) {
            for (auto const& name : state.behaviours) {
                auto behaviour = registry ? registry->Make(name) : nullptr;
                if (!behaviour) {
                    platform::Log::Warning("Animator: no state behaviour named '" + name + "' is registered");
                    continue;
                }
                m_behaviours.push_back({ layer, state.name, std::move(behaviour) });
            }
        }
    }
}

void Animator::OnEnable() { Rebind(); }

void Animator::OnFrame()
{
    auto const& time = GetEngine().GetTime();
    Update(m_timeKind == engine::TimeKind::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Rebind()
{
    m_layers.clear();
    m_triggers.clear();
    if (!m_controller)
        return;
    m_layers.resize(m_controller->layers.size());
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
        if (auto const* state = m_controller->FindState(layer, m_controller->layers[layer].defaultState))
            Enter(layer, *state, 0.0f);
    }
}

void Animator::Enter(std::size_t layer, AnimatorController::State const& state, float normalizedTime)
{
    LayerRun& run = m_layers[layer];
    if (run.state)
        RunBehaviours(layer, Step::Exit, InfoOf(layer));
    run.state = &state;
    AnimationClip const* clip = state.clip.empty() ? nullptr : m_controller->FindClip(state.clip);
    float const length = clip ? clip->length : 0.0f;
    run.clock.Start(clip, std::isfinite(normalizedTime) ? normalizedTime * length : 0.0f);
    RunBehaviours(layer, Step::Enter, InfoOf(layer));
}

void Animator::SetTrigger(std::string_view trigger)
{
    if (!m_controller || !m_controller->HasTrigger(trigger)) {
        platform::Log::Warning("Animator: '" + Object().Path() + "' has no trigger '" + std::string(trigger) + "'");
        return;
    }
    m_triggers.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger)
{
    if (auto const found = m_triggers.find(trigger); found != m_triggers.end())
        m_triggers.erase(found);
}

bool Animator::IsTriggerSet(std::string_view trigger) const { return m_triggers.find(trigger) != m_triggers.end(); }

bool Animator::CheckLayer(std::int32_t layerIndex, char const* what) const
{
    if (layerIndex >= 0 && static_cast<std::size_t>(layerIndex) < m_layers.size() && m_layers[static_cast<std::size_t>(layerIndex)].state)
        return true;
    platform::Log::Warning(std::string("Animator: ") + what + " on '" + Object().Path() + "': no layer " + std::to_string(layerIndex) + " plays");
    return false;
}

void Animator::Play(std::string_view stateName, std::int32_t layerIndex, float normalizedTime)
{
    if (!CheckLayer(layerIndex, "Play"))
        return;
    auto const layer = static_cast<std::size_t>(layerIndex);
    auto const* state = m_controller->FindState(layer, stateName);
    if (!state) {
        platform::Log::Warning("Animator: '" + Object().Path() + "' has no state '" + std::string(stateName) + "' on layer " + std::to_string(layerIndex));
        return;
    }
    Enter(layer, *state, normalizedTime);
}

std::int32_t Animator::LayerCount() const { return static_cast<std::int32_t>(m_layers.size()); }

AnimatorStateInfo Animator::InfoOf(std::size_t layer) const
{
    LayerRun const& run = m_layers[layer];
    AnimatorStateInfo info;
    if (!run.state)
        return info;
    info.shortNameHash = StringToHash(run.state->name);
    info.fullPathHash = StringToHash(m_controller->layers[layer].name + "." + run.state->name);
    info.normalizedTime = run.clock.NormalizedTime();
    info.length = run.clock.Length();
    info.speed = run.state->speed;
    info.loop = run.clock.Clip() && run.clock.Clip()->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const
{
    if (!CheckLayer(layerIndex, "GetCurrentAnimatorStateInfo"))
        return {};
    return InfoOf(static_cast<std::size_t>(layerIndex));
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(std::int32_t layerIndex) const
{
    if (!CheckLayer(layerIndex, "GetCurrentAnimatorClipInfo"))
        return {};
    auto const* clip = m_layers[static_cast<std::size_t>(layerIndex)].clock.Clip();
    if (!clip)
        return {};
    return { AnimatorClipInfo { clip, 1.0f } };
}

void Animator::AddStateBehaviour(std::int32_t layerIndex, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour)
{
    if (!behaviour)
        return;
    if (!m_controller || layerIndex < 0 || !m_controller->FindState(static_cast<std::size_t>(layerIndex), stateName)) {
        platform::Log::Warning("Animator: no state '" + std::string(stateName) + "' on layer " + std::to_string(layerIndex) + " for a behaviour");
        return;
    }
    m_behaviours.push_back({ static_cast<std::size_t>(layerIndex), std::string(stateName), std::move(behaviour) });
}

void Animator::RunBehaviours(std::size_t layer, Step step, AnimatorStateInfo const& info)
{
    std::string const& state = m_layers[layer].state->name;
    // Index walk: a behaviour may attach another (it joins later steps).
    std::size_t const count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_behaviours[i].layer != layer || m_behaviours[i].state != state)
            continue;
        StateMachineBehaviour& behaviour = *m_behaviours[i].behaviour;
        auto const index = static_cast<std::int32_t>(layer);
        if (step == Step::Enter)
            behaviour.OnStateEnter(*this, info, index);
        else if (step == Step::Update)
            behaviour.OnStateUpdate(*this, info, index);
        else
            behaviour.OnStateExit(*this, info, index);
    }
}

bool Animator::TryTransition(std::size_t layer, std::vector<AnimatorController::Transition> const& transitions)
{
    float const normalized = m_layers[layer].clock.NormalizedTime();
    for (auto const& transition : transitions) {
        if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger))
            continue;
        if (transition.hasExitTime && normalized < transition.exitTime)
            continue;
        auto const* destination = m_controller->FindState(layer, transition.destination);
        if (!destination)
            continue;
        if (!transition.trigger.empty())
            ResetTrigger(transition.trigger);
        Enter(layer, *destination, 0.0f);
        return true;
    }
    return false;
}

void Animator::Update(float deltaSeconds)
{
    if (!m_controller || m_layers.empty())
        return;
    float const rate = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    engine::Ref<engine::Component> const alive(this);
    std::shared_ptr<AnimatorController const> const keep = m_controller; // a handler may swap the controller
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
        if (!m_layers[layer].state)
            continue;
        auto const& layerData = m_controller->layers[layer];
        if (!TryTransition(layer, layerData.anyStateTransitions))
            TryTransition(layer, m_layers[layer].state->transitions);
        std::vector<AnimationEvent const*> passed;
        m_layers[layer].clock.Advance(deltaSeconds * rate * m_layers[layer].state->speed, passed);
        if (!passed.empty()) {
            AnimationEventDispatch::Send(*this, passed);
            if (!alive || m_controller != keep || layer >= m_layers.size() || !m_layers[layer].state)
                return;
        }
        RunBehaviours(layer, Step::Update, InfoOf(layer));
    }
}

}
