#pragma once

namespace app {

/// Turns the real time between two draws into whole game frames of 1/60 s,
/// so the game runs at the same speed on a 60, 144 or 30 Hz display: the
/// dive's motions are per frame. Time left over waits for the next draw.
class FramePacer {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  /// After a stall (a dragged window, a slow disk) at most this many frames
  /// catch up; the rest of the time is dropped, so a slow machine runs slow
  /// instead of falling further behind with every draw.
  static constexpr int kMaxFramesPerDraw = 6;
  /// A draw interval this close to a whole number of frames counts as exactly
  /// that: a vsync'd 59.94 Hz or jittery 60 Hz display then steps once per
  /// draw instead of now and then zero or two times.
  static constexpr double kSnap = 0.0002;

  /// Real seconds since the last call; returns how many frames to run now.
  int advance(double real_seconds);
  /// Real seconds until the next frame is due.
  double until_next_frame() const { return kFrame - backlog_; }
  /// Forgets time that passed while the game was stopped (in the background).
  void reset() { backlog_ = 0; }

 private:
  double backlog_ = 0;
};

}  // namespace app
