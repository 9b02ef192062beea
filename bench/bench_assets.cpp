// Asset loads and list redraws: 2,000 sprites loaded by key from the remote
// catalogue once it is in memory (every handle released again), and a redraw
// of a 200-row recycling list. Items processed are sprites and rows, so the
// report gives the cost per item.
#include "foundation/scroll/IInfiniteScrollItem.h"
#include "foundation/scroll/InfiniteScroll.h"
#include "foundation/scroll/ItemControllerLimited.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;
using platform::engine::Engine;
using platform::engine::SceneObject;

constexpr int SpriteCount = 2000;
constexpr int RowCount = 200;

void BM_LoadSpritesByKeyFromCatalogue(benchmark::State& state)
{
    // Engine, keys and catalogue entries are made before the timed loop, so their cost stays out
    // of the figure.
    Engine engine;
    engine.Log().SetEcho(false);
    auto& catalogue = platform::engine::GameService<assets::RemoteCatalogue>(engine);
    std::vector<std::string> keys;
    for (int i = 0; i < SpriteCount; ++i) {
        // The number keeps the keys distinct, from Unit_Standing_1000 to Unit_Standing_2999, so
        // each load asks for an entry of its own.
        keys.push_back("Unit_Standing_" + std::to_string(1000 + i));
        catalogue.AddEntry(assets::Asset::Make(keys.back(), std::make_shared<ui::Sprite const>(ui::Sprite { keys.back(), 512.0f, 1024.0f })));
    }
    std::vector<assets::AsyncOperationHandle> handles;
    // Room for all handles up front, so the vector doesn't grow while the time is taken.
    handles.reserve(SpriteCount);
    for (auto _ : state) {
        for (auto const& key : keys)
            handles.push_back(catalogue.LoadAsset(key));
        // One engine frame runs between the loads and the reading of the results, and it counts in
        // the time per sprite.
        engine.Step(1.0f / 30.0f);
        for (auto const& handle : handles) {
            // Keeps the compiler from dropping a result that nothing else uses.
            benchmark::DoNotOptimize(handle.Result());
            catalogue.Release(handle);
        }
        // Emptying the vector keeps its capacity, so the one reserve serves all iterations.
        handles.clear();
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}
BENCHMARK(BM_LoadSpritesByKeyFromCatalogue)->Unit(benchmark::kMicrosecond);

struct Row : engine::Component, InfiniteScrollUI::IInfiniteScrollItem {
    // Calling an empty std::function throws, so SetOnUpdateItem must have supplied a callback
    // before the first update.
    void UpdateItem(std::int32_t count, SceneObject* item) override { onUpdate(count, item); }
    void SetOnUpdateItem(std::function<void(std::int32_t, SceneObject*)> callback) override { onUpdate = std::move(callback); }
    std::function<void(std::int32_t, SceneObject*)> onUpdate;
};

void BM_RedrawListOf200Rows(benchmark::State& state)
{
    Engine engine;
    engine.Log().SetEcho(false);
    // Registered under the name that itemPrototype gives below; the two must stay the same.
    engine.RegisterTemplate("Row", [](Engine& e, SceneObject* parent) {
        auto& row = e.CreateObject<ui::RectTransform>("Row", parent);
        static_cast<ui::RectTransform&>(row.GetTransform()).SetSizeDelta({ 600.0f, 120.0f });
        row.AddComponent<Row>();
        return &row;
    });
    auto& content = engine.CreateObject<ui::RectTransform>("Content");
    auto& scroll = content.AddComponent<InfiniteScrollUI::InfiniteScroll>();
    scroll.itemPrototype = "Row";
    // As many row objects asked for as there are entries.
    scroll.instantateItemCount = RowCount;
    content.AddComponent<InfiniteScrollUI::ItemControllerLimited>();
    // Stands in for a mission row: a name per entry.
    std::vector<std::string> names;
    for (int i = 0; i < RowCount; ++i)
        names.push_back("Mission " + std::to_string(i));
    // The callback holds `names` by reference and indexes it unchecked, so the vector must outlive
    // the redraws and the index must stay within 0 to 199.
    scroll.Setup(RowCount, [&names](std::int32_t index, SceneObject* item) { item->SetName(names[static_cast<std::size_t>(index)]); });
    // A frame before the loop, so that its work isn't timed with the redraws.
    engine.Step(1.0f / 30.0f);
    for (auto _ : state)
        scroll.RedrawItems();
    // Each redraw counts as 200 items, so ten iterations report 2,000 rows.
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_RedrawListOf200Rows)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
