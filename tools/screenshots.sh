#!/bin/sh
# Screenshots of every scene, panel and state in Korean and in English, at the
# longest values the game can show, plus a harvest, a planting and a
# remittance frame by frame.
#
#   tools/screenshots.sh [OUT_DIR] [GAME]
#
# OUT_DIR defaults to screenshots/ and GAME to build/thirty-tides; the
# pictures land in OUT_DIR/ko and OUT_DIR/en. Every run starts from an empty
# save in a folder of its own, so nothing of the player's is touched.
set -eu

out=${1:-screenshots}
game=${2:-build/thirty-tides}
[ -x "$game" ] || { echo "no game at $game (build it first, or pass its path)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One script: its name, then its lines on stdin; "@" in the lines stands for the language's folder.
shoot() {
  name=$1
  cat > "$work/$name.txt"
  for lang in ko en; do
    mkdir -p "$out/$lang"
    sed "s#@#$out/$lang#g" "$work/$name.txt" > "$work/$name.$lang.txt"
    rm -rf "$work/save.$name.$lang"
    "$game" --lang "$lang" --data-dir "$work/save.$name.$lang" --script "$work/$name.$lang.txt" > /dev/null
  done
}

# A game in progress at the largest amounts, the tutorial behind it: the state is
# written, then the farm loaded.
largest='set int isNew 0
set int questReady 0
set int isQuest 6
set int Zuraviz_money 2147483647
set int Zuraviz_debt 2147483647
set int Zuraviz_day 29
set int Zuraviz_interest 2147483647
set int Zuraviz_payed 2147483647'

shoot title <<'EOF'
wait 2
shot @/title_building.png
wait 4.5
shot @/title.png
EOF

# The pan reaches one picture every 4.3 s; each shot is taken as its picture is centred.
shoot story <<'EOF'
load story
wait 1.6
shot @/story_1.png
wait 3.7
shot @/story_2.png
wait 4.3
shot @/story_3.png
wait 4.3
shot @/story_4.png
wait 4.3
shot @/story_5.png
wait 3.9
shot @/story_6.png
wait 1.2
shot @/story_6_to_last.png
wait 2.6
shot @/story_loading.png
EOF

shoot farm_new <<'EOF'
wait 6
tap start_button
frames 2
tap skip_button
frames 3
wait 1
shot @/farm_new_game.png
call Cam_Manager.go_beach_func
wait 1
shot @/beach_day.png
EOF

shoot farm_largest <<EOF
$largest
set int Zuraviz_sea_item_number0 999
set int Zuraviz_sea_item_number1 999
set int Zuraviz_sea_item_number2 999
set int Zuraviz_sea_item_number3 999
set int Zuraviz_sea_item_number4 999
set int Zuraviz_sea_item_number5 999
set int Zuraviz_sea_item_number6 999
set int Zuraviz_sea_item_number7 999
set int Zuraviz_sea_item_number8 999
set int farm2_isFarming 1
set int farm2_remaining_time 3599
set int farm2_sea_item 8
set int farm3_is_money_on 1
set int farm3_sea_item 7
load farm
frames 3
shot @/farm_largest.png
call farm_manager.farming_info 2
wait 1
shot @/panel_farm_info.png
call UI_manager.AllUIoff
call farm_manager.show_farmable_item 4
wait 1
shot @/panel_farmable_item.png
call farm_manager.Ask_trash
wait 1
shot @/panel_trash.png
call UI_manager.AllUIoff
call farm_manager.Ask_expand_farm 0
wait 1
shot @/panel_expand.png
call farm_manager.repay
wait 1
call farm_manager.number_pad 99999
frames 1
shot @/panel_repay.png
call farm_manager.repay_clear
call farm_manager.send_money
wait 1
shot @/panel_interest_warning.png
call farm_manager.ask_quit
wait 1
shot @/panel_ask_quit.png
call farm_manager.setting
wait 1
shot @/panel_setting.png
call farm_manager.restart_bttn
wait 1
shot @/panel_restart.png
call farm_manager.today_work
wait 1
shot @/panel_today_work.png
call UI_manager.UI_On 6
wait 1
shot @/panel_go_sea.png
call UI_manager.UI_On 15
wait 1
shot @/panel_no_HP.png
call UI_manager.UI_On 16
wait 1
shot @/panel_todayFinished.png
call UI_manager.UI_On 17
wait 1
shot @/panel_quest.png
call UI_manager.UI_On 18
wait 1
shot @/panel_questPopup.png
call UI_manager.AllUIoff
EOF

shoot notices <<'EOF'
set int isNew 0
set int isQuest 6
load farm
frames 3
call farm_manager.show_farmable_item 2
wait 0.4
shot @/notice_no_item.png
wait 2.5
shot @/notice_no_item_gone.png
call farm_manager.Ask_expand_farm 0
wait 0.5
call farm_manager.Activate_farm
wait 0.4
shot @/notice_no_money.png
EOF

shoot night <<'EOF'
set int isNew 0
set int isQuest 6
set float Zuraviz_hp 0
set int Zuraviz_todayState 1
load farm
frames 3
shot @/farm_night.png
call Cam_Manager.go_beach_func
wait 1
shot @/beach_night.png
EOF

# A harvest and a planting filmed every tenth of a second.
shoot harvest <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_money 120000
set int farm3_is_money_on 1
set int farm3_sea_item 8
set int Zuraviz_sea_item_number0 3
load farm
frames 3
call farm_manager.farming_money 3
shot @/harvest_0.0.png
frames 6
shot @/harvest_0.1.png
frames 12
shot @/harvest_0.3.png
frames 12
shot @/harvest_0.5.png
frames 12
shot @/harvest_0.7.png
frames 12
shot @/harvest_0.9.png
frames 18
shot @/harvest_1.2.png
call farm_manager.show_farmable_item 2
wait 0.5
call farm_manager.start_farming
frames 6
shot @/planting_0.1.png
frames 12
shot @/planting_0.3.png
EOF

# A remittance that ends the day, and one that adds interest, filmed.
shoot remittance <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_money 2000000
set int Zuraviz_day 3
set float Zuraviz_hp 0
set int Zuraviz_todayState 1
load farm
frames 3
call Cam_Manager.go_beach_func
wait 1
shot @/remittance_before.png
call farm_manager.repay
wait 0.5
call farm_manager.number_pad 250000
shot @/remittance_typed.png
call farm_manager.send_money
frames 6
shot @/remittance_0.1.png
frames 12
shot @/remittance_0.3.png
frames 30
shot @/remittance_0.8.png
frames 42
shot @/remittance_1.5.png
frames 60
shot @/remittance_2.5.png
frames 60
shot @/remittance_3.5.png
call farm_manager.repay
wait 0.5
call farm_manager.send_money
wait 0.5
call farm_manager.repay_interest
frames 30
shot @/remittance_interest_0.5.png
EOF

shoot ending_bad <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_day 29
set int Zuraviz_money 0
load farm
frames 3
call farm_manager.repay
wait 0.5
call farm_manager.send_money
wait 0.5
call farm_manager.repay_interest
frames 30
shot @/ending_curtain.png
wait 2
shot @/ending_bad_typing.png
wait 1.2
shot @/ending_bad_line.png
wait 3
shot @/ending_bad_cut.png
wait 9
shot @/ending_bad_last.png
EOF

shoot ending_happy <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_day 12
load farm
frames 2
load ending_happy
frames 1
wait 2.4
shot @/ending_happy_line.png
wait 4
shot @/ending_happy_cut.png
wait 15
shot @/ending_happy_last.png
EOF

# The introduction of a new game: the debt collector's terms typed and whole,
# the father's tour frame by frame, the bubbles that close the first dive and
# the first harvest, and the stamina tips.
shoot tutorial <<'EOF'
wait 6
tap start_button
tap skip_button
frames 3
wait 2
shot @/tutorial_collector_typing.png
tap tutorial_touch
shot @/tutorial_collector.png
tap tutorial_touch
shot @/tutorial_tour_1.png
tap tutorial_touch
tap tutorial_touch
shot @/tutorial_tour_3_cash.png
tap tutorial_touch
shot @/tutorial_tour_4_debt.png
tap tutorial_touch
tap tutorial_touch
shot @/tutorial_tour_6_todo.png
tap tutorial_touch
shot @/tutorial_tour_7_switch.png
tap Scrollbar_tuto
wait 1
shot @/tutorial_tour_8_beach.png
tap tutorial_touch
shot @/tutorial_tour_9_shop.png
tap tutorial_touch
shot @/tutorial_tour_10_atm.png
tap tutorial_touch
shot @/tutorial_tour_11_sea_sign.png
tap sea_icon_fake
frames 2
set int Zuraviz_sea_item_number0 3
load farm
frames 2
shot @/tutorial_after_first_dive.png
tap tutorial_touch
load start
set int Zuraviz_farm_item_number0 1
load farm
frames 2
shot @/tutorial_after_first_harvest.png
tap tutorial_touch
set int storeNew 0
frames 2
shot @/tutorial_stamina_tip_1.png
tap tutorial_touch
tap tutorial_touch
shot @/tutorial_stamina_tip_3.png
EOF

# Fifteen days of daily quests on the board, three pages of them, with every
# catch at 999 so that the quests that count catches are done; the popups of
# a new quest with the longest speech and of a done one with the longest
# progress line; a claim rising; the quest box typing the longest speech.
{
  echo 'set int isNew 0'
  echo 'set int isQuest 6'
  for d in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    # The title lies between two farm visits, so the farm's save does not overwrite the day.
    echo 'load start'
    echo 'frames 1'
    echo "set int Zuraviz_day $d"
    for k in 0 1 2 3 4 5 6 7 8; do echo "set int Zuraviz_sea_item_number$k 999"; done
    echo 'set int questReady 1'
    echo 'load farm'
    echo 'frames 2'
  done
  cat <<'EOF'
wait 3
shot @/questbox_typing.png
wait 40
shot @/questbox_whole.png
tap quest_box_touch
frames 2
tap quest_button
wait 0.5
shot @/quest_board_page_1.png
call quest_board_list.next_page
frames 1
shot @/quest_board_page_2.png
call quest_board_list.next_page
frames 1
shot @/quest_board_page_3.png
tap 14/touch
wait 0.5
shot @/quest_popup_new_longest_speech.png
call quest_manager.quest_popup_close
call quest_board_list.prev_page
frames 1
tap 7/touch
wait 0.5
shot @/quest_popup_done_longest_progress.png
tap claim
frames 6
shot @/quest_reward_rising.png
wait 1
shot @/quest_board_after_claim.png
EOF
} | shoot quests

shoot quest_board_empty <<'EOF'
set int isNew 0
set int isQuest 6
set int questReady 0
load farm
frames 3
tap quest_button
wait 0.5
shot @/quest_board_empty.png
EOF

# The store: the shopkeeper's first-visit introduction and a remark, the sell
# pages at the largest amounts and empty, the bet asked, played and settled,
# the consumables and the equipment with their information panels, and the
# equipment at its last level.
shoot store <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_money 2147483647
set int Zuraviz_sea_item_number0 999
set int Zuraviz_sea_item_number3 999
set int Zuraviz_sea_item_number4 999
set int Zuraviz_sea_item_number7 999
set int Zuraviz_sea_item_number8 999
set int Zuraviz_farm_item_number0 999
set int Zuraviz_farm_item_number5 999
set int Zuraviz_farm_item_number8 999
set int Zuraviz_item_inven_number0 999
set int Zuraviz_item_inven_number1 999
set int Zuraviz_item_inven_number2 999
set int Zuraviz_item_inven_number3 999
load store
wait 1
shot @/store_first_visit_1.png
tap touch_bg
tap touch_bg
tap touch_bg
shot @/store_first_visit_4.png
tap touch_bg
tap touch_bg
tap seller
wait 0.5
shot @/store_remark.png
wait 3
tap sell_button
wait 0.5
shot @/store_sell_catch.png
tap catch_turtle/down
shot @/store_sell_catch_all_turtles.png
tap catch_turtle/sell
wait 0.3
shot @/store_sell_ask_bet.png
tap yes_button
wait 0.5
shot @/store_bet.png
tap hand_rock
wait 1
shot @/store_bet_result.png
tap collect
frames 3
shot @/store_sold.png
tap /sell_panel/wild_ui/tab_farmed
wait 0.3
shot @/store_sell_farmed.png
tap /sell_panel/farmed_ui/close
tap buy_button
wait 0.3
shot @/store_buy_items.png
tap item_double/info_button
wait 0.3
shot @/store_buy_item_info.png
tap item_double/info_button
tap /buy_panel/item_ui/tab_equipment
wait 0.5
shot @/store_buy_equipment.png
call equipment_upgrade.flipper_info
wait 0.3
shot @/store_buy_equipment_info.png
call equipment_upgrade.flipper_info
tap /buy_panel/equip_ui/suit/upgrade
wait 1
tap /buy_panel/equip_ui/suit/upgrade
wait 1
tap /buy_panel/equip_ui/goggle/upgrade
wait 1
tap /buy_panel/equip_ui/goggle/upgrade
wait 1
shot @/store_buy_equipment_max.png
EOF

shoot store_empty <<'EOF'
set int isNew 0
set int isQuest 6
set int storeNew 0
load store
wait 1
shot @/store.png
tap sell_button
wait 0.5
shot @/store_sell_nothing.png
tap /sell_panel/wild_ui/tab_farmed
wait 0.3
shot @/store_sell_no_produce.png
EOF

# The dive: the first dive's tutorial pages and its start, the HUD with every
# consumable at 999, a catch on the gauge, the catch bag, the way home asked,
# and the time-over countdown with a stamina drink offered.
shoot dive <<'EOF'
set int isNew 0
set int isQuest 6
set int Zuraviz_item_inven_number0 999
set int Zuraviz_item_inven_number1 999
set int Zuraviz_item_inven_number2 999
set int Zuraviz_item_inven_number3 999
set int Zuraviz_level 3
load sea
frames 2
shot @/dive_tutorial_1.png
tap page0
shot @/dive_tutorial_2.png
tap page1
shot @/dive_tutorial_3.png
tap page2
shot @/dive_tutorial_4.png
tap page3
wait 0.3
shot @/dive_start.png
tap start_button
wait 1.6
shot @/dive_hud.png
hold A 1.9
hold S 0.6
wait 0.5
down catch_button
frames 3
up catch_button
wait 0.2
shot @/dive_catch_result.png
wait 1
tap bag_button
wait 0.3
shot @/dive_bag.png
tap panel_bag/close_button
tap return_button
wait 0.3
shot @/dive_return.png
EOF

shoot dive_timeover <<'EOF'
set int isNew 0
set int isQuest 6
set int IsSeaNew 0
set int Zuraviz_item_inven_number3 999
set float Zuraviz_hp 2
load sea
frames 2
tap start_button
wait 5
shot @/dive_timeover.png
EOF

echo "screenshots in $out/ko and $out/en"
