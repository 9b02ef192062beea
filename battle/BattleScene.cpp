/*
 * Builds the battle scene from its template and ties the parts together. Register gives the engine
 * the build function and the services that other screens use; Build then instantiates the
 * template, adds components to the objects it finds by path and hands them to the battle manager.
 * The manager reaches the dice panel, the sections and the hero through small adapters, which hold
 * a handle and check it on each call, so those objects may go before the manager does. The order
 * inside Build matters, because later parts take references, roots or the camera from earlier
 * ones.
 */
#include "battle/BattleScene.h"

#include "battle/BattleConditionIcon.h"
#include "battle/BattleDebugMenu.h"
#include "battle/BattleGeometry.h"
#include "battle/BattleManager.h"
#include "battle/BattleMenuDialogs.h"
#include "battle/BattlePauseInfo.h"
#include "battle/BattleResource.h"
#include "battle/BattleScore.h"
#include "battle/BattleTemplateComponents.h"
#include "battle/BattleTimer.h"
#include "battle/BattleUnitIcon.h"
#include "battle/BattleView.h"
#include "battle/BattleVfx.h"
#include "battle/BattleWardaneIcon.h"
#include "battle/BossController.h"
#include "battle/DiceEffectPanel.h"
#include "battle/DiceRollInfoPanel.h"
#include "battle/BattleFieldController.h"
#include "battle/PlayerController.h"
#include "battle/EnemyAttackAnswers.h"
#include "battle/SectionController.h"
#include "battle/SkillCutinAnimationController.h"
#include "foundation/BattleDebugLog.h"
#include "foundation/BattleManagerState.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/ScreenViews.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Battle {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;

namespace {

// The hand-off's way in.
class BattleEntry final : public Menu::BattleSceneEntry {
public:
    // Forwards to a static function of the manager, so the service can be called while no battle
    // scene exists yet.
    bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle) override
    {
        return BattleManager::LoadScene(std::move(chapterData), transactionId, std::move(questStartRes), isAutoBattle);
    }
};

// The logout asks whether a battle runs.
class ManagerState final : public BattleManagerState {
public:
    // Asked afresh on each call; nothing is remembered here that could outlast the battle.
    bool IsValid() const override { return BattleManager::IsValid(); }
};

// The log facade's battle label.
class DebugLabel final : public BattleDebugLog {
public:
    bool IsValid() const override { return BattleDebugMenu::IsValid(); }
    void UpdateTextLog(std::string const& log) override
    {
        // The menu exists only when the template has its object. Without it the text is dropped.
        if (auto* menu = BattleDebugMenu::Instance())
            menu->UpdateTextLog(log);
    }
};

// The manager reaches the scene's dice panel through its handle: a panel
// gone before the manager is a roll that gives no face.
class PanelDice final : public BattleDiceFlow {
public:
    // Takes a reference, so there must be a panel at the start. Only the handle is kept; the panel
    // is not owned.
    explicit PanelDice(DiceRollInfoPanel& panel)
        : m_panel(&panel)
    {
    }
    void Setup() override
    {
        if (auto* panel = m_panel.Get())
            panel->Setup();
    }
    // Whoever waits for the roll gets an answer in either case: the panel's own, or null at once
    // when the panel is gone. Receivers of onWon therefore have to accept null, as
    // SceneHero::OnExecuteDiceRoll does.
    void Start(Won onWon) override
    {
        if (auto* panel = m_panel.Get())
            panel->StartDiceRollInfoPanel(std::move(onWon));
        else if (onWon)
            onWon(nullptr);
    }
    void Hide() override
    {
        if (auto* panel = m_panel.Get())
            panel->Hide();
    }
    void AutoDiceRoll() override
    {
        if (auto* panel = m_panel.Get())
            panel->AutoDiceRoll();
    }
    // Null once the panel is gone, so the pointer should be fetched for each use and not stored.
    DiceRollInfoPanel* Panel() const { return m_panel.Get(); }

private:
    platform::engine::Ref<DiceRollInfoPanel> m_panel;
};

// The manager reaches the scene's sections through their handle: sections
// gone before the manager run nothing and never report.
class SceneSection final : public BattleSectionFlow {
public:
    explicit SceneSection(SectionController& section)
        : m_section(&section)
    {
    }
    void Setup(std::shared_ptr<Data::QuestSectionData> const& section) override
    {
        if (auto* sections = m_section.Get())
            sections->Setup(section);
    }
    // Without sections the callback is dropped. This differs from PanelDice::Start, which still
    // answers, so a caller must not count on being told here.
    void Start(std::function<void()> onCompleted) override
    {
        if (auto* sections = m_section.Get())
            sections->StartSectionCoroutine(std::move(onCompleted));
    }
    void Stop() override
    {
        if (auto* sections = m_section.Get())
            sections->StopSectionCoroutine();
    }
    void EndSection() override
    {
        if (auto* sections = m_section.Get())
            sections->SectionClear();
    }
    void SetPause(bool isPause) override
    {
        if (auto* sections = m_section.Get())
            sections->SetPause(isPause);
    }

private:
    platform::engine::Ref<SectionController> m_section;
};

// The manager reaches the scene's hero through its handle: a hero gone
// before the manager is no hero (it never dies, drops nothing).
class SceneHero final : public BattleHeroFlow {
public:
    explicit SceneHero(PlayerController& hero)
        : m_hero(&hero)
    {
    }
    bool Exists() const override { return m_hero.Get() != nullptr; }
    bool IsDeaded() const override { return m_hero && m_hero->isDeaded; }
    // The hero's function takes the dice by reference, so a roll without a face has to be stopped
    // here, before the dereference.
    void OnExecuteDiceRoll(std::shared_ptr<Data::DiceRollData> const& dice) override
    {
        if (m_hero && dice)
            PlayerController::OnExecuteDiceRoll(*dice);
    }
    // A rate of 0 means no enhancement, so a caller can use the result without asking Exists
    // first.
    float GetDropEnhanceRate() const override { return m_hero ? PlayerController::GetDropEnhanceRate() : 0.0f; }
    // Null both when the hero is gone and before it is set up, so a caller has to check the
    // pointer even while Exists is true.
    PlayerStats const* Stats() const override { return m_hero && m_hero->IsSetUp() ? &m_hero->Stats() : nullptr; }
    void SetupWardaneIcon() override
    {
        if (wardaneIcon)
            wardaneIcon->Setup();
    }
    // The hero's skill button on the battle canvas.
    platform::engine::Ref<BattleWardaneIcon> wardaneIcon;

private:
    platform::engine::Ref<PlayerController> m_hero;
};

// Null is accepted because callers pass the result of a lookup by path directly; an object the
// template lacks is simply not placed.
void Place(SceneObject* object, platform::engine::Vector3 position)
{
    if (object)
        object->GetTransform().SetPosition(position);
}

// A trigger area of the field at its box.
void MakeArea(SceneObject* object, BattleGeometry::Box const& box)
{
    if (!object)
        return;
    // The object itself is moved to the centre of the box, so the collider needs only a size.
    object->GetTransform().SetPosition(box.center);
    auto& area = object->AddComponent<platform::physics::BoxCollider>();
    area.SetSize(box.size);
    area.SetIsTrigger(true);
}

// Gives null when the template cannot be instantiated. Otherwise the copy stays under the parent,
// and the returned controller belongs to it.
SkillCutinAnimationController* MakeCutin(platform::engine::Engine& engine, char const* path, SceneObject* parent)
{
    auto* cutin = Menu::PartTemplate::Instantiate(engine, path, parent);
    if (!cutin)
        return nullptr;
    // Switched off right after it is made, so that the cut-in does not show before a skill plays
    // it.
    cutin->SetActive(false);
    return cutin->GetComponent<SkillCutinAnimationController>();
}

// The hero's HP bar and condition rows on the battle canvas.
void BindHeroHud(platform::engine::Engine& engine, SceneObject* root, PlayerController& hero)
{
    using Bind = BattleScene::Bind;
    // Both uiHp and uiCondition are dereferenced without a check, so the hero must have created
    // them by the time AddComponent returns.
    auto& bar = *hero.uiHp;
    bar.sliderSerial = TemplateBinding::Find<platform::ui::Slider>(root, Bind::PlayerHpSliderSerial);
    bar.sliderDiff = TemplateBinding::Find<platform::ui::Slider>(root, Bind::PlayerHpSliderDiff);
    bar.imageDamping = TemplateBinding::Find<platform::ui::Image>(root, Bind::PlayerHpDamping);
    bar.textPlayerHp = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextPlayerHp);
    auto& icons = *hero.uiCondition;
    // Only the template is looked up here. Icons are instantiated from it later, so the condition
    // rows start without any made by this code.
    icons.iconPrefab = Menu::PartTemplate::Find(engine, BattleConditionIcon::TemplatePath);
    icons.iconRoot = TemplateBinding::Find(root, Bind::ConditionIconRoot);
    icons.iconHideRoot = TemplateBinding::Find(root, Bind::ConditionIconHideRoot);
}

}

// Has to run before the scene is opened. The services are in place from this moment, long before
// Build runs, so they find the manager and the debug menu at call time instead of holding on to
// them.
void BattleScene::Register(platform::engine::Engine& engine)
{
    engine.RegisterScene(SceneName, [](platform::engine::Engine& e, platform::engine::Scene&) { Build(e); });
    // The enemy models are also shown outside the battle (the picture book).
    BattleTemplateComponents::Register(engine);
    auto& services = engine.Services();
    services.Emplace<Menu::BattleSceneEntry, BattleEntry>();
    services.Emplace<BattleManagerState, ManagerState>();
    services.Emplace<BattleDebugLog, DebugLabel>();
    // From here on BattleResultDialogs::Current gives the real dialogs instead of the plain form
    // that only logs.
    services.Emplace<BattleResultDialogs, BattleMenuDialogs>();
    services.Emplace<Menu::BattlePauseSource, BattlePauseInfo>();
    Menu::ScreenViews::Register(engine, "battle", BattleView::Describe);
}

// Gives null only when the template is absent or cannot be instantiated. A single object absent
// from the template does not stop the build: its field stays empty or its part is left out.
BattleManager* BattleScene::Build(platform::engine::Engine& engine)
{
    // Called here as well as in Register, so that Build also works on an engine where only Build
    // was called. The registration must therefore bear being repeated.
    BattleTemplateComponents::Register(engine);
    auto description = Menu::PartTemplate::Find(engine, TemplatePath);
    auto* root = description ? description->Instantiate(engine, nullptr) : nullptr;
    if (!root)
        return nullptr;
    auto find = [root](std::string_view path) { return TemplateBinding::Find(root, path); };

    engine.CreateObject("BattleTimer", root).AddComponent<BattleTimer>();
    // The effect maker and the resource holder come before the loading.
    auto& vfx = engine.CreateObject("BattleVfx", root).AddComponent<BattleVfx>();
    // The three roots are set before the cut-ins, because MakeCutin below takes the menu root as
    // its parent.
    vfx.vfxFiledRoot = find(Bind::VfxFieldRoot);
    vfx.vfxMneuRoot = find(Bind::VfxMenuRoot);
    vfx.vfxDiceRoot = find(Bind::VfxDiceRoot);
    vfx.skillSingleCutin = MakeCutin(engine, SingleCutinPath, vfx.vfxMneuRoot.Get());
    vfx.skillDoubleCutin = MakeCutin(engine, DoubleCutinPath, vfx.vfxMneuRoot.Get());
    engine.CreateObject("BattleResource", root).AddComponent<BattleResource>().SetupEditorValues();

    Place(find(Bind::CameraRoot), BattleGeometry::CameraRootPosition);
    Place(find(Bind::EnemyRoot), BattleGeometry::EnemyRootPosition);
    Place(find(Bind::EnemyMoveTarget), BattleGeometry::EnemyMoveTargetPosition);
    MakeArea(find(Bind::FrontArea), BattleGeometry::FrontArea);
    MakeArea(find(Bind::CenterArea), BattleGeometry::CenterArea);
    MakeArea(find(Bind::BackArea), BattleGeometry::BackArea);
    MakeArea(find(Bind::WardaneArea), BattleGeometry::WardaneArea);
    auto& sections = engine.CreateObject("SectionController", root).AddComponent<SectionController>();
    // The index runs beside the paths, so PopArea0 gets position 0 and PopArea2 position 2.
    // PopAreaPositions needs an entry for each path.
    for (std::size_t i = 0; auto path : { Bind::PopArea0, Bind::PopArea1, Bind::PopArea2 }) {
        Place(find(path), BattleGeometry::PopAreaPositions[i++]);
        // Added even when the object is not found, so that the index of an area keeps its meaning.
        sections.enemyUnitPopAreas.emplace_back(find(path));
    }
    sections.sliderWaveProgress = TemplateBinding::Find<platform::ui::Slider>(root, Bind::WaveProgress);
    auto& boss = engine.CreateObject("BossController", root).AddComponent<BossController>();
    boss.canvasGroup = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::BossHp);
    boss.sliderSerial = TemplateBinding::Find<platform::ui::Slider>(root, Bind::BossSliderSerial);
    boss.sliderDiff = TemplateBinding::Find<platform::ui::Slider>(root, Bind::BossSliderDiff);
    boss.imageFillHp = TemplateBinding::Find<platform::ui::Image>(root, Bind::BossFill);

    auto& manager = engine.CreateObject("BattleManager", root).AddComponent<BattleManager>();
    // The camera is made before the hero and the boss receive it. Without a camera object the
    // manager's field is left unset and both get that same value.
    if (auto* camera = find(Bind::MainCamera))
        manager.mainCamera = &camera->AddComponent<platform::ui::Camera>();
    // The manager shares ownership of the adapter only; the section controller itself belongs to
    // its scene object.
    manager.sectionController = std::make_shared<SceneSection>(sections);
    auto& hero = engine.CreateObject("PlayerController", root).AddComponent<PlayerController>();
    hero.fieldCamera = manager.mainCamera;
    hero.uiCanvs = TemplateBinding::Find<platform::ui::RectTransform>(root, Bind::BattleCanvas);
    hero.imageStaminaGauge = TemplateBinding::Find<platform::ui::Image>(root, Bind::StaminaGauge);
    hero.imageFillPlayerHp = TemplateBinding::Find<platform::ui::Image>(root, Bind::PlayerHpFill);
    BindHeroHud(engine, root, hero);
    // Kept under its own type until the icon is attached, since wardaneIcon is a field of
    // SceneHero and not of the interface. It is then moved into the manager and must not be used
    // here any more.
    auto sceneHero = std::make_shared<SceneHero>(hero);
    if (auto* button = find(Bind::WardaneIcon))
        sceneHero->wardaneIcon = BattleWardaneIcon::Attach(*button);
    manager.hero = std::move(sceneHero);
    hero.skillExecutor = BattleManager::SkillExecutor();
    auto& field = engine.CreateObject("BattleFieldController", root).AddComponent<BattleFieldController>();
    manager.field = std::make_shared<BattleFieldController::SceneFlow>(field);
    hero.enemyAttacks = std::make_shared<EnemyAttackAnswers>();
    // The boss was made before the camera existed, so its camera is filled in only now.
    boss.fieldCamera = manager.mainCamera;
    manager.goBgRoot = find(Bind::BgRoot);
    if (auto* canvas = find(Bind::BattleCanvas)) {
        // The input switch is added here, whereas the canvas group on the next line has to come
        // with the template.
        manager.eventSystem = &canvas->AddComponent<platform::ui::SceneInputSwitch>();
        manager.canvasGroup = canvas->GetComponent<platform::ui::CanvasGroup>();
    }
    manager.unitIconRoot = find(Bind::UnitIconRoot);
    auto unitIcons = std::make_shared<BattleUnitIconMaker>();
    // Captures nothing and calls a static function, so the icons can keep this callback without
    // holding a pointer to the hero.
    unitIcons->onUnitSkillExecuted = [] { PlayerController::OnUseUnitSkill(); };
    unitIcons->iconPrefab = Menu::PartTemplate::Find(engine, BattleUnitIcon::TemplatePath);
    manager.unitIconFlow = std::move(unitIcons);
    manager.enemyRoot = find(Bind::EnemyRoot);
    manager.enemyMoveTarget = find(Bind::EnemyMoveTarget);
    manager.enemyBackArea = find(Bind::BackArea);
    manager.enemyCenterArea = find(Bind::CenterArea);
    manager.enemyFrontArea = find(Bind::FrontArea);
    manager.toggleAutoBattle = TemplateBinding::Find<platform::ui::Toggle>(root, Bind::ToggleAutoBattle);
    manager.goTimeCount = find(Bind::TimeCount);
    manager.textTimeCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextTimeCount);
    auto score = std::make_shared<BattleScore>();
    score->textScore = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextScore);
    score->textStoreScore = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextStoreScore);
    score->goComboPanel = find(Bind::ComboPanel);
    score->textCombo = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCombo);
    score->textComboBonus = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextComboBonus);
    // The description can be dereferenced here: a null one would have left root null and ended
    // Build above. The settings come from the template, so score values can change without
    // touching this code.
    score->ReadSettings(Menu::PartTemplate::Settings(*description, "score"));
    manager.battleScore = std::move(score);
    // If the template has no dice panel, no adapter is made and the manager's field keeps its
    // initial value.
    if (auto* object = find(Bind::DiceRollInfoPanel)) {
        auto& dice = object->AddComponent<DiceRollInfoPanel>();
        dice.textPleaseTouchScreen = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextPleaseTouchScreen);
        dice.buttonNext = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonNext);
        if (auto* panels = find(Bind::EffectPanels)) {
            // One entry for each child in the template's order, so rearranging the children
            // changes which panel an index means.
            for (auto* child : panels->Children())
                dice.effectPanels.push_back(child->GetComponent<DiceEffectPanel>());
        }
        // The panel turns the same root under which BattleVfx creates the dice, so the two must
        // stay the same object.
        dice.rootRotateDice = vfx.vfxDiceRoot;
        if (auto* holder = dice.rootRotateDice.Get())
            dice.originRotateDicePos = holder->GetTransform().LocalPosition();
        manager.diceRollInfoPanel = std::make_shared<PanelDice>(dice);
    }
    if (auto* banner = find(Bind::Warning))
        manager.warning = &banner->AddComponent<Pellorin::KeepToFadeInOut>();
    // The click handler keeps a handle instead of a plain pointer. If the button is pressed after
    // the manager is gone, the check fails and nothing happens.
    platform::engine::Ref<BattleManager> self(&manager);
    manager.buttonOption = TemplateBinding::OnClick(root, Bind::ButtonOption, [self] {
        if (self)
            self->OnOptionButtonTapped();
    });
    // The debug menu component exists only if the template carries its object; DebugLabel then
    // finds it through BattleDebugMenu::Instance.
    if (auto* debug = find(Bind::DebugMenu))
        debug->AddComponent<BattleDebugMenu>().textLog = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextLog);
    // The manager belongs to its scene object. Callers may use the pointer but must not delete it.
    return &manager;
}

}
