#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"

#include <string>

namespace Brenmar::Menu {

// The help button of the first scene: opens the shown screen's help page in
// the web view dialog. The statics do nothing without the button.
class InfoButtonController : public Pellorin::SingletonSceneBehaviour<InfoButtonController> {
public:
    std::string infoUrl;

    static void Show();
    static void Hide();
    static void Setup(std::string const& infoUrl);

    // Bound to the button: the tap sound, then the page in an ordinary web view dialog.
    void OnInfoButtonTapped();
};

}
