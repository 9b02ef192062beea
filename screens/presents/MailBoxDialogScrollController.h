#pragma once

#include "screens/presents/MailInfoPanel.h"
#include "screens/presents/PresentListSource.h"

#include <memory>
#include <vector>

namespace Brenmar::Menu {

// One list of the present box (to receive, or the history): one
// MailInfoPanel per present in sight, named "MailInfoPanel_{0}" by its row,
// whose receive button reaches the tap callback given with the rows.
class MailBoxDialogScrollController : public PresentListSource<std::shared_ptr<Data::MailInfo>, MailInfoPanel> {
public:
    void SetDataList(std::vector<std::shared_ptr<Data::MailInfo>> rows, bool isReceiving, float normalizedPosition,
        MailInfoPanel::CellButtonClickedDelegate onTapped);

protected:
    void FillCell(MailInfoPanel& cell, std::int32_t dataIndex, std::shared_ptr<Data::MailInfo> const& row) override;

private:
    bool m_isReceiving { false };
    MailInfoPanel::CellButtonClickedDelegate m_onTapped;
};

}
