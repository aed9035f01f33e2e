; The settings of the three-file example area.
CutDLC Yes
Replace "dos" "DOS/Win"
HighlightChars 14 0123456789
Highlight 11 zip
Highlight 13 ip
Highlight 14 привет
