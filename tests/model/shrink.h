#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace windows::model_testing {

// Delta debugging: drops chunks of a failing list, halving the chunks when
// no chunk can go, while the failure persists. The result fails and loses
// its failure when any single item is dropped, unless the budget of
// attempts runs out first.
template <typename Item, typename StillFails>
std::vector<Item> shrinkFailing(std::vector<Item> items, StillFails stillFails,
                                int attempts = 3000) {
    std::size_t chunks = 2;
    while (items.size() >= 2 && attempts > 0) {
        const std::size_t chunkSize = (items.size() + chunks - 1) / chunks;
        bool dropped = false;
        for (std::size_t start = 0; start < items.size() && attempts > 0; start += chunkSize) {
            std::vector<Item> candidate(items.begin(),
                                        items.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(items.size(), start + chunkSize);
            candidate.insert(candidate.end(), items.begin() + static_cast<std::ptrdiff_t>(end),
                             items.end());
            --attempts;
            if (stillFails(candidate)) {
                items = std::move(candidate);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            if (chunks >= items.size()) {
                break;
            }
            chunks = std::min(items.size(), chunks * 2);
        }
    }
    return items;
}

} // namespace windows::model_testing
