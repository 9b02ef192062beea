#pragma once

#include "platform/engine/Component.h"

namespace Pellorin {

// Sets the orthographic size of the camera on its object, when created, so
// the design resolution stays visible on any screen: the design width fills
// a screen taller than the design, the design height fills any other.
class MulitScreenCameraSizeController : public platform::engine::Component {
public:
    float developScreenWidth { 1080.0f };
    float developScreenHegiht { 1920.0f };
    float canvasPixelPerUnit { 100.0f };

    void UpdateCameraSize();

protected:
    void OnCreate() override { UpdateCameraSize(); }
};

}
