#pragma once

namespace app {

/// How much of the player's attention the game has, as the desktop and the
/// phone report it.
struct Attention {
  bool focused = true;      ///< the window has the keyboard
  bool minimized = false;   ///< the window is not shown
  bool background = false;  ///< the app was sent to the background (phones)

  /// In the background the whole game stops, its sound with it.
  bool game_paused() const { return background; }
  /// Out of focus or minimised the game goes on, silently, unless the player
  /// keeps the sound playing.
  bool sound_muted(bool sound_in_background) const { return !sound_in_background && (!focused || minimized); }
  /// Nothing is drawn that nobody could see.
  bool drawing() const { return !minimized && !background; }
};

}  // namespace app
