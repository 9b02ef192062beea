#pragma once

#include "foundation/BrenmarLayout.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Rect.h"

// Stretches a panel over the screen's safe area by its anchors. Applied on
// start and on ApplyLayout; it does not watch for changes.
class UISafeAreaBounds : public BrenmarLayout {
public:
    // The component's own rectangle when not set.
    platform::engine::Ref<platform::ui::RectTransform> panel;
    platform::ui::Rect lastSafeArea;

    // `area` in screen pixels from the bottom left.
    void ApplySafeArea(platform::ui::Rect area);
    void ApplyLayout() override;

protected:
    void OnStart() override { ApplyLayout(); }
};
