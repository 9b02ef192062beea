// The present family's two heaviest steps beside the 300-object frame of
// the same run: the received rewards dialog's opening work on a 50-row
// receipt (the rows counted against the player's records, the receipt
// merged, the cells in sight drawn), and the present box's ordering of 500
// presents. Goal: each at most one 300-object frame.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/DataElementUtil.h"
#include "data/master/ItemData.h"
#include "data/player/ItemInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/ReceiveInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/TestSupport.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/presents/PresentScreens.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "screens/presents/ReceiveResultDialogScrollController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double GoalFrames = 1.0;
constexpr int ReceiptRows = 50;
constexpr int Presents = 500;

using bench::BM_FrameOf300Objects;

// Opens the dialog once, untimed, through its normal path, then repeats the opening's work on that
// same dialog: RowsOf turns the receipt into rows, Apply merges the receipt into the player's
// records, SetDataList hands the rows to the list, and one engine step draws them.
void BM_RewardsDialogOpening(benchmark::State& state)
{
    Brenmar::Menu::Testing::ScreensWorld world;
    world.engine.Log().SetEcho(false);
    Brenmar::Menu::PresentScreens::Register(world.engine);
    std::string items;
    // Each id from 100 to 149 gets both a master record and a receipt entry, so every receipt row
    // names an item that the tables hold.
    for (int id = 100; id < 100 + ReceiptRows; ++id) {
        world.AddLinked(world.Tables().ItemDatas,
            "{\"item_id\":" + std::to_string(id) + ",\"name\":\"Item " + std::to_string(id) + "\",\"type\":1,\"asset_id\":\"Item_Icon_RecyclePoint\"}");
        // The second pair of parentheses builds a std::string first; without it the expression
        // would try to add two character pointers, which does not compile.
        items += (items.empty() ? "" : ",") + ("{\"iid\":" + std::to_string(id) + ",\"cnt\":5}");
    }
    auto const receipt = Brenmar::Json::ReadText<Brenmar::Data::ReceiveInfo>("{\"item\":[" + items + "],\"free_pt\":10,\"emt\":10}");
    // The dialog gets its own copy of the receipt, while the loop below keeps working on the local
    // one.
    Brenmar::Menu::ReceiveResultDialog::Open(
        std::make_shared<Brenmar::Menu::ReceiveResultDialogData>(std::make_shared<Brenmar::Data::ReceiveInfo>(receipt)));
    // The dialog is not expected at once, so the world is run until it can be found. On failure
    // the benchmark has to leave here, because the lines below use the dialog without a null test.
    if (!world.RunUntil([&] { return world.engine.FindFirstObjectOfType<Brenmar::Menu::ReceiveResultDialog>() != nullptr; })) {
        state.SkipWithError("the rewards dialog did not open");
        return;
    }
    auto* dialog = world.engine.FindFirstObjectOfType<Brenmar::Menu::ReceiveResultDialog>();
    auto* list = dialog->scrollController.Get();
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the player's items so that every iteration counts and merges against the same
        // state. Without this, the second iteration would meet the 50 items that the first one had
        // merged. The clearing itself is kept out of the time.
        world.User().ItemInfoList.clear();
        state.ResumeTiming();
        // What the opening does: rows first, then the merges, then the list.
        auto rows = Brenmar::Menu::ReceiveResultDialog::RowsOf(receipt);
        // Has to come after RowsOf, which counts the rows against the player's records: once the
        // receipt is merged, those records already include what it brings.
        Brenmar::Menu::ReceiveResultDialog::Apply(receipt);
        list->SetDataList(std::move(rows), 0.0f);
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    // The list is expected to hold 52 rows: the 50 items, and two more for the free_pt and emt
    // amounts in the receipt.
    if (list->Rows().size() != static_cast<std::size_t>(ReceiptRows + 2))
        state.SkipWithError("the rows were not all listed");
    state.SetLabel("ns per opening's work, its frame included");
}

void BM_GetMailInfos(benchmark::State& state)
{
    Brenmar::Menu::Testing::ScreensWorld world;
    std::string presents;
    for (int id = 1; id <= Presents; ++id) {
        char sent[32];
        // Days run from 1 to 28 and hours from 0 to 23, so the presents do not arrive in date
        // order. Id 28 gives day 1, hour 4. The pair repeats every 168 ids, so ids 1 and 169 carry
        // equal times and the ordering has ties to deal with.
        std::snprintf(sent, sizeof sent, "2026/12/%02d %02d:00:00", 1 + id % 28, id % 24);
        // Every third present gets an empty limit. For the others 1 + id % 9 stays a single digit,
        // so the leading 0 always makes a two-digit month: id 10 gives 02.
        std::string const limit = id % 3 == 0 ? "" : "2027/0" + std::to_string(1 + id % 9) + "/10 00:00:00";
        presents += (id > 1 ? "," : "") + ("{\"prid\":" + std::to_string(id) + ",\"msg\":\"m\",\"rwcg\":6,\"rwid\":0,\"rwcnt\":1,\"dt\":\"" + sent
            + "\",\"limit\":\"" + limit + "\",\"prcg\":1}");
    }
    auto mailbox = Brenmar::Data::DataElementUtil::GetDataElement<Brenmar::Data::MailListInfo>("{\"prls\":[" + presents + "],\"archives\":[]}", false);
    // Reading and setting up the mailbox happen once, before the loop, so that only GetMailInfos
    // is timed.
    mailbox->AllSetup();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto const& mails = mailbox->GetMailInfos();
        listed = mails.size();
        benchmark::DoNotOptimize(mails);
    }
    if (listed != static_cast<std::size_t>(Presents))
        state.SkipWithError("not every present was listed");
    state.SetLabel("ns per ordering of 500 presents");
}

// Prints one result line, with both times in nanoseconds. The goal is inclusive: 30,000 ns against
// a frame of 40,000 ns is 0.75 and met, and exactly 1.0 is still met.
void Summary(char const* what, double measured, double frame)
{
    std::printf("%s: %.0f ns, %.2f 300-object frames (%.0f ns); goal: at most %.1f, %s\n", what, measured, measured / frame, frame, GoalFrames,
        measured / frame <= GoalFrames ? "met" : "NOT met");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_RewardsDialogOpening);
BENCHMARK(BM_GetMailInfos);

int main(int argc, char** argv)
{
    // Comparisons are matched by name, so these strings have to stay equal to the names of the
    // functions registered above.
    bench::RatioReporter reporter({
        { "BM_RewardsDialogOpening", "BM_FrameOf300Objects",
            [](double measured, double frame) { Summary("rewards dialog opening on a 50-row receipt", measured, frame); } },
        { "BM_GetMailInfos", "BM_FrameOf300Objects", [](double measured, double frame) { Summary("GetMailInfos over 500 presents", measured, frame); } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
