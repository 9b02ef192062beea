#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "screens/presents/ReceiveResultCellData.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class ReceiveInfo;
class PresentGetReceiveInfo;
}

namespace Brenmar::Menu {

class ReceiveResultDialogData;
class ReceiveResultDialogScrollController;

// What the player has just received, as a list of reward rows; opening it
// applies the receipt to the player's records, once, whether or not the
// player reads the list. The frame's height follows the row count.
class ReceiveResultDialog : public DialogBase<ReceiveResultDialog, ReceiveResultDialogData> {
public:
    static constexpr char const* ClassName = "ReceiveResultDialog";
    static constexpr char const* TemplatePath = "Menu/ReceiveResultDialog";
    struct Bind {
        static constexpr std::string_view ScrollView = "ReceiveResultContents/ScrollView";
        static constexpr std::string_view Content = "ReceiveResultContents/ScrollView/Content";
        static constexpr std::string_view ButtonClose = "ReceiveResultContents/ButtonClose";
        static constexpr std::array All { ScrollView, Content, ButtonClose };
    };
    static constexpr float FrameWidth = 950.0f;
    static constexpr float CellSize = 220.0f;
    static constexpr float FadeSeconds = 0.25f;

    platform::engine::Ref<platform::ui::CanvasGroup> canvasScrollView;
    platform::engine::Ref<platform::ui::RectTransform> dialogFrame;
    platform::engine::Ref<ReceiveResultDialogScrollController> scrollController;
    std::vector<ReceiveResultCellData> receiveDataList;

    // 628 for one row, 847 for two, 1070 for any other count.
    static float FrameHeight(std::size_t rowCount);
    // The rows of a receipt against the player's records as they are now,
    // gems and material first.
    static std::vector<ReceiveResultCellData> RowsOf(Data::ReceiveInfo const& receive);
    // Adds the gems and material and merges the records into the player.
    static void Apply(Data::ReceiveInfo const& receive);

    void OnOpen() override;
    void OnOpened() override;
    void OnCloseButtonTapped() { Close(); }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    bool m_applied { false };
    platform::tween::TweenHandle m_fade;
};

class ReceiveResultDialogData : public DialogDataBase {
public:
    explicit ReceiveResultDialogData(std::shared_ptr<Data::ReceiveInfo> receiveInfo);
    // The receive part of a present or mission-reward receipt; gems beyond
    // the int range are clamped (logged).
    explicit ReceiveResultDialogData(Data::PresentGetReceiveInfo const& receive);

    std::shared_ptr<Data::ReceiveInfo> ReceiveInfo;
};

}
