/*
 * Declares the row that CostumeDialog fills through SetDataList and then queries or refreshes as
 * the selection changes. The scroll references and sizes have to be set before SetDataList,
 * because the layout is computed from them at that moment.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Menu {

class CostumeDialog;
class CostumeIcon;

// The costume chooser's horizontal row: one reused CostumeIcon per costume,
// laid side by side on the scroll view's content.
class CostumeDialogScrollController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;
    // Shown when there are costumes.
    platform::engine::Ref<platform::engine::SceneObject> view;
    // Changing a size later moves no icon until the next SetDataList lays the row out again.
    float cellSize { 0.0f };
    float spacing { 0.0f };
    float paddingLeft { 0.0f };
    float paddingRight { 0.0f };

    void SetDataList(CostumeDialog* dialog, std::vector<std::shared_ptr<Data::CostumeData>> data, float normalizedPosition,
        std::function<void(std::shared_ptr<Data::CostumeData>)> onCellButtonTapped);
    bool IsActiveCellNowLoading() const;
    // Updates the selection frames alone, while RefreshActiveCellViews refills each active icon
    // and requests its portrait again.
    void RefreshActiveCellDynamicViews();
    void RefreshActiveCellViews();
    float ScrollPosition() const;
    float NormalizedScrollPosition() const;

    // Counts costumes, which can exceed the icons when creating one fails.
    int NumberOfCells() const { return static_cast<int>(_data.size()); }
    float CellSize(int) const { return cellSize; }
    std::vector<CostumeIcon*> ActiveCells() const;

private:
    void ReloadData(float normalizedPosition);

    platform::engine::Ref<CostumeDialog> _dialog;
    std::vector<std::shared_ptr<Data::CostumeData>> _data;
    std::function<void(std::shared_ptr<Data::CostumeData>)> onCellButtonTapped;
    // After a reload, entry i shows _data[i].
    std::vector<platform::engine::Ref<CostumeIcon>> m_cells;
};

}
