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

shoot other_scenes <<'EOF'
load sea
wait 1
shot @/sea.png
load store
wait 1
shot @/store.png
EOF

echo "screenshots in $out/ko and $out/en"
