/*
 * Turns the present family's dialogs that ScreenViews reports as seen into lines of text. Describe
 * takes the rewards dialogs first: each gives a line with its row count and frame size, then one
 * line per row from RowLine. Each present box follows with a single line on the list it shows.
 */
#include "screens/presents/PresentsView.h"

#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "foundation/IntegerExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/presents/MailBoxDialogScrollController.h"
#include "screens/parts/ScreenViews.h"
#include "screens/presents/ReceiveResultDialog.h"

namespace Brenmar::Menu {

namespace {

// A row whose master is absent still gets its line, with a placeholder for the name.
template<typename T>
std::string NameOf(std::shared_ptr<T> const& master)
{
    return master ? master->Name() : std::string("(missing)");
}

// The record set in the row decides its kind. Gems and material carry no record and return early,
// and a row with no record and no gems reads as material, even with a count of 0.
std::string RowLine(ReceiveResultCellData const& row)
{
    std::string what;
    if (row.UnitInfo)
        what = "unit " + NameOf(row.UnitInfo->UnitData());
    else if (row.EquipInfo)
        what = "equipment " + NameOf(row.EquipInfo->EquipData());
    else if (row.SkillInfo)
        what = "skill " + NameOf(row.SkillInfo->SkillData());
    else if (row.ItemInfo)
        what = "item " + NameOf(row.ItemInfo->ItemData());
    else if (row.FavoriteIconInfo)
        what = "icon " + NameOf(row.FavoriteIconInfo->FavoriteIconData());
    else if (row.GemCount != 0)
        return "  gems ×" + IntegerExtensions::ToNumString(row.GemCount);
    else
        return "  material ×" + IntegerExtensions::ToNumString(row.EnhanceMaterialCount);
    // A Count of 0 means that the receipt added nothing to the holding, so the line says
    // "converted"; a new unit with Count 1 ends in " ×1, new".
    return "  " + what + (row.Count == 0 ? " converted" : " ×" + IntegerExtensions::ToNumString(row.Count)) + (row.IsNew ? ", new" : "");
}

}

std::vector<std::string> PresentsView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* dialog : ScreenViews::Seen<ReceiveResultDialog>(engine)) {
        auto const* frame = dialog->dialogFrame.Get();
        // Without a frame the line reads 0x0; fractions of the size are cut off by the casts.
        auto const size = frame ? frame->SizeDelta() : platform::engine::Vector2 {};
        lines.push_back("received rewards: " + std::to_string(dialog->receiveDataList.size()) + " rows in a "
            + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) + " frame");
        for (auto const& row : dialog->receiveDataList)
            lines.push_back(RowLine(row));
    }
    for (auto* box : ScreenViews::Seen<MailBoxDialog>(engine)) {
        auto const* receiving = box->receivingScrollController.Get();
        // The shown list is told by the receiving list's own active flag, so a box without that
        // controller is described as showing the history.
        bool const isReceiving = receiving && receiving->Object().ActiveSelf();
        auto const* list = isReceiving ? receiving : box->achivedScrollController.Get();
        auto const count = list ? list->Rows().size() : 0;
        // Reported for the list to receive alone; the history line leaves the button out.
        bool const allShown = box->buttonAllReceive && box->buttonAllReceive->Object().ActiveSelf();
        lines.push_back(std::string("present box: ") + (isReceiving ? "to receive" : "history") + ", " + std::to_string(count) + (count == 1 ? " present" : " presents")
            + (isReceiving ? (allShown ? ", receive-all shown" : ", receive-all hidden") : ""));
    }
    return lines;
}

}
