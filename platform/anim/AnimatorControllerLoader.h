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
//     "clips": [ { "name": "open", "length": 0.5, "loop": false,
//                  "events": [ { "time": 0.25, "function": "OnHalfOpen", "argument": "door" } ] } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Closed",
//                   "anyState": [ ... transitions ... ],
//                   "states": [ { "name": "Closed", "clip": "closed", "speed": 1,
//                                 "behaviours": ["DoorSound"],
//                                 "transitions": [ { "to": "Opening", "trigger": "Open" },
//                                                  { "to": "Closed", "exitTime": 1.0 } ] } ] } ] }
//
// Optional keys: "clip", "speed" (1), "loop" (false), "events", "argument",
// "behaviours", "anyState", "transitions", "trigger", "exitTime" (a
// transition without it needs a trigger).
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
