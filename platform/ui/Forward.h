/*
 * Incomplete declarations are enough for a header to hold pointers and references to these types;
 * code that calls a member, derives from a type or needs its size must include the defining
 * header.
 */
#pragma once

// The UI stand-in's types, for headers that only name them.
namespace platform::ui {

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class EventSystem;
class Graphic;
class Image;
class ImageEffect;
class InputField;
class RawImage;
class RectMask2D;
class RectTransform;
class RectTransformUtility;
class SceneInputSwitch;
class ScrollRect;
class Selectable;
class Slider;
class Text;
class Toggle;
class TouchInput;
class UiInspector;
class UiRaycaster;
struct ColorBlock;
struct PointerEventData;
struct RaycastHit;
struct Rect;
struct Sprite;
struct Texture;
struct Touch;
template<typename... Args>
class UiEvent;

}
