clock set 2024-02-29T12:00:00
clock +1440
clock -60
