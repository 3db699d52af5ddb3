#include "engine/input/input.h"

namespace engine {

void Input::begin_frame() {
  pressed_.fill(false);
  released_.fill(false);
  while (!key_queue_.empty()) {
    const KeyEvent e = key_queue_.front();
    // A press and release within one frame both count; a second press waits
    // for the next frame so no release is lost.
    if ((e.down && (pressed_[index(e.key)] || released_[index(e.key)])) || (!e.down && released_[index(e.key)])) break;
    key_queue_.pop_front();
    if (e.down && !held_[index(e.key)]) {
      held_[index(e.key)] = true;
      pressed_[index(e.key)] = true;
    } else if (!e.down && held_[index(e.key)]) {
      held_[index(e.key)] = false;
      released_[index(e.key)] = true;
    }
  }
}

}  // namespace engine
