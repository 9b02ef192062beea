/*
 * Checks that a JSON template becomes a live tree of UI objects holding the values it states.
 * Build parses the text and instantiates it under the test scene's canvas; the tests then look
 * parts up with TemplateBinding::Find and compare what the components report. Valid fields, faulty
 * fields, failed look-ups and touches on a built button are covered in turn. Expected complaints
 * are searched for in the scene engine's log, so the tests that loop over cases clear that log
 * before each one.
 */
#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ImageEffect.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace platform::assets {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// GoogleTest makes a new fixture for each test, so the engine, its log and the sprite store start
// afresh and no test sees another's copies.
class UiTemplateTest : public ::testing::Test {
protected:
    // The sprite has to be in the store before a template is built, since "sprite" is looked up
    // while the component is read. Package "Menu" and asset "Frame" together give the path
    // "Menu/Frame".
    UiTemplateTest()
    {
        platform::engine::GameService<LocalStore>(scene.engine).Add("Menu", Asset::Make("Frame", std::make_shared<ui::Sprite const>(ui::Sprite { "Frame", 64.0f, 32.0f })));
    }

    // The description is a local and is gone when this returns; the copy belongs to the scene and
    // lives on. The text must be a JSON object at its root: parse throws on malformed text and
    // as_object on another kind of value, which fails the test.
    SceneObject* Build(char const* json)
    {
        ObjectTemplate description("Panel", boost::json::parse(json).as_object());
        return description.Instantiate(scene.engine, scene.canvasRoot);
    }
    // Matches part of the logged text, so a case names just the words that identify its complaint.
    bool Logged(std::string_view fragment) { return scene.engine.Log().Contains(fragment); }

    ui::UiTestScene scene;
};

// Holds values that differ from what an untouched component would report wherever possible, so a
// field that is ignored shows up. Paths start below the root: the check is "Switch/Check", not
// "Panel/Switch/Check". Some values are out of range on purpose, such as the fillAmount and
// colorFactor of 7, to show that they are held at 1 without a complaint.
constexpr char const* EveryReader = R"({"name": "Panel",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Canvas", "sortingOrder": 5, "overrideSorting": true},
                   {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true}],
    "children": [
        {"name": "Frame", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [20, -30], "sizeDelta": [300, 120]},
         "components": [{"type": "Image", "sprite": "Menu/Frame", "color": [1, 0, 0, 0.5], "raycastTarget": false, "preserveAspect": true}]},
        {"name": "Cover", "rect": {}, "components": [{"type": "Image", "fillAmount": 0.25}]},
        {"name": "Overfull", "rect": {}, "components": [{"type": "Image", "fillAmount": 7}]},
        {"name": "Photo", "rect": {}, "components": [{"type": "RawImage", "texture": "Photo_1", "uvRect": [0, 0.5, 1, 0.5]}]},
        {"name": "Grey", "rect": {}, "components": [{"type": "Image"}, {"type": "ImageEffect", "effectFactor": 0.25, "colorFactor": 7,
            "effectColor": [0, 0, 0]}]},
        {"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "<b>OK</b>", "fontSize": 32, "color": [0, 0, 1],
            "alignment": "MiddleCenter", "richText": false, "enabled": false}]},
        {"name": "ButtonOK", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
        {"name": "Switch", "rect": {}, "components": [{"type": "Toggle", "isOn": true, "graphic": "Switch/Check"}],
         "children": [{"name": "Check", "rect": {}, "components": [{"type": "Image"}]}]},
        {"name": "Gauge", "rect": {}, "components": [{"type": "Slider", "minValue": 10, "maxValue": 20, "wholeNumbers": true, "value": 15,
            "direction": "BottomToTop", "fillRect": "Gauge/Fill", "handleRect": "Gauge/Handle", "transition": "ColorTint"}],
         "children": [{"name": "Fill", "rect": {}}, {"name": "Handle", "rect": {}}]},
        {"name": "Name", "rect": {}, "components": [{"type": "InputField", "characterLimit": 3, "text": "あいうえ",
            "textComponent": "Name/Text", "placeholder": "Name/Hint"}],
         "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]},
                      {"name": "Hint", "rect": {}, "components": [{"type": "Text", "text": "名前"}]}]},
        {"name": "List", "rect": {}, "components": [{"type": "ScrollRect", "content": "List/View/Content", "viewport": "List/View",
            "horizontal": false, "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5}],
         "children": [{"name": "View", "rect": {}, "components": [{"type": "RectMask2D"}],
                       "children": [{"name": "Content", "rect": {}}]}]}]})";

// Each block looks one component up and compares its getters with EveryReader, so a new field
// needs a value there and an expectation here.
TEST_F(UiTemplateTest, EveryUiReaderReadsItsFieldsBack)
{
    SceneObject* root = Build(EveryReader);
    ASSERT_NE(root, nullptr);
    // Comes before the value checks: a field that was refused would be named in the log, which
    // says more than a wrong value further down.
    EXPECT_FALSE(Logged("ObjectTemplate"));

    // The empty path names the root of the copy itself, where the Canvas and the CanvasGroup sit.
    auto* canvas = TemplateBinding::Find<ui::Canvas>(root, "");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 5);
    EXPECT_TRUE(canvas->OverrideSorting());
    auto* group = TemplateBinding::Find<ui::CanvasGroup>(root, "");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(group->IgnoreParentGroups());

    // The rect is a field of the object, not an entry in "components", yet it is found as a
    // component like the others.
    auto* frameRect = TemplateBinding::Find<ui::RectTransform>(root, "Frame");
    ASSERT_NE(frameRect, nullptr);
    EXPECT_EQ(frameRect->AnchorMin(), (Vector2 { 0.0f, 1.0f }));
    EXPECT_EQ(frameRect->AnchorMax(), (Vector2 { 0.0f, 1.0f }));
    EXPECT_EQ(frameRect->Pivot(), (Vector2 { 0.0f, 1.0f }));
    EXPECT_EQ(frameRect->AnchoredPosition(), (Vector2 { 20.0f, -30.0f }));
    EXPECT_EQ(frameRect->SizeDelta(), (Vector2 { 300.0f, 120.0f }));
    // The stretched root fills the 1080 × 1920 canvas, so the layout ran.
    EXPECT_EQ(TemplateBinding::Find<ui::RectTransform>(root, "")->RectSize(), (Vector2 { 1080.0f, 1920.0f }));

    auto* frame = TemplateBinding::Find<ui::Image>(root, "Frame");
    ASSERT_NE(frame, nullptr);
    // Asserted rather than expected, because the next line dereferences the sprite.
    ASSERT_TRUE(frame->HasSprite());
    EXPECT_EQ(*frame->GetSprite(), (ui::Sprite { "Frame", 64.0f, 32.0f }));
    EXPECT_EQ(frame->GetColor(), (Color { 1.0f, 0.0f, 0.0f, 0.5f }));
    EXPECT_FALSE(frame->RaycastTarget());
    EXPECT_TRUE(frame->PreserveAspect());
    EXPECT_FLOAT_EQ(frame->FillAmount(), 1.0f) << "an image is whole unless its template says otherwise";
    EXPECT_FLOAT_EQ(TemplateBinding::Find<ui::Image>(root, "Cover")->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(TemplateBinding::Find<ui::Image>(root, "Overfull")->FillAmount(), 1.0f) << "held within 0 to 1";

    auto* photo = TemplateBinding::Find<ui::RawImage>(root, "Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Texture(), "Photo_1");
    // The array is x, y, width, height, so [0, 0.5, 1, 0.5] puts 0.5 in both y and height.
    EXPECT_EQ(photo->UvRect().y, 0.5f);
    EXPECT_EQ(photo->UvRect().height, 0.5f);

    // A factor past 1 is held at 1.
    auto* grey = TemplateBinding::Find<ui::ImageEffect>(root, "Grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->EffectFactor(), 0.25f);
    EXPECT_EQ(grey->ColorFactor(), 1.0f);
    // The template gives three numbers, [0, 0, 0]; the missing alpha reads as 1, which is opaque.
    EXPECT_EQ(grey->EffectColor(), (Color { 0.0f, 0.0f, 0.0f, 1.0f }));

    auto* label = TemplateBinding::Find<ui::Text>(root, "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "<b>OK</b>");
    EXPECT_EQ(label->FontSize(), 32);
    EXPECT_EQ(label->GetColor(), (Color { 0.0f, 0.0f, 1.0f, 1.0f }));
    EXPECT_EQ(label->Alignment(), ui::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->RichText());
    // "enabled" is false for the Text alone. The component is still found, so Find does not pass
    // over disabled ones.
    EXPECT_FALSE(label->IsEnabled());

    auto* button = TemplateBinding::Find<ui::Button>(root, "ButtonOK");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->GetTransition(), ui::Transition::None);
    // The template names no target graphic. The button takes the Image on its own object, which is
    // listed before it.
    EXPECT_EQ(button->TargetGraphic(), TemplateBinding::Find<ui::Image>(root, "ButtonOK"));

    auto* toggle = TemplateBinding::Find<ui::Toggle>(root, "Switch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    // The check is a child of the toggle and is named by a path, so the reference must reach an
    // object further down the tree than the component that asks for it.
    EXPECT_EQ(toggle->CheckGraphic(), TemplateBinding::Find<ui::Image>(root, "Switch/Check"));

    auto* slider = TemplateBinding::Find<ui::Slider>(root, "Gauge");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MinValue(), 10.0f);
    EXPECT_EQ(slider->MaxValue(), 20.0f);
    EXPECT_TRUE(slider->WholeNumbers());
    // 15 is whole and lies within 10 to 20, so neither the range nor wholeNumbers alters it.
    EXPECT_EQ(slider->Value(), 15.0f);
    EXPECT_EQ(slider->GetDirection(), ui::Slider::Direction::BottomToTop);
    EXPECT_EQ(slider->GetTransition(), ui::Transition::ColorTint);
    EXPECT_EQ(slider->FillRect(), TemplateBinding::Find<ui::RectTransform>(root, "Gauge/Fill"));
    EXPECT_EQ(slider->HandleRect(), TemplateBinding::Find<ui::RectTransform>(root, "Gauge/Handle"));

    auto* field = TemplateBinding::Find<ui::InputField>(root, "Name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->CharacterLimit(), 3);
    // The limit counts characters, not bytes: of four kana the first three remain, although they
    // take nine bytes in UTF-8.
    EXPECT_EQ(field->GetText(), "あいう");
    EXPECT_EQ(field->TextComponent(), TemplateBinding::Find<ui::Text>(root, "Name/Text"));
    // The field passes its text on to the Text component, and what arrives there is the shortened
    // text.
    EXPECT_EQ(field->TextComponent()->GetText(), "あいう");
    auto* hint = TemplateBinding::Find<ui::Text>(root, "Name/Hint");
    EXPECT_EQ(field->Placeholder(), hint);
    // The placeholder shows only while the field is empty: it is off with three characters in the
    // field and comes back once the text is cleared.
    EXPECT_FALSE(hint->IsEnabled());
    field->SetText("");
    EXPECT_TRUE(hint->IsEnabled());

    auto* list = TemplateBinding::Find<ui::ScrollRect>(root, "List");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Horizontal());
    // "vertical" is absent from the template, so this is the component's default, beside the
    // "horizontal" that was switched off.
    EXPECT_TRUE(list->Vertical());
    EXPECT_EQ(list->GetMovementType(), ui::ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list->Elasticity(), 0.2f);
    EXPECT_FALSE(list->Inertia());
    EXPECT_FLOAT_EQ(list->DecelerationRate(), 0.5f);
    EXPECT_EQ(list->Content(), TemplateBinding::Find<ui::RectTransform>(root, "List/View/Content"));
    EXPECT_EQ(list->Viewport(), TemplateBinding::Find<ui::RectTransform>(root, "List/View"));
    // The mask has no fields to compare, so its presence is the whole check.
    EXPECT_NE(TemplateBinding::Find<ui::RectMask2D>(root, "List/View"), nullptr);
}

// A broken part of a template costs that part and a log line; the rest of
// the copy is built.
TEST_F(UiTemplateTest, ABrokenPartIsLoggedAndSkipped)
{
    // One faulty component as JSON, and a piece of the log line it must cause.
    struct Case {
        char const* component;
        char const* logged;
    };
    // The faults differ in kind: a missing asset, a value of the wrong type, an unknown name, a
    // path to nothing, a path that is no string, an object without the wanted component, and an
    // unknown component type. In the Toggle case "Part" does exist, but it carries no graphic, so
    // the look-up gets one step further than with "Nowhere".
    Case const cases[] = {
        { R"({"type": "Image", "sprite": "Menu/NoSuchSprite"})", "no sprite 'Menu/NoSuchSprite'" },
        { R"({"type": "Text", "fontSize": "big"})", "field 'fontSize'" },
        { R"({"type": "Text", "alignment": "Sideways"})", "field 'alignment'" },
        { R"({"type": "Canvas", "renderMode": 2})", "field 'renderMode'" },
        { R"({"type": "Slider", "fillRect": "Nowhere"})", "no object 'Nowhere'" },
        { R"({"type": "Slider", "fillRect": 3})", "'fillRect' on 'Part' is not a path" },
        { R"({"type": "Toggle", "graphic": "Part"})", "lacks the component that 'graphic' needs" },
        { R"({"type": "Hologram"})", "no reader for component type 'Hologram'" },
    };
    for (auto const& each : cases) {
        SCOPED_TRACE(each.component);
        // Every case also logs the bad sizeDelta, so without this the line from the first case
        // would satisfy that check in all later ones.
        scene.engine.Log().Clear();
        // The faulty component goes into "Part", with a sound ButtonOK after it to show that
        // building carries on. The root's sizeDelta is half wrong as well: 400 is a number, "tall"
        // is not.
        std::string json = R"({"name": "Panel", "rect": {"sizeDelta": [400, "tall"]}, "children": [
            {"name": "Part", "rect": {}, "components": [)" + std::string(each.component) + R"(]},
            {"name": "ButtonOK", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]})";
        SceneObject* root = Build(json.c_str());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(Logged(each.logged));
        EXPECT_TRUE(Logged("field 'sizeDelta'"));
        // A bad element costs the whole field: the usable 400 is not taken, and both axes keep the
        // default of 100.
        EXPECT_EQ(TemplateBinding::Find<ui::RectTransform>(root, "")->SizeDelta(), (Vector2 { 100.0f, 100.0f }));
        EXPECT_NE(TemplateBinding::Find<ui::Button>(root, "ButtonOK"), nullptr);
        // All cases build under the same canvas root, so the old Panel is destroyed and a frame
        // run before the next one is made.
        scene.engine.Destroy(*root);
        scene.engine.Step(engine::TestFrameSeconds);
    }
}

// Without a type argument Find returns the object at the path, with one it returns the component
// there. Both give null when they fail, and the log line tells the reasons apart.
TEST_F(UiTemplateTest, BindingAMissingPartGivesNullAndALogLine)
{
    SceneObject* root = Build(R"({"name": "Panel", "rect": {}, "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TemplateBinding::Find(root, "Label"), root->Find("Label"));
    EXPECT_EQ(TemplateBinding::Find(root, ""), root);
    // Look-ups that succeed leave no line, so a log entry from TemplateBinding means a real miss.
    EXPECT_FALSE(Logged("TemplateBinding"));

    struct Case {
        SceneObject* root;
        char const* path;
        char const* logged;
    };
    // Three separate reasons: no object at the path, an object that has a Text but no Button, and
    // no copy to search at all. The last has no root name to put in front of its message.
    Case const cases[] = {
        { root, "Panel/Missing", "'Panel': no object at 'Panel/Missing'" },
        { root, "Label", "'Panel': not the component asked for on 'Label'" },
        { nullptr, "Label", "no template copy to find 'Label' in" },
    };
    for (auto const& each : cases) {
        SCOPED_TRACE(each.logged);
        scene.engine.Log().Clear();
        EXPECT_EQ(TemplateBinding::Find<ui::Button>(each.root, each.path), nullptr);
        EXPECT_TRUE(Logged(each.logged));
    }
}

TEST_F(UiTemplateTest, AButtonOfATemplateIsPressedThroughTheTouchRouting)
{
    SceneObject* root = Build(R"({"name": "Dialog", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Panel", "rect": {"sizeDelta": [600, 400]}, "children": [
            {"name": "ButtonOK", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 50], "sizeDelta": [200, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    // The result of Build needs no check of its own: Find returns null for a null root, and the
    // assertion below stops the test.
    auto* button = TemplateBinding::Find<ui::Button>(root, "Panel/ButtonOK");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // The listener refers to the local count, while the button lives as long as the fixture's
    // scene. No press may follow once the test body has ended.
    button->onClick.AddListener([&clicks] { ++clicks; });
    scene.engine.Step(engine::TestFrameSeconds);

    // Press and release are each followed by a step, so they reach the engine in separate frames,
    // as a finger's touch would.
    auto tap = [this](Vector2 at) {
        auto& touch = platform::engine::GameService<ui::TouchInput>(scene.engine);
        touch.Press(at);
        scene.engine.Step(engine::TestFrameSeconds);
        touch.Release();
        scene.engine.Step(engine::TestFrameSeconds);
    };
    // The panel is centred on the 1080 × 1920 screen: its corner is at
    // (240, 760), so the button spans (340, 810)–(540, 910).
    tap({ 330.0f, 850.0f });
    EXPECT_EQ(clicks, 0);
    // The first tap was 10 units left of the button's edge at 340, level with it and still on the
    // panel; this one is at the button's centre, so only the horizontal position decides between
    // them.
    tap({ 440.0f, 860.0f });
    EXPECT_EQ(clicks, 1);
}

}
}
