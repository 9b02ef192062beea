/*
 * Names the reused row panel after the data index it now shows, then hands it that row's reward.
 */
#include "screens/presents/ReceiveResultDialogScrollController.h"

#include <string>

namespace Brenmar::Menu {

void ReceiveResultDialogScrollController::FillCell(ReceiveReslultInfoPanel& cell, std::int32_t dataIndex, ReceiveResultCellData const& row)
{
    cell.Object().SetName("ReceiveResultInfoPanel_" + std::to_string(dataIndex));
    cell.SetData(row);
}

}
