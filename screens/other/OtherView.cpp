#include "screens/other/OtherView.h"

#include "platform/device/Clipboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Menu {

std::vector<std::string> OtherView::Describe(platform::engine::Engine& engine)
{
    // Asking makes nothing: a game that copied nothing has no clipboard line.
    auto const* clipboard = engine.Services().Get<platform::device::Clipboard>();
    if (!clipboard || clipboard->Recorder().Calls().empty())
        return {};
    return { "clipboard: " + clipboard->GetText() };
}

}
