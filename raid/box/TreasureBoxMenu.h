/*
 * Declares the box screen: its template paths, its references into the built scene and the state
 * its methods share. RegisterScene has to run before StartMenu can open the screen, since it
 * installs the builder that fills those references. After that the overridden On... methods drive
 * the work, with the panel list, the delete flag and the raid record passing results from one to
 * the next.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class RaidInfoResponse;
}

namespace Brenmar::Menu {

class TreasureBoxInfoPanel;

// The footer's box screen: the owned boxes in six slots, the delete mode
// switch, and while the raid is live the own boss's escape countdown.
class TreasureBoxMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "TreasureBoxMenu";
    static constexpr char const* TemplatePath = "Menu/TreasureBoxMenu";
    // Sizes goTreasureBoxRoots and bounds the loop that reads Bind::Slots, so it must not exceed
    // the number of paths there. Another slot needs a new path, an entry in Slots and in All, and
    // a higher count.
    static constexpr std::size_t SlotCount = 6;
    struct Bind {
        static constexpr std::string_view Slot0 = "Slots/Slot0";
        static constexpr std::string_view Slot1 = "Slots/Slot1";
        static constexpr std::string_view Slot2 = "Slots/Slot2";
        static constexpr std::string_view Slot3 = "Slots/Slot3";
        static constexpr std::string_view Slot4 = "Slots/Slot4";
        static constexpr std::string_view Slot5 = "Slots/Slot5";
        static constexpr std::string_view EnableDeleteBoxButton = "EnableDeleteBoxButton";
        static constexpr std::string_view DisableDeleteBoxButton = "DisableDeleteBoxButton";
        static constexpr std::string_view DeleteModePanel = "DeleteModePanel";
        static constexpr std::string_view RaidAnnounceArea = "RaidAnnounceArea";
        static constexpr std::string_view TextAnnounceRaidBoss = "RaidAnnounceArea/TextAnnounceRaidBoss";
        static constexpr std::string_view TextAnnouncePop = "RaidAnnounceArea/TextAnnouncePop";
        static constexpr std::string_view TextEscapeText = "RaidAnnounceArea/TextEscapeText";
        static constexpr std::string_view TextEscapeTime = "RaidAnnounceArea/TextEscapeTime";
        // The order matters: entry i becomes goTreasureBoxRoots[i], which shows box i.
        static constexpr std::array Slots { Slot0, Slot1, Slot2, Slot3, Slot4, Slot5 };
        static constexpr std::array All { Slot0, Slot1, Slot2, Slot3, Slot4, Slot5, EnableDeleteBoxButton, DisableDeleteBoxButton, DeleteModePanel,
            RaidAnnounceArea, TextAnnounceRaidBoss, TextAnnouncePop, TextEscapeText, TextEscapeTime };
    };
    static constexpr char const* RaidBossBackMenuName = "RaidMainMenu";

    // The return type is written out in full because inside this class the bare name MenuInfo
    // means this function, not the template.
    static Brenmar::Menu::MenuInfo<TreasureBoxMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<TreasureBoxMenu>(true); }
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // An entry is empty when the template has no object at that path; its box is then not shown.
    std::array<platform::engine::Ref<platform::engine::SceneObject>, SlotCount> goTreasureBoxRoots {};
    platform::engine::Ref<platform::engine::SceneObject> goEnableDeleteBoxButton;
    platform::engine::Ref<platform::engine::SceneObject> goDisableDeleteBoxButton;
    platform::engine::Ref<platform::engine::SceneObject> goDeleteModePanel;
    platform::engine::Ref<platform::engine::SceneObject> goRaidAnnounceArea;
    platform::engine::Ref<platform::ui::Text> textAnnounceRaidBoss;
    platform::engine::Ref<platform::ui::Text> textAnnouncePop;
    platform::engine::Ref<platform::ui::Text> textEscapeText;
    platform::engine::Ref<platform::ui::Text> textEscapeTime;

    // Holds only panels that were really created, so it can be shorter than the box list.
    std::vector<platform::engine::Ref<TreasureBoxInfoPanel>> treasureBoxInfoPanels;
    // Null when there is no user or no raid record. The countdown replaces it each second.
    std::shared_ptr<Data::RaidInfoResponse> raidInfo;
    bool isDeleteMode { false };
    // True only when both flags below are; it decides whether the tutorial page may open.
    bool isPrepareCompleted { false };
    bool isPrepareTreasureCompleted { false };
    bool isPrepareRaidInfoCompleted { false };

    void OnLoaded() override;
    void OnEnterStart() override;
    void OnEnterEnd() override;
    void OnLeaveStart() override;
    platform::engine::Routine OnPrepare() override;
    std::string InfoUrl() const override;

    // Also called by a panel's deletion callback, so it must cope with panels that are already
    // there.
    void CreateTreasureBoxList();
    void SetEnableDeleteMode(bool mode);
    void OnEnableDeleteModeButtonTapped();
    void OnDisableDeleteModeButtonTapped();
    void RaidAnnounce();
    void OnMoveRaidBossInfo();

private:
    void DestroyPanels();
    // False (the area hidden) once the boss has escaped.
    bool SetEscapeText(std::int32_t seconds);
    platform::engine::Routine WorkingCountDown();

    // Empty while no countdown runs, which is what the code tests before stopping one.
    platform::engine::RoutineHandle m_countDown;
};

}
