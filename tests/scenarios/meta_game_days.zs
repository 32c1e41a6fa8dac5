# A new player's first three days at the home screen, each level opening on its track's run:
# the two lesson levels with nothing over them, the first daily reward on the next day once the run has played ten minutes, the second
# day's reward by video a day later, and the coins earned while the phone lay aside for eight
# hours.
# options: --clock 2026-03-01T10:00:00 --seed 5

# Day one, level 1: the level opens on the first track's run; the day is checked once its
# survivors are on the board.
advance 5
state runner
#> {"ok":true,"state":{"track":0,"shown":true,"btnPlay":true,"outcome":"ready"}}
state home
#> {"ok":true,"state":{"login_day":-1,"open":[],"queued":[]}}
tap btnPlay
#> {"ok":true}
advance 20
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}

# The first day check counts the install day as day 0; no popup opens and none
# is waiting but the offer of the day, which waits out the lesson and then finds no fifth level.
state home
#> {"ok":true,"state":{"login_day":20513,"today":20513,"day_count_from_install":0,"day_claimed":-1,"free_spin":true}}
#> {"ok":true,"state":{"open":[],"queued":["Only1TimePopup"],"offline_waiting":false}}
state battle
#> {"ok":true,"state":{"level":1,"popups":[],"tutorial":{"complete":false,"fade_button":true}}}
tap buy_human
#> {"ok":true}
advance 1
drag 2 7
#> {"ok":true,"to_unit":{"kind":"animal","evolution":0}}
advance 0.5
state home
#> {"ok":true,"state":{"open":[]}}
state battle
#> {"ok":true,"state":{"popups":[],"tutorial":{"complete":true},"btn_start":true}}
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","popups":["WinPopup"]}}
state home
#> {"ok":true,"state":{"open":[],"day_count_from_install":0}}

# Level 2 opens on the second track's run; its survivors leave the lesson's cells free. Then the
# lesson: the merge and its new-unit popup, still no automatic popup.
advance 5
tap btn_next
#> {"ok":true}
advance 1
state runner
#> {"ok":true,"state":{"track":1,"shown":true,"btnPlay":true,"outcome":"ready"}}
tap btnPlay
#> {"ok":true}
advance 20
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state battle
#> {"ok":true,"state":{"level":2,"popups":[],"tutorial":{"complete":false}}}
state home
#> {"ok":true,"state":{"open":[],"start_day_by_level":1,"day_count_from_install":0}}
tap buy_animal
#> {"ok":true}
advance 1
drag 11 7
#> {"ok":true,"to_unit":{"kind":"animal","evolution":1}}
advance 8
state battle
#> {"ok":true,"state":{"popups":["NewLevelPopup"],"tutorial":{"complete":true}}}
state home
#> {"ok":true,"state":{"open":[]}}
tap NewLevelPopup/main/btn_close
#> {"ok":true}
advance 1
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win","popups":["WinPopup"]}}

# The result lies open past the run's tenth minute and into the next morning; Next opens the
# third track's run, and back on the board on day two the first daily reward opens: day 1 of the
# calendar.
advance 500
clock advance 86400
#> {"ok":true,"clock":"2026-03-02T10:11:23"}
advance 5
tap btn_next
#> {"ok":true}
advance 1
state runner
#> {"ok":true,"state":{"track":2,"shown":true,"btnPlay":true,"outcome":"ready"}}
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}
tap btnPlay
#> {"ok":true}
advance 20
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state home
#> {"ok":true,"state":{"login_day":20514,"today":20514,"day_count_from_install":1,"day_claimed":-1}}
#> {"ok":true,"state":{"open":["DailyRewardPopup"],"queued":[],"daily_reward":{"day":1,"row":0}}}
#> {"ok":true,"state":{"show_daily_after_first_level":true,"free_spin":true,"free_spin_in":0.0,"wheel_label":"FREE SPIN"}}
state battle
#> {"ok":true,"state":{"level":3,"allies_alive":10,"popups":["DailyRewardPopup"]}}
ui
#~ "path":"Popups/DailyRewardPopup/main/btn_claimx2"

# The plain claim: day 1's melee and ranged second evolutions join the board and the saved army;
# the popup moves on to tomorrow, offered only by video.
tap DailyRewardPopup/main/btn_claim
#> {"ok":true}
advance 0.5
get day_claimed
#> {"ok":true,"value":1}
get current_team
#~ {\"type\":0,\"evolution\":1,\"index_pos\":12},{\"type\":1,\"evolution\":1,\"index_pos\":11}
state battle
#> {"ok":true,"state":{"allies_alive":12}}
#~ {"kind":"human","evolution":0},null,{"kind":"human","evolution":1},{"kind":"animal","evolution":1},null,null],
state home
#> {"ok":true,"state":{"day_claimed":1,"day_count_from_install":1,"daily_reward":{"day":2,"row":1}}}
ui
#~ "path":"Popups/DailyRewardPopup/main/btn_claim_next_day"
tap DailyRewardPopup/main/btn_claim
#> {"ok":false}
#~ is hidden
tap DailyRewardPopup/main/btn_close
#> {"ok":true}
advance 1
state home
#> {"ok":true,"state":{"open":[]}}

# Level 3 won; Next on day three: the fourth track's run, kept to the left wall so that one
# survivor joins the board and a cell stays free, then day 2's reward, claimed by watching a video.
tap btn_start
#> {"ok":true}
advance 60
state battle
#> {"ok":true,"state":{"winstatus":"win"}}
clock advance 86400
#> {"ok":true,"clock":"2026-03-03T10:12:50"}
advance 5
tap btn_next
#> {"ok":true}
advance 1
state runner
#> {"ok":true,"state":{"track":3,"shown":true,"btnPlay":true,"outcome":"ready"}}
joystick -1
#> {"ok":true,"joystick":-1.0}
tap btnPlay
#> {"ok":true}
advance 20
joystick 0
#> {"ok":true,"joystick":0.0}
state runner
#> {"ok":true,"state":{"shown":false,"outcome":"won"}}
state home
#> {"ok":true,"state":{"today":20515,"login_day":20515,"day_count_from_install":2,"day_claimed":1}}
#> {"ok":true,"state":{"open":["DailyRewardPopup"],"daily_reward":{"day":2,"row":1}}}
ads reward
#> {"ok":true}
tap DailyRewardPopup/main/btn_claimx2
#> {"ok":true}
advance 1
get day_claimed
#> {"ok":true,"value":2}
state ads
#> {"ok":true,"state":{"rewards_given":1}}
state battle
#> {"ok":true,"state":{"level":4,"allies_alive":14}}
#~ {"kind":"animal","evolution":1},null,{"kind":"animal","evolution":2}],
get current_team
#~ {\"type\":0,\"evolution\":2,\"index_pos\":14}
state home
#> {"ok":true,"state":{"day_claimed":2,"daily_reward":{"day":3,"row":2}}}
tap DailyRewardPopup/main/btn_close
#> {"ok":true}
advance 1
state home
#> {"ok":true,"state":{"open":[],"queued":[]}}

# Eight hours in the pocket: the game goes to the background, the clock runs on, and back in
# the game the offline earning offers the dearer price times three by video, a sixteenth free.
get long_coin
#> {"ok":true,"value":"159"}
pause on
#> {"ok":true,"paused":true}
advance 0.1
clock advance 28800
#> {"ok":true,"clock":"2026-03-03T18:13:19"}
pause off
#> {"ok":true,"paused":false}
advance 1
state home
#> {"ok":true,"state":{"open":["OfflineEarningPopup"],"offline_waiting":true,"offline_earning":{"coin":94,"coin_video":1512}}}
#> {"ok":true,"state":{"login_time":1065135972,"now_minutes":1065135972}}
state battle
#> {"ok":true,"state":{"price_animal":504}}
tap OfflineEarningPopup/main/btn_claim
#> {"ok":true}
advance 1
get long_coin
#> {"ok":true,"value":"253"}
state home
#> {"ok":true,"state":{"open":[],"queued":[],"offline_waiting":false}}
ui
#~ "path":"Canvas/PanelMoney/txtCoin","kind":"text","text":"253"

# Back again at once: under four minutes away, nothing more is paid.
pause on
#> {"ok":true}
advance 0.1
clock advance 180
pause off
#> {"ok":true}
advance 1
state home
#> {"ok":true,"state":{"open":[],"offline_waiting":false}}
get long_coin
#> {"ok":true,"value":"253"}
