#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class DestroyedSet;
class RoutineRunner;
struct RoutineAwaiter;

/// What a suspended routine waits for.
struct WaitCondition {
  enum class Kind { frame, seconds, until };
  Kind kind = Kind::frame;
  double until_time = 0;          ///< seconds: resume once the clock reaches this
  std::function<bool()> predicate;  ///< until: resume once this holds
};

/// Shared between a running routine and every handle to it.
struct RoutineControl {
  bool finished = false;
  bool stop_requested = false;
};

/// The result type of a staged routine: a C++20 coroutine that
/// `co_await`s the waits below. Nothing runs until it is started on a runner
/// (Component::start_routine); starting runs it at once up to its first wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineRunner* runner = nullptr;
    WaitCondition wait;
    std::int64_t wait_frame = 0;  ///< frame in which the wait began
    std::exception_ptr error;
    Handle parent;  ///< the routine that awaits this one, if any
    Handle child;   ///< the routine this one awaits, if any

    /// Hands control back to the awaiting routine, which goes on in the same frame.
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        if (Handle p = h.promise().parent) {
          p.promise().child = {};
          return p;
        }
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// Gives up ownership; the runner then owns the frame.
  Handle release() { return std::exchange(handle_, {}); }

  /// `co_await sub_routine(...)` runs the sub-routine at once, as part of the
  /// awaiting one: its waits are the awaiting routine's waits, and when it
  /// ends the awaiting routine goes on in the same frame. Stopping the outer
  /// routine ends both.
  friend struct RoutineAwaiter;
  RoutineAwaiter operator co_await() && noexcept;

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  Routine::Handle await_suspend(Routine::Handle parent) noexcept {
    auto& promise = child.handle_.promise();
    promise.runner = parent.promise().runner;
    promise.parent = parent;
    parent.promise().child = child.handle_;
    return child.handle_;
  }
  void await_resume() const {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
  }
};

inline RoutineAwaiter Routine::operator co_await() && noexcept { return RoutineAwaiter{std::move(*this)}; }

/// Refers to a started routine; copies refer to the same one. An empty handle
/// refers to none.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineControl> control) : control_(std::move(control)) {}

  /// Stops the routine at its current wait; it never resumes. Safe on an
  /// empty or finished handle, and from inside the routine itself.
  void stop() const {
    if (control_) control_->stop_requested = true;
  }
  bool running() const { return control_ && !control_->finished && !control_->stop_requested; }
  explicit operator bool() const { return static_cast<bool>(control_); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.control_ == b.control_; }

 private:
  std::shared_ptr<RoutineControl> control_;
};

namespace detail {
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits at least `seconds` of frame time: resumes at the first frame at which
/// that much has passed since the wait began, and never in the same frame, so
/// a wait of 0 (or of less than a frame) lasts one frame.
detail::WaitAwaiter wait_seconds(double seconds);
/// Resumes in the next frame.
detail::WaitAwaiter next_frame();
/// Resumes at the first later frame at which `predicate` holds.
detail::WaitAwaiter wait_until(std::function<bool()> predicate);
/// Resumes once `routine` has ended or was stopped.
detail::WaitAwaiter wait_for(RoutineHandle routine);

namespace detail {
struct FrameTimeAwaiter {
  RoutineRunner* runner = nullptr;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) noexcept {
    runner = h.promise().runner;
    return false;  // never suspends: it only reads the runner's clock
  }
  double await_resume() const noexcept;
};
}  // namespace detail

/// `co_await this_frame_time()`: the seconds between the last frame and the
/// current one, without waiting.
inline detail::FrameTimeAwaiter this_frame_time() { return {}; }

/// The dive's pausable wait, to `co_await` as a sub-routine: it counts frame
/// time only while `paused()` is false. An accumulator starts at 0; while it
/// is below `seconds`, the routine waits one frame and, on resuming, adds that
/// frame's time unless `paused()` holds then. It ends at the first check that
/// finds the accumulator not below `seconds`: so it lasts `seconds` of
/// unpaused time, paused frames lengthen it one for one, and a wait of 0 or
/// less ends at once, in the same frame (unlike wait_seconds).
Routine wait_unpaused(double seconds, std::function<bool()> paused);

/// Runs the routines of one scene. Resumes those whose waits are over once per
/// frame, in the order they were started, and ends them all when the scene
/// goes away, so a dead object's routine never resumes.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  /// Runs `routine` at once up to its first wait. `owner` may be null; when
  /// not, stop_owned_by() ends the routine together with its owner.
  RoutineHandle start(Routine routine, const Component* owner);
  /// Called once per frame after the clock moved to `now` (seconds) in frame `frame`.
  void resume_due(double now, std::int64_t frame);
  void stop_owned_by(const Component* owner);
  /// Ends the routines of every owner in the set.
  void stop_owned_by(const DestroyedSet& owners);
  void stop_all();
  std::size_t running_count() const;

  double now() const { return now_; }
  std::int64_t frame() const { return frame_; }
  /// Seconds from the previous frame to the current one.
  double frame_time() const { return frame_time_; }
  /// Keeps the clock in step while no frame runs (start-up before the first frame).
  void set_clock(double now, std::int64_t frame) {
    if (frame > frame_) frame_time_ = now - now_;
    now_ = now;
    frame_ = frame;
  }
  /// Sets the clock of a runner made in the middle of a run (a scene loaded
  /// later), with no frame time yet.
  void start_clock(double now, std::int64_t frame) {
    now_ = now;
    frame_ = frame;
    frame_time_ = 0;
  }

 private:
  struct Entry {
    Routine::Handle handle;
    std::shared_ptr<RoutineControl> control;
    const Component* owner = nullptr;
  };
  bool due(const Entry& entry) const;
  void resume(Entry& entry);
  void collect();

  std::vector<Entry> entries_;
  double now_ = 0;
  std::int64_t frame_ = 0;
  double frame_time_ = 0;
  int depth_ = 0;  ///< >0 while a routine runs; frames are destroyed only at depth 0
};

}  // namespace engine
