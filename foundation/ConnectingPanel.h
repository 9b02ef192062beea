#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

namespace Brenmar {

// The panel that covers the screen while the client waits for the server or
// loads data: it swallows touches and may show a progress bar with a
// percentage. The screen stack owns the one instance. The fields are set
// where the panel is built; a missing one is skipped with a log line.
class ConnectingPanel : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::SceneObject> goTouchBlockPanel;
    platform::engine::Ref<platform::ui::Canvas> canvasTouchBlock;
    platform::engine::Ref<platform::engine::SceneObject> goProgress;
    platform::engine::Ref<platform::ui::Text> textProgress;
    platform::engine::Ref<platform::ui::Slider> sliderProgress;

    void ShowConnecting();
    void HideConnecting();
    // With a maximum above 0: the bar runs from 0 to `maxLoadCount`, stands
    // at `startLoadCount` and shows; the text stays as it was. Otherwise nothing.
    void ShowProgress(int maxLoadCount, int startLoadCount = 0);
    void HideProgress();
    // Moves the bar on (it stays within its range) and writes the percentage.
    void AddProgress(int addValue = 1);
    // The completed share in percent, rounded down to a tenth, in float:
    // floor(value / max × 1000) × 0.1 (0 when the bar has no range).
    float GetProgressRate() const;

private:
    void SetBlocking(bool on);
};

}
