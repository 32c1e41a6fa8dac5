# A new player's first two levels, played as a player would: the first track's run, the first
# level's lesson (buy a ranged unit, move the melee unit), the fight, the result and Next; the
# second track's run, the second level's lesson (buy a melee unit, merge it with the first one);
# then the store holds the army and the progress.

# Splash, loading screen, home scene; the level loads a frame later and its run, on the first
# track, five frames after the scene.
advance 5
state runner
#> {"ok":true,"state":{"loaded":true,"track":0,"forward":true,"shown":true,"btnPlay":true,"outcome":"ready"}}
state battle
#> {"ok":true,"state":{"loaded":true,"level_index":0,"level":1,"allies_alive":1}}

# The run, without steering: the first level keeps one survivor for its lesson.
tap btnPlay
#> {"ok":true}
advance 20
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"loaded":true,"level_index":0,"level":1,"winstatus":"none","long_coin":30}}
#> {"ok":true,"state":{"allies_alive":2,"tutorial":{"complete":false,"fade_button":true},"btn_start":false}}
#~ "cells":[{"kind":"human","evolution":0},null,{"kind":"animal","evolution":0},null,
get animal_spawn_count
#> {"ok":true,"value":1}
get current_team
#> {"ok":true,"value":"{\"positions\":[{\"type\":0,\"evolution\":0,\"index_pos\":2},{\"type\":1,\"evolution\":0,\"index_pos\":0}]}"}

# The lesson: only the ranged buy button is offered, and the start button stays away.
tap btn_start
#> {"ok":false}
tap buy_animal
#> {"ok":false}
tap buy_human
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"allies_alive":3,"price_human":2,"tutorial":{"fade_button":false,"arrow_move_animal":true}}}
get human_spawn_count
#> {"ok":true,"value":1}

# Moving the melee unit off its first cell ends the lesson; the start button appears.
drag 2 7
#> {"ok":true,"from":2,"to":7,"from_unit":null,"to_unit":{"kind":"animal","evolution":0}}
advance 0.5
state battle
#> {"ok":true,"state":{"tutorial":{"complete":true},"btn_start":true}}
get current_team
#~ {\"type\":0,\"evolution\":0,\"index_pos\":7}

# The fight: coins are paid hit by hit; the first level is won.
tap btn_start
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"fighting":true,"coin":0}}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","enemies_alive":0,"allies_alive":3,"popups":["WinPopup"]}}

# The result: Next appears after its reveal; it pays the level's gems and loads level 2.
advance 5
tap btn_next
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"level_index":1,"level":2,"winstatus":"none","fighting":false,"coin":0,"gem":10,"popups":[]}}
#> {"ok":true,"state":{"allies_alive":3,"tutorial":{"fade_button":false}}}
get level_unlock
#> {"ok":true,"value":1}

# The second track, without steering: its survivors leave the lesson cells (1, 2, 11, 12) free.
# The lesson's dimming waits for the run to end.
state runner
#> {"ok":true,"state":{"track":1,"shown":true,"btnPlay":true,"outcome":"ready"}}
tap btnPlay
#> {"ok":true}
advance 20
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"allies_alive":5,"tutorial":{"complete":false,"fade_button":true}}}
#~ "cells":[{"kind":"human","evolution":0},null,null,{"kind":"human","evolution":0},{"kind":"human","evolution":0},null,null,{"kind":"animal","evolution":0},

# The second lesson: buy a melee unit (it lands on cell 11) and merge it onto the first one.
tap buy_animal
#> {"ok":true}
advance 1
state battle
#> {"ok":true,"state":{"allies_alive":6,"tutorial":{"arrow_merge":true,"complete":false}}}
drag 11 7
#> {"ok":true,"from":11,"to":7,"from_unit":null,"to_unit":{"kind":"animal","evolution":1}}
# The first e2 of its kind: the camera turns around it, then the new-unit popup opens.
advance 8
state battle
#> {"ok":true,"state":{"allies_alive":5,"tutorial":{"complete":true},"popups":["NewLevelPopup"]}}

# What the store holds afterwards: the merged unit on its cell, the record, the counters.
get animal_level
#> {"ok":true,"value":2}
get animal_spawn_count
#> {"ok":true,"value":3}
get human_spawn_count
#> {"ok":true,"value":1}
get current_team
#~ {\"type\":0,\"evolution\":1,\"index_pos\":7}
get level_unlock
#> {"ok":true,"value":1}
get gem
#> {"ok":true,"value":10}
quit
#> {"ok":true,"quit":true}
