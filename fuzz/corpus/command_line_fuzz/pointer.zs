press 10 20.5
move 300 1e2
release
joystick -0.5
