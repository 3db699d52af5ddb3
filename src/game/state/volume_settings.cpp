/*
 * Reads and writes the two volumes in the store and applies a volume to a group of sources.
 */
#include "game/state/volume_settings.h"

#include "engine/audio/sound_source.h"
#include "engine/save/pref_store.h"

namespace game {

Volumes stored_volumes(const engine::PrefStore& store) {
  // load_float clamps both, so a stored 1.5 plays as 1.
  return {load_float(store, keys::bgm_volume, defaults::volume, ranges::volume),
          load_float(store, keys::effect_volume, defaults::volume, ranges::volume)};
}

// Writes without clamping or flushing; the range is applied on reading.
void store_volumes(engine::PrefStore& store, const Volumes& volumes) {
  store.set_float(keys::bgm_volume, volumes.music);
  store.set_float(keys::effect_volume, volumes.effects);
}

void set_volume(float volume, std::initializer_list<engine::SoundSource*> sources) {
  for (engine::SoundSource* s : sources) {
    if (s) s->set_volume(volume);
  }
}

}  // namespace game
