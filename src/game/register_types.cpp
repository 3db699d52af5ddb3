/*
 * Binds the game's component classes to string names in the engine's TypeRegistry, through one
 * function that makes a flat run of add calls. Every name is spelled exactly like its class, and
 * the strings are what scene files refer to. Renaming a class therefore leaves existing scenes
 * readable as long as its string stays the same, while changing a string breaks the scenes that
 * use it. Nothing is returned or kept here; the registry passed in by the caller holds the result.
 */
#include "game/register_types.h"

#include "engine/core/type_registry.h"
#include "game/farm/Cam_Manager.h"
#include "game/farm/GoogleAdsManager.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm.h"
#include "game/farm/farm_feedback.h"
#include "game/farm/farm_manager.h"
#include "game/farm/language_switch.h"
#include "game/farm/return_to_farm.h"
#include "game/quest/daily_quest_manager.h"
#include "game/quest/hilight_pulse.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/quest_manager.h"
#include "game/quest/tutorial_quest.h"
#include "game/sea/sea.h"
#include "game/sea/sea_camera_manager.h"
#include "game/sea/sea_catch.h"
#include "game/sea/sea_coin.h"
#include "game/sea/sea_coin_spots.h"
#include "game/sea/sea_fish.h"
#include "game/sea/sea_gagebar.h"
#include "game/sea/sea_item_manager.h"
#include "game/sea/sea_itemcool.h"
#include "game/sea/sea_movement.h"
#include "game/sea/sea_pad.h"
#include "game/sea/sea_spots.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"
#include "game/store/betting_rsp.h"
#include "game/store/buy_item.h"
#include "game/store/equipment_info.h"
#include "game/store/equipment_upgrade.h"
#include "game/store/farmed_item_sell.h"
#include "game/store/item_sell.h"
#include "game/store/row_grid.h"
#include "game/store/sell_item_info.h"
#include "game/store/store_home.h"
#include "game/store/store_item_info.h"
#include "game/title/bad_ending.h"
#include "game/title/happy_ending.h"
#include "game/title/start.h"
#include "game/title/story.h"
#include "game/title/story_captions.h"

namespace game {

// The header only forward-declares the registry, so callers stay free of the component headers.
// The template calls below need the complete classes, which is why each component's header is
// included above; a new component needs both an include and a line here.
void register_types(engine::TypeRegistry& types) {
  // Player state
  types.add<Zuraviz>("Zuraviz");
  // Besides holding item data, this type sits on creature spots as a component: sea_catch fetches
  // it there to read the item name and difficulty.
  types.add<sea_item>("sea_item");

  // Farm hub
  types.add<farm_manager>("farm_manager");
  types.add<UI_manager>("UI_manager");
  types.add<Cam_Manager>("Cam_Manager");
  types.add<GoogleAdsManager>("GoogleAdsManager");
  types.add<return_to_farm>("return_to_farm");
  types.add<farm_feedback>("farm_feedback");
  types.add<language_switch>("language_switch");

  // Fish-farm plots
  types.add<farm>("farm");

  // Village store
  types.add<store_home>("store_home");
  types.add<item_sell>("item_sell");
  types.add<sell_item_info>("sell_item_info");
  types.add<betting_rsp>("betting_rsp");
  types.add<farmed_item_sell>("farmed_item_sell");
  types.add<buy_item>("buy_item");
  types.add<store_item_info>("store_item_info");
  types.add<equipment_upgrade>("equipment_upgrade");
  types.add<equipment_info>("equipment_info");
  types.add<row_grid>("row_grid");

  // Sea dive
  types.add<sea>("sea");
  types.add<sea_movement>("sea_movement");
  types.add<sea_pad>("sea_pad");
  // Finds sea on the object wired to its obj field and sea_spots on the targeted creature, so a
  // working catch needs all three types in the scene.
  types.add<sea_catch>("sea_catch");
  types.add<sea_item_manager>("sea_item_manager");
  types.add<sea_spots>("sea_spots");
  types.add<sea_fish>("sea_fish");
  types.add<sea_coin>("sea_coin");
  types.add<sea_coin_spots>("sea_coin_spots");
  types.add<sea_camera_manager>("sea_camera_manager");
  types.add<sea_gagebar>("sea_gagebar");
  types.add<sea_itemcool>("sea_itemcool");

  // Quests
  types.add<quest_Data>("quest_Data");
  types.add<tutorial_quest>("tutorial_quest");
  types.add<daily_quest_manager>("daily_quest_manager");
  types.add<quest_manager>("quest_manager");
  types.add<quest_board_list>("quest_board_list");
  types.add<hilight_pulse>("hilight_pulse");

  // Title, story and endings
  types.add<start>("start");
  types.add<story>("story");
  types.add<story_captions>("story_captions");
  types.add<happy_ending>("happy_ending");
  types.add<bad_ending>("bad_ending");
}

}  // namespace game
