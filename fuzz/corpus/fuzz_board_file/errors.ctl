Titel Files
Area NEWS
Guard missing-directory no-such-class
Area GAMES
Shrink 200
BoardTitle late
Area GAMES
Control
Title "a ; b" ; c
Url http://x y
Area UTILS
Shrink 20 %
Shrink off
Url https://bbs.example/u/
