tap btn_start
#> {"ok":true,"name":"btn_start"}
state demo
