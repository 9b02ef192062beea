/*
 * Drives both asset sources from one engine frame hook. The frame number is read once and passed
 * to both, the local store going first, and a service the engine does not have is skipped.
 */
#include "platform/assets/AssetFrame.h"

#include "platform/assets/LocalStore.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/Engine.h"

namespace platform::assets {

std::shared_ptr<AssetFrame> AssetFrame::MakeService(engine::Engine& engine)
{
    engine.AddFrameHook([&engine] { Step(engine); });
    return std::make_shared<AssetFrame>();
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
