frames 2
#> {"ok":true,"frames":2}
advance 0.02
