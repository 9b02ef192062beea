#include "platform/assets/AssetFrame.h"

#include "platform/assets/LocalStore.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/Engine.h"

namespace platform::assets {

AssetFrame& AssetFrame::Of(engine::Engine& engine)
{
    if (auto* frame = engine.Services().Get<AssetFrame>())
        return *frame;
    auto& made = engine.Services().GetOrCreate<AssetFrame>();
    engine.AddFrameHook([&engine] { Step(engine); });
    return made;
}

void AssetFrame::Step(engine::Engine& engine)
{
    auto frame = engine.GetTime().FrameCount();
    // The services are looked up each frame: a test may replace them.
    if (auto* store = engine.Services().Get<LocalStore>())
        store->Step(frame);
    if (auto* catalogue = engine.Services().Get<RemoteCatalogue>())
        catalogue->Step(frame);
}

}
