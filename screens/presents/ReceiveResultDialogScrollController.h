#pragma once

#include "screens/presents/PresentListSource.h"
#include "screens/presents/ReceiveReslultInfoPanel.h"
#include "screens/presents/ReceiveResultCellData.h"

#include <vector>

namespace Brenmar::Menu {

// The received rewards list: one ReceiveReslultInfoPanel per row in
// sight, named "ReceiveResultInfoPanel_{0}" by its row.
class ReceiveResultDialogScrollController : public PresentListSource<ReceiveResultCellData, ReceiveReslultInfoPanel> {
public:
    void SetDataList(std::vector<ReceiveResultCellData> rows, float normalizedPosition) { Load(std::move(rows), normalizedPosition); }

protected:
    void FillCell(ReceiveReslultInfoPanel& cell, std::int32_t dataIndex, ReceiveResultCellData const& row) override;
};

}
