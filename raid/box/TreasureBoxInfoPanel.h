/*
 * Declares the component that shows one treasure box and takes its taps. Create builds it from the
 * template and binds its buttons, and Setup then hands it the box, the delete mode and a callback;
 * TreasureBoxMenu calls the two in that order for each slot it fills. Later mode changes arrive
 * through SetDeleteMode, while the footer reaches the panel through its UnlockingTimeReceiver
 * base.
 */
#pragma once

#include "data/Forward.h"
#include "data/player/TreasureBoxOpenType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/parts/FooterBadgeSource.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class OpenBoxResponse;
class TreasureBoxInfo;
}

namespace Brenmar::Menu {

// One slot of the box screen: the box's picture (open once unlocked), its
// state panel, the unlock, open and delete buttons. The unlocking box's slot
// registers with the footer, which counts it down every 0.2 s.
class TreasureBoxInfoPanel : public platform::engine::Component, public UnlockingTimeReceiver {
public:
    static constexpr char const* TemplatePath = "Menu/TreasureBoxInfoPanel";
    // Paths start at the template's root and a slash steps into a child. Renaming a panel in the
    // template therefore touches each path that runs through it: UnlockingPanel, for one, begins
    // four of them.
    struct Bind {
        static constexpr std::string_view ImageTreasureBox = "ImageTreasureBox";
        static constexpr std::string_view ImageTreasureBoxOpen = "ImageTreasureBoxOpen";
        static constexpr std::string_view TextDropChapterName = "TextDropChapterName";
        static constexpr std::string_view InfoButton = "InfoButton";
        static constexpr std::string_view LockingPanel = "LockingPanel";
        static constexpr std::string_view TextNeedTime = "LockingPanel/TextNeedTime";
        static constexpr std::string_view StartUnlockButton = "LockingPanel/StartUnlockButton";
        static constexpr std::string_view UnlockingPanel = "UnlockingPanel";
        static constexpr std::string_view TextRemainTime = "UnlockingPanel/TextRemainTime";
        static constexpr std::string_view OpenBoxByGemButton = "UnlockingPanel/OpenBoxByGemButton";
        static constexpr std::string_view TextCost = "UnlockingPanel/OpenBoxByGemButton/TextCost";
        static constexpr std::string_view UnlockedPanel = "UnlockedPanel";
        static constexpr std::string_view UnlockedButton = "UnlockedPanel/UnlockedButton";
        static constexpr std::string_view DeletePanel = "DeletePanel";
        static constexpr std::string_view DeleteBoxButton = "DeletePanel/DeleteBoxButton";
        // Repeats the fifteen paths above by hand. The array's size is deduced, so a path added
        // above but left out here raises no compile error.
        static constexpr std::array All { ImageTreasureBox, ImageTreasureBoxOpen, TextDropChapterName, InfoButton, LockingPanel, TextNeedTime,
            StartUnlockButton, UnlockingPanel, TextRemainTime, OpenBoxByGemButton, TextCost, UnlockedPanel, UnlockedButton, DeletePanel,
            DeleteBoxButton };
    };
    static constexpr char const* BackMenuName = "TreasureBoxMenu";
    static constexpr char const* StartUnlockMessage = "解錠を開始しますか?";
    static constexpr char const* OpenNowMessage = "解錠しますか?";
    static constexpr char const* AlreadyReadyMessage = "解錠に必要な時間経過済みです。";
    static constexpr char const* NoGemMessage = "所持ダイヤ数が不足しています。";
    static constexpr char const* NoKeyMessage = "所持鍵数が不足しています。";

    platform::engine::Ref<platform::ui::Image> imageTreasureBox;
    platform::engine::Ref<platform::ui::Image> imageTreasureBoxOpen;
    platform::engine::Ref<platform::engine::SceneObject> goLockingPanel;
    platform::engine::Ref<platform::engine::SceneObject> goUnlockingPanel;
    platform::engine::Ref<platform::engine::SceneObject> goUnlockedPanel;
    platform::engine::Ref<platform::engine::SceneObject> goUnlockedButton;
    platform::engine::Ref<platform::engine::SceneObject> goDeletePanel;
    platform::engine::Ref<platform::ui::Button> buttonInfo;
    platform::engine::Ref<platform::ui::Text> textDropChapterName;
    platform::engine::Ref<platform::ui::Text> textRemainTime;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::ui::Text> textNeedTime;

    // Shared ownership: a record held here stays alive even after the user's box list drops it.
    std::shared_ptr<Data::TreasureBoxInfo> treasureBoxInfo;
    // TreasureBoxMenu passes a callback that rebuilds its whole list, which also asks the engine
    // to destroy this panel. Code that calls it must not count on the panel afterwards.
    std::function<void()> onDeleted;
    bool isLinkToMenuFooter { false };
    bool isDeleteMode { false };

    // A slot from its template under `parent`, its buttons bound; null (logged)
    // when the package lacks the template.
    static TreasureBoxInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);

    // Comes after Create, which knows nothing of the box. The menu passes its current delete mode,
    // so a panel built while deleting is on gets that mode from the start.
    TreasureBoxInfoPanel* Setup(std::shared_ptr<Data::TreasureBoxInfo> info, bool deleteMode, std::function<void()> deleted);
    // The menu calls this on its living panels when the mode switches; panels made later get the
    // mode through Setup instead.
    void SetDeleteMode(bool mode);
    void UpdatePanelByStatus();
    // The spelling has to match the one in UnlockingTimeReceiver, or the override no longer
    // compiles. The optional lets the caller pass no time at all.
    void UpdateUnlocingTime(std::optional<std::string> updateBoxTime) override;
    void UnLinkToMenuFooter(bool isForceRefresh);

    void OnStartUnlockButtonTapped();
    void OnOpenBoxByGemButtonTapped();
    void OnOpenBoxByTimeButtonTapped();
    void OnOpenInfoDialogButtonTapped();
    void OnDeleteBoxButtonTapped();

    // Whether the chosen way may open the box now; otherwise the reason is shown.
    bool CanOpneTreasureBoxByGem() const;
    bool CanOpneTreasureBoxByKey() const;

protected:
    void OnDestroy() override;

private:
    void OnOpenBoxSelect();
    void OpenBox(Data::TreasureBoxOpenType openType);
};

}
