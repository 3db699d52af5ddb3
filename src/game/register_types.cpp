#include "game/register_types.h"

#include "engine/core/type_registry.h"
#include "game/farm/Cam_Manager.h"
#include "game/farm/GoogleAdsManager.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm.h"
#include "game/farm/farm_manager.h"
#include "game/farm/return_to_farm.h"
#include "game/quest/quest_Data.h"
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
#include "game/sea/sea_spots.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"
#include "game/title/bad_ending.h"
#include "game/title/happy_ending.h"
#include "game/title/start.h"
#include "game/title/story.h"

namespace game {

void register_types(engine::TypeRegistry& types) {
  // Player state
  types.add<Zuraviz>("Zuraviz");
  types.add<sea_item>("sea_item");

  // Farm hub
  types.add<farm_manager>("farm_manager");
  types.add<UI_manager>("UI_manager");
  types.add<Cam_Manager>("Cam_Manager");
  types.add<GoogleAdsManager>("GoogleAdsManager");
  types.add<return_to_farm>("return_to_farm");

  // Fish-farm plots
  types.add<farm>("farm");

  // Sea dive
  types.add<sea>("sea");
  types.add<sea_movement>("sea_movement");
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

  // Title, story and endings
  types.add<start>("start");
  types.add<story>("story");
  types.add<happy_ending>("happy_ending");
  types.add<bad_ending>("bad_ending");
}

}  // namespace game
