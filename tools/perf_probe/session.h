#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/window_drawing.h"
#include "frame_stats.h"

namespace app {
class GameHost;
}
namespace engine {
class Engine;
class SdlRenderer;
class SpriteCatalog;
}  // namespace engine

namespace probe {

using Clock = std::chrono::steady_clock;

struct SessionOptions {
  enum class Display { window, offscreen };
  Display display = Display::window;
  /// A window's: who draws (automatic picks software where GL is llvmpipe).
  engine::WindowDrawing drawing = engine::WindowDrawing::automatic;
  std::filesystem::path assets;
  std::filesystem::path data_dir;
  Clock::time_point launched;
};

/// The game as the desktop shell runs it (real sound back end, a real
/// renderer on a window or offscreen in software at 1280x720, real time),
/// stepped by the probe one frame at a time with every frame timed.
class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine();
  app::GameHost& host();
  engine::SdlRenderer& renderer();

  /// One frame in real time (events, step, draw).
  void frame();
  void run_for(double seconds);
  /// Frames until `done` holds; false when `timeout` seconds pass first.
  bool run_until(const std::function<bool()>& done, double timeout);

  /// The frames since the last forget_frames(), numbered from 0.
  const std::vector<FrameRecord>& frames() const { return frames_; }
  /// Lets go of the frames recorded so far. Uncapped, a tour makes hundreds
  /// of thousands of them, tens of MB that would count in the very memory
  /// it measures; it keeps only the frames of what it is measuring.
  void forget_frames() {
    frames_.clear();
    complete_.clear();
  }
  /// Resident memory now and then: (ms from launch, MiB, scene).
  struct MemorySample {
    double at_ms;
    double rss_mib;
    double private_mib;
    std::string scene;
  };
  const std::vector<MemorySample>& memory() const { return memory_; }
  /// Frames whose draw list was shown whole (every picture ready), by index.
  bool complete(std::size_t frame) const { return complete_[frame]; }
  double ms_since_launch() const;
  /// Start-up's stages as they finished: (stage, ms from launch).
  const std::vector<std::pair<std::string, double>>& startup() const { return startup_; }

 private:
  struct Display;
  struct TimedRenderer;
  void mark(const char* what);

  SessionOptions options_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<engine::SpriteCatalog> catalog_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<TimedRenderer> timed_;
  std::unique_ptr<app::GameHost> host_;
  std::vector<FrameRecord> frames_;
  std::vector<MemorySample> memory_;
  std::vector<bool> complete_;
  std::vector<std::pair<std::string, double>> startup_;
  Clock::time_point last_;
};

}  // namespace probe
