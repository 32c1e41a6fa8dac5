set level_unlock -2147483648
del level_unlock
