# A new player's first run and what follows it: the first track from its ready screen to the
# finish, the survivor on the board, the first fight, and Next into the second track.

# The level opens on its run, five frames after the scene: the first track, the squad of one at
# its start, the gates and recruits ahead.
advance 5
state runner
#> {"ok":true,"state":{"loaded":true,"track":0,"forward":true,"shown":true,"btnPlay":true,"lose":false,"outcome":"ready"}}
#> {"ok":true,"state":{"squad":{"count":1,"x":0.0,"moving":false}}}
#~ "operation":"add","count":1,"label":"+1"

# Play: the camera takes its running pose and the squad runs; the recruits on the centre line join.
tap btnPlay
#> {"ok":true}
advance 3
state runner
#> {"ok":true,"state":{"btnPlay":false,"outcome":"running","squad":{"count":2,"moving":true}}}

# Steering: the joystick moves the squad across, the wall holds it (a squad of two is wider),
# and back to the centre line.
joystick 1
#> {"ok":true,"joystick":1.0}
advance 1.5
state runner
#> {"ok":true,"state":{"squad":{"x":4.8}}}
joystick -1
#> {"ok":true,"joystick":-1.0}
advance 0.5
joystick 0
#> {"ok":true,"joystick":0.0}

# The finish: the survivors are handed to the board and 2 s later the runner's screen goes.
advance 16
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won","squad":{"count":0}}}
state battle
#> {"ok":true,"state":{"level_index":0,"allies_alive":2,"tutorial":{"fade_button":true}}}
#~ "cells":[{"kind":"human","evolution":0},null,{"kind":"animal","evolution":0},
get current_team
#> {"ok":true,"value":"{\"positions\":[{\"type\":0,\"evolution\":0,\"index_pos\":2},{\"type\":1,\"evolution\":0,\"index_pos\":0}]}"}

# The first lesson and the fight.
tap buy_human
#> {"ok":true}
advance 1
drag 2 7
#> {"ok":true,"from":2,"to":7}
advance 0.5
tap btn_start
#> {"ok":true}
advance 61
state battle
#> {"ok":true,"state":{"winstatus":"win","popups":["WinPopup"]}}

# Next: the second level opens on the second track's ready screen.
advance 5
tap btn_next
#> {"ok":true}
advance 1
state runner
#> {"ok":true,"state":{"loaded":true,"track":1,"shown":true,"btnPlay":true,"outcome":"ready","squad":{"count":1}}}
state battle
#> {"ok":true,"state":{"level_index":1,"winstatus":"none","popups":[]}}
quit
#> {"ok":true,"quit":true}
