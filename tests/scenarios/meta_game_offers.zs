# The offers after a fight: each level opens on its run, whose survivors join the board. A loss
# at level 5 leads to the bonus-level offer (free the first time), whose merge level is played to
# its end; the level is then won with bought and merged units, and level 6, the fifth level index,
# opens the one-time offer after its run, bought with coins.
# options: --clock 2026-03-10T08:00:00 --seed 11

# Level 5 (index 4) with a lone melee unit; the level opens on track 4's run.
set level_unlock 4
set rate_use 1
set animal_spawn_count 5
set human_spawn_count 5
set long_coin "10000"
set current_team "{\"positions\":[{\"type\":0,\"evolution\":0,\"index_pos\":2}]}"
advance 5
state runner
#> {"ok":true,"state":{"track":4,"shown":true,"btnPlay":true,"outcome":"ready"}}

# The run, steered through the lesser gates and past the recruits: three ranged survivors join
# the melee unit on the board, and the return to the board opens no popup.
tap btnPlay
#> {"ok":true}
joystick -1
advance 0.75
joystick 0.5
advance 0.25
joystick 1
advance 0.25
joystick 0
advance 1.75
joystick -1
advance 0.25
joystick 0
advance 7.5
joystick 1
advance 0.25
joystick 0.5
advance 0.25
joystick 0
advance 1.5
joystick -1
advance 0.25
joystick 0.5
advance 0.25
joystick 0
advance 6.25
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
advance 1
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}
state battle
#> {"ok":true,"state":{"level":5,"allies_alive":4,"enemies_alive":2}}

# The fight is lost all the same.
tap btn_start
#> {"ok":true}
advance 40
state battle
#> {"ok":true,"state":{"level":5,"winstatus":"lose","allies_alive":0,"long_coin":10172,"popups":["WinPopup"]}}

# Next: the bonus-level offer instead of the level, free for a first bonus level.
advance 4
tap btn_next
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":["BonusLevelPopup"],"level":5,"bonus":{"playing":false}}}
tap btn_go_by_video
#> {"ok":false}
#~ is hidden
tap btn_go_free
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"popups":[],"allies_alive":0,"enemies_alive":4,"bonus":{"playing":true,"merged":false,"row":5,"linked":0}}}
get play_bonus_level_count
#> {"ok":true,"value":1}
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}

# One stroke through the row of five: a giant of the sixth evolution, which wins alone.
tap btn_start
advance 0.1
bonus-swipe
#> {"ok":true,"linked":5,"merged":true}
advance 1
state battle
#> {"ok":true,"state":{"allies_alive":1,"bonus":{"merged":true}}}
#~ "allies":[{"kind":"animal","evolution":5,"hp":7720,"curhp":7720,
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","allies_alive":1,"enemies_alive":0,"coin":4788,"long_coin":14960,"popups":["WinPopup"]}}

# The result's Next keeps level 5 and brings the normal board and its saved army (the melee unit
# and the run's three survivors) back, with a win's gems paid, and level 5's run again.
advance 4
tap btn_next
#> {"ok":true}
advance 2
state battle
#> {"ok":true,"state":{"level":5,"winstatus":"none","popups":[],"gem":50,"allies_alive":4,"bonus":{"playing":false}}}
get level_unlock
#> {"ok":true,"value":4}
state runner
#> {"ok":true,"state":{"track":4,"shown":true,"btnPlay":true,"outcome":"ready"}}

# The same run: three more survivors, and no automatic popup on the return.
tap btnPlay
#> {"ok":true}
joystick -1
advance 0.75
joystick 0.5
advance 0.25
joystick 1
advance 0.25
joystick 0
advance 1.75
joystick -1
advance 0.25
joystick 0
advance 7.5
joystick 1
advance 0.25
joystick 0.5
advance 0.25
joystick 0
advance 1.5
joystick -1
advance 0.25
joystick 0.5
advance 0.25
joystick 0
advance 6.25
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
advance 1
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}
state battle
#> {"ok":true,"state":{"allies_alive":7}}

# Three melee units bought and merged in pairs: two second evolutions (the first one of its kind
# shows the new-unit popup).
tap buy_animal
#> {"ok":true}
advance 0.5
tap buy_animal
#> {"ok":true}
advance 0.5
tap buy_animal
#> {"ok":true}
advance 0.5
get long_coin
#> {"ok":true,"value":"13234"}
drag 10 9
#> {"ok":true,"to_unit":{"kind":"animal","evolution":1}}
advance 8
state battle
#> {"ok":true,"state":{"popups":["NewLevelPopup"]}}
tap NewLevelPopup/main/btn_close
#> {"ok":true}
advance 1
drag 14 2
#> {"ok":true,"to_unit":{"kind":"animal","evolution":1}}
advance 1
state battle
#> {"ok":true,"state":{"popups":[],"allies_alive":8,"price_animal":2004}}
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","long_coin":13893}}

# Level 6, the fifth level index, opens on track 5's run.
advance 5
tap btn_next
#> {"ok":true}
advance 1
state runner
#> {"ok":true,"state":{"track":5,"shown":true,"btnPlay":true,"outcome":"ready"}}
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}

# The run, through the first row's -2 and back onto the plate that lowers the bridge: two
# survivors, so the board keeps room for the offer's units.
tap btnPlay
#> {"ok":true}
advance 1
joystick 1
advance 0.75
joystick 0
advance 1
joystick -1
advance 0.75
joystick 0
advance 16
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}

# The offer of the day opens a second after the return to the board, priced at twice the dearer
# unit.
advance 1
state home
#> {"ok":true,"state":{"open":["Only1TimePopup"],"queued":[],"offer":{"price_coin":4008}}}
state battle
#> {"ok":true,"state":{"level":6,"allies_alive":10,"price_animal":2004,"price_human":502,"long_coin":13893}}
ui
#~ "path":"Popups/Only1TimePopup/main/btn_claim","kind":"button","text":"4008"

# Bought with coins: its three units (melee and ranged fourth evolutions, a melee third) land on
# free cells and in the saved army, and the popup closes.
tap Only1TimePopup/main/btn_claim
#> {"ok":true}
advance 1
get long_coin
#> {"ok":true,"value":"9885"}
state battle
#> {"ok":true,"state":{"allies_alive":13,"popups":[]}}
#~ "cells":[{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"animal","evolution":1},{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"human","evolution":0},{"kind":"animal","evolution":1},{"kind":"animal","evolution":2},{"kind":"human","evolution":3},{"kind":"animal","evolution":3},null,null]
get current_team
#~ {\"type\":0,\"evolution\":3,\"index_pos\":12},{\"type\":1,\"evolution\":3,\"index_pos\":11},{\"type\":0,\"evolution\":2,\"index_pos\":10}
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}
get animal_level
#> {"ok":true,"value":2}
