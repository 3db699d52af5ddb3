#include "bots/play/dive.h"

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"

namespace bots {

// Until the dive scene lands the sea is a picture with a way back.
DiveReport dive(Hands& hands, Eyes& eyes, const DiveOrders&) {
  DiveReport r;
  hands.wait(1);
  hands.tap("back_button");
  hands.wait_until([&] { return eyes.in("farm"); }, 5, "the farm after the sea");
  return r;
}

std::array<std::array<float, kKinds>, 3> read_zone_weights(Eyes&) { return {}; }

}  // namespace bots
