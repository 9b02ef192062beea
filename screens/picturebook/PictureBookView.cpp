/*
 * Turns the picture-book screen in view into plain text lines. Describe asks ScreenViews for the
 * collection first, then the unit detail, then the enemy detail, and passes the first one found to
 * its own formatter. The formatters only read the screens' public state through const references,
 * so describing a screen does not change it. Objects held by Ref are looked up at each call, and
 * one that is gone gives a word such as "none" or is left out.
 */
#include "screens/picturebook/PictureBookView.h"

#include "foundation/TextFormat.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffect.h"
#include "platform/ui/RawImage.h"
#include "screens/parts/ScreenViews.h"
#include "screens/picturebook/EnemyInfoMenu.h"
#include "screens/picturebook/PictureBookCharacterIcon.h"
#include "screens/picturebook/PictureBookMenu.h"
#include "screens/picturebook/UnitInfoMenu.h"

namespace Brenmar::Menu {

namespace {

std::string Number(float value) { return TextFormat::Shortest(value); }

// Gives the effect factor, a slash, then the colour factor. An empty reference gives "none", so
// the icon and base positions in a grid entry stay readable.
std::string Factors(platform::engine::Ref<platform::ui::ImageEffect> const& effect)
{
    auto const* found = effect.Get();
    return found ? Number(found->EffectFactor()) + "/" + Number(found->ColorFactor()) : std::string("none");
}

// Writes one line for a whole grid: each live icon's object name, then its icon factors and its
// base factors, parted by a comma. Icons whose reference is empty are skipped, so the line may
// hold fewer entries than the list.
std::string Grid(char const* label, std::vector<platform::engine::Ref<PictureBookCharacterIcon>> const& icons, bool built)
{
    std::string line = std::string(label) + ":";
    // Tells a grid that was not built yet from one that was built with no icons, which ends after
    // the colon.
    if (!built)
        return line + " not built";
    for (auto const& ref : icons) {
        if (auto const* icon = ref.Get())
            line += " " + icon->Object().Name() + " " + Factors(icon->effectIcon) + "," + Factors(icon->effectBase);
    }
    return line;
}

std::vector<std::string> DescribeBook(PictureBookMenu const& book)
{
    // The defeat counts have three states: a response is held ("loaded"), preparation ended
    // without one ("missing"), or preparation still runs ("pending").
    return { std::string("picture book: ") + (book.isShowUnitList ? "units" : "enemies") + " shown, defeat counts "
            + (book.slayListResponse ? "loaded" : book.IsPrepared() ? "missing" : "pending"),
        Grid("unit icons (icon, base)", book.cardUnitIcons, book.IsUnitListBuilt()),
        Grid("enemy icons (icon, base)", book.cardEnemyIcons, book.IsEnemyListBuilt()) };
}

std::vector<std::string> DescribeUnit(UnitInfoMenu const& unit)
{
    std::string portrait = "portrait " + ScreenViews::SpriteOf(unit.imageUnitStanding);
    if (auto const* image = unit.imageUnitStanding.Get()) {
        auto const color = image->GetColor();
        auto const scale = image->Object().GetTransform().LocalScale();
        // One axis is enough here, because the unit screen sets the same scale on all three.
        portrait += ", colour (" + Number(color.r) + ", " + Number(color.g) + ", " + Number(color.b) + "), scale " + Number(scale.x);
    }
    return { "unit detail: " + portrait + ", rarity " + ScreenViews::SpriteOf(unit.imageRariyMark) + " on "
            + ScreenViews::SpriteOf(unit.imageRarityBackGround),
        "unit voice: " + (unit.audioClip ? unit.audioClip->Name() : std::string("none")) };
}

std::vector<std::string> DescribeEnemy(EnemyInfoMenu const& enemy)
{
    std::string line = "enemy model: ";
    if (auto const* model = enemy.Model()) {
        auto const& transform = model->GetTransform();
        auto const position = transform.LocalPosition();
        line += model->Name() + ", scale " + Number(transform.LocalScale().x) + ", position (" + Number(position.x) + ", " + Number(position.y)
            + ", " + Number(position.z) + ")";
    } else {
        // Reached only without a model, so "loading" and "none" never appear beside model values.
        line += enemy.IsModelLoading() ? "loading" : "none";
    }
    if (auto const* picture = enemy.rawImageEnemyModelRenderer.Get())
        line += ", picture alpha " + Number(picture->GetColor().a);
    return { line };
}

}

std::vector<std::string> PictureBookView::Describe(platform::engine::Engine& engine)
{
    // The order decides when several screens could be found: the collection hides both details,
    // and the unit detail hides the enemy detail.
    if (auto const* book = ScreenViews::FirstSeen<PictureBookMenu>(engine))
        return DescribeBook(*book);
    if (auto const* unit = ScreenViews::FirstSeen<UnitInfoMenu>(engine))
        return DescribeUnit(*unit);
    if (auto const* enemy = ScreenViews::FirstSeen<EnemyInfoMenu>(engine))
        return DescribeEnemy(*enemy);
    return {};
}

}
