#pragma once

#include "data/Forward.h"
#include "data/MasterSprites.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class CostumeDialog;

// One portrait of the costume chooser's row; reused as the row is reloaded.
class CostumeIcon : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/CostumeIcon";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ImageSelected = "ImageSelected";
        static constexpr std::array All { ImageSelected };
    };

    platform::engine::Ref<platform::ui::Image> imageCostumeIcon;
    platform::engine::Ref<platform::ui::Image> imageSelected;
    std::function<void(std::shared_ptr<Data::CostumeData>)> onCellButtonClicked;
    // The portrait load in flight; the icon counts as loading while it is set.
    std::optional<std::string> asyncLoadImgId;

    // An icon with its button, portrait and selection frame under `parent`,
    // from its template; null (logged) when the package lacks it.
    static CostumeIcon* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);

    void SetData(CostumeDialog* dialog, std::shared_ptr<Data::CostumeData> data);
    void UpdateCell();
    void UpdateCellDynamicView();
    void OnCellButtonClick();
    bool IsLoading() const { return asyncLoadImgId.has_value(); }
    std::shared_ptr<Data::CostumeData> const& Data() const { return _data; }

protected:
    void OnDestroy() override;

private:
    void OnPortraitArrived(std::uint64_t request, Data::SpriteRef sprite);

    platform::engine::Ref<CostumeDialog> _dialog;
    std::shared_ptr<Data::CostumeData> _data;
    // A reused icon's older portrait answers are told apart by this number.
    std::uint64_t m_portraitRequest { 0 };
};

}
