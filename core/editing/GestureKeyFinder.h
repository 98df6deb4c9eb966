#pragma once

#include "core/editing/IGestureKeyFinder.h"

namespace qv::orvela::core
{

/** The key finder the presenters use when a gesture is added, duplicated or moved to another
    key. Holds no data; create one wherever it is needed. */
class GestureKeyFinder : public IGestureKeyFinder
{
public:
    std::optional<int> findFreeKey(const std::vector<int>& keys) const override;
    std::vector<int> keysExcept(const std::vector<int>& keys, std::size_t index) const override;
    std::optional<std::size_t> indexOfKey(const std::vector<int>& keys, int key) const override;
    bool isKeyAvailable(const std::vector<int>& keys, std::size_t exceptIndex, int key) const override;
    std::size_t countUsedKeys(const std::vector<int>& keys) const override;
    bool hasFreeKey(const std::vector<int>& keys) const override;
};

} // namespace qv::orvela::core
