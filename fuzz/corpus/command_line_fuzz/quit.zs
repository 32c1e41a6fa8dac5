quit
#> {"ok":true,"quit":true}
help
