/*
 * Multiplies before dividing, so a width of 1366 gives 768, not 765.
 */
#include "game/title/landscape_resolution.h"

namespace game {

Resolution landscape_resolution(int width) { return {width, width * 9 / 16}; }

}  // namespace game
