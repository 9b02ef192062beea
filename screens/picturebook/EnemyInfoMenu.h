#pragma once

#include "data/Forward.h"
#include "platform/assets/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// The enemy detail screen: name, description with the defeat count, and the
// enemy's model shown at its picture-book scale and position.
class EnemyInfoMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "EnemyInfoMenu";
    static constexpr char const* TemplatePath = "Menu/EnemyInfoMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view EnemyModelRenderer = "EnemyModelRenderer";
        static constexpr std::string_view EnemyModelRoot = "EnemyModelRoot";
        static constexpr std::string_view TextName = "TextName";
        static constexpr std::string_view TextDetail = "TextDetail";
        static constexpr std::array All { EnemyModelRenderer, EnemyModelRoot, TextName, TextDetail };
    };
    static constexpr float ModelFadeSeconds = 0.2f;

    static Brenmar::Menu::MenuInfo<EnemyInfoMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<EnemyInfoMenu>(false); }
    static void StartMenu(std::shared_ptr<Data::EnemyData> enemyData, std::int32_t slayCount, LoadedCallback onLoaded = {}, Action onUnloaded = {});
    static void RegisterScene(platform::engine::Engine& engine);
    // The detail text, with the defeat count after it when there is one.
    static std::string DetailText(std::string const& detail, std::int32_t slayCount);

    platform::engine::Ref<platform::engine::SceneObject> goEnemyModelRoot;
    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textDetail;
    platform::engine::Ref<platform::ui::RawImage> rawImageEnemyModelRenderer;
    std::shared_ptr<Data::EnemyData> enemyData;
    Action onUnloaded;
    std::int32_t slayCount { 0 };

    void OnLoaded() override;
    void OnUnload() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return "マークリング詳細"; }

    // The model placed under the root, once it arrived.
    platform::engine::SceneObject* Model() const { return m_model.Get(); }
    bool IsModelLoading() const { return m_isModelLoading; }

private:
    void OnModelArrived(std::shared_ptr<platform::assets::ObjectTemplate const> model);

    platform::engine::Ref<platform::engine::SceneObject> m_model;
    bool m_isModelLoading { false };
};

}
