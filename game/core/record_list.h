// RecordList: how the save records hold a list of records. The design's lists and records
// are references, so a list can be null (nullopt, which is not the same as empty), an item
// can be null, and one record can stand in several places (the same shared_ptr).
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace game {

template <typename Record>
using RecordList = std::optional<std::vector<std::shared_ptr<Record>>>;

}  // namespace game
