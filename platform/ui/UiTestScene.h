#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace platform::ui {

// A portrait screen with an event system and one overlay canvas, for the
// UI's tests and benchmarks: elements are placed by pixel rectangles.
class UiTestScene {
public:
    UiTestScene()
    {
        engine.Log().SetEcho(false);
        engine.Screen().width = 1080;
        engine.Screen().height = 1920;
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        auto& canvasObject = engine.CreateObject<RectTransform>("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        canvasRoot = &canvasObject;
    }

    // A rectangle anchored at the parent's bottom left, at (x, y) with size (w, h).
    RectTransform& Place(std::string name, float x, float y, float w, float h, engine::SceneObject* parent = nullptr)
    {
        auto& object = engine.CreateObject<RectTransform>(std::move(name), parent ? parent : canvasRoot);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetAnchorMin({ 0.0f, 0.0f });
        rect.SetAnchorMax({ 0.0f, 0.0f });
        rect.SetPivot({ 0.0f, 0.0f });
        rect.SetSizeDelta({ w, h });
        rect.SetAnchoredPosition({ x, y });
        return rect;
    }

    // An element that catches touches.
    Image& PlaceImage(std::string name, float x, float y, float w, float h, engine::SceneObject* parent = nullptr)
    {
        return Place(std::move(name), x, y, w, h, parent).Object().AddComponent<Image>();
    }

    engine::Engine engine;
    Canvas* canvas { nullptr };
    engine::SceneObject* canvasRoot { nullptr };
};

}
