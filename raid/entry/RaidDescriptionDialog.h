/*
 * Declares the picture dialog and the data it opens with. The data object carries the pages in,
 * the dialog keeps its own position in them, and the bound references are what its methods draw
 * to. Opening sets the position, the tap handlers move it, and a redraw follows each change.
 */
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

class RaidDescriptionDialogData;

// The raid's paged picture book, shown before joining. It closes only from
// its last page (never by a background tap); without pages it shows its empty
// label and the close button.
class RaidDescriptionDialog : public DialogBase<RaidDescriptionDialog, RaidDescriptionDialogData> {
public:
    static constexpr char const* ClassName = "RaidDescriptionDialog";
    static constexpr char const* TemplatePath = "Menu/RaidDescriptionDialog";
    // Paths looked up from the dialog's panel when the scene is built. They must match the object
    // names in the template, so a rename there needs the same change here.
    struct Bind {
        static constexpr std::string_view DescriptionImage = "RaidDescriptionContents/DescriptionImage";
        static constexpr std::string_view EmptyLabel = "RaidDescriptionContents/EmptyLabel";
        static constexpr std::string_view CloseButton = "RaidDescriptionContents/CloseButton";
        static constexpr std::string_view NextButton = "RaidDescriptionContents/NextButton";
        static constexpr std::string_view PreviewButton = "RaidDescriptionContents/PreviewButton";
        static constexpr std::array All { DescriptionImage, EmptyLabel, CloseButton, NextButton, PreviewButton };
    };

    platform::engine::Ref<platform::ui::Image> descriptionImage;
    platform::engine::Ref<platform::engine::SceneObject> emptyLabel;
    platform::engine::Ref<platform::ui::Button> closeButton;
    platform::engine::Ref<platform::ui::Button> nextButton;
    platform::engine::Ref<platform::ui::Button> previewButton;
    // The page shown, counted from 1. It is 0 until an opening finds pages, and then stays within
    // 1 and maxPage.
    std::int32_t currentPage { 0 };
    std::int32_t maxPage { 0 };

    void OnOpen() override;
    void OnNextButtonTapped();
    void OnPreviewButtonTapped();
    // Redraws picture and buttons for currentPage; call it after changing that or maxPage.
    void SetPage();
    void SetActivePreviewButton(bool active);
    void SetActiveNextButton(bool active);
    void SetActiveCloseButton(bool active);

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void UpdateDescriptionImage();
    void UpdateActiveButton();
};

class RaidDescriptionDialogData : public DialogDataBase {
public:
    explicit RaidDescriptionDialogData(std::shared_ptr<Data::RaidDescriptionAsset const> descriptionAsset)
        : DescriptionAsset(std::move(descriptionAsset))
    {
    }
    // May be null, which OnOpen treats like an asset without pages. Shared and const: the dialog
    // reads the pages but does not change them.
    std::shared_ptr<Data::RaidDescriptionAsset const> DescriptionAsset;
};

}
