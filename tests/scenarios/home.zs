# The home screen's own popups as a returning player meets them: coins for the time away, the
# run of the level, the offer of the day at a fifth level, and the lucky wheel's button and
# countdown.
# options: --clock 2026-03-01T10:00:00 --seed 3

# A player at level index 5 with a small army, back after an hour.
set level_unlock 5
set rate_use 1
set animal_spawn_count 5
set long_coin "10000"
set current_team "{\"positions\":[{\"type\":0,\"evolution\":2,\"index_pos\":2}]}"
set login_time "1065132540"
advance 8
state home
#> {"ok":true,"state":{"loaded":true,"open":["OfflineEarningPopup"],"queued":[]}}
#> {"ok":true,"state":{"offline_earning":{"coin":94,"coin_video":1506}}}

# The free coins, told over the run's ready screen.
tap OfflineEarningPopup/main/btn_claim
#> {"ok":true}
get long_coin
#> {"ok":true,"value":"10094"}
advance 1

# The run of track 5, without steering: its plate lowers the bridge on the way, and twelve
# survivors stand on the board.
state runner
#> {"ok":true,"state":{"track":5,"shown":true,"btnPlay":true,"outcome":"ready"}}
tap btnPlay
#> {"ok":true}
advance 25
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"allies_alive":13}}

# Back on the board, the day is checked and the offer of the day opens.
state home
#> {"ok":true,"state":{"open":["Only1TimePopup"],"queued":[],"day_count_from_install":0,"offer":{"price_coin":1004}}}
tap Only1TimePopup/main/btn_claim
#> {"ok":true}
get long_coin
#> {"ok":true,"value":"9090"}
advance 0.2
state battle
#> {"ok":true,"state":{"allies_alive":15,"popups":[]}}

# The wheel is for level 7 on; its label counts down to the first free spin of the run.
tap btn_lucky_wheel
#> {"ok":true}
advance 0.5
state home
#> {"ok":true,"state":{"open":[]}}
#~ "wheel_label":"FREE SPIN\n09:2
