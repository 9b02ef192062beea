/*
 * Finds the next level of an enhancement row and supplies the Japanese display texts for its type.
 * The three text getters share TextsOf, and an unknown type gives them no value.
 */
#include "data/master/EnhanceData.h"

#include "data/DB.h"

#include <array>

namespace Brenmar::Data {

namespace {

struct Texts {
    std::string_view label, shortLabel, description;
};

// Indexed by the type value, so the order must not change.
constexpr std::array<Texts, 5> StatTexts { {
    { "HP", "HP", "プレイヤーの最大HPに影響します。" },
    { "近距離攻撃力", "近攻", "スワイプで攻撃した時に、敵に与えるダメージに影響します。" },
    { "物理防御力", "物防", "敵から受ける物理ダメージに影響します。" },
    { "魔法防御力", "魔防", "敵から受ける魔法ダメージに影響します。" },
    { "遠距離攻撃力", "遠攻", "タップによる遠距離攻撃で敵に与えるダメージに影響します。" },
} };

Texts const* TextsOf(std::int32_t type)
{
    // The subscript is unchecked, so IsEnhanceType must accept only 0 to 4.
    return IsEnhanceType(type) ? &StatTexts[static_cast<std::size_t>(type)] : nullptr;
}

}

std::shared_ptr<EnhanceData> EnhanceData::GetNextLevelEnhanceData() const
{
    for (auto const& row : DB::EnhancedDatas()) {
        // Level 3 looks for level 4 of the same type; at the highest level nothing matches and the
        // result is null.
        if (row && row->type == type && row->level == level + 1)
            return row;
    }
    return nullptr;
}

std::optional<std::string_view> EnhanceData::GetLabel() const
{
    auto const* texts = TextsOf(type);
    return texts ? std::optional(texts->label) : std::nullopt;
}

std::optional<std::string_view> EnhanceData::GetShortLabel() const
{
    auto const* texts = TextsOf(type);
    return texts ? std::optional(texts->shortLabel) : std::nullopt;
}

std::optional<std::string_view> EnhanceData::GetDescription() const
{
    auto const* texts = TextsOf(type);
    return texts ? std::optional(texts->description) : std::nullopt;
}

}
