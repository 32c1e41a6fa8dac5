set k "a b\u00e9\n"
get k
#~ "value":"a b