// Skeleton of the fish-farm plot operations; the plots work replaces it.
#include "game/farm/farm_manager.h"

namespace game {

void farm_manager::fill_planting_list() {}
void farm_manager::show_farmable_item(int) {}
void farm_manager::choose_item(int) {}
void farm_manager::start_farming() {}
void farm_manager::farming_info(int) {}
void farm_manager::Ask_trash() {}
void farm_manager::trash_farm() {}
void farm_manager::Ask_expand_farm(int) {}
void farm_manager::Activate_farm() {}
void farm_manager::farming_money(int) {}
int farm_manager::Activated_farm_number() const { return 0; }
engine::Routine farm_manager::Farm_remaining_time(int) { co_return; }
engine::Routine farm_manager::FadeOut(engine::Image*, engine::Image*, engine::Image*, float) { co_return; }

}  // namespace game
