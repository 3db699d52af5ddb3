#include "bots/brain/bot.h"

#include <charconv>

namespace bots {

namespace {
// A practised player lets go within three frames of the best moment (50 ms,
// about what a person manages when timing a moving mark); a beginner within
// nine (150 ms).
constexpr int kGoodErrorFrames = 3;
constexpr int kPoorErrorFrames = 9;
}  // namespace

Skill good_skill() { return {"good", kGoodErrorFrames}; }
Skill poor_skill() { return {"poor", kPoorErrorFrames}; }

std::string_view name_of(BotKind kind) {
  switch (kind) {
    case BotKind::careful: return "careful";
    case BotKind::naive: return "naive";
    case BotKind::gambler: return "gambler";
  }
  return "?";
}

std::optional<BotKind> bot_kind_named(std::string_view name) {
  for (BotKind k : {BotKind::careful, BotKind::naive, BotKind::gambler}) {
    if (name_of(k) == name) return k;
  }
  return std::nullopt;
}

std::optional<Skill> skill_named(std::string_view name) {
  if (name == "good") return good_skill();
  if (name == "poor") return poor_skill();
  int frames = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), frames);
  if (ec != std::errc() || end != name.data() + name.size() || frames < 0) return std::nullopt;
  return Skill{std::string(name) + " frames", frames};
}

}  // namespace bots
