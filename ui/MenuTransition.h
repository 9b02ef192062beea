#pragma once

namespace Brenmar::Menu {

// How a screen comes and goes: at once, or with a 0.25 s fade of its canvas.
enum class MenuTransition {
    None = 0,
    Fade = 1,
};

}
