; tabulon control file

MaxRows 20
maxcolumns	3 ; three columns
  CursorSideSpace  2
DescLineLen 60
DescColor 11
CutDLC Yes
ExtBeforeName no
UpChar 
DownChar 30
BorderBackChar ░
LongDescSequence " |"
ExcludeFile *.bak
ExcludeFile verylongname.txt
Highlight 12 FREE
Highlight -1 "quoted"
HighlightChars 14 0123456789
Replace "dos" "DOS/Win"
Replace "a b" c
Replace "x"="y"
SkipDescLine Uploaded by  
SkipDescLine скачано
MaxRows=20
MaxRows= 20
maxrows abc
NewSince_Days 99999999999
CutDLC Y
Highlight 12
Replace foo bar
LongDescSequence ""
Unknown 1
MaxDescLines 4