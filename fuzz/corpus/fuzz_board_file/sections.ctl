Shrink 5
Guard none
Area "a b"
Shrink off
Guard missing-directory
Area
Area board
