/*
 * Copies the Zuraviz statics into a JSON object built afresh at each call, so later play does not
 * alter one already returned.
 */
#include "game/state/state_dump.h"

#include "game/state/Zuraviz.h"

namespace game {

nlohmann::ordered_json state_json() {
  // ordered_json keeps insertion order, so the assignments below fix the order of the keys.
  nlohmann::ordered_json j;
  j["money"] = Zuraviz::money;
  j["debt"] = Zuraviz::debt;
  j["diving_time"] = Zuraviz::diving_time;
  j["day"] = Zuraviz::day;
  j["level"] = Zuraviz::level;
  j["payed"] = Zuraviz::payed;
  j["interest"] = Zuraviz::interest;
  j["coin_time"] = Zuraviz::coin_time;
  j["limit_day"] = Zuraviz::limit_day;
  j["hp"] = Zuraviz::hp;
  j["moving_speed"] = Zuraviz::moving_speed;
  j["todayState"] = static_cast<int>(Zuraviz::todayState);
  j["sea_item_number"] = Zuraviz::sea_item_number;
  j["farm_item_number"] = Zuraviz::farm_item_number;
  j["item_inven"] = Zuraviz::item_inven;
  return j;
}

}  // namespace game
