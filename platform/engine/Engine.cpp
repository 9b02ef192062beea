/*
 * Runs the engine's frame loop, makes and reissues objects, builds templates and finds objects by
 * path or name. Step drives one frame through the lifecycle, routines, hooks, scene loader and
 * destroy queue. CreateObjectWith and Reissue put objects in a scene, then hand their components
 * to the lifecycle, which numbers them and runs their creation steps. Instantiate and Reissue work
 * between BeginBuild and EndBuild, so those steps wait until the tree is complete.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform::engine {

namespace {
Engine* s_current = nullptr;
// Shared by all engines, so while one runs a frame, Step on another is refused too.
bool s_stepping = false;

void RunHooks(std::deque<std::function<void()>>& hooks)
{
    // Hooks added by a hook wait for the next round. A deque keeps the running
    // hook where it is while one is added, so none is copied each frame.
    std::size_t const count = hooks.size();
    for (std::size_t i = 0; i < count; ++i)
        hooks[i]();
}
}

Engine::Engine()
    : m_previous(s_current)
{
    s_current = this;
}

Engine::~Engine()
{
    // Destruction steps may create objects or ask for loads; a few rounds
    // settle it, and whatever is left after that is freed without steps.
    for (int round = 0; round < 4; ++round) {
        m_scenes.DestroyAll();
        if (m_scenes.Loaded().empty())
            break;
    }
    m_routines.Clear();
    m_frameHooks.clear();
    // The services go while this engine is still the current one, so code run by their destruction
    // can still reach it through Current.
    m_services.Clear();
    s_current = m_previous;
}

Engine* Engine::Current() { return s_current; }

void Engine::Step(float deltaSeconds)
{
    if (s_stepping) {
        platform::Log::Error("Engine: Step was called from inside a frame; ignored");
        return;
    }
    // Component steps are guarded by the lifecycle, but hooks are called bare: an exception from
    // one leaves Step, and a flag left set would refuse every later frame.
    struct SteppingFlag {
        SteppingFlag() { s_stepping = true; }
        ~SteppingFlag() { s_stepping = false; }
    } stepping;
    m_time.Advance(deltaSeconds);
    // A component joins the fixed, frame and late lists only once started, so one started here
    // takes those steps in this same frame.
    m_lifecycle.RunStarts();
    RunFixedSteps();
    m_lifecycle.RunFrameSteps();
    m_routines.Step();
    RunHooks(m_frameHooks);
    m_lifecycle.RunLateFrameSteps();
    m_scenes.CompleteDue(m_time.FrameCount());
    m_destroyQueue.Flush();
    m_scenes.FinishUnloads();
    m_lifecycle.DropDestroyed();
    m_debugLines.Expire(m_time.UnscaledTime());
}

void Engine::AddFrameHook(std::function<void()> hook)
{
    if (hook)
        m_frameHooks.push_back(std::move(hook));
}

void Engine::AddFixedStepHook(std::function<void()> hook)
{
    if (hook)
        m_fixedStepHooks.push_back(std::move(hook));
}

void Engine::RunFixedSteps()
{
    auto const due = m_fixedClock.Advance(m_time.DeltaTime(), m_time.FixedDeltaTime());
    if (due.droppedSeconds > 0.0) {
        platform::Log::Info("Engine: a long frame ran " + std::to_string(due.steps) + " fixed steps (the most a frame runs) and dropped "
            + std::to_string(due.droppedSeconds) + " s of scaled time");
    }
    // RunHooks counts anew on each pass: a hook added in the first of three steps already runs in
    // the second, within the same frame.
    for (int step = 0; step < due.steps; ++step) {
        m_lifecycle.RunFixedSteps();
        RunHooks(m_fixedStepHooks);
    }
}

SceneObject& Engine::CreateObjectWith(std::string name, SceneObject* parent, std::unique_ptr<Transform> transform, std::uint8_t steps, std::uint32_t componentClass)
{
    transform->m_steps = steps;
    transform->m_class = componentClass;
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& created = *object;
    Transform& createdTransform = *transform;
    object->SetTransform(std::move(transform));
    if (parent) {
        object->m_parent = parent;
        object->m_scene = parent->m_scene;
        parent->m_children.Append(std::move(object));
    } else {
        Scene& scene = m_scenes.Target();
        object->m_scene = &scene;
        scene.m_roots.Append(std::move(object));
    }
    // Must come before Added, which reads the active state and, outside a build, runs OnCreate and
    // OnEnable at once.
    created.RefreshActiveInHierarchy();
    m_lifecycle.Added(createdTransform);
    return created;
}

SceneObject& Engine::Reissue(std::unique_ptr<SceneObject> retired, SceneObject* parent, std::function<void(SceneObject&)> const& restore)
{
    m_lifecycle.BeginBuild();
    std::vector<SceneObject*> tree = m_reissueTree.Take();
    retired->AppendTree(tree);
    // The lifecycle creates nothing on an object marked as destroying, so the marks must be gone
    // before EndBuild runs the creation steps.
    for (SceneObject* member : tree)
        member->SetDestroying(false);
    SceneObject& object = SceneObject::Reinsert(std::move(retired), parent, parent ? *parent->GetScene() : m_scenes.Target());
    if (restore) {
        try {
            restore(object);
        } catch (std::exception const& error) {
            platform::Log::Error("Engine: restoring the reissued '" + object.Path() + "' failed: " + error.what());
        }
    }
    std::vector<Component*> components = m_reissueComponents.Take();
    for (SceneObject* member : tree) {
        for (auto const& component : member->m_components)
            components.push_back(component.get());
    }
    // The tree walk groups components by object, not by age, so the old numbers give the order.
    // Old numbers 12, 15, 13 are visited as 12, 13, 15 and become 40, 41, 42 when 40 is next.
    std::sort(components.begin(), components.end(), [](Component const* a, Component const* b) { return a->m_sequence < b->m_sequence; });
    for (Component* component : components)
        m_lifecycle.Reissued(*component);
    // Both lists go back before EndBuild, whose creation steps may call Reissue again.
    m_reissueComponents.Give(components);
    m_reissueTree.Give(tree);
    m_lifecycle.EndBuild();
    return object;
}

std::vector<Scene*> Engine::SearchOrder() const
{
    std::vector<Scene*> order = m_scenes.Loaded();
    // The kept scene comes last, and only when it has roots; otherwise a null is pushed and popped
    // again just below.
    order.push_back(const_cast<SceneLoader&>(m_scenes).Kept().RootCount() ? &const_cast<SceneLoader&>(m_scenes).Kept() : nullptr);
    if (!order.back())
        order.pop_back();
    return order;
}

SceneObject* Engine::FindObject(std::string_view path) const
{
    // The first colon splits the path: "Town:Root/Child" looks for "Root/Child" in "Town" alone.
    // An unknown scene gives null, without trying the others.
    if (auto const colon = path.find(':'); colon != std::string_view::npos) {
        Scene* scene = m_scenes.Find(path.substr(0, colon));
        return scene ? scene->Find(path.substr(colon + 1)) : nullptr;
    }
    for (Scene* scene : SearchOrder()) {
        if (auto* found = scene->Find(path))
            return found;
    }
    return nullptr;
}

namespace {
SceneObject* FindByName(SceneObject& object, std::string_view name)
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name() == name)
        return &object;
    for (SceneObject* child : object.Children()) {
        if (auto* found = FindByName(*child, name))
            return found;
    }
    return nullptr;
}
}

SceneObject* Engine::FindObjectByName(std::string_view name) const
{
    for (Scene* scene : SearchOrder()) {
        for (SceneObject* root : scene->RootObjects()) {
            if (auto* found = FindByName(*root, name))
                return found;
        }
    }
    return nullptr;
}

SceneObject* Engine::Instantiate(std::string_view templateName, SceneObject* parent)
{
    TemplateBuilder const* found = m_templates.Find(templateName);
    if (!found) {
        platform::Log::Error("Engine: no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    TemplateBuilder builder = *found; // the builder may register templates itself
    SceneObject* root = nullptr;
    // EndBuild also runs after a builder throws, which keeps the build depth balanced. Unless an
    // outer build is open, OnCreate and OnEnable have run by the time the root is returned;
    // OnStart waits for RunStarts.
    m_lifecycle.BeginBuild();
    try {
        root = builder(*this, parent);
    } catch (std::exception const& error) {
        platform::Log::Error("Engine: building template '" + std::string(templateName) + "' failed: " + error.what());
    }
    m_lifecycle.EndBuild();
    if (!root)
        platform::Log::Error("Engine: template '" + std::string(templateName) + "' built nothing");
    return root;
}

void Engine::ReportMissingComponent(std::string_view templateName, SceneObject& root)
{
    platform::Log::Error("Engine: template '" + std::string(templateName) + "' has no component of the requested type");
    // The copy's creation steps may already have run. With no delay, Destroy takes it out of the
    // step lists now, and the next flush frees it.
    Destroy(root);
}

}
