#include "platform/anim/AnimatorControllerLoader.h"

#include "platform/anim/AnimatorController.h"

#include <boost/json.hpp>

#include <algorithm>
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

json::object const& AsObject(json::value const& value, std::string const& what)
{
    if (!value.is_object())
        throw ReadError(what + ": expected an object");
    return value.get_object();
}

json::value const* Find(json::object const& object, std::string_view key)
{
    auto const found = object.find(key);
    return found == object.end() ? nullptr : &found->value();
}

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
    return static_cast<float>(value->to_number<double>());
}

bool Bool(json::object const& object, std::string_view key, std::string const& what)
{
    auto const* value = Find(object, key);
    if (!value)
        return false;
    if (!value->is_bool())
        throw ReadError(what + ": '" + std::string(key) + "' must be true or false");
    return value->get_bool();
}

json::array const& Array(json::object const& object, std::string_view key, std::string const& what)
{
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

std::vector<AnimatorController::Transition> Transitions(json::object const& object, std::string_view key, std::string const& what)
{
    std::vector<AnimatorController::Transition> transitions;
    for (auto const& value : Array(object, key, what)) {
        auto const& t = AsObject(value, what + " transition");
        AnimatorController::Transition transition;
        transition.destination = String(t, "to", what + " transition", true);
        transition.trigger = String(t, "trigger", what + " transition", false);
        transition.hasExitTime = Find(t, "exitTime") != nullptr;
        transition.exitTime = Number(t, "exitTime", what + " transition", 1.0f);
        transitions.push_back(std::move(transition));
    }
    return transitions;
}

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
        clip.events.push_back({ Number(event, "time", what + " event", 0.0f, true), String(event, "function", what + " event", true),
            String(event, "argument", what + " event", false) });
    }
    std::stable_sort(clip.events.begin(), clip.events.end(), [](AnimationEvent const& a, AnimationEvent const& b) { return a.time < b.time; });
    return clip;
}

AnimatorController::Layer Layer(json::value const& value)
{
    auto const& l = AsObject(value, "layer");
    AnimatorController::Layer layer;
    layer.name = String(l, "name", "layer", true);
    std::string const what = "layer '" + layer.name + "'";
    layer.defaultState = String(l, "defaultState", what, true);
    layer.anyStateTransitions = Transitions(l, "anyState", what + " any state");
    for (auto const& s : Array(l, "states", what)) {
        auto const& object = AsObject(s, what + " state");
        AnimatorController::State state;
        state.name = String(object, "name", what + " state", true);
        std::string const stateWhat = "state '" + state.name + "'";
        state.clip = String(object, "clip", stateWhat, false);
        state.speed = Number(object, "speed", stateWhat, 1.0f);
        state.behaviours = Strings(object, "behaviours", stateWhat);
        state.transitions = Transitions(object, "transitions", stateWhat);
        layer.states.push_back(std::move(state));
    }
    return layer;
}

}

AnimatorControllerLoader::Result AnimatorControllerLoader::Parse(std::string_view text, std::string_view sourceName)
{
    std::string const prefix = "AnimatorControllerLoader: " + std::string(sourceName) + ": ";
    boost::system::error_code error;
    json::value const root = json::parse(text, error);
    if (error)
        return { nullptr, prefix + "not JSON (" + error.message() + ")" };
    try {
        auto const& object = AsObject(root, "controller");
        auto controller = std::make_shared<AnimatorController>();
        controller->name = String(object, "name", "controller", true);
        controller->triggers = Strings(object, "triggers", "controller");
        for (auto const& clip : Array(object, "clips", "controller"))
            controller->clips.push_back(Clip(clip));
        for (auto const& layer : Array(object, "layers", "controller"))
            controller->layers.push_back(Layer(layer));
        if (auto problem = controller->Validate(); !problem.empty())
            return { nullptr, prefix + problem };
        return { std::move(controller), {} };
    } catch (ReadError const& failure) {
        return { nullptr, prefix + failure.what() };
    }
}

AnimatorControllerLoader::Result AnimatorControllerLoader::LoadFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return { nullptr, "AnimatorControllerLoader: " + path + ": cannot be opened" };
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

}
