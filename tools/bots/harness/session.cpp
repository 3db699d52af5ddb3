#include "bots/harness/session.h"

#include <chrono>

#include "game/farm/GoogleAdsManager.h"
#include "game/farm/UI_manager.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_manager.h"
#include "game/quest/tutorial_quest.h"
#include "game/register_types.h"
#include "game/state/Zuraviz.h"
#include "game/store/betting_rsp.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/store_home.h"

namespace bots {

namespace {

/// A cheap clock for timing single frames: reading the processor-time clock
/// costs more than a farm frame.
double now_seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Every season starts on the same Monday morning the headless game uses.
constexpr const char* kFirstMorning = "2026-01-05 09:00:00";

/// What a new process holds before its first scene: the game's statics at
/// their initial values. A launch inside this process must not see what the
/// previous launch left in memory, only what it saved.
void statics_of_a_new_process() {
  game::Zuraviz::reset_statics();
  game::quest_Data::reset_statics();
  game::tutorial_quest::reset_statics();
  game::quest_manager::reset_statics();
  game::equipment_upgrade::reset_statics();
  game::GoogleAdsManager::reset_statics();
  game::UI_manager::currentState = game::UI_manager::UIstate::None;
  game::store_home::step = 0;
  game::betting_rsp::rsp_result = -1;
}

}  // namespace

Session::Session(std::filesystem::path assets, std::uint64_t seed)
    : assets_(std::move(assets)),
      seed_(seed),
      clips_(assets_ / "sounds"),
      audio_(clips_),
      launch_clock_(static_cast<double>(*engine::WallClock::parse(kFirstMorning))) {}

Session::~Session() { close(); }

void Session::launch() {
  close();
  statics_of_a_new_process();
  engine_ = std::make_unique<engine::Engine>(engine::AssetPaths{assets_}, store_, audio_,
                                             engine::WallClock::fixed(static_cast<std::int64_t>(launch_clock_)));
  // One stream of draws per launch, all of them decided by the season's seed.
  engine_->random().seed(seed_ * 1000003u + static_cast<std::uint64_t>(launches_));
  engine_->set_draw_each_frame(false);
  game::register_types(engine_->types());
  ++launches_;
  engine_->load_scene_now("start");
}

void Session::close() {
  if (!engine_) return;
  launch_clock_ = wall_clock();
  engine_->shutdown();
  engine_.reset();
}

void Session::away(double seconds) {
  close();
  launch_clock_ += seconds;
}

void Session::step() {
  if (!engine_) return;
  const engine::Scene* before = engine_->scene();
  const std::string scene = before->name();
  const double t0 = now_seconds();
  engine_->step(kFrame);
  const double took = now_seconds() - t0;
  // A frame that ends by building the next scene is mostly that building.
  FrameCost& cost = costs_[engine_->scene() == before ? scene : "loading " + engine_->scene()->name()];
  cost.seconds += took;
  ++cost.frames;
  ++frames_;
}

double Session::wall_clock() const { return engine_ ? launch_clock_ + engine_->time() : launch_clock_; }

}  // namespace bots
