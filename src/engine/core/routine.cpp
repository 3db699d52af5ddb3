/*
 * Drives coroutines from a per-frame clock. An awaiter stores its condition in the promise of the
 * routine that suspends; `resume_due()` then tests the innermost routine of each entry and resumes
 * it when due. Stopping only sets a flag in the shared control, and `collect()` destroys the
 * frames once no routine is running.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/destroyed_set.h"

namespace engine {

namespace {
// Frame times are sums of floating-point steps; a wait of 0.5 s at 60 Hz must
// end on frame 30, not 31, when the sum lands a hair below 0.5.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& promise = h.promise();
  promise.wait = std::move(condition);
  if (promise.wait.kind == WaitCondition::Kind::seconds) {
    // Until here `until_time` holds a duration; a wait of 0.5 begun at 2.0 becomes a deadline of
    // 2.5.
    promise.wait.until_time += promise.runner->now();
  }
  promise.wait_frame = promise.runner->frame();
}
}  // namespace detail

detail::WaitAwaiter wait_seconds(double seconds) {
  return {{WaitCondition::Kind::seconds, seconds, {}}};
}

detail::WaitAwaiter next_frame() { return {{WaitCondition::Kind::frame, 0, {}}}; }

detail::WaitAwaiter wait_until(std::function<bool()> predicate) {
  return {{WaitCondition::Kind::until, 0, std::move(predicate)}};
}

detail::WaitAwaiter wait_for(RoutineHandle routine) {
  // The captured handle shares the control block, not the coroutine frame, so it can still be
  // asked after that frame is destroyed.
  return wait_until([routine] { return !routine.running(); });
}

double detail::FrameTimeAwaiter::await_resume() const noexcept { return runner ? runner->frame_time() : 0; }

Routine wait_unpaused(double seconds, std::function<bool()> paused) {
  double counted = 0;
  // With frames of 0.2 s, a wait of 0.5 counts 0.2, 0.4, 0.6 and ends on the third unpaused frame.
  while (counted + kTimeTolerance < seconds) {
    co_await next_frame();
    const double dt = co_await this_frame_time();
    if (!paused()) counted += dt;
  }
}

// Handles may outlive the runner, so each control is marked finished first. Destroying the outer
// frame also destroys any sub-routine, which its awaiter owns.
RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) {
    e.control->finished = true;
    e.handle.destroy();
  }
}

RoutineHandle RoutineRunner::start(Routine routine, const Component* owner) {
  auto handle = routine.release();
  if (!handle) return {};
  handle.promise().runner = this;
  auto control = std::make_shared<RoutineControl>();
  entries_.push_back({handle, control, owner});
  // The vector may grow while the routine runs; resume through an index.
  const std::size_t index = entries_.size() - 1;
  // While the depth is above zero, nested starts and stops skip `collect()`, so the index stays
  // valid and no running frame is destroyed.
  ++depth_;
  entries_[index].handle.resume();
  --depth_;
  auto& entry = entries_[index];
  if (entry.handle.done()) entry.control->finished = true;
  // Copied out because `collect()` may destroy the promise that holds it.
  auto error = entry.handle.promise().error;
  if (depth_ == 0) collect();
  if (error) std::rethrow_exception(error);
  return RoutineHandle{control};
}

namespace {
/// The routine a chain of awaited sub-routines is currently running.
Routine::Handle innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

bool RoutineRunner::due(const Entry& entry) const {
  if (entry.control->finished || entry.control->stop_requested) return false;
  const auto& promise = innermost(entry.handle).promise();
  // A wait begun in frame 7 is first tested in frame 8, which also holds back routines started
  // during the current pass.
  if (frame_ <= promise.wait_frame) return false;
  switch (promise.wait.kind) {
    case WaitCondition::Kind::frame:
      return true;
    case WaitCondition::Kind::seconds:
      return now_ + kTimeTolerance >= promise.wait.until_time;
    case WaitCondition::Kind::until:
      return promise.wait.predicate();
  }
  return false;
}

void RoutineRunner::resume(Entry& entry) {
  ++depth_;
  // The entry must not be touched after this call, since a routine started inside it can
  // reallocate the vector.
  innermost(entry.handle).resume();
  --depth_;
}

void RoutineRunner::resume_due(double now, std::int64_t frame) {
  set_clock(now, frame);
  std::exception_ptr first_error;
  // Routines started during this pass wait at least until the next frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!due(entries_[i])) continue;
    resume(entries_[i]);
    auto& entry = entries_[i];
    if (entry.handle.done()) {
      entry.control->finished = true;
      // An error does not cut the pass short: the other routines still get their turn, and only
      // the first error is rethrown.
      if (entry.handle.promise().error && !first_error) first_error = entry.handle.promise().error;
    }
  }
  collect();
  if (first_error) std::rethrow_exception(first_error);
}

void RoutineRunner::stop_owned_by(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner) e.control->stop_requested = true;
  }
  // When called from inside a routine this is skipped, and the flagged entries go at the next
  // `collect()` at depth 0.
  if (depth_ == 0) collect();
}

void RoutineRunner::stop_owned_by(const DestroyedSet& owners) {
  for (auto& e : entries_) {
    if (owners.contains(e.owner)) e.control->stop_requested = true;
  }
  if (depth_ == 0) collect();
}

void RoutineRunner::stop_all() {
  for (auto& e : entries_) e.control->stop_requested = true;
  if (depth_ == 0) collect();
}

std::size_t RoutineRunner::running_count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return !e.control->finished && !e.control->stop_requested;
  }));
}

void RoutineRunner::collect() {
  // Survivors keep their relative order, which keeps resumption in starting order.
  std::erase_if(entries_, [](Entry& e) {
    if (!e.control->finished && !e.control->stop_requested) return false;
    e.control->finished = true;
    e.handle.destroy();
    return true;
  });
}

}  // namespace engine
