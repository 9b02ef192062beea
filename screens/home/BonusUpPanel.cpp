/*
 * Shows or hides the banner according to the current user's badge record. UpdateUI takes the
 * record and restarts the countdown; CountDownStep then refreshes the text and visibility at each
 * interval until it returns false. A tap opens the dialog with the record the user holds at that
 * moment, not the one kept here for the countdown.
 */
#include "screens/home/BonusUpPanel.h"

#include "data/DB.h"
#include "data/player/BadgeInfo.h"
#include "data/player/User.h"
#include "foundation/inhouse/Utils.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/home/BonusUpDialog.h"
#include "ui/MenuAudio.h"

namespace Brenmar::Menu {

std::string BonusUpPanel::RemainText(std::int32_t seconds) { return "あと " + Pellorin::Utils::GetRemainTimeText(seconds); }

void BonusUpPanel::OnStart()
{
    if (auto* tapped = button.Get()) {
        // The listener holds a Ref and resolves it on each tap, so a tap after the panel is gone
        // does nothing.
        platform::engine::Ref<BonusUpPanel> self(this);
        tapped->onClick.AddListener([self] {
            if (auto* panel = self.Get())
                panel->OnButtonTapped();
        });
    }
}

void BonusUpPanel::OnButtonTapped()
{
    MenuAudio::Tap();
    auto const& user = Data::DB::User();
    BonusUpDialog::Open(std::make_shared<BonusUpDialogData>(user ? user->BadgeInfo : nullptr));
}

void BonusUpPanel::Setup() { Hide(); }
void BonusUpPanel::Show()
{
    if (auto* shown = view.Get())
        shown->SetActive(true);
}
void BonusUpPanel::Hide()
{
    if (auto* shown = view.Get())
        shown->SetActive(false);
}

void BonusUpPanel::UpdateUI()
{
    // An earlier countdown has to end before the record is swapped, or repeated badge updates
    // would leave several loops running.
    StopRoutine(m_countDown);
    m_countDown = {};
    auto const& user = Data::DB::User();
    badgeInfo = user ? user->BadgeInfo : nullptr;
    if (!CountDownStep())
        return;
    m_countDown = StartRoutine([](BonusUpPanel* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(CountDownInterval);
        } while (self->CountDownStep());
    }(this));
}

bool BonusUpPanel::CountDownStep()
{
    if (badgeInfo && badgeInfo->BonusLimitRemainSeconds() > 0) {
        if (auto* text = remainTimeText.Get())
            text->SetText(RemainText(badgeInfo->BonusLimitRemainSeconds()));
        Show();
        return true;
    }
    // Clears the old time when a record exists but its period is over; without a record the text
    // is left as it is and only the view is hidden.
    if (auto* text = remainTimeText.Get(); text && badgeInfo)
        text->SetText("");
    Hide();
    return false;
}

}
