#pragma once

namespace Brenmar::Menu {

// How a dialog comes and goes. FadeOpneOnly fades in and vanishes at once;
// Pop fades and scales from nothing. The odd spelling is the one the dialog
// classes and their data already use.
enum class DialogTransition {
    None = 0,
    Fade = 1,
    FadeOpneOnly = 2,
    Pop = 3,
};

}
