# A loss from level 4 on: the level's run, whose survivors join a lone melee unit on the board,
# then the fight is lost; the result's Next opens the bonus-level offer (free the first time), the
# bonus level's row is merged in one stroke, the merged unit wins the fight without a scratch, and
# the result's Next keeps the level, brings the normal board back and opens the level's run again.

# Level 10 with a lone melee unit; the level opens on track 9's run.
set level_unlock 9
set current_team "{\"positions\":[{\"type\":0,\"evolution\":0,\"index_pos\":2}]}"
set long_coin "100"
set animal_spawn_count 10
set human_spawn_count 10
advance 5
state runner
#> {"ok":true,"state":{"track":9,"shown":true,"btnPlay":true,"outcome":"ready"}}
bonus-swipe
#~ no bonus level is being played

# The run, steered onto the plate that lowers the bridge and round the chasers: eight ranged
# survivors join the melee unit on the board.
tap btnPlay
#> {"ok":true}
joystick -1
advance 0.75
joystick 0.5
advance 0.25
joystick 0
advance 0.5
joystick -1
advance 0.25
joystick 0
advance 3.75
joystick 1
advance 0.5
joystick 0.5
advance 0.25
joystick 0
advance 0.5
joystick -1
advance 0.5
joystick 0
advance 0.25
joystick 1
advance 0.5
joystick 0
advance 1.5
joystick -1
advance 0.5
joystick 0
advance 8.75
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"level":10,"allies_alive":9,"enemies_alive":9,"bonus":{"playing":false}}}

# The fight against the nine enemies is lost all the same.
tap btn_start
#> {"ok":true}
advance 40
state battle
#> {"ok":true,"state":{"winstatus":"lose","bonus":{"playing":false}}}
advance 4
state battle
#> {"ok":true,"state":{"popups":["WinPopup"]}}

# Next: the offer instead of the level; its close button waits three seconds.
tap btn_next
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":["BonusLevelPopup"],"level":10}}
tap BonusLevelPopup/main/btn_close
#> {"ok":false}
tap btn_go_by_video
#> {"ok":false}
tap btn_go_free
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":[],"allies_alive":0,"enemies_alive":5,"bonus":{"playing":true,"merged":false,"row":8,"linked":0}}}
get play_bonus_level_count
#> {"ok":true,"value":1}

# The start waits for the merge; one stroke links the whole row.
tap btn_start
advance 0.1
ui
#~ "text":"Drag to merge all allies"
bonus-swipe
#> {"ok":true,"linked":8,"merged":true}
bonus-swipe
#~ already merged
advance 1
state battle
#> {"ok":true,"state":{"allies_alive":1,"bonus":{"merged":true}}}
#~ "allies":[{"kind":"animal","evolution":7,"hp":40900,"curhp":40900,"dead":false,"fighting":false,"x":0.0,"z":-3.5,"cell":-1}]
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","allies_alive":1,"enemies_alive":0}}
#~ "curhp":40900
advance 3
state battle
#> {"ok":true,"state":{"popups":["WinPopup","RatingPopup"]}}

# The rating prompt of a win from level 4 comes first; then the result keeps the level, ends
# the bonus level and opens the level's run again.
tap RatingPopup/main/btn_close
#> {"ok":true}
advance 4
tap btn_next
#> {"ok":true}
advance 2
state battle
#> {"ok":true,"state":{"level":10,"winstatus":"none","popups":[],"bonus":{"playing":false}}}
state runner
#> {"ok":true,"state":{"track":9,"shown":true,"btnPlay":true,"outcome":"ready"}}
get level_unlock
#> {"ok":true,"value":9}

# The same run again: its survivors fill the normal board's free cells.
tap btnPlay
#> {"ok":true}
joystick -1
advance 0.75
joystick 0.5
advance 0.25
joystick 0
advance 0.5
joystick -1
advance 0.25
joystick 0
advance 3.75
joystick 1
advance 0.5
joystick 0.5
advance 0.25
joystick 0
advance 0.5
joystick -1
advance 0.5
joystick 0
advance 0.25
joystick 1
advance 0.5
joystick 0
advance 1.5
joystick -1
advance 0.5
joystick 0
advance 8.75
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"level":10,"allies_alive":15,"popups":[],"bonus":{"playing":false}}}
