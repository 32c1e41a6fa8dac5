# options: --render --demo
# The demo drawn offscreen (the options line above asks tools/run_scenario.sh for --render; SDL's
# offscreen driver needs no display). Screenshots draw the current frame without running one and
# reply once the file is written, into the scratch folder the scenario runs in.

frames 2
#> {"ok":true,"frame":3}
screenshot render.png
#> {"ok":true,"file":"render.png","width":540,"height":960}

# The picture follows the game: a tap, half a second, another picture.
tap btn_start
#> {"ok":true,"frame":5}
advance 0.5
screenshot "after the tap.png"
#> {"ok":true,"file":"after the tap.png","width":540,"height":960}
state engine
#> {"ok":true,"state":{"frame":35}}

# The screen is the picture's size (the tap's point, canvas (540, 1250), is pixel (270, 625));
# the canvas still spans 1080 units.
state input
#> {"ok":true,"state":{"x":270,"y":625}}
ui
#> {"ok":true,"ui":{"width":1080,"height":1920}}

# A path that cannot be written is refused and creates nothing.
screenshot no/such/folder/render.png
#> {"ok":false}
#~ folder 'no/such/folder' does not exist
screenshot ""
#> {"ok":false}
#~ FILE must not be empty

quit
#> {"ok":true,"quit":true}
