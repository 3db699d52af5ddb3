#pragma once

#include <nlohmann/json.hpp>

namespace probe {

/// The calling frame's share of a flush (one key changed, then flush()) in
/// stores of growing size, with the writer idle before each flush as in play.
nlohmann::json measure_flushes();

}  // namespace probe
