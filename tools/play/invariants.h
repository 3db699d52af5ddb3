#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefStore;
}

namespace play {

/// What the player's state in memory must never be, whatever was tapped:
/// money, debt and counts below 0, a day outside 0..30, stamina not a number.
/// One line per broken rule; empty when all hold.
std::vector<std::string> state_violations();

/// Every stored key must be one the game knows, holding the type its table
/// gives it. One line per key that is not; keys starting with `own_prefix`
/// (a tool's own bookkeeping) are passed over.
std::vector<std::string> store_violations(const engine::PrefStore& store, std::string_view own_prefix = {});

}  // namespace play
