#include "space_cache.h"

#include <algorithm>

const exact::CombinationSpace* SpaceCache::Find(std::int32_t size)
{
    const auto found = std::find_if(spaces_.begin(), spaces_.end(),
                                    [size](const exact::CombinationSpace& space) { return space.size() == size; });
    if (found != spaces_.end()) {
        std::rotate(found, found + 1, spaces_.end());
        return &spaces_.back();
    }
    auto space = exact::CombinationSpace::Make(balls_, size);
    if (!space)
        return nullptr;
    if (spaces_.size() == kKept)
        spaces_.erase(spaces_.begin());
    spaces_.push_back(std::move(*space));
    return &spaces_.back();
}
