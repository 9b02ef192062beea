/*
 * Registers the reward icon's template, the two dialog scenes and, under "presents", the function
 * that describes them as text, so one call sets up the family.
 */
#include "screens/presents/PresentScreens.h"

#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/ScreenViews.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/presents/PresentsView.h"
#include "screens/presents/ReceiveResultDialog.h"

namespace Brenmar::Menu {

void PresentScreens::Register(platform::engine::Engine& engine)
{
    ReceiveResultIcon::RegisterTemplate(engine);
    MailBoxDialog::RegisterScene(engine);
    ReceiveResultDialog::RegisterScene(engine);
    ScreenViews::Register(engine, "presents", PresentsView::Describe);
}

}
