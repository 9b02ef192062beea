/*
 * Builds UI components from the JSON fields of a template. Each registered reader adds one
 * component to the object and then sets its properties, mostly passing the component's current
 * value as the fallback, so an absent field keeps what the component started with. Fields that
 * name another object's component go through context.Link and are set only when the context runs
 * its later steps, once the whole copy exists. RegisterInto makes the readers available by
 * component name.
 */
#include "platform/assets/UiComponentReaders.h"

#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffect.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::assets {

namespace {

using Fields = boost::json::object;
using engine::SceneObject;

// Every reader adds its component through here, which is why "enabled" works on all of them. Only
// an explicit false acts; otherwise the component stays as AddComponent left it. The reference is
// then used to fill in the remaining fields.
template<typename T>
T& Add(SceneObject& object, Fields const& fields)
{
    auto& component = object.AddComponent<T>();
    if (!TemplateFields::Bool(fields, "enabled", true))
        component.SetEnabled(false);
    return component;
}

// Shared by Image, RawImage and Text, and called before their own fields are read.
void ReadGraphic(ui::Graphic& graphic, Fields const& fields)
{
    graphic.SetColor(TemplateFields::Color(fields, "color", graphic.GetColor()));
    graphic.SetRaycastTarget(TemplateFields::Bool(fields, "raycastTarget", graphic.RaycastTarget()));
}

void ReadSelectable(ui::Selectable& control, Fields const& fields)
{
    // Unlike most fields, an absent transition does not keep the control's current value: the
    // fallback is index 0, "None". The index is cast to ui::Transition, so the two names must stay
    // in step with that enum.
    control.SetTransition(static_cast<ui::Transition>(TemplateFields::Choice(fields, "transition", { "None", "ColorTint" }, 0)));
    control.SetInteractable(TemplateFields::Bool(fields, "interactable", control.Interactable()));
}

void ReadCanvas(SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& canvas = Add<ui::Canvas>(object, fields);
    // The index of the matching name is cast straight to the enum, so the list must follow the
    // order of its values: "WorldSpace" becomes 2. Reordering either side alone would silently
    // select another mode. The same holds for the other name lists below.
    canvas.SetRenderMode(static_cast<ui::RenderMode>(TemplateFields::Choice(fields, "renderMode",
        { "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace" }, static_cast<int>(canvas.GetRenderMode()))));
    canvas.SetSortingOrder(TemplateFields::Int(fields, "sortingOrder", canvas.SortingOrder()));
    canvas.SetOverrideSorting(TemplateFields::Bool(fields, "overrideSorting", canvas.OverrideSorting()));
    canvas.SetPlaneDistance(TemplateFields::Float(fields, "planeDistance", canvas.PlaneDistance()));
}

void ReadCanvasGroup(SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& group = Add<ui::CanvasGroup>(object, fields);
    group.SetAlpha(TemplateFields::Float(fields, "alpha", group.Alpha()));
    group.SetInteractable(TemplateFields::Bool(fields, "interactable", group.Interactable()));
    group.SetBlocksRaycasts(TemplateFields::Bool(fields, "blocksRaycasts", group.BlocksRaycasts()));
    group.SetIgnoreParentGroups(TemplateFields::Bool(fields, "ignoreParentGroups", group.IgnoreParentGroups()));
}

void ReadImage(SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& image = Add<ui::Image>(object, fields);
    ReadGraphic(image, fields);
    // With no path given, SetSprite is not called at all. A path that cannot be loaded is logged
    // by the context, and SetSprite then receives an empty optional.
    if (auto path = TemplateFields::String(fields, "sprite"); !path.empty())
        image.SetSprite(context.Sprite(path));
    image.SetPreserveAspect(TemplateFields::Bool(fields, "preserveAspect", image.PreserveAspect()));
    image.SetFillAmount(TemplateFields::Float(fields, "fillAmount", image.FillAmount()));
}

void ReadRawImage(SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& image = Add<ui::RawImage>(object, fields);
    ReadGraphic(image, fields);
    // The texture is handed over as text, with no lookup through the context, so a wrong name is
    // not reported here. It is also set when the field is absent, as an empty string.
    image.SetTexture(TemplateFields::String(fields, "texture"));
    image.SetUvRect(TemplateFields::Rect(fields, "uvRect", image.UvRect()));
}

void ReadText(SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& text = Add<ui::Text>(object, fields);
    ReadGraphic(text, fields);
    // There is no fallback to the component's current text: an absent field sets an empty string.
    text.SetText(TemplateFields::String(fields, "text"));
    text.SetFontSize(TemplateFields::Int(fields, "fontSize", text.FontSize()));
    text.SetAlignment(static_cast<ui::TextAnchor>(TemplateFields::Choice(fields, "alignment",
        { "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight" },
        static_cast<int>(text.Alignment()))));
    text.SetRichText(TemplateFields::Bool(fields, "richText", text.RichText()));
}

void ReadButton(SceneObject& object, Fields const& fields, TemplateContext&)
{
    ReadSelectable(Add<ui::Button>(object, fields), fields);
}

void ReadToggle(SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& toggle = Add<ui::Toggle>(object, fields);
    ReadSelectable(toggle, fields);
    // The starting state is loaded through the setter that does not notify, since a template value
    // is not a change made by the user.
    toggle.SetIsOnWithoutNotify(TemplateFields::Bool(fields, "isOn", toggle.IsOn()));
    // The path is resolved from the root of the copy, not from the toggle's own object. The lookup
    // waits because the graphic may sit on an object that is not built yet; if it turns out to be
    // missing, the setter is not called.
    context.Link<ui::Graphic>(toggle, fields, "graphic", [](ui::Toggle& owner, ui::Graphic* graphic) { owner.SetCheckGraphic(graphic); });
}

void ReadSlider(SceneObject& object, Fields const& fields, TemplateContext& context)
{
    UiComponentReaders::ReadSliderFields(Add<ui::Slider>(object, fields), fields, context);
}

void ReadInputField(SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& field = Add<ui::InputField>(object, fields);
    ReadSelectable(field, fields);
    field.SetCharacterLimit(TemplateFields::Int(fields, "characterLimit", field.CharacterLimit()));
    field.SetTextWithoutNotify(TemplateFields::String(fields, "text"));
    // Link keeps a Ref to the field rather than a plain reference, so a step whose owner has gone
    // by then does nothing. The two steps run in the order they are queued here.
    context.Link<ui::Text>(field, fields, "textComponent", [](ui::InputField& owner, ui::Text* text) { owner.SetTextComponent(text); });
    context.Link<ui::Graphic>(field, fields, "placeholder", [](ui::InputField& owner, ui::Graphic* graphic) { owner.SetPlaceholder(graphic); });
}

void ReadScrollRect(SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& scroll = Add<ui::ScrollRect>(object, fields);
    scroll.SetHorizontal(TemplateFields::Bool(fields, "horizontal", scroll.Horizontal()));
    scroll.SetVertical(TemplateFields::Bool(fields, "vertical", scroll.Vertical()));
    scroll.SetMovementType(static_cast<ui::ScrollRect::MovementType>(TemplateFields::Choice(fields, "movementType",
        { "Unrestricted", "Elastic", "Clamped" }, static_cast<int>(scroll.GetMovementType()))));
    scroll.SetElasticity(TemplateFields::Float(fields, "elasticity", scroll.Elasticity()));
    scroll.SetInertia(TemplateFields::Bool(fields, "inertia", scroll.Inertia()));
    scroll.SetDecelerationRate(TemplateFields::Float(fields, "decelerationRate", scroll.DecelerationRate()));
    // Content and viewport are separate links, so a bad path for one is logged and leaves the
    // other to be set as usual.
    context.Link<ui::RectTransform>(scroll, fields, "content", [](ui::ScrollRect& owner, ui::RectTransform* rect) { owner.SetContent(rect); });
    context.Link<ui::RectTransform>(scroll, fields, "viewport", [](ui::ScrollRect& owner, ui::RectTransform* rect) { owner.SetViewport(rect); });
}

void ReadImageEffect(SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& effect = Add<ui::ImageEffect>(object, fields);
    effect.SetEffectFactor(TemplateFields::Float(fields, "effectFactor", effect.EffectFactor()));
    effect.SetColorFactor(TemplateFields::Float(fields, "colorFactor", effect.ColorFactor()));
    effect.SetEffectColor(TemplateFields::Color(fields, "effectColor", effect.EffectColor()));
}

void ReadRectMask(SceneObject& object, Fields const& fields, TemplateContext&)
{
    // The mask has no fields of its own; only "enabled", read inside Add, applies.
    Add<ui::RectMask2D>(object, fields);
}

}

// Works on a slider that the caller has already added, so code that creates its slider differently
// can reuse the same fields. It does not read "enabled", which remains the job of Add. `slider`
// and `context` are both needed again when the two links at the end run.
void UiComponentReaders::ReadSliderFields(ui::Slider& slider, Fields const& fields, TemplateContext& context)
{
    ReadSelectable(slider, fields);
    slider.SetMinValue(TemplateFields::Float(fields, "minValue", slider.MinValue()));
    slider.SetMaxValue(TemplateFields::Float(fields, "maxValue", slider.MaxValue()));
    slider.SetWholeNumbers(TemplateFields::Bool(fields, "wholeNumbers", slider.WholeNumbers()));
    slider.SetDirection(static_cast<ui::Slider::Direction>(TemplateFields::Choice(fields, "direction",
        { "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom" }, static_cast<int>(slider.GetDirection()))));
    // Read after the limits, whole-number mode and direction, so the value is applied to a slider
    // already set up. The order also affects the fallback: slider.Value() is taken after those
    // setters have run, and includes any adjustment they made.
    slider.SetValueWithoutNotify(TemplateFields::Float(fields, "value", slider.Value()));
    context.Link<ui::RectTransform>(slider, fields, "fillRect", [](ui::Slider& owner, ui::RectTransform* rect) { owner.SetFillRect(rect); });
    context.Link<ui::RectTransform>(slider, fields, "handleRect", [](ui::Slider& owner, ui::RectTransform* rect) { owner.SetHandleRect(rect); });
}

// The strings are the names the readers are registered under, and need not match the function
// names, as with "RectMask2D" and ReadRectMask. A new reader has to be added here as well. All
// share one signature, which is why some take a context they do not use.
void UiComponentReaders::RegisterInto(ComponentReaders& readers)
{
    readers.Register("Canvas", ReadCanvas);
    readers.Register("CanvasGroup", ReadCanvasGroup);
    readers.Register("Image", ReadImage);
    readers.Register("RawImage", ReadRawImage);
    readers.Register("Text", ReadText);
    readers.Register("Button", ReadButton);
    readers.Register("Toggle", ReadToggle);
    readers.Register("Slider", ReadSlider);
    readers.Register("InputField", ReadInputField);
    readers.Register("ScrollRect", ReadScrollRect);
    readers.Register("RectMask2D", ReadRectMask);
    readers.Register("ImageEffect", ReadImageEffect);
}

}
