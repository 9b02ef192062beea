// The item shop's rebuild after a reload: 100 lines, 10 of them with a
// banner (the rows and banners shown set up again for the lines, the
// carousel and its dots, and the frame after), beside the 300-object frame
// of the same run. Once as a reload of the same lines (after an exchange),
// once with every line changed: free and paid, sold out and in stock swap at
// each rebuild, so each reused row takes back its masks and colours. Goal:
// under 2 ms.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/master/ItemData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/ShopInfo.h"
#include "data/player/User.h"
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

// EveryLine: every line turns free or paid, sold out or in stock, at each rebuild.
enum class Change { None, EveryLine };

void ShopRebuild(benchmark::State& state, Change change)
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
    auto const& user = Brenmar::Data::DB::User();
    bool flip = false;
    for (auto _ : state) {
        if (change == Change::EveryLine) {
            flip = !flip;
            for (auto const& info : user->ShopInfoList) {
                // Odd lines one way, even ones the other, swapped each time;
                // the lines in stock sort first, so each row gets another line.
                bool const freeSoldOut = (info->swid % 2 == 1) == flip;
                info->ctv = freeSoldOut ? 0 : 10;
                info->stk = freeSoldOut ? 0 : 3;
            }
        }
        menu->ShowShopBanner();
        menu->ShowShopListPanel(true);
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    if (menu->itemIcons.size() != static_cast<std::size_t>(Lines) || menu->bannerIcons.size() != static_cast<std::size_t>(Banners))
        state.SkipWithError("the rebuild lost lines or banners");
    state.SetLabel("ns per rebuild of 100 lines and 10 banners, its frame included");
}

void BM_ShopRebuild(benchmark::State& state) { ShopRebuild(state, Change::None); }
void BM_ShopRebuildChangedLines(benchmark::State& state) { ShopRebuild(state, Change::EveryLine); }

void Summary(char const* what, double measured, double frame)
{
    std::printf("shop rebuild, 100 lines and 10 banners%s: %.0f ns, %.2f 300-object frames (%.0f ns); goal: under %.1f ms, %s\n", what, measured,
        measured / frame, frame, GoalMilliseconds, measured < GoalMilliseconds * 1e6 ? "met" : "NOT met");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_ShopRebuild);
BENCHMARK(BM_ShopRebuildChangedLines);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter({
        { "BM_ShopRebuild", "BM_FrameOf300Objects", [](double measured, double frame) { Summary("", measured, frame); } },
        { "BM_ShopRebuildChangedLines", "BM_FrameOf300Objects",
            [](double measured, double frame) { Summary(", every line changed", measured, frame); } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
