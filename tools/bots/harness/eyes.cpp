/*
 * Looks everything up afresh in the session's engine on each call and keeps nothing, so a closed
 * game yields empty or null answers.
 */
#include "bots/harness/eyes.h"

#include "bots/harness/session.h"
#include "engine/ui/text.h"

namespace bots {

bool Eyes::game_running() const { return session_.running(); }

std::string Eyes::scene() const {
  // The order matters: engine() dereferences a null pointer while the game is closed.
  if (!session_.running() || !session_.engine().scene()) return {};
  return session_.engine().scene()->name();
}

engine::GameObject* Eyes::find(const std::string& name) const {
  return session_.running() ? session_.engine().find_object(name) : nullptr;
}

bool Eyes::shown(const std::string& name) const {
  const engine::GameObject* o = find(name);
  return o && o->active_in_hierarchy();
}

std::string Eyes::text(const std::string& name) const {
  const auto* t = component<engine::Text>(name);
  return t ? t->text : std::string();
}

}  // namespace bots
