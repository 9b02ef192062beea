/*
 * Hands a list's rows to the shared loader and, as a row gets its cell, wires that cell's button
 * back to the tap callback given with the rows.
 */
#include "screens/presents/MailBoxDialogScrollController.h"

#include <string>

namespace Brenmar::Menu {

void MailBoxDialogScrollController::SetDataList(std::vector<std::shared_ptr<Data::MailInfo>> rows, bool isReceiving, float normalizedPosition,
    MailInfoPanel::CellButtonClickedDelegate onTapped)
{
    // Set before Load, because the reload has cells filled and FillCell reads the flag.
    m_isReceiving = isReceiving;
    m_onTapped = std::move(onTapped);
    Load(std::move(rows), normalizedPosition);
}

void MailBoxDialogScrollController::FillCell(MailInfoPanel& cell, std::int32_t dataIndex, std::shared_ptr<Data::MailInfo> const& row)
{
    cell.Object().SetName("MailInfoPanel_" + std::to_string(dataIndex));
    platform::engine::Ref<MailBoxDialogScrollController> self(this);
    // The handler reads m_onTapped at the tap, so it follows the latest SetDataList.
    cell.onCellButtonClicked = [self](std::shared_ptr<Data::MailInfo> const& mail) {
        if (auto* controller = self.Get(); controller && controller->m_onTapped)
            controller->m_onTapped(mail);
    };
    cell.SetData(row, m_isReceiving);
}

}
