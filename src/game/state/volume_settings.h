#pragma once

#include <initializer_list>

#include "game/state/player_save.h"

namespace engine {
class PrefStore;
class SoundSource;
}  // namespace engine

namespace game {

/// The two sound settings, 0 to 1. Only the farm's settings panel changes
/// them; every scene reads them when its objects are created.
struct Volumes {
  float music = defaults::volume;
  float effects = defaults::volume;
};

/// The stored settings ("Bgm_volume", "Effect_volume"; 1 when absent).
Volumes stored_volumes(const engine::PrefStore& store);
void store_volumes(engine::PrefStore& store, const Volumes& volumes);

/// Sets every source's volume to `volume`; null sources are skipped.
void set_volume(float volume, std::initializer_list<engine::SoundSource*> sources);

}  // namespace game
