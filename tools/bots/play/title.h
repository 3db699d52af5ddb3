#pragma once

namespace bots {

class Hands;
class Eyes;

/// From a fresh launch to the farm, as a player gets there: the title's start
/// button once it shows, and on a new game the story skipped.
void enter_game(Hands& hands, Eyes& eyes);

/// After an ending: its button (or its wait) back to the title, where a new
/// game would begin. Returns once the title is up.
void leave_ending(Hands& hands, Eyes& eyes);

}  // namespace bots
