/*
 * Registers a scene under the class name; its builder assembles the frame, the dialog component
 * and the panel each time it runs.
 */
#include "ui/DialogTemplate.h"

#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

platform::engine::Routine DialogTemplate::OnPrepare()
{
    co_return;
}

void DialogTemplate::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        DialogLayout::Build<DialogTemplate>(e, frame);
    });
}

}
