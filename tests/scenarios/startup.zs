# The game's own start: the splash waits, the loading screen counts to 100%, then the home scene
# shows the stored balances in the coin and gem counters.

# A returning player's balances, written before the home scene is built (past the first level,
# whose lesson would set the coins to the lesson's own amount).
set level_unlock 3
#> {"ok":true}
set long_coin "7654321"
#> {"ok":true,"key":"long_coin","value":"7654321"}
set gem 12345
#> {"ok":true}

state scene
#> {"ok":true,"state":{"number":0,"name":"Splash"}}
ui
#~ "name":"txt_title","path":"Canvas/txt_title","kind":"text","text":"ZORBLIN"
#~ "name":"txt_title_2","path":"Canvas/txt_title_2","kind":"text","text":"GOBBET"

# Three seconds on the splash, then the loading screen's frames: the home scene by 4 s.
advance 4
state scene
#> {"ok":true,"state":{"number":1,"name":"Home"}}
frames 3
ui
#~ "path":"Canvas/PanelMoney/txtCoin","kind":"text","text":"7M"
#~ "path":"Canvas/PanelGem/txtCoin","kind":"text","text":"12K"

# The balances stay in the store.
get long_coin
#> {"ok":true,"value":"7654321"}
quit
#> {"ok":true,"quit":true}
