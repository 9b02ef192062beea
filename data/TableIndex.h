#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brenmar::Data {

// Indexes of the master tables by a key member, so an id look-up does not
// scan the table (First: the first row with the key; Each: every row with
// it, in table order). An index is built on the first look-up of a table and
// rebuilt when the table was replaced, grown or shrunk, or when the row it
// points at no longer carries the key. The rule stays the scan's: the first
// row with the key wins, none when absent; empty slots are skipped. A table
// is filled anew, grown or shrunk, never edited row by row: a row swapped in
// place is noticed only in the slot a look-up lands on.
class TableIndexes {
public:
    TableIndexes() = default;
    // A copy's tables live elsewhere: it builds its own indexes.
    TableIndexes(TableIndexes const&) { }
    TableIndexes& operator=(TableIndexes const&)
    {
        Clear();
        return *this;
    }
    TableIndexes(TableIndexes&&) noexcept { }
    TableIndexes& operator=(TableIndexes&&) noexcept
    {
        Clear();
        return *this;
    }

    // Forgets every index (a table was filled again).
    void Clear()
    {
        m_indexes.clear();
        m_multiIndexes.clear();
    }

    template<auto Key, typename Row>
    std::shared_ptr<Row> First(std::vector<std::shared_ptr<Row>> const& table, std::int64_t value) const
    {
        if (table.empty())
            return nullptr;
        auto& index = m_indexes[{ &table, &Tag<Key> }];
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (index.rows != table.data() || index.size != table.size())
                Build<Key>(index, table);
            auto const found = index.positions.find(value);
            if (found == index.positions.end())
                return nullptr;
            auto const& row = table[found->second];
            if (row && static_cast<std::int64_t>((*row).*Key) == value)
                return row;
            index.rows = nullptr; // a row was changed in place: build again
        }
        return nullptr;
    }

    // Calls `visit(row)` for every row whose key is `value`, in table order.
    template<auto Key, typename Row, typename Visit>
    void Each(std::vector<std::shared_ptr<Row>> const& table, std::int64_t value, Visit&& visit) const
    {
        if (table.empty())
            return;
        auto& index = m_multiIndexes[{ &table, &Tag<Key> }];
        if (index.rows != table.data() || index.size != table.size() || !StillKeyed<Key>(index, table, value))
            BuildAll<Key>(index, table);
        auto const found = index.positions.find(value);
        if (found == index.positions.end())
            return;
        for (std::size_t at : found->second)
            visit(*table[at]);
    }

private:
    struct MultiIndex {
        void const* rows = nullptr;
        std::size_t size = 0;
        std::unordered_map<std::int64_t, std::vector<std::size_t>> positions;
    };
    struct Index {
        void const* rows = nullptr;
        std::size_t size = 0;
        std::unordered_map<std::int64_t, std::size_t> positions;
    };
    struct Slot {
        void const* table;
        void const* key;
        bool operator==(Slot const&) const = default;
    };
    struct SlotHash {
        std::size_t operator()(Slot const& slot) const
        {
            return std::hash<void const*>()(slot.table) * 31 + std::hash<void const*>()(slot.key);
        }
    };

    // One address per key member, to tell two indexes of one table apart.
    template<auto Key>
    static inline char const Tag = 0;

    template<auto Key, typename Row>
    static void Build(Index& index, std::vector<std::shared_ptr<Row>> const& table)
    {
        index.positions.clear();
        index.positions.reserve(table.size());
        for (std::size_t at = 0; at < table.size(); ++at) {
            if (table[at])
                index.positions.emplace(static_cast<std::int64_t>((*table[at]).*Key), at); // keeps the first
        }
        index.rows = table.data();
        index.size = table.size();
    }

    // The rows the index names for `value` still carry it (a row changed in place is noticed here).
    template<auto Key, typename Row>
    static bool StillKeyed(MultiIndex const& index, std::vector<std::shared_ptr<Row>> const& table, std::int64_t value)
    {
        auto const found = index.positions.find(value);
        if (found == index.positions.end())
            return true;
        for (std::size_t at : found->second) {
            if (!table[at] || static_cast<std::int64_t>((*table[at]).*Key) != value)
                return false;
        }
        return true;
    }

    template<auto Key, typename Row>
    static void BuildAll(MultiIndex& index, std::vector<std::shared_ptr<Row>> const& table)
    {
        index.positions.clear();
        for (std::size_t at = 0; at < table.size(); ++at) {
            if (table[at])
                index.positions[static_cast<std::int64_t>((*table[at]).*Key)].push_back(at);
        }
        index.rows = table.data();
        index.size = table.size();
    }

    mutable std::unordered_map<Slot, Index, SlotHash> m_indexes;
    mutable std::unordered_map<Slot, MultiIndex, SlotHash> m_multiIndexes;
};

}
