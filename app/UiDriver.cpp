#include "app/UiDriver.h"

#include "app/Driver.h"
#include "app/PlayerView.h"
#include "app/TerminalText.h"
#include "battle/BattleManager.h"
#include "battle/PlayerController.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/VfxAutodestructBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInspector.h"
#include "platform/ui/UiRaycaster.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/ScreenViews.h"
#include "ui/DialogBg.h"
#include "ui/DialogCore.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/SelectableScrollRect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::ui::Selectable;
using platform::ui::UiInspector;
using TapAnswer = DriverHooks::TapAnswer;

std::string Quoted(std::string const& text) { return "\"" + TerminalText::Escape(text) + "\""; }

std::optional<std::string> DescribeUi(platform::engine::Component const& component)
{
    // A live effect shows how long it has left.
    if (auto const* effect = dynamic_cast<Pellorin::VfxAutodestructBase const*>(&component)) {
        auto const left = effect->RemainingSeconds();
        return TreePrinter::TypeName(component) + (left ? " (" + Brenmar::Format("{0:F1}", *left) + " s left)" : "");
    }
    if (auto const* text = dynamic_cast<platform::ui::Text const*>(&component)) {
        if (!text->IsDrawn() || text->VisibleAlpha() <= 0.0f)
            return "Text (hidden)";
        return "Text " + Quoted(text->PlainText());
    }
    if (auto const* control = dynamic_cast<platform::ui::Selectable const*>(&component)) {
        std::string description = TreePrinter::TypeName(component);
        if (auto const* field = dynamic_cast<platform::ui::InputField const*>(control))
            description += " " + Quoted(field->GetText());
        else if (auto const* toggle = dynamic_cast<platform::ui::Toggle const*>(control))
            description += toggle->IsOn() ? " on" : " off";
        else if (auto const* slider = dynamic_cast<platform::ui::Slider const*>(control))
            description += " " + std::to_string(static_cast<int>(slider->Value())) + "/" + std::to_string(static_cast<int>(slider->MaxValue()));
        if (!control->IsInteractable())
            description += " (not interactable)";
        return description;
    }
    if (auto const* canvas = dynamic_cast<platform::ui::Canvas const*>(&component); canvas && !canvas->IsEnabled())
        return "Canvas (off)";
    return std::nullopt;
}

// How the answer names what a covered touch clicked.
std::string Receiver(SceneObject const& receiver)
{
    if (receiver.GetComponent<Brenmar::Menu::DialogBg>())
        return "the dialog's background";
    std::string name = TerminalText::Escape(receiver.Name());
    if (auto const* control = receiver.GetComponent<Selectable>(); control && !control->IsInteractable())
        name += ", which is disabled";
    return name;
}

// The answer's first line for a touch that reached (or missed) `control`.
std::string Answer(UiInspector::TapOutcome const& outcome, Selectable const& control)
{
    std::string const name = TerminalText::Escape(control.Object().Name());
    // Something over the control takes the touch: say what, since it acts.
    if (outcome.result == UiInspector::TapResult::Blocked && outcome.receiver)
        return name + " is covered: the tap went to " + Receiver(*outcome.receiver);
    std::string const refusal = PlayerView::Refusal(outcome, control);
    return refusal.empty() ? "tapped " + name : name + " ignored: " + refusal;
}

// The dialogs there are now: each one's name, and whether it is on its way out.
struct DialogState {
    Ref<Brenmar::Menu::DialogCore> dialog;
    std::string name;
    bool closing { false };
};
using DialogStates = std::vector<DialogState>;

DialogStates Dialogs(platform::engine::Engine& engine)
{
    DialogStates dialogs;
    for (auto* dialog : engine.FindObjectsOfType<Brenmar::Menu::DialogCore>()) {
        if (dialog->Object().ActiveInHierarchy())
            dialogs.push_back({ dialog, TerminalText::Escape(dialog->Object().Name()), dialog->IsClosing() });
    }
    return dialogs;
}

// What became of the dialogs since `before`: ": X closed", ": Y opened".
std::string DialogChanges(platform::engine::Engine& engine, DialogStates const& before)
{
    DialogStates const after = Dialogs(engine);
    auto const find = [](DialogStates const& states, Brenmar::Menu::DialogCore const* dialog) -> DialogState const* {
        for (auto const& state : states) {
            if (state.dialog.Get() == dialog)
                return &state;
        }
        return nullptr;
    };
    std::string changes;
    for (auto const& was : before) {
        auto const* now = was.dialog ? find(after, was.dialog.Get()) : nullptr;
        if (!was.closing && (!now || now->closing))
            changes += ": " + was.name + (now ? " is closing" : " closed");
    }
    for (auto const& now : after) {
        if (!now.closing && !find(before, now.dialog.Get()))
            changes += ": " + now.name + (now.dialog->IsOpened() ? " opened" : " is opening");
    }
    return changes;
}

// The controls the screen shows (those `look` lists) that a name, or a
// path with '/' (whole, or its end), means. A control that is not drawn (a hidden screen's
// footer) is not there to tap: its position holds something else.
std::vector<Selectable*> ShownControlsNamed(UiInspector const& inspector, std::string_view name)
{
    bool const byPath = name.find('/') != std::string_view::npos;
    // A path may leave out its start: "Row[2]/Button" is the end of one.
    auto const pathEnds = [name](std::string_view path) {
        return path == name || (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
    };
    std::vector<Selectable*> found;
    for (auto const& info : inspector.VisibleControls()) {
        if (byPath ? pathEnds(info.path) : info.name == name)
            found.push_back(info.control);
    }
    return found;
}

// Why no shown control has that name: an object of that name that is no
// control says so; a hidden control, or nothing, is not on the screen.
std::string NoShownControl(platform::engine::Engine& engine, std::string_view name)
{
    std::string const shown = TerminalText::Escape(name, TerminalText::EchoLength);
    bool const byPath = name.find('/') != std::string_view::npos;
    bool const named = byPath ? engine.FindObject(name) != nullptr : engine.FindObjectByName(name) != nullptr;
    bool control = false;
    for (auto const* candidate : engine.FindObjectsOfType<Selectable>())
        control = control || (byPath ? candidate->Object().Path() : candidate->Object().Name()) == name;
    return shown + (named && !control ? " is not a control" : " is not on the screen");
}

// The input field being edited: a press anywhere else ends its edit, even
// one that nothing else takes (as a phone's does).
Ref<platform::ui::InputField> EditedField(platform::engine::Engine& engine)
{
    for (auto* field : engine.FindObjectsOfType<platform::ui::InputField>()) {
        if (field->IsFocused())
            return field;
    }
    return {};
}

// A tap the answer calls ignored, or that reached no control, that still
// did something: the answer says what instead of calling it ignored.
std::string WithWhatItDid(std::string line, std::string const& but)
{
    std::string_view const ignored = " ignored: ";
    if (auto const at = line.find(ignored); at != std::string::npos)
        return line.substr(0, at) + " did not act (" + line.substr(at + ignored.size()) + ")" + but;
    if (line.rfind("tapped ", 0) != 0 && line.find(" is covered: ") == std::string::npos)
        return line + but;
    return line;
}

// A press anywhere else ends an edit, even one that acted on nothing.
std::string WithEndedEdit(std::string line, Ref<platform::ui::InputField> const& edited)
{
    if (!edited || edited->IsFocused())
        return line;
    return WithWhatItDid(std::move(line), ", but the edit of " + TerminalText::Escape(edited->Object().Name()) + " ended");
}

// While a battle is fought by hand the hero takes every touch of the screen,
// whatever control lies under it: a tap no control took still struck.
bool HeroTakesTheTouch()
{
    using Brenmar::Battle::BattleManager;
    using Brenmar::Battle::PlayerController;
    return PlayerController::IsValid() && PlayerController::Instance() && BattleManager::IsStateInBattle() && !BattleManager::IsAutoBattle();
}

// The touches that act whatever control lies under them: the hero's on the
// battle field, and those of a dialog whose view says any touch completes
// its running part (the result dialogs; the enhancement, rank-up and raid
// boss spawn effects).
struct ScreenTouchReaders {
    bool hero { false };
    bool anyTouch { false };
};

std::string WithScreenTouch(std::string line, ScreenTouchReaders readers)
{
    if (readers.hero)
        line = WithWhatItDid(std::move(line), ", but the hero took the touch on the battle field");
    if (readers.anyTouch)
        line = WithWhatItDid(std::move(line), ", but the touch on the screen completed the running part");
    return line;
}

// The touch, then, once the screen has settled, what it did to the dialogs.
TapAnswer Touch(platform::engine::Engine& engine, std::string line, std::function<void()> touch)
{
    DialogStates before = Dialogs(engine);
    auto const edited = EditedField(engine);
    ScreenTouchReaders const readers { HeroTakesTheTouch(), Brenmar::Menu::ScreenViews::AnyTouchActs(engine) };
    touch();
    return { WithScreenTouch(WithEndedEdit(std::move(line), edited), readers), true,
        [&engine, before = std::move(before)] { return DialogChanges(engine, before); } };
}

TapAnswer TapNamed(platform::engine::Engine& engine, UiInspector& inspector, std::string_view name)
{
    auto controls = ShownControlsNamed(inspector, name);
    if (controls.empty())
        return { NoShownControl(engine, name), false, {} };
    // Of several that share the name, the one on the screen is meant (the
    // others are pages scrolled away).
    if (controls.size() > 1) {
        std::vector<Selectable*> onScreen;
        for (auto* control : controls) {
            if (inspector.Check(*control).result != UiInspector::TapResult::OffScreen)
                onScreen.push_back(control);
        }
        if (!onScreen.empty())
            controls = std::move(onScreen);
    }
    if (controls.size() > 1) {
        std::string line = std::to_string(controls.size()) + " controls have that name; tap one by its path or position:";
        char const* separator = " ";
        for (auto const* control : controls) {
            line += separator + TerminalText::Escape(control->Object().UniquePath()) + " [" + PlayerView::ScreenRectangle(*control) + "]";
            separator = ", ";
        }
        return { line, false, {} };
    }
    Selectable& control = *controls.front();
    // Said as it stands before the touch: the tap itself may close its dialog.
    auto const outcome = inspector.Check(control);
    if (outcome.result == UiInspector::TapResult::NotFound || outcome.result == UiInspector::TapResult::OffScreen)
        return { Answer(outcome, control), false, {} };
    return Touch(engine, Answer(outcome, control), [&inspector, &control] { inspector.Tap(control); });
}

TapAnswer TapPoint(platform::engine::Engine& engine, UiInspector& inspector, Vector2 point)
{
    auto const hit = platform::ui::UiRaycaster::Raycast(engine, point);
    auto* object = hit ? hit->object.Get() : nullptr;
    auto* control = object ? object->GetComponentInParent<Selectable>() : nullptr;
    // What the touch reaches is decided before it lands. The point is on
    // the control, whatever covers its centre.
    std::string line = "nothing at that point takes a touch";
    if (control) {
        auto outcome = inspector.Check(*control);
        if (outcome.result == UiInspector::TapResult::Blocked || outcome.result == UiInspector::TapResult::OffScreen)
            outcome = { control->IsInteractable() ? UiInspector::TapResult::Tapped : UiInspector::TapResult::NotInteractable, {}, {} };
        line = Answer(outcome, *control);
    }
    return Touch(engine, std::move(line), [&inspector, point] { inspector.TapAt(point); });
}

bool Reaches(platform::engine::Engine& engine, Vector2 point, SceneObject const& object)
{
    auto const hit = platform::ui::UiRaycaster::Raycast(engine, point);
    for (auto const* at = hit ? hit->object.Get() : nullptr; at; at = at->Parent()) {
        if (at == &object)
            return true;
    }
    return false;
}

// The scroll views a player could drag now: drawn, on the screen, and
// reached by a touch at their middle.
struct ScrollArea {
    platform::ui::ScrollRect* scroll { nullptr };
    platform::ui::Rect bounds;
};

std::vector<ScrollArea> ScrollAreas(platform::engine::Engine& engine)
{
    auto const& screen = engine.Screen();
    std::vector<ScrollArea> areas;
    for (auto* scroll : engine.FindObjectsOfType<platform::ui::ScrollRect>()) {
        auto* canvas = platform::ui::Canvas::Of(scroll->Object());
        auto* viewport = scroll->Viewport();
        if (!scroll->IsActiveAndEnabled() || !canvas || !canvas->IsDrawn() || !viewport)
            continue;
        auto const bounds = PlayerView::ScreenBounds(*viewport);
        if (!bounds)
            continue;
        // Only the part on the screen can be touched.
        float const left = std::max(bounds->x, 0.0f);
        float const bottom = std::max(bounds->y, 0.0f);
        float const right = std::min(bounds->x + bounds->width, static_cast<float>(screen.width));
        float const top = std::min(bounds->y + bounds->height, static_cast<float>(screen.height));
        if (right <= left || top <= bottom)
            continue;
        platform::ui::Rect const shown(left, bottom, right - left, top - bottom);
        if (Reaches(engine, shown.Center(), scroll->Object()))
            areas.push_back({ scroll, shown });
    }
    return areas;
}

// A named swipe runs across the largest scroll view that moves along its
// axis, through its middle, over two thirds of its width (or height): from
// a sixth off one edge, or the first point nearer the middle that a touch
// reaches the view at (a column of buttons may lie over its edge).
std::optional<std::pair<Vector2, Vector2>> SwipeArea(platform::engine::Engine& engine, std::string_view direction)
{
    bool const horizontal = direction == "left" || direction == "right";
    ScrollArea const* largest = nullptr;
    auto const areas = ScrollAreas(engine);
    for (auto const& area : areas) {
        if (!(horizontal ? area.scroll->Horizontal() : area.scroll->Vertical()))
            continue;
        if (!largest || area.bounds.width * area.bounds.height > largest->bounds.width * largest->bounds.height)
            largest = &area;
    }
    if (!largest)
        return std::nullopt;
    auto const& r = largest->bounds;
    Vector2 const middle = r.Center();
    // Towards the finger's way: left and down move to lower x or y.
    float const sign = direction == "left" || direction == "down" ? -1.0f : 1.0f;
    Vector2 const axis = horizontal ? Vector2 { sign, 0.0f } : Vector2 { 0.0f, sign };
    float const extent = horizontal ? r.width : r.height;
    constexpr int Steps = 8;
    for (int step = 0; step < Steps; ++step) {
        float const off = extent / 3.0f * (1.0f - static_cast<float>(step) / Steps);
        Vector2 const from = middle - axis * off;
        if (Reaches(engine, from, largest->scroll->Object()))
            return std::pair { from, from + axis * (extent * 2.0f / 3.0f) };
    }
    return std::pair { middle - axis * (extent / 3.0f), middle + axis * (extent / 3.0f) };
}

// Where each scroll view's content is, to tell what a swipe moved.
using ContentPlaces = std::vector<std::pair<Ref<platform::ui::ScrollRect>, Vector2>>;

ContentPlaces Places(platform::engine::Engine& engine)
{
    ContentPlaces places;
    for (auto* scroll : engine.FindObjectsOfType<platform::ui::ScrollRect>()) {
        if (auto* content = scroll->Content(); content && scroll->IsActiveAndEnabled())
            places.emplace_back(scroll, content->AnchoredPosition());
    }
    return places;
}

std::string Moved(ContentPlaces const& before)
{
    std::string moved;
    for (auto const& [scroll, place] : before) {
        auto* content = scroll ? scroll->Content() : nullptr;
        if (!content)
            continue;
        Vector2 const by = content->AnchoredPosition() - place;
        // An elastic list springing back ends a pixel or so off where it was.
        if (std::fabs(by.x) < 2.0f && std::fabs(by.y) < 2.0f)
            continue;
        moved += (moved.empty() ? ": " : ", ") + TerminalText::Escape(scroll->Object().Name()) + " scrolled by "
            + std::to_string(std::lround(by.x)) + "," + std::to_string(std::lround(by.y));
        // A paged view says the page it came to rest on.
        if (auto const* pages = scroll->Object().GetComponent<Brenmar::Menu::SelectableScrollRect>())
            moved += " to page " + std::to_string(pages->PageIndex() + 1) + " of " + std::to_string(pages->PageCount());
    }
    return moved;
}

// The hero of a hand-fought battle, which takes the swipe: what its touches
// had done when the swipe began, and whether it had stamina to strike.
struct HeroSwipe {
    Ref<Brenmar::Battle::PlayerController> hero;
    Brenmar::Battle::PlayerController::TouchTally before;
    bool couldStrike { true };
};

std::optional<HeroSwipe> HeroBeforeSwipe()
{
    using Brenmar::Battle::PlayerController;
    if (!HeroTakesTheTouch())
        return std::nullopt;
    auto* hero = PlayerController::Instance();
    return HeroSwipe { hero, hero->touchTally, hero->CanUseStamina(PlayerController::TapAttackStaminaCost) };
}

// What the hero did with the swipe, as the player saw it: the sword swung
// or the knife thrown, the attacks it answered, the damage numbers that came up.
std::string HeroSwiped(HeroSwipe const& swipe)
{
    auto const* hero = swipe.hero.Get();
    if (!hero)
        return {};
    auto const& after = hero->touchTally;
    std::int32_t const swings = after.swordSwipes - swipe.before.swordSwipes;
    std::int32_t const throws = after.knifeThrows - swipe.before.knifeThrows;
    std::int32_t const strikes = after.strikes - swipe.before.strikes;
    std::int32_t const parries = after.parries - swipe.before.parries;
    std::int32_t const guards = after.guards - swipe.before.guards;
    if (swings <= 0 && throws <= 0)
        return swipe.couldStrike ? ": the hero did not strike" : ": the hero did not strike: no stamina";
    auto const times = [](std::int32_t count) { return count == 1 ? std::string() : " " + std::to_string(count) + " times"; };
    auto const attacks = [](std::int32_t count) { return count == 1 ? std::string("an attack") : std::to_string(count) + " attacks"; };
    std::vector<std::string> did;
    if (swings > 0)
        did.push_back("swung the sword" + times(swings));
    if (throws > 0)
        did.push_back(throws == 1 ? "threw a knife" : "threw " + std::to_string(throws) + " knives");
    if (parries > 0)
        did.push_back("parried " + attacks(parries));
    if (guards > 0)
        did.push_back("guarded against " + attacks(guards));
    // A blow that met nothing is worth saying only when nothing else came of it.
    if (strikes > 0)
        did.push_back(strikes == 1 ? "struck once" : "struck" + times(strikes));
    else if (parries <= 0 && guards <= 0)
        did.push_back("struck nothing");
    std::string said = ": the hero";
    for (std::size_t i = 0; i < did.size(); ++i)
        said += (i == 0 ? " " : i + 1 == did.size() ? " and " : ", ") + did[i];
    return said;
}

TapAnswer Swipe(platform::engine::Engine& engine, UiInspector& inspector, Vector2 from, std::vector<UiInspector::GestureLeg> const& legs)
{
    auto const hit = platform::ui::UiRaycaster::Raycast(engine, from);
    std::string line = "swiped";
    bool onList = false;
    for (auto* at = hit ? hit->object.Get() : nullptr; at; at = at->Parent()) {
        if (at->GetComponent<platform::ui::ScrollRect>()) {
            line += " on " + TerminalText::Escape(at->Name());
            onList = true;
            break;
        }
    }
    ContentPlaces before = Places(engine);
    DialogStates dialogs = Dialogs(engine);
    auto const* menus = Brenmar::Menu::MenuController::Instance();
    // A screen change answers the finger too, though it is no dialog.
    auto* shownMenu = menus ? menus->GetCurrentMenu() : nullptr;
    Ref<SceneObject> const menu(shownMenu ? &shownMenu->Object() : nullptr);
    bool const hadMenu = shownMenu != nullptr;
    std::optional<HeroSwipe> hero = HeroBeforeSwipe();
    inspector.Swipe(from, legs);
    return { std::move(line), true, [&engine, before = std::move(before), dialogs = std::move(dialogs), menu, hadMenu, hero, onList] {
                std::string said = Moved(before);
                if (hero)
                    said += HeroSwiped(*hero);
                std::string const changes = DialogChanges(engine, dialogs);
                if (said.empty() && onList)
                    said = ": nothing scrolled";
                auto const* controller = Brenmar::Menu::MenuController::Instance();
                auto const* now = controller ? controller->GetCurrentMenu() : nullptr;
                bool const sameScreen = hadMenu ? menu && now && &now->Object() == menu.Get() : !now;
                // Only when nothing at all answered the finger.
                if (said.empty() && changes.empty() && sameScreen)
                    said = ": nothing reacted";
                return said + changes;
            } };
}

// What keeps the screen from being ready, or empty. `moving` keeps where
// each scroll view's content was at the last look of this input (or at its
// start), so one still gliding or snapping to its page counts as busy. It
// holds handles, not addresses: a new view that the allocator put where a
// destroyed one was is new, and counts as moving on its first look.
std::string Busy(platform::engine::Engine& engine, bool startingUp, ContentPlaces& moving)
{
    using Brenmar::Menu::MenuController;
    auto* controller = MenuController::Instance();
    if (startingUp && (!controller || !controller->GetCurrentMenu()))
        return "the first screen is not there yet";
    // The connecting panel is up while the road waits for the server;
    // one with a progress bar is shown, so the player sees the bar move.
    auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
    auto* blocker = panel ? panel->canvasTouchBlock.Get() : nullptr;
    auto* bar = panel ? panel->goProgress.Get() : nullptr;
    if (blocker && blocker->IsEnabled() && !(bar && bar->ActiveInHierarchy()))
        return "the connecting panel is up";
    if (!MenuController::IsUIEnable()) {
        // A battle keeps the screen stack locked while it runs; it has
        // settled once nothing covers or blocks its display (the dialogs
        // are looked at below).
        auto const* fade = controller ? controller->imageFadeScreen.Get() : nullptr;
        auto const* touchBlocker = controller ? controller->goTochBlocker.Get() : nullptr;
        if (!Brenmar::SceneManagerUtil::IsLoaded(Brenmar::Menu::BattleSceneHandOff::BattleSceneName) || (fade && fade->IsActiveAndEnabled())
            || (touchBlocker && touchBlocker->ActiveInHierarchy()))
            return "a screen change runs";
    }
    for (auto* dialog : engine.FindObjectsOfType<Brenmar::Menu::DialogCore>()) {
        if (!dialog->Object().ActiveInHierarchy())
            continue;
        if (dialog->IsClosing())
            return TerminalText::Escape(dialog->Object().Name()) + " is closing";
        if (!dialog->IsOpened())
            return TerminalText::Escape(dialog->Object().Name()) + " is opening";
    }
    if (auto* tweens = engine.Services().Get<platform::tween::TweenRunner>(); tweens && tweens->FadesInFlight() > 0)
        return "a fade runs";
    if (Brenmar::ResourceLoader::LoadsInFlight() > 0)
        return "pictures are loading";
    ContentPlaces now = Places(engine);
    std::string scrolling;
    for (auto const& [scroll, place] : now) {
        auto const was = std::find_if(moving.begin(), moving.end(), [&scroll](auto const& entry) { return entry.first == scroll; });
        bool const still = was != moving.end() && std::fabs(was->second.x - place.x) < 0.5f && std::fabs(was->second.y - place.y) < 0.5f;
        if (scrolling.empty() && (scroll->IsDragging() || !still))
            scrolling = TerminalText::Escape(scroll->Object().Name()) + " is scrolling";
    }
    moving = std::move(now);
    return scrolling;
}

}

void UiDriver::Install(Driver& driver, platform::engine::Engine& engine)
{
    auto inspector = std::make_shared<UiInspector>(engine, driver.FrameSeconds());
    inspector->SetStepper([&driver] { driver.RunFrames(1); });
    auto view = std::make_shared<PlayerView>(*inspector);

    auto& hooks = driver.Hooks();
    // Where each scroll view was when the input began: a view that moved
    // since counts as still scrolling. Taken afresh at every input, so that
    // what an earlier command left behind does not change the answer.
    auto moving = std::make_shared<ContentPlaces>();
    auto const beginInput = [&engine, moving] { *moving = Places(engine); };
    hooks.tap = [&engine, inspector, beginInput](std::string_view name) {
        beginInput();
        return TapNamed(engine, *inspector, name);
    };
    hooks.tapAt = [&engine, inspector, beginInput](Vector2 point) {
        beginInput();
        return TapPoint(engine, *inspector, point);
    };
    hooks.swipe = [&engine, inspector, beginInput](Vector2 from, std::vector<UiInspector::GestureLeg> const& legs) {
        beginInput();
        return Swipe(engine, *inspector, from, legs);
    };
    hooks.swipeArea = [&engine](std::string_view direction) { return SwipeArea(engine, direction); };
    hooks.type = [inspector, beginInput](std::string const& text) {
        beginInput();
        return inspector->Type(text);
    };
    hooks.look = [&engine, inspector, view](std::ostream& out) { view->Print(engine, out); };
    hooks.busy = [&engine, moving](bool startingUp) { return Busy(engine, startingUp, *moving); };
    driver.Printer().AddDescriber(DescribeUi);
}

}
