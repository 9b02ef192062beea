#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::anim {

class AnimatorController;

// Reads animator controllers from their JSON files (assets/animators/):
//
//   { "name": "Door",
//     "triggers": ["Open"],
//     "parameters": [ { "name": "Variant", "type": "int", "default": -1 },
//                     { "name": "Locked", "type": "bool", "default": false } ],
//     "clips": [ { "name": "open", "length": 0.5, "loop": false,
//                  "events": [ { "time": 0.25, "function": "OnHalfOpen", "argument": "door" },
//                              { "time": 0.4, "function": "OnSwing", "argument": 0.5 } ] } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Closed",
//                   "anyState": [ ... transitions ... ],
//                   "states": [ { "name": "Closed", "clip": "closed", "speed": 1,
//                                 "behaviours": ["DoorSound"],
//                                 "transitions": [ { "to": "Opening", "trigger": "Open",
//                                                    "conditions": [ { "parameter": "Locked", "mode": "IfNot" } ] },
//                                                  { "to": "Closed", "exitTime": 1.0 } ] },
//                               { "machine": "Opening", "defaultState": "OpenA", "behaviours": ["PickVariant"],
//                                 "entry": [ { "to": "OpenB", "conditions": [ { "parameter": "Variant", "mode": "Equals", "value": 1 } ] } ],
//                                 "exit": [ { "to": "Closed" } ],
//                                 "states": [ { "name": "OpenA", "clip": "open", "transitions": [ { "to": "Exit", "exitTime": 1.0 } ] },
//                                             { "name": "OpenB", "clip": "open", "transitions": [ { "to": "Exit", "exitTime": 1.0 } ] } ] } ] } ] }
//
// Optional keys: "triggers", "parameters", "default" (0 / false), "clip",
// "speed" (1), "loop" (false), "events", "argument" (a text or a number),
// "behaviours", "anyState", "transitions", "trigger", "conditions", "value"
// (0), "exitTime", "entry", "exit". A state's transition needs a trigger, a
// condition or an exit time; condition modes are "If" and "IfNot" for bools,
// "Equals", "NotEqual", "Greater" and "Less" for integers.
class AnimatorControllerLoader {
public:
    struct Result {
        std::shared_ptr<AnimatorController const> controller;
        // "AnimatorControllerLoader: <file>: <what>" when the controller is null.
        std::string error;
    };

    static Result Parse(std::string_view json, std::string_view sourceName = "text");
    static Result LoadFile(std::string const& path);
};

}
