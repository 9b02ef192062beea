/*
 * Checks when the summary writes a number at once and when it counts, and which parts it leaves
 * alone. The fixture builds a two-part summary by hand on a world whose hero has 23456 HP and 120
 * physical attack. The tests then draw through UpdateUIParts or directly on a part, step the
 * engine's time and compare the texts.
 */
#include "screens/edit/SimpleParameter.h"

#include "data/DB.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/edit/testing/EditWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Menu {
namespace {

using Data::EnhanceType;

// A summary of HP and physical attack, made by hand as a template would be.
class SimpleParameterTest : public ::testing::Test {
protected:
    SimpleParameter& Make()
    {
        auto& object = world.engine.CreateObject("SimpleParameter");
        auto& summary = object.AddComponent<SimpleParameter>();
        for (auto type : { EnhanceType::Hp, EnhanceType::PhysicalAttack }) {
            SimpleParameter::UIParts part;
            part.type = type;
            part.textLabel = &world.engine.CreateObject("Label", &object).AddComponent<platform::ui::Text>();
            part.textStatus = &world.engine.CreateObject("Status", &object).AddComponent<platform::ui::Text>();
            part.textDiffStatus = &world.engine.CreateObject("Diff", &object).AddComponent<platform::ui::Text>();
            summary.uiParts.push_back(part);
        }
        // The frame comes after the parts are added, so OnStart finds them and writes their
        // labels.
        world.Frames(1);
        return summary;
    }
    // Label, total and bonus in one string, with "-" for a hidden bonus, as in "HP: 23,456 -". A
    // hidden text can still hold an old number, so its active state is what decides.
    static std::string Texts(SimpleParameter::UIParts const& part)
    {
        auto const& diff = *part.textDiffStatus;
        return part.textLabel->GetText() + " " + part.textStatus->GetText() + " " + (diff.Object().ActiveSelf() ? diff.GetText() : "-");
    }

    Testing::EditWorld world;
};

TEST_F(SimpleParameterTest, TheFirstDrawIsWrittenAtOnceAndLaterOnesCountFromTheLastNumbers)
{
    auto& summary = Make();
    auto& hp = summary.uiParts[0];
    summary.UpdateUIParts(static_cast<Data::DeckInfo const*>(nullptr));
    EXPECT_EQ(Texts(hp), "HP: 23,456 -") << "with thousands separators; no deck, no bonus";
    EXPECT_EQ(Texts(summary.uiParts[1]), "近攻: 120 -");
    hp.UpdateStatus(23456, 0);
    EXPECT_EQ(Texts(hp), "HP: 23,456 -") << "the first draw, at once";
    hp.UpdateStatus(24456, 1000);
    EXPECT_EQ(Texts(hp), "HP: 23,456 (+1,000)") << "the bonus from 0 at once; the total starts counting";
    // Half of CountSeconds (0.25), so the total must be strictly between its two ends.
    world.engine.Step(0.125f);
    auto const midway = hp.textStatus->GetText();
    EXPECT_NE(midway, "23,456");
    EXPECT_NE(midway, "24,456") << "halfway through the count";
    // The total's last target is already 24456, so it now counts from 24456 to itself, while the
    // bonus counts from 1000 to 500.
    hp.UpdateStatus(24456, 500);
    world.engine.Step(0.125f);
    EXPECT_NE(hp.textDiffStatus->GetText(), "(+500)") << "counts down from the 1,000 shown";
    // Enough frames for both counts to run out, so the final numbers can be compared exactly.
    world.Frames(20);
    EXPECT_EQ(Texts(hp), "HP: 24,456 (+500)");
    hp.UpdateStatus(24456, 0);
    EXPECT_EQ(Texts(hp), "HP: 24,456 -") << "a bonus of 0 hides the bonus";
    // These fields hold the targets as soon as UpdateStatus returns, without waiting for a count
    // to end.
    EXPECT_EQ(hp.currentValue, 24456);
    EXPECT_EQ(hp.currentDiffValue, 0);
}

// A part whose type is no status is left alone.
TEST_F(SimpleParameterTest, APartOfAnotherTypeIsLeftAlone)
{
    auto& summary = Make();
    // 7 lies outside the five statuses. The type is changed after Make, so the label was still
    // written for physical attack.
    summary.uiParts[1].type = static_cast<EnhanceType>(7);
    summary.uiParts[1].textStatus->SetText("untouched");
    summary.UpdateUIParts(nullptr, nullptr, nullptr, true);
    EXPECT_EQ(summary.uiParts[0].textStatus->GetText(), "23,456");
    EXPECT_EQ(summary.uiParts[1].textStatus->GetText(), "untouched");
}

// Without the data store the labels stay as the template has them.
TEST_F(SimpleParameterTest, NoLabelsWithoutTheDataStore)
{
    // The store has to be gone before Make runs its frame, because OnStart asks for it there.
    world.engine.Destroy(world.db.Object());
    world.Frames(1);
    auto& summary = Make();
    EXPECT_EQ(summary.uiParts[0].textLabel->GetText(), "");
}

}
}
