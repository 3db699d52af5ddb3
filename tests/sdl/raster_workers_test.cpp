// The workers' memory bounds: they hold back while much is finished and not
// collected, yet a picture needed now still comes, and nothing stays stuck.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/sdl/raster_workers.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::RasterWorkers;

constexpr const char* kCircle =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<circle cx="50" cy="50" r="40" fill="#3070c0"/></svg>)";

class RasterWorkerBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tides_raster_workers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "circle.svg") << kCircle;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  RasterWorkers::Request request(int side, RasterWorkers::Urgency urgency) const {
    return {"circle", dir_ / "circle.svg", engine::SpriteFormat::svg, {side, side, side}, urgency, 0};
  }
  /// Waits until `done()` holds; false after a generous timeout.
  static bool eventually(const std::function<bool()>& done) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (Clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::filesystem::path dir_;
};

TEST_F(RasterWorkerBounds, APictureNeededNowComesWhileMuchWaitsAndTheRestFollowOnceCollected) {
  RasterWorkers workers(2, nullptr);
  // Far more finished pixels than the workers let wait (about 4 MB each).
  constexpr int kAhead = 8;
  for (int i = 0; i < kAhead; ++i) workers.request(request(1000 + i, RasterWorkers::Urgency::soon));
  // Nothing is collected: the workers soon hold back the pictures ahead of need.
  ASSERT_TRUE(eventually([&] { return !workers.pending("circle", engine::RasterPlan{1000, 1000, 1000}); }));

  const RasterWorkers::Request now = request(64, RasterWorkers::Urgency::now);
  workers.request(now);
  EXPECT_TRUE(eventually([&] { return !workers.pending(now.name, now.plan); })) << "a picture needed now is never held back";

  // Collecting lets the others go on until every one is done.
  std::size_t collected = 0;
  EXPECT_TRUE(eventually([&] {
    for (const auto& d : workers.take_done()) {
      EXPECT_NE(d.surface, nullptr) << d.error;
      ++collected;
    }
    return collected == kAhead + 1u;
  }));
  EXPECT_EQ(workers.backlog(), 0u);
}

TEST_F(RasterWorkerBounds, ABatchIsMadeOnceEachInTheQueuesOrder) {
  RasterWorkers workers(1, nullptr);
  auto at = [&](int side, RasterWorkers::Urgency urgency, double order) {
    RasterWorkers::Request r = request(side, urgency);
    r.order = order;
    return r;
  };
  using U = RasterWorkers::Urgency;
  // Given out of order, with a repeat: the one worker takes them by urgency, then order.
  workers.request_all({at(40, U::soon, 3), at(50, U::spare, 0), at(60, U::soon, 1), at(40, U::soon, 3), at(70, U::now, 9)});
  std::vector<int> sides;
  EXPECT_TRUE(eventually([&] {
    for (const auto& d : workers.take_done()) sides.push_back(d.plan.w);
    return sides.size() >= 4 && workers.backlog() == 0;
  }));
  EXPECT_EQ(sides, (std::vector<int>{70, 60, 40, 50}));
}

}  // namespace
