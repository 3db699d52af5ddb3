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
#include "game/quest/quest_Data.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"
#include "game/title/bad_ending.h"
#include "game/title/happy_ending.h"
#include "game/title/start.h"
#include "game/title/story.h"
#include "game/title/story_captions.h"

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
  types.add<farm_feedback>("farm_feedback");
  types.add<language_switch>("language_switch");

  // Fish-farm plots
  types.add<farm>("farm");

  // Quests
  types.add<quest_Data>("quest_Data");

  // Title, story and endings
  types.add<start>("start");
  types.add<story>("story");
  types.add<story_captions>("story_captions");
  types.add<happy_ending>("happy_ending");
  types.add<bad_ending>("bad_ending");
}

}  // namespace game
