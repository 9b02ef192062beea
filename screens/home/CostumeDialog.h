#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Brenmar::Menu {

class CostumeDialogData;
class CostumeDialogScrollController;
class HomeMenu;

// The receptionist costume chooser: the owned costumes as a row of
// portraits; a tap previews the costume on the home screen. The home
// screen saves the choice when the dialog closes.
class CostumeDialog : public DialogBase<CostumeDialog, CostumeDialogData> {
public:
    static constexpr char const* ClassName = "CostumeDialog";
    static constexpr char const* TemplatePath = "Menu/CostumeDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ScrollController = "CostumeContents/ScrollController";
        static constexpr std::string_view Content = "CostumeContents/ScrollController/Content";
        static constexpr std::string_view ButtonClose = "CostumeContents/ButtonClose";
        static constexpr std::array All { ScrollController, Content, ButtonClose };
    };
    static constexpr float CellSize = 240.0f;
    static constexpr float Spacing = 20.0f;
    static constexpr float Padding = 30.0f;
    // Up to this many costumes the row fits them and does not scroll.
    static constexpr std::size_t FixedWidthCount = 3;

    platform::engine::Ref<CostumeDialogScrollController> scrollController;
    platform::engine::Ref<platform::ui::RectTransform> rtScrollController;
    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;

    std::int32_t SelectedCostumeId { 0 };
    HomeMenu* HomeMenuShown() const;

    // The row's width for `count` costumes: cells, the spacing between them (none for 0 or 1) and the margins.
    static float ListWidth(std::size_t count, float cellSize, float spacing, float left, float right);

    void OnOpen() override;
    void OnOpened() override;
    platform::engine::Routine OnPrepare() override;
    void OnClose() override { }
    void OnClosed() override { }

    void OnCellButtonTapped(std::shared_ptr<Data::CostumeData> const& costume);
    void OnCloseButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    platform::engine::Ref<HomeMenu> homeMenu;
};

class CostumeDialogData : public DialogDataBase { };

}
