#pragma once

#include <vector>

namespace bots {

class Hands;
class Eyes;

/// What a plot shows.
struct PlotView {
  enum class State { locked, empty, growing, ready };
  State state = State::locked;
  int kind = -1;            ///< the crop, while growing or ready
  int seconds_left = 0;     ///< while growing
};

/// The farm scene as a player works it. Every action goes through the
/// scene's own controls; each function returns once what it started is over
/// (a panel closed, a slide ended, a scene left).
namespace farm {

/// The eight plots as they are shown now.
std::vector<PlotView> plots(Eyes& eyes);
/// One of the nine crops' growth time and harvest money, as the planting
/// list shows them.
struct Crop {
  int seconds = 0;
  int harvest_money = 0;
};
Crop crop(Eyes& eyes, int kind);

/// Taps through whatever talks to the player before the farm can be used:
/// the tutorial's bubbles and the daily quest's box.
void settle(Hands& hands, Eyes& eyes);
/// Slides the camera to the fish farm or to the beach.
void show_farm(Hands& hands, Eyes& eyes);
void show_beach(Hands& hands, Eyes& eyes);

/// Taps the harvest bubble of a ready plot.
void harvest(Hands& hands, Eyes& eyes, int plot);
/// Plants one caught `kind` on an empty plot through the planting list.
void plant(Hands& hands, Eyes& eyes, int plot, int kind);
/// Buys a locked plot behind its padlock; false when the farm refused.
bool buy_plot(Hands& hands, Eyes& eyes, int plot);

/// The father's tour of a new game, from his first bubble to the sea sign,
/// which leads into the first dive.
void follow_tour(Hands& hands, Eyes& eyes);
bool tour_running(Eyes& eyes);

/// Sends `amount` at the ATM, confirming the interest warning when it comes.
/// Returns once the day has moved on.
void remit(Hands& hands, Eyes& eyes, int amount);

/// The sea and store buttons of the beach; each returns in the new scene.
void go_to_sea(Hands& hands, Eyes& eyes);
void go_to_store(Hands& hands, Eyes& eyes);
/// False once stamina is spent (night): the sea button is greyed.
bool sea_open(Eyes& eyes);

/// The quit button and its confirmation: the program ends.
void quit_game(Hands& hands, Eyes& eyes);

}  // namespace farm
}  // namespace bots
