/*
 * Turns JSON text into an animator controller, or into one error line that names the source. Small
 * typed readers look a key up, apply its default when it is absent and throw ReadError when its
 * value has the wrong kind; the builders above them assemble parameters, clips, transitions,
 * states and layers in file order. A text describing the current place is handed down through the
 * calls, so an error tells which entry it came from. References between entries stay plain names
 * while reading, and the finished controller is checked as a whole by Validate before Parse gives
 * it out.
 */
#include "platform/anim/AnimatorControllerLoader.h"

#include "platform/anim/AnimatorController.h"

#include <boost/json.hpp>

#include <algorithm>
#include <climits>
#include <utility>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform::anim {

namespace {

namespace json = boost::json;

// Thrown inside the reader only, caught once in Parse.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the parsed document, so it can be used only while the root value in
// Parse lives.
json::object const& AsObject(json::value const& value, std::string const& what)
{
    if (!value.is_object())
        throw ReadError(what + ": expected an object");
    return value.get_object();
}

// Null means the key is absent. A key written with a JSON null is present, so the typed readers
// reject it instead of using their default.
json::value const* Find(json::object const& object, std::string_view key)
{
    auto const found = object.find(key);
    return found == object.end() ? nullptr : &found->value();
}

// An absent optional key and an empty text give the same result. A required key only has to be
// present: an empty text passes here.
std::string String(json::object const& object, std::string_view key, std::string const& what, bool required)
{
    auto const* value = Find(object, key);
    if (!value) {
        if (required)
            throw ReadError(what + ": missing '" + std::string(key) + "'");
        return {};
    }
    if (!value->is_string())
        throw ReadError(what + ": '" + std::string(key) + "' must be a string");
    return std::string(value->get_string());
}

// The fallback stands in for an absent key only, never for a value of the wrong kind.
float Number(json::object const& object, std::string_view key, std::string const& what, float fallback, bool required = false)
{
    auto const* value = Find(object, key);
    if (!value) {
        if (required)
            throw ReadError(what + ": missing '" + std::string(key) + "'");
        return fallback;
    }
    if (!value->is_number())
        throw ReadError(what + ": '" + std::string(key) + "' must be a number");
    // Whole numbers are accepted too, so "speed": 1 and "speed": 1.0 read the same.
    return static_cast<float>(value->to_number<double>());
}

// Only true and false are taken; a 0 or 1 is an error, and an absent key is false.
bool Bool(json::object const& object, std::string_view key, std::string const& what)
{
    auto const* value = Find(object, key);
    if (!value)
        return false;
    if (!value->is_bool())
        throw ReadError(what + ": '" + std::string(key) + "' must be true or false");
    return value->get_bool();
}

// Gives an empty list for an absent key, so callers can loop over the result without a check of
// their own.
json::array const& Array(json::object const& object, std::string_view key, std::string const& what)
{
    // Static because the function returns a reference, which must still be valid after the call.
    static json::array const empty;
    auto const* value = Find(object, key);
    if (!value)
        return empty;
    if (!value->is_array())
        throw ReadError(what + ": '" + std::string(key) + "' must be a list");
    return value->get_array();
}

std::vector<std::string> Strings(json::object const& object, std::string_view key, std::string const& what)
{
    std::vector<std::string> strings;
    for (auto const& value : Array(object, key, what)) {
        if (!value.is_string())
            throw ReadError(what + ": '" + std::string(key) + "' must list strings");
        strings.emplace_back(value.get_string());
    }
    return strings;
}

// The match is exact and case-sensitive: "Equals" is found, "equals" ends in the error below.
AnimatorController::ConditionMode Mode(std::string const& text, std::string const& what)
{
    using Mode = AnimatorController::ConditionMode;
    static std::pair<char const*, Mode> const modes[] = {
        { "If", Mode::If },
        { "IfNot", Mode::IfNot },
        { "Equals", Mode::Equals },
        { "NotEqual", Mode::NotEqual },
        { "Greater", Mode::Greater },
        { "Less", Mode::Less },
    };
    for (auto const& [name, mode] : modes) {
        if (text == name)
            return mode;
    }
    throw ReadError(what + ": unknown condition mode '" + text + "'");
}

// Reads parameter defaults and condition values. Booleans become 1 or 0, since both parameter
// types keep their default in the same integer field.
std::int32_t Integer(json::object const& object, std::string_view key, std::string const& what)
{
    auto const* value = Find(object, key);
    if (!value)
        return 0;
    if (value->is_bool())
        return value->get_bool() ? 1 : 0;
    // The kind is tested first because get_int64 may be called only on a signed integer. 0.5 and
    // 1.0 are doubles and fail here, and 3000000000 fails the range test instead of being cut down
    // to 32 bits.
    if (!value->is_int64() || value->get_int64() < INT32_MIN || value->get_int64() > INT32_MAX)
        throw ReadError(what + ": '" + std::string(key) + "' must be a whole number");
    return static_cast<std::int32_t>(value->get_int64());
}

// Shared by states, machine entries and exits, and the layer's any-state list. The order of the
// file is kept.
std::vector<AnimatorController::Transition> Transitions(json::object const& object, std::string_view key, std::string const& what)
{
    std::vector<AnimatorController::Transition> transitions;
    for (auto const& value : Array(object, key, what)) {
        std::string const at = what + " transition";
        auto const& t = AsObject(value, at);
        AnimatorController::Transition transition;
        transition.destination = String(t, "to", at, true);
        transition.trigger = String(t, "trigger", at, false);
        // The presence of the key decides, not its value: "exitTime": 0 is an exit time of 0,
        // while without the key the flag is false and the 1.0 below is a mere filler.
        transition.hasExitTime = Find(t, "exitTime") != nullptr;
        transition.exitTime = Number(t, "exitTime", at, 1.0f);
        for (auto const& c : Array(t, "conditions", at)) {
            auto const& condition = AsObject(c, at + " condition");
            // The braces evaluate from left to right, so a condition lacking both texts is
            // reported for its parameter first.
            transition.conditions.push_back({ String(condition, "parameter", at + " condition", true),
                Mode(String(condition, "mode", at + " condition", true), at + " condition"), Integer(condition, "value", at + " condition") });
        }
        transitions.push_back(std::move(transition));
    }
    return transitions;
}

AnimatorController::Parameter Parameter(json::value const& value)
{
    auto const& p = AsObject(value, "parameter");
    AnimatorController::Parameter parameter;
    parameter.name = String(p, "name", "parameter", true);
    // The name is read before the rest so that the errors that follow can quote it.
    std::string const what = "parameter '" + parameter.name + "'";
    std::string const type = String(p, "type", what, true);
    if (type != "int" && type != "bool")
        throw ReadError(what + ": 'type' must be \"int\" or \"bool\"");
    parameter.type = type == "bool" ? AnimatorController::ParameterType::Bool : AnimatorController::ParameterType::Int;
    parameter.defaultValue = Integer(p, "default", what);
    return parameter;
}

// Builds a clip whose events are in time order, whatever order the file lists them in.
AnimationClip Clip(json::value const& value)
{
    auto const& c = AsObject(value, "clip");
    AnimationClip clip;
    clip.name = String(c, "name", "clip", true);
    std::string const what = "clip '" + clip.name + "'";
    clip.length = Number(c, "length", what, 0.0f, true);
    clip.loop = Bool(c, "loop", what);
    for (auto const& e : Array(c, "events", what)) {
        auto const& event = AsObject(e, what + " event");
        AnimationEvent read { Number(event, "time", what + " event", 0.0f, true), String(event, "function", what + " event", true), {}, 0.0f };
        // The argument is a text or a number, as the handler's function takes.
        if (auto const* argument = Find(event, "argument"); argument && argument->is_number())
            read.floatParameter = Number(event, "argument", what + " event", 0.0f);
        else
            read.stringParameter = String(event, "argument", what + " event", false);
        clip.events.push_back(std::move(read));
    }
    // The sort is stable, so events with the same time keep their file order: two at 0.3 stay as
    // written, before one at 0.5.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](AnimationEvent const& a, AnimationEvent const& b) { return a.time < b.time; });
    return clip;
}

// Reads a list of states; an entry with "machine" is a sub-state machine,
// whose own states are read into the same layer.
void States(json::object const& object, std::string const& what, std::string const& machine, AnimatorController::Layer& layer)
{
    // Entries directly under a layer come with an empty machine name.
    for (auto const& s : Array(object, "states", what)) {
        auto const& entry = AsObject(s, what + " state");
        if (Find(entry, "machine")) {
            AnimatorController::StateMachine sub;
            sub.name = String(entry, "machine", what + " machine", true);
            std::string const machineWhat = "machine '" + sub.name + "'";
            sub.parent = machine;
            sub.defaultState = String(entry, "defaultState", machineWhat, true);
            sub.behaviours = Strings(entry, "behaviours", machineWhat);
            sub.entryTransitions = Transitions(entry, "entry", machineWhat + " entry");
            sub.exitTransitions = Transitions(entry, "exit", machineWhat + " exit");
            layer.machines.push_back(std::move(sub));
            States(entry, machineWhat, layer.machines.back().name, layer);
            continue;
        }
        AnimatorController::State state;
        state.name = String(entry, "name", what + " state", true);
        std::string const stateWhat = "state '" + state.name + "'";
        // A state without a clip is allowed and keeps an empty clip name.
        state.clip = String(entry, "clip", stateWhat, false);
        state.speed = Number(entry, "speed", stateWhat, 1.0f);
        state.behaviours = Strings(entry, "behaviours", stateWhat);
        state.transitions = Transitions(entry, "transitions", stateWhat);
        state.machine = machine;
        layer.states.push_back(std::move(state));
    }
}

AnimatorController::Layer Layer(json::value const& value)
{
    auto const& l = AsObject(value, "layer");
    AnimatorController::Layer layer;
    layer.name = String(l, "name", "layer", true);
    std::string const what = "layer '" + layer.name + "'";
    // Only the name is stored; whether such a state exists is found out by Validate, once all
    // states are read.
    layer.defaultState = String(l, "defaultState", what, true);
    layer.anyStateTransitions = Transitions(l, "anyState", what + " any state");
    States(l, what, {}, layer);
    return layer;
}

}

// Failures of syntax, structure and cross-references all come back as a null controller with a
// prefixed text.
AnimatorControllerLoader::Result AnimatorControllerLoader::Parse(std::string_view text, std::string_view sourceName)
{
    std::string const prefix = "AnimatorControllerLoader: " + std::string(sourceName) + ": ";
    boost::system::error_code error;
    // Declared outside the try block because the readers hand out references into it. With an
    // error code passed, bad syntax is reported there instead of thrown.
    json::value const root = json::parse(text, error);
    if (error)
        return { nullptr, prefix + "not JSON (" + error.message() + ")" };
    try {
        auto const& object = AsObject(root, "controller");
        auto controller = std::make_shared<AnimatorController>();
        controller->name = String(object, "name", "controller", true);
        controller->triggers = Strings(object, "triggers", "controller");
        for (auto const& parameter : Array(object, "parameters", "controller"))
            controller->parameters.push_back(Parameter(parameter));
        for (auto const& clip : Array(object, "clips", "controller"))
            controller->clips.push_back(Clip(clip));
        for (auto const& layer : Array(object, "layers", "controller"))
            controller->layers.push_back(Layer(layer));
        // An empty text means no problem. Reading errors come before this, so a wrong type is
        // reported even when the layers are missing as well.
        if (auto problem = controller->Validate(); !problem.empty())
            return { nullptr, prefix + problem };
        return { std::move(controller), {} };
    } catch (ReadError const& failure) {
        return { nullptr, prefix + failure.what() };
    }
}

AnimatorControllerLoader::Result AnimatorControllerLoader::LoadFile(std::string const& path)
{
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return { nullptr, "AnimatorControllerLoader: " + path + ": cannot be opened" };
    std::ostringstream text;
    // An empty file gives an empty text, which Parse reports as not JSON.
    text << file.rdbuf();
    return Parse(text.str(), path);
}

}
