/*
 * Runs a layered state machine over an AnimatorController. Rebind lays out the parameters and
 * enters each layer's default state; Update then goes through the layers, tries transitions,
 * advances the clip clock, sends events and runs update steps. GoTo is the way into a state,
 * through any machine exits and entries in between. Behaviours and event handlers may call back
 * and rebind, so the code around them notes m_binding first and stops once StillBound fails.
 * Failed transition searches are remembered together with m_parameterChanges, which lets frames
 * where nothing can pass skip the search, or skip Update as a whole.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEventDispatch.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/anim/StateMachineBehaviourRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::anim {

namespace {

using Controller = AnimatorController;

// More hops than this through machine entries and exits in one transition
// are taken as a loop in the controller.
constexpr int MaxHops = 32;

// Builds the table for the reflected CRC-32 polynomial: entry i is what eight single-bit steps
// make of the byte i, so StringToHash can take a whole byte at a time.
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

// Compares a stored value with a condition. If and IfNot read bools kept as 0 or 1 and ignore the
// threshold; Greater and Less are strict, so with a threshold of 3, Greater passes 4 but not 3.
bool Holds(Controller::ConditionMode mode, std::int32_t value, std::int32_t threshold)
{
    switch (mode) {
    case Controller::ConditionMode::If:
        return value != 0;
    case Controller::ConditionMode::IfNot:
        return value == 0;
    case Controller::ConditionMode::Equals:
        return value == threshold;
    case Controller::ConditionMode::NotEqual:
        return value != threshold;
    case Controller::ConditionMode::Greater:
        return value > threshold;
    case Controller::ConditionMode::Less:
        return value < threshold;
    }
    return false;
}

}

Animator::Animator() = default;
Animator::~Animator() = default;

// Standard CRC-32 with the result taken as signed, so ids may be negative: the text "123456789"
// gives 0xCBF43926, which is returned as -873187034.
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
    // Raised before anything is dropped, so a GoTo, Update or behaviour walk further up the call
    // stack finds its binding stale and returns without touching the old data.
    ++m_binding;
    m_quiet = {};
    m_controller = std::move(controller);
    if (m_controller)
        m_controller->ResolveSlots();
    // Behaviours from AddStateBehaviour go as well, as they are tied to names in the old
    // controller. Rebind alone keeps them.
    m_behaviours.clear();
    // The layers point at states of the old controller, so they are emptied here and not left to
    // Rebind, which runs below only when the component is active.
    m_layers.Reset(0);
    m_parameters.clear();
    if (!m_controller)
        return;
    // Must come before Rebind, which already runs the enter steps of the default states.
    MakeControllerBehaviours();
    if (IsActiveAndEnabled())
        Rebind();
}

// Makes the behaviours that the controller names, machines before states in each layer, and stores
// them with the hash of their target for quick matching. Without a registry every name counts as
// unknown: it is logged and skipped.
void Animator::MakeControllerBehaviours()
{
    auto* registry = GetEngine().Services().Get<StateMachineBehaviourRegistry>();
    auto make = [&](std::size_t layer, std::string const& target, std::vector<std::string> const& names) {
        for (auto const& name : names) {
            auto behaviour = registry ? registry->Make(name) : nullptr;
            if (!behaviour) {
                platform::Log::Warning("Animator: no state behaviour named '" + name + "' is registered");
                continue;
            }
            m_behaviours.push_back({ layer, target, std::move(behaviour), StringToHash(target) });
        }
    };
    for (std::size_t layer = 0; layer < m_controller->layers.size(); ++layer) {
        for (auto const& machine : m_controller->layers[layer].machines)
            make(layer, machine.name, machine.behaviours);
        for (auto const& state : m_controller->layers[layer].states)
            make(layer, state.name, state.behaviours);
    }
}

void Animator::OnEnable() { Rebind(); }

void Animator::OnFrame()
{
    auto const& time = GetEngine().GetTime();
    float const delta = m_timeKind == engine::TimeKind::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    // The quick path answers false when the frame needs the full update, which then gets the same
    // delta.
    if (!UpdateQuietly(delta))
        Update(delta);
}

void Animator::Rebind()
{
    std::uint64_t const binding = ++m_binding;
    m_quiet = {};
    m_layers.Reset(0);
    m_parameters.clear();
    ++m_parameterChanges;
    if (!m_controller)
        return;
    // Triggers come first and typed parameters after them, to match the slots that transitions,
    // conditions and slotIds carry: with 2 triggers, the first parameter has slot 2. Another order
    // would make conditions read the wrong values.
    for (auto const& trigger : m_controller->triggers)
        m_parameters.push_back({ trigger, ParameterKind::Trigger, 0 });
    for (auto const& parameter : m_controller->parameters) {
        auto const kind = parameter.type == Controller::ParameterType::Bool ? ParameterKind::Bool : ParameterKind::Int;
        m_parameters.push_back({ parameter.name, kind, parameter.defaultValue });
    }
    m_layers.Reset(m_controller->layers.size());
    // Set on every layer before the first state is entered, because Update reads through this
    // pointer for a layer that has a state, without a null check.
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer)
        m_layers[layer].anyStateTransitions = &m_controller->layers[layer].anyStateTransitions;
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
        GoTo(layer, m_controller->layers[layer].defaultState, {});
        // An enter step may itself have rebound the animator. That inner call has set up the
        // layers anew, so this loop must leave them alone.
        if (!StillBound(binding))
            return;
    }
}

// True while neither SetController nor Rebind has run since `binding` was read. After a false
// answer, references into the layers, the parameters or the controller may dangle.
bool Animator::StillBound(std::uint64_t binding) const { return m_binding == binding && m_controller; }

// Goes from one machine path to another. The shared outer part stays, the rest of `from` is left
// innermost first, and the rest of `to` is entered outermost first: from [A, B] to [A, C, D] runs
// the exit of B, then the enters of C and D. False when a behaviour rebound the animator on the
// way.
bool Animator::MoveBetweenMachines(std::size_t layer, Machines& from, Machines const& to, std::uint64_t binding)
{
    std::size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared])
        ++shared;
    while (from.size() > shared) {
        auto const* leaving = from.back();
        // `from` changes along with each step, so it ends equal to `to` and GoTo can carry on from
        // it at the next hop.
        from.pop_back();
        RunBehaviours(layer, leaving->name, StringToHash(leaving->name), Step::MachineExit, {}, MachinePathHash(layer, *leaving));
        if (!StillBound(binding))
            return false;
    }
    for (std::size_t i = shared; i < to.size(); ++i) {
        from.push_back(to[i]);
        RunBehaviours(layer, to[i]->name, StringToHash(to[i]->name), Step::MachineEnter, {}, MachinePathHash(layer, *to[i]));
        if (!StillBound(binding))
            return false;
    }
    return true;
}

// Leaves the current state, follows names through exits and machines until they lead to a state,
// then starts its clip and runs its enter step. The result tells only whether the binding still
// holds: it is also true when no state was found.
bool Animator::GoTo(std::size_t layer, std::string_view target, StartAt start, Controller::State const* known)
{
    std::uint64_t const binding = m_binding;
    m_quiet.holds = false;
    // Copied: the callbacks below may replace the controller the name lives
    // in. A known state is reached without it: past a callback, only a
    // binding that still holds lets it be read.
    std::string next(known ? std::string_view() : target);
    std::string const& layerDefault = m_controller->layers[layer].defaultState;
    Machines machines;
    if (m_layers[layer].state) {
        machines = m_controller->MachinesAround(layer, m_layers[layer].state->machine);
        // The state's exit step runs before any machine is left and before exit or entry
        // transitions are judged, so parameters it sets count for them.
        RunStateBehaviours(layer, Step::Exit);
        if (!StillBound(binding))
            return false;
    }
    // Each hop turns one name into the next, as in Exit, then a machine, then that machine's
    // default state, which takes three hops. `known` serves hop 0 alone, where it saves the lookup
    // by name.
    for (int hop = 0; hop < MaxHops; ++hop) {
        auto const* state = hop == 0 ? known : nullptr;
        if (!state) {
            if (next == Controller::Exit) {
                if (machines.empty()) {
                    next = layerDefault;
                    continue;
                }
                // Taken before the move pops it. It points into the controller, so it can still be
                // read once the move reports that the binding holds.
                auto const* leaving = machines.back();
                if (!MoveBetweenMachines(layer, machines, Machines(machines.begin(), machines.end() - 1), binding))
                    return false;
                // No time is passed here, so exit times do not hold these transitions back; only
                // triggers and conditions count.
                auto const* chosen = FirstPassing(leaving->exitTransitions, nullptr);
                if (chosen && !chosen->trigger.empty())
                    ResetTrigger(chosen->trigger);
                // Without a passing exit transition, the default state of the machine around the
                // one just left is next, or the layer's default when no machine is left.
                next = chosen ? chosen->destination : machines.empty() ? layerDefault : machines.back()->defaultState;
                continue;
            }
            // Machines are looked up before states, so a name that both have leads to the machine.
            if (auto const* machine = m_controller->FindMachine(layer, next)) {
                if (!MoveBetweenMachines(layer, machines, m_controller->MachinesAround(layer, machine->name), binding))
                    return false;
                // Judged after the machine's enter step has run, so a behaviour can steer the
                // entry by setting parameters.
                auto const* chosen = FirstPassing(machine->entryTransitions, nullptr);
                if (chosen && !chosen->trigger.empty())
                    ResetTrigger(chosen->trigger);
                next = chosen ? chosen->destination : machine->defaultState;
                continue;
            }
            state = m_controller->FindState(layer, next);
            if (!state)
                break;
        }
        if (!MoveBetweenMachines(layer, machines, m_controller->MachinesAround(layer, state->machine), binding))
            return false;
        LayerRun& run = m_layers[layer];
        run.state = state;
        run.speed = state->speed;
        run.shortNameHash = state->shortNameHash;
        run.fullPathHash = state->fullPathHash;
        AnimationClip const* clip = state->clipFound;
        float const length = clip ? clip->length : 0.0f;
        // A normalised start of 0.25 in a clip of 4 seconds means 1 second. Without a clip the
        // length is 0, and so is a normalised start; a start that is not finite becomes 0.
        float const seconds = start.normalized ? start.value * length : start.value;
        run.clock.Start(clip, std::isfinite(seconds) ? seconds : 0.0f);
        // The run is filled in before the enter step, so a behaviour that asks for the state info
        // sees the new state.
        RunStateBehaviours(layer, Step::Enter);
        return StillBound(binding);
    }
    // Reached by a name that is neither a state nor a machine on this layer, or when the hops have
    // run out.
    platform::Log::Warning("Animator: '" + Object().Path() + "' found no state to play at '" + next + "' on layer " + std::to_string(layer));
    return StillBound(binding);
}

Animator::ParameterValue const* Animator::FindParameter(std::string_view name, ParameterKind kind) const
{
    for (auto const& parameter : m_parameters) {
        if (parameter.name == name && parameter.kind == kind)
            return &parameter;
    }
    return nullptr;
}

Animator::ParameterValue* Animator::FindParameter(std::string_view name, ParameterKind kind, char const* what)
{
    // The const search does the work. This form is called on a non-const Animator, so taking the
    // const off its own parameter is allowed.
    if (auto const* found = std::as_const(*this).FindParameter(name, kind))
        return const_cast<ParameterValue*>(found);
    platform::Log::Warning("Animator: '" + Object().Path() + "' has no " + what + " '" + std::string(name) + "'");
    return nullptr;
}

Animator::ParameterValue const* Animator::FindParameter(std::int32_t id, ParameterKind kind) const
{
    // slotIds and m_parameters run in parallel, so an id means something only while their lengths
    // agree. They differ when a controller with parameters is set but Rebind has not yet filled
    // the values.
    if (!m_controller || m_controller->slotIds.size() != m_parameters.size())
        return nullptr;
    for (std::size_t slot = 0; slot < m_parameters.size(); ++slot) {
        if (m_controller->slotIds[slot] == id && m_parameters[slot].kind == kind)
            return &m_parameters[slot];
    }
    return nullptr;
}

Animator::ParameterValue* Animator::FindParameter(std::int32_t id, ParameterKind kind, char const* what)
{
    if (auto const* found = std::as_const(*this).FindParameter(id, kind))
        return const_cast<ParameterValue*>(found);
    // The id's name, when a parameter of another kind has it: the warning
    // names what the caller meant.
    std::string const subject = "Animator: '" + Object().Path() + "' has no " + what;
    if (m_controller && m_controller->slotIds.size() == m_parameters.size()) {
        for (std::size_t slot = 0; slot < m_parameters.size(); ++slot) {
            if (m_controller->slotIds[slot] != id)
                continue;
            auto const& other = m_parameters[slot];
            char const* const is = other.kind == ParameterKind::Trigger ? "a trigger" : other.kind == ParameterKind::Int ? "an integer parameter" : "a bool parameter";
            platform::Log::Warning(subject + " '" + other.name + "' (it is " + is + ")");
            return nullptr;
        }
    }
    platform::Log::Warning(subject + " of id " + std::to_string(id) + ": no parameter of controller '" + (m_controller ? m_controller->name : std::string()) + "' has that id");
    return nullptr;
}

template<typename Key>
void Animator::SetValue(Key key, ParameterKind kind, char const* what, std::int32_t value)
{
    // The count goes up only on a real change: a setter called each frame with the same value
    // leaves the remembered searches and the quiet stretch in force.
    if (auto* parameter = FindParameter(key, kind, what); parameter && parameter->value != value) {
        parameter->value = value;
        ++m_parameterChanges;
    }
}

template<typename Key>
std::int32_t Animator::ValueOf(Key key, ParameterKind kind) const
{
    // This lookup does not log: a missing parameter, or one of another kind, reads as 0.
    auto const* parameter = FindParameter(key, kind);
    return parameter ? parameter->value : 0;
}

void Animator::SetTrigger(std::int32_t triggerId) { SetValue(triggerId, ParameterKind::Trigger, "trigger", 1); }
void Animator::ResetTrigger(std::int32_t triggerId) { SetValue(triggerId, ParameterKind::Trigger, "trigger", 0); }
void Animator::SetInteger(std::int32_t parameterId, std::int32_t value) { SetValue(parameterId, ParameterKind::Int, "integer parameter", value); }
std::int32_t Animator::GetInteger(std::int32_t parameterId) const { return ValueOf(parameterId, ParameterKind::Int); }
void Animator::SetBool(std::int32_t parameterId, bool value) { SetValue(parameterId, ParameterKind::Bool, "bool parameter", value ? 1 : 0); }

void Animator::SetTrigger(std::string_view trigger) { SetValue(trigger, ParameterKind::Trigger, "trigger", 1); }
void Animator::ResetTrigger(std::string_view trigger) { SetValue(trigger, ParameterKind::Trigger, "trigger", 0); }
bool Animator::IsTriggerSet(std::string_view trigger) const { return ValueOf(trigger, ParameterKind::Trigger) != 0; }
void Animator::SetInteger(std::string_view name, std::int32_t value) { SetValue(name, ParameterKind::Int, "integer parameter", value); }
std::int32_t Animator::GetInteger(std::string_view name) const { return ValueOf(name, ParameterKind::Int); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(name, ParameterKind::Bool, "bool parameter", value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const { return ValueOf(name, ParameterKind::Bool) != 0; }

// Checks both the index and that the layer has a state. m_layers is empty until Rebind has run, so
// until then each call that asks here logs a line and does nothing more.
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
    if (!m_controller->FindState(layer, stateName)) {
        platform::Log::Warning("Animator: '" + Object().Path() + "' has no state '" + std::string(stateName) + "' on layer " + std::to_string(layerIndex));
        return;
    }
    GoTo(layer, stateName, { normalizedTime, true });
}

void Animator::PlayInFixedTime(std::string_view stateName, std::int32_t layerIndex, float fixedSeconds)
{
    if (!CheckLayer(layerIndex, "PlayInFixedTime"))
        return;
    auto const layer = static_cast<std::size_t>(layerIndex);
    // An empty name keeps the state and restarts its clip at the given second, with no exit or
    // enter step. Remembered searches can stay, as they are compared with the clock's time at each
    // use.
    if (stateName.empty()) {
        LayerRun& run = m_layers[layer];
        run.clock.Start(run.clock.Clip(), fixedSeconds);
        return;
    }
    if (!m_controller->FindState(layer, stateName)) {
        platform::Log::Warning("Animator: '" + Object().Path() + "' has no state '" + std::string(stateName) + "' on layer " + std::to_string(layerIndex));
        return;
    }
    GoTo(layer, stateName, { fixedSeconds, false });
}

std::int32_t Animator::LayerCount() const { return static_cast<std::int32_t>(m_layers.size()); }

// Hashes the layer's name and the machine path joined by dots: machine Move inside Ground on layer
// Base gives the hash of "Base.Ground.Move".
std::int32_t Animator::MachinePathHash(std::size_t layer, AnimatorController::StateMachine const& machine) const
{
    std::string path = m_controller->layers[layer].name;
    for (auto const* around : m_controller->MachinesAround(layer, machine.name))
        path += "." + around->name;
    return StringToHash(path);
}

AnimatorStateInfo Animator::InfoOf(std::size_t layer) const
{
    LayerRun const& run = m_layers[layer];
    AnimatorStateInfo info;
    if (!run.state)
        return info;
    info.shortNameHash = run.shortNameHash;
    info.fullPathHash = run.fullPathHash;
    info.normalizedTime = run.clock.NormalizedTime();
    info.length = run.clock.Length();
    info.speed = run.speed;
    info.loop = run.clock.Loops();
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
    auto const layer = static_cast<std::size_t>(layerIndex);
    // A machine's name is accepted as well as a state's, since behaviours of machines are kept in
    // the same list.
    if (!m_controller || layerIndex < 0 || (!m_controller->FindState(layer, stateName) && !m_controller->FindMachine(layer, stateName))) {
        platform::Log::Warning("Animator: no state '" + std::string(stateName) + "' on layer " + std::to_string(layerIndex) + " for a behaviour");
        return;
    }
    m_behaviours.push_back({ layer, std::string(stateName), std::move(behaviour), StringToHash(stateName) });
    // The new behaviour may have an update step, which the quick path would skip.
    m_quiet.holds = false;
}

// Keeps, per layer, the places in m_behaviours that belong to its current state, and finds them
// again when the state or the total has changed. The total is enough to go by, as the list only
// grows until SetController clears it and the layers together. The layer must have a state.
bool Animator::StateHasBehaviours(std::size_t layer)
{
    LayerRun& run = m_layers[layer];
    if (run.behavioursOf != run.state || run.behavioursKnown != m_behaviours.size()) {
        run.behavioursOf = run.state;
        run.behavioursKnown = m_behaviours.size();
        run.behaviours.clear();
        for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
            if (m_behaviours[i].layer == layer && m_behaviours[i].target == run.state->name)
                run.behaviours.push_back(i);
        }
        run.quietUpdates = QuietUpdates(run);
    }
    return !run.behaviours.empty();
}

// An outdated list answers false, so the caller goes on to RunStateBehaviours, which brings it up
// to date.
inline bool Animator::NoUpdateSteps(LayerRun const& run) const
{
    bool const known = run.behavioursOf == run.state && run.behavioursKnown == m_behaviours.size();
    return known && (run.behaviours.empty() || run.quietUpdates);
}

bool Animator::QuietUpdates(LayerRun const& run) const
{
    for (auto const place : run.behaviours) {
        if (!m_behaviours[place].behaviour->HasNoUpdate())
            return false;
    }
    return true;
}

void Animator::RunStateBehaviours(std::size_t layer, Step step)
{
    if (!StateHasBehaviours(layer))
        return;
    LayerRun& run = m_layers[layer];
    // Behaviours without an update step are not called for it.
    if (step == Step::Update && run.quietUpdates)
        return;
    // The state's own behaviours, found when it was entered, are the ones a
    // walk over all of them would meet. A step may enter another state,
    // which finds its own: so the walk goes over a copy.
    constexpr std::size_t Few = 8;
    // More than eight go to RunBehaviours, which searches the full list by target and so needs no
    // copy of the places.
    if (run.behaviours.size() > Few) {
        RunBehaviours(layer, run.state->name, run.shortNameHash, step, InfoOf(layer), 0);
        return;
    }
    std::array<std::size_t, Few> places {};
    std::size_t const count = run.behaviours.size();
    std::copy(run.behaviours.begin(), run.behaviours.end(), places.begin());
    std::uint64_t const binding = m_binding;
    // Taken once, so each behaviour in this step gets the same values, even when an earlier one
    // has moved the layer to another state.
    AnimatorStateInfo const info = InfoOf(layer);
    for (std::size_t i = 0; i < count; ++i) {
        if (!StillBound(binding))
            return;
        // Places are indices, so they stay right when a behaviour attaches another and the vector
        // grows.
        RunBehaviour(*m_behaviours[places[i]].behaviour, step, info, static_cast<std::int32_t>(layer), 0);
    }
    // Asked again after the step, as a behaviour may answer otherwise once it has run. `run` is
    // read only if the binding holds, because a rebind resets the layers.
    if (step == Step::Update && StillBound(binding))
        run.quietUpdates = QuietUpdates(run);
}

void Animator::RunBehaviour(StateMachineBehaviour& behaviour, Step step, AnimatorStateInfo const& info, std::int32_t layerIndex, std::int32_t pathHash)
{
    switch (step) {
    case Step::Enter:
        behaviour.OnStateEnter(*this, info, layerIndex);
        break;
    case Step::Update:
        behaviour.OnStateUpdate(*this, info, layerIndex);
        break;
    case Step::Exit:
        behaviour.OnStateExit(*this, info, layerIndex);
        break;
    case Step::MachineEnter:
        behaviour.OnStateMachineEnter(*this, pathHash);
        break;
    case Step::MachineExit:
        behaviour.OnStateMachineExit(*this, pathHash);
        break;
    }
}

// Runs one step for the behaviours attached to a target, in the order they were attached. It
// serves the machine steps, and states that have more than eight behaviours.
void Animator::RunBehaviours(std::size_t layer, std::string const& target, std::int32_t targetHash, Step step, AnimatorStateInfo const& info, std::int32_t pathHash)
{
    std::uint64_t const binding = m_binding;
    // `target` lives in the controller, which a behaviour may replace: every
    // look at it below comes after the check that the binding still holds.
    std::string const& name = target;
    auto const index = static_cast<std::int32_t>(layer);
    // Index walk: a behaviour may attach another (it joins later steps).
    std::size_t const count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!StillBound(binding))
            return;
        auto const& attached = m_behaviours[i];
        // The hash is compared before the name because it is cheaper; the name then settles two
        // targets whose hashes are equal.
        if (attached.layer != layer || attached.targetHash != targetHash || attached.target != name)
            continue;
        RunBehaviour(*m_behaviours[i].behaviour, step, info, index, pathHash);
    }
}

// Gives the first transition in list order whose trigger and conditions hold and whose exit time
// has come. If there is none, passableAt gets the earliest exit time among those held back by time
// alone, or infinity: at time 0.2, with exit times 0.8 and 0.5 still ahead, it is 0.5.
AnimatorController::Transition const* Animator::FirstPassing(
    std::vector<AnimatorController::Transition> const& transitions, float const* normalizedTime, float* passableAt) const
{
    if (passableAt)
        *passableAt = std::numeric_limits<float>::infinity();
    // The slots were resolved when the controller was bound, in the order Rebind lays the parameters out.
    auto slotValue = [&](std::int32_t slot) -> ParameterValue const* {
        // A slot outside the list gives null, and the trigger or condition that asked for it then
        // counts as not met.
        return slot >= 0 && static_cast<std::size_t>(slot) < m_parameters.size() ? &m_parameters[static_cast<std::size_t>(slot)] : nullptr;
    };
    for (auto const& transition : transitions) {
        if (!transition.trigger.empty()) {
            auto const* trigger = slotValue(transition.triggerSlot);
            if (!trigger || trigger->value == 0)
                continue;
        }
        bool holds = true;
        for (auto const& condition : transition.conditions) {
            auto const* bound = slotValue(condition.slot);
            holds = holds && bound && Holds(condition.mode, bound->value, condition.threshold);
        }
        if (!holds)
            continue;
        if (normalizedTime && transition.hasExitTime && *normalizedTime < transition.exitTime) {
            if (passableAt)
                *passableAt = std::min(*passableAt, transition.exitTime);
            continue;
        }
        return &transition;
    }
    return nullptr;
}

inline bool Animator::StillJudged(LayerRun const& run, Judged const& last, std::vector<AnimatorController::Transition> const& transitions) const
{
    if (last.list != &transitions || last.parameterChanges != m_parameterChanges)
        return false;
    // With no transition held by its exit time only, the time changes nothing.
    return last.passableAt == std::numeric_limits<float>::infinity() || run.clock.NormalizedTime() < last.passableAt;
}

// Searches one list and, if a transition passes, takes it. `judged` picks which of the layer's two
// memories goes with the list, the any-state one or the state's own; a failed search is noted
// there.
bool Animator::TryTransition(std::size_t layer, std::vector<AnimatorController::Transition> const& transitions, Judged LayerRun::*judged)
{
    LayerRun& run = m_layers[layer];
    Judged& last = run.*judged;
    if (StillJudged(run, last, transitions))
        return false;
    float const normalized = run.clock.NormalizedTime();
    float passableAt = 0.0f;
    auto const* transition = FirstPassing(transitions, &normalized, &passableAt);
    if (!transition) {
        last = { &transitions, m_parameterChanges, passableAt };
        return false;
    }
    // Forgotten before anything moves, so that the next look at this list searches anew.
    last = {};
    if (auto const slot = transition->triggerSlot; slot >= 0 && static_cast<std::size_t>(slot) < m_parameters.size()) {
        // The trigger is used up before GoTo, so one that a behaviour sets again during the change
        // stays set for a later transition.
        m_parameters[static_cast<std::size_t>(slot)].value = 0;
        ++m_parameterChanges;
    }
    GoTo(layer, transition->destination, {}, transition->destinationState);
    // Tells that a transition was taken, not that the binding still holds; Update checks that
    // itself.
    return true;
}

// Handles a frame by moving the clock alone, during a stretch in which FindQuiet found that no
// transition can pass and no update step is due. Any parameter change ends the stretch.
inline bool Animator::UpdateQuietly(float deltaSeconds)
{
    if (!m_quiet.holds || m_quiet.parameterChanges != m_parameterChanges)
        return false;
    LayerRun& run = m_layers[0];
    // NaN: a clip of no length, whose normalised time is not the time's.
    float const untilTime = m_quiet.untilTime;
    // Comparisons with NaN are false, so a NaN bound fails the first test and the frame is judged
    // by normalised time instead.
    if (!(run.clock.Time() < untilTime) && !(std::isnan(untilTime) && run.clock.NormalizedTime() < m_quiet.until))
        return false;
    float const rate = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    return run.clock.AdvancePassingNothing(deltaSeconds * rate * run.speed);
}

// Looks for a stretch that UpdateQuietly can handle. It needs a single layer, because the quick
// path advances only layer 0.
void Animator::FindQuiet()
{
    m_quiet.holds = false;
    if (!m_controller || m_layers.size() != 1)
        return;
    LayerRun const& run = m_layers[0];
    // Both memories must belong to the present lists and parameters. A transition taken in this
    // frame has cleared one of them, so a quiet stretch starts after a later Update that finds
    // nothing to take.
    if (!run.state || run.anyState.list != run.anyStateTransitions || run.own.list != &run.state->transitions
        || run.anyState.parameterChanges != m_parameterChanges || run.own.parameterChanges != m_parameterChanges || !NoUpdateSteps(run))
        return;
    // Each list holds while the time is short of its own bound (infinity: any time).
    float const until = std::min(run.anyState.passableAt, run.own.passableAt);
    // The earlier bound counts: 0.9 for the any-state list and 0.6 for the state's own give 0.6.
    // It is also kept as a clock time, so a quiet frame can compare times directly.
    m_quiet = { true, until, run.clock.FirstTimeReaching(until), m_parameterChanges };
}

void Animator::Update(float deltaSeconds)
{
    if (!m_controller || m_layers.empty())
        return;
    // A `speed` that is zero, negative, infinite or NaN counts as 0. UpdateQuietly has the same
    // rule, so both paths move the clock alike.
    float const rate = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    std::uint64_t const binding = m_binding;
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
        LayerRun const& run = m_layers[layer];
        if (!run.state)
            continue;
        // Most frames change nothing that a transition depends on: those are
        // seen here, without a call.
        bool const anyStateTaken = !StillJudged(run, run.anyState, *run.anyStateTransitions)
            && TryTransition(layer, *run.anyStateTransitions, &LayerRun::anyState);
        // The state's own list is tried only when no any-state transition was taken, so this loop
        // takes at most one transition per layer in a frame.
        if (!anyStateTaken && !StillJudged(m_layers[layer], m_layers[layer].own, m_layers[layer].state->transitions))
            TryTransition(layer, m_layers[layer].state->transitions, &LayerRun::own);
        if (!StillBound(binding))
            return;
        if (!m_layers[layer].state)
            continue;
        // The spare vector is moved out for the pass, so a handler that calls Update again gets a
        // different one and cannot disturb this list. Putting it back afterwards keeps its
        // capacity for the next frame.
        std::vector<AnimationEvent const*> passed = std::exchange(m_passedSpare, {});
        // The clock moves after the transitions, so a state entered in this frame already advances
        // by this frame's delta, at its own speed.
        m_layers[layer].clock.Advance(deltaSeconds * rate * m_layers[layer].speed, passed);
        // The controller goes along as the keeper, so the events can be read in place even when a
        // handler sets another one.
        bool const handedOut = passed.empty() || (AnimationEventDispatch::Send(*this, passed, m_controller) && StillBound(binding));
        passed.clear();
        m_passedSpare = std::move(passed);
        if (!handedOut)
            return;
        if (NoUpdateSteps(m_layers[layer]))
            continue;
        RunStateBehaviours(layer, Step::Update);
        if (!StillBound(binding))
            return;
    }
    // Reached only when the loop has gone through the layers with the binding intact, so the
    // memories it reads are from this frame or still valid.
    FindQuiet();
}

}
