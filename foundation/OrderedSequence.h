#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Brenmar {

// A sequence sorted by one or more keys (IEnumerableExtensions::OrderBy, then
// ThenBy): each ThenBy adds a true secondary key that only orders elements
// whose earlier keys are equal. Sorting is stable: equal elements keep their
// input order, in both directions.
template<typename T>
class OrderedSequence {
public:
    explicit OrderedSequence(std::vector<T> items)
        : m_items(std::move(items))
    {
    }

    template<typename KeySelector>
    OrderedSequence ThenBy(KeySelector keySelector, bool isDescending) const
    {
        OrderedSequence next(*this);
        next.AddKey(std::move(keySelector), isDescending);
        return next;
    }

    std::vector<T> const& Items() const& { return m_items; }
    std::vector<T> Items() && { return std::move(m_items); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    T const& operator[](std::size_t index) const { return m_items[index]; }

    template<typename KeySelector>
    void AddKey(KeySelector keySelector, bool isDescending)
    {
        // <0, 0, >0 like a three-way comparison of the keys.
        m_keys.push_back([keySelector = std::move(keySelector), isDescending](T const& a, T const& b) {
            auto const& keyA = keySelector(a);
            auto const& keyB = keySelector(b);
            int const order = keyA < keyB ? -1 : keyB < keyA ? 1 : 0;
            return isDescending ? -order : order;
        });
        std::stable_sort(m_items.begin(), m_items.end(), [this](T const& a, T const& b) {
            for (auto const& key : m_keys)
                if (int const order = key(a, b); order != 0)
                    return order < 0;
            return false;
        });
    }

private:
    std::vector<T> m_items;
    std::vector<std::function<int(T const&, T const&)>> m_keys;
};

}
