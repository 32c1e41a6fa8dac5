# options: --demo
# Smoke run of the headless game on the demo scene: frames, the start button, the store, the
# UI dump and a few refused commands. tools/run_scenario.sh checks the #> and #~ lines.

# The boot frame built the demo scene.
state
#> {"ok":true,"state":{"engine":{"frame":1,"time_scale":1},"scene":{"number":0,"name":"demo"}}}

# Frames move exactly.
frames 9
#> {"ok":true,"frames":9,"frame":10}
advance 1
#> {"ok":true,"frames":60,"frame":70}
advance 0.25
#> {"ok":true,"frames":15,"frame":85}
state engine
#> {"ok":true,"state":{"frame":85,"time":1.4166666666666667,"unscaled_time":1.4166666666666667}}

# The start button counts taps in the store and on its label.
ui
#~ "name":"btn_start"
#~ "name":"lbl_taps"
get demo_taps
#> {"ok":true,"key":"demo_taps","value":null}
tap btn_start
#> {"ok":true,"name":"btn_start","frame":87}
tap Canvas/Panel/btn_start
#> {"ok":true,"path":"Canvas/Panel/btn_start","frame":89}
get demo_taps
#> {"ok":true,"key":"demo_taps","value":2}
state demo
#> {"ok":true,"state":{"taps":2,"label":"Taps: 2"}}

# A finger at the button's centre, held for a while, then lifted: a click.
press 540 1250
#> {"ok":true,"x":540,"y":1250,"down":true}
advance 0.5
#> {"ok":true,"frames":30}
release
#> {"ok":true,"down":false}
frames 1
get demo_taps
#> {"ok":true,"value":3}

# The store keeps integers and texts.
set best 1200
#> {"ok":true,"key":"best","value":1200}
set profile "{\"name\":\"Zed\",\"tag\":\"a\\tb\"}"
#> {"ok":true,"key":"profile","value":"{\"name\":\"Zed\",\"tag\":\"a\\tb\"}"}
get profile
#> {"ok":true,"value":"{\"name\":\"Zed\",\"tag\":\"a\\tb\"}"}
del best
#> {"ok":true,"existed":true}
get best
#> {"ok":true,"value":null}

# The phone around the game: clock, network, lifecycle, the next rewarded video.
clock set 2024-02-28T23:30:00
#> {"ok":true,"clock":"2024-02-28T23:30:00"}
clock +45
#> {"ok":true,"clock":"2024-02-29T00:15:00"}
network off
#> {"ok":true,"network":false}
pause on
#> {"ok":true,"paused":true}
pause on
#> {"ok":false,"error":"pause: the game is already paused"}
pause off
#> {"ok":true,"paused":false}
ads close
#> {"ok":true,"next":"close"}
state
#> {"state":{"device":{"clock":"2024-02-29T00:15:00","network":false,"paused":false},"ads":{"next":"close"}}}
network on

# Refused commands change nothing.
tap btn_hidden
#> {"ok":false}
tap btn_locked
#> {"ok":false}
tap no_such_button
#> {"ok":false}
set best abc
#> {"ok":false}
frames -1
#> {"ok":false}
advance soon
#> {"ok":false}
jump
#> {"ok":false,"error":"unknown command 'jump' (try 'help')"}
joystick 3
#> {"ok":false}
screenshot /tmp/zorblin-smoke.png
#> {"ok":false}
get best
#> {"ok":true,"value":null}
get demo_taps
#> {"ok":true,"value":3}
state engine
#> {"ok":true,"state":{"frame":120}}

quit
#> {"ok":true,"quit":true}
