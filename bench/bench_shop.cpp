// The item shop's rebuild after a reload: 100 lines, 10 of them with a
// banner (rows and banners destroyed and made anew, the carousel and its
// dots set up, the frame that flushes the old ones), beside the 300-object
// frame of the same run. Goal: under 2 ms.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/DataElementUtil.h"
#include "data/master/ItemData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/ShopInfo.h"
#include "platform/engine/TestSupport.h"
#include "raid/shop/ShopMenu.h"
#include "raid/testing/RaidWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double GoalMilliseconds = 2.0;
constexpr int Lines = 100;
constexpr int Banners = 10;

using bench::BM_FrameOf300Objects;

void BM_ShopRebuild(benchmark::State& state)
{
    Brenmar::Menu::Testing::RaidWorld world;
    world.engine.Log().SetEcho(false);
    auto& t = world.Tables();
    world.Add(t.ItemDatas, R"({"item_id":41,"name":"ポーション"})");
    world.Add(t.RewardDatas, R"({"reward_id":12,"reward_type":6})");
    world.Add(t.RewardDatas, R"({"reward_id":18,"reward_type":4,"reward_target_id":41})");
    std::string lines;
    for (int id = 1; id <= Lines; ++id) {
        auto const n = std::to_string(id);
        world.Add(t.SalesDatas, "{\"sales_id\":" + n + ",\"name\":\"品" + n + "\",\"reward_id\":18,\"cost_reward_id\":12"
                + (id <= Banners ? ",\"banner_image_id\":\"Sales_Banner_Item\"" : "") + "}");
        lines += (id > 1 ? "," : "") + ("{\"swid\":" + n + ",\"sort\":" + n + ",\"rpcg\":4,\"rpcnt\":1,\"stk\":3,\"mstk\":3,\"ctcg\":0,\"ctv\":10,\"rt\":\""
                                           + (id % 4 == 0 ? "2026/12/27 10:00:00" : "") + "\"}");
    }
    world.Link(t.RewardDatas, t.SalesDatas);
    world.transport.Script(platform::http::FakeReply::Ok(Brenmar::Data::Testing::PlayerWorld::Answer("\"ls\":[" + lines + "]")));
    Brenmar::Menu::ShopMenu::StartMenu({}, true);
    auto shop = [&] { return dynamic_cast<Brenmar::Menu::ShopMenu*>(world.controller->GetCurrentMenu()); };
    if (!world.RunUntil([&] { return shop() && shop()->itemIcons.size() == static_cast<std::size_t>(Lines); })) {
        state.SkipWithError("the shop did not open with its lines");
        return;
    }
    auto* menu = shop();
    for (auto _ : state) {
        menu->ShowShopBanner();
        menu->ShowShopListPanel(true);
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    if (menu->itemIcons.size() != static_cast<std::size_t>(Lines) || menu->bannerIcons.size() != static_cast<std::size_t>(Banners))
        state.SkipWithError("the rebuild lost lines or banners");
    state.SetLabel("ns per rebuild of 100 lines and 10 banners, its frame included");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_ShopRebuild);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter({
        { "BM_ShopRebuild", "BM_FrameOf300Objects",
            [](double measured, double frame) {
                std::printf("shop rebuild, 100 lines and 10 banners: %.0f ns, %.2f 300-object frames (%.0f ns); goal: under %.1f ms, %s\n", measured,
                    measured / frame, frame, GoalMilliseconds, measured < GoalMilliseconds * 1e6 ? "met" : "NOT met");
            } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
