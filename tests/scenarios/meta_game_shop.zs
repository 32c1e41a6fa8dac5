# A returning player at level 7 between fights: the lucky wheel that opens after a lost fight
# (the new day's free spin, then a spin by video), the summon shop selling a reached evolution
# for gems, the dictionary of units, the gift on the board, and the settings' three switches,
# stored and read back by the game (a scenario is one process: that the switches survive a
# relaunch is played by tests/app/settings_process_test.cpp).
# options: --clock 2026-03-05T19:30:00 --seed 21

# Level index 6 with a lone melee unit; the level opens on its backward track's run, whose
# survivors join the board before the fight. A bonus level was played before, so the offer after
# the loss costs a video, and the player closes it.
set level_unlock 6
set rate_use 1
set play_bonus_level_count 1
set animal_level 4
set human_level 3
set animal_spawn_count 5
set human_spawn_count 5
set gem 500
set long_coin "20000"
set current_team "{\"positions\":[{\"type\":0,\"evolution\":0,\"index_pos\":2}]}"
advance 5
state runner
#> {"ok":true,"state":{"track":6,"forward":false,"shown":true,"btnPlay":true,"outcome":"ready"}}
tap btnPlay
#> {"ok":true}
advance 30
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state home
#> {"ok":true,"state":{"open":[],"queued":[],"free_spin":true,"day_count_from_install":0}}
tap btn_start
#> {"ok":true}
advance 40
state battle
#> {"ok":true,"state":{"winstatus":"lose"}}
advance 4
tap btn_next
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":["BonusLevelPopup"]}}
tap BonusLevelPopup/main/btn_close
#> {"ok":false}
#~ is hidden
advance 3
tap BonusLevelPopup/main/btn_close
#> {"ok":true}

# The level opens again on its run; back on the board after a loss, the wheel opens by itself
# with the day's free spin.
advance 1
state runner
#> {"ok":true,"state":{"track":6,"shown":true,"btnPlay":true,"outcome":"ready"}}
tap btnPlay
#> {"ok":true}
advance 30
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
advance 3
state home
#> {"ok":true,"state":{"open":["LuckyWheelPopup"],"queued":[],"free_spin":false,"wheel":{"spinning":false,"won":-1}}}
#~ "slices":[{"type":"coin","count":10000000,"priority":0},
get long_coin
#> {"ok":true,"value":"23124"}
ui
#~ "path":"Popups/LuckyWheelPopup/main/btn_spin"

# The free spin: the prize is stored as the wheel starts to turn; the first close during the
# turn is swallowed; the free-spin countdown starts again from ten minutes.
tap LuckyWheelPopup/main/btn_spin
#> {"ok":true}
state home
#> {"ok":true,"state":{"wheel":{"spinning":true,"won":1},"free_spin_in":600.0,"wheel_label":"FREE SPIN\n10:00"}}
#~ "priority":0},{"type":"coin","count":150,"priority":1},
#~ {"type":"coin","count":200,"priority":1},{"type":"key","count":3,"priority":1},
get long_coin
#> {"ok":true,"value":"23274"}
tap LuckyWheelPopup/main/btn_close
#> {"ok":true}
advance 2.1
state home
#> {"ok":true,"state":{"open":["LuckyWheelPopup"],"wheel":{"spinning":false,"won":1}}}
get long_coin
#> {"ok":true,"value":"23274"}
tap LuckyWheelPopup/main/btn_spin
#> {"ok":false}
#~ is hidden

# A second spin by video lands on a key for the lucky box.
ads reward
#> {"ok":true}
tap LuckyWheelPopup/main/btn_spin_video
#> {"ok":true}
advance 0.1
state home
#> {"ok":true,"state":{"wheel":{"spinning":true,"won":6}}}
get key_count
#> {"ok":true,"value":1}
get long_coin
#> {"ok":true,"value":"23274"}
advance 2.1
tap LuckyWheelPopup/main/btn_close
#> {"ok":true}
advance 1
state home
#> {"ok":true,"state":{"open":[]}}
state ads
#> {"ok":true,"state":{"rewards_given":1}}

# The summon shop lists the four reached melee evolutions, the highest first; the third costs
# 36 gems and lands on the first free cell, past the two runs' survivors, and in the saved army,
# and the shop closes.
tap btn_summon
#> {"ok":true}
advance 1
ui
#~ "path":"Popups/SummonPopup/main/animal/animal_item_11","kind":"button","text":"Tuskwhistle"
ui
#~ "path":"Popups/SummonPopup/main/animal/animal_item_12/txt_gem","kind":"text","text":"36"
tap SummonPopup/main/animal/animal_item_10
#> {"ok":false}
#~ is hidden
tap SummonPopup/main/animal/animal_item_12
#> {"ok":true}
advance 0.1
get gem
#> {"ok":true,"value":464}
get current_team
#~ {\"type\":0,\"evolution\":2,\"index_pos\":13}
advance 1
state battle
#> {"ok":true,"state":{"allies_alive":14,"popups":[]}}
#~ {"kind":"human","evolution":0},{"kind":"animal","evolution":2},null],
ui
#~ "path":"Canvas/PanelGem/txtCoin","kind":"text","text":"464"

# The new unit's camera showcase, then the dictionary: the reached melee units with their figures,
# the rest locked.
advance 7
tap btn_card
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":["DictionaryPopup"]}}
ui
#~ "path":"Popups/DictionaryPopup/main/animal/animal_item_3/unlock/txt_hp","kind":"text","text":"1460"
ui
#~ "path":"Popups/DictionaryPopup/main/animal/animal_item_4/txt_name","kind":"text","text":"LOCKED"
tap DictionaryPopup/main/btn_close
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":[],"btn_start":true,"allies_alive":14}}

# The gift on the board: its coins for a video.
gift
#> {"ok":true}
advance 1
state home
#> {"ok":true,"state":{"open":["GiftPopup"],"gift":{"coin":19000}}}
ads reward
#> {"ok":true}
tap GiftPopup/main/btn_reward
#> {"ok":true}
advance 1
get long_coin
#> {"ok":true,"value":"42274"}
state home
#> {"ok":true,"state":{"open":[]}}
state ads
#> {"ok":true,"state":{"rewards_given":2}}

# Settings: each switch stores its value at once and shows what the store holds.
tap btn_setting
#> {"ok":true}
advance 1
ui
#~ "path":"Popups/SettingPopup/main/sound","kind":"button","text":"ON"
tap SettingPopup/main/sound
#> {"ok":true}
tap SettingPopup/main/music
#> {"ok":true}
tap SettingPopup/main/vibrate
#> {"ok":true}
get sound
#> {"ok":true,"value":0}
get music
#> {"ok":true,"value":0}
get vibrate
#> {"ok":true,"value":0}
ui
#~ "path":"Popups/SettingPopup/main/sound","kind":"button","text":"OFF"
ui
#~ "path":"Popups/SettingPopup/main/music","kind":"button","text":"OFF"
ui
#~ "path":"Popups/SettingPopup/main/vibrate","kind":"button","text":"OFF"
tap SettingPopup/main/btn_close
#> {"ok":true}
advance 1

# The popup reads the store each time it opens: sound turned back on outside the game shows on.
set sound 1
#> {"ok":true}
tap btn_setting
#> {"ok":true}
advance 1
ui
#~ "path":"Popups/SettingPopup/main/sound","kind":"button","text":"ON"
ui
#~ "path":"Popups/SettingPopup/main/music","kind":"button","text":"OFF"
tap SettingPopup/main/music
#> {"ok":true}
tap SettingPopup/main/vibrate
#> {"ok":true}
get music
#> {"ok":true,"value":1}
get vibrate
#> {"ok":true,"value":1}
ui
#~ "path":"Popups/SettingPopup/main/vibrate","kind":"button","text":"ON"
tap SettingPopup/main/btn_close
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":[],"btn_start":true}}
