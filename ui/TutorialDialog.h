#pragma once

#include "foundation/HelpImageId.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class TutorialDialogData;

// One tutorial picture: the set's image id, with "_{index}" for pages after
// the first, loaded as a help image into the dialog's picture.
class TutorialDialog : public DialogBase<TutorialDialog, TutorialDialogData> {
public:
    static constexpr char const* ClassName = "TutorialDialog";
    // The dialog's panel in the package; the parts bound by name path in a copy of it.
    static constexpr char const* TemplatePath = "Menu/Dialogs/TutorialDialog";
    struct Bind {
        static constexpr std::string_view ImageTutorialIcon = "ImageTutorialIcon";
        static constexpr std::string_view ButtonClose = "ButtonClose";
        static constexpr std::array All { ImageTutorialIcon, ButtonClose };
    };

    platform::engine::Ref<platform::ui::Image> imageTutorialIcon;

    bool IsUnscaledTime() const override { return true; }
    void OnOpen() override;
    void OnClose() override { }
    void OnClosed() override { }

    // The picture's asset id; none for a set that has no images.
    static std::optional<std::string> TutorialImageId(HelpImageId id, std::int32_t imageIndex);

    static void RegisterScene(platform::engine::Engine& engine);
};

class TutorialDialogData : public DialogDataBase {
public:
    explicit TutorialDialogData(Brenmar::HelpImageId id, std::int32_t index = 0)
        : HelpImageId(id)
        , ImageIndex(index)
    {
    }

    Brenmar::HelpImageId HelpImageId;
    std::int32_t ImageIndex;
};

}
