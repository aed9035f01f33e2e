HighlightChars 0 abc
HighlightChars 1 abc
HighlightChars 2 abc
HighlightChars 3 abc
HighlightChars 4 abc
HighlightChars 5 abc
HighlightChars 6 abc
HighlightChars 7 abc
HighlightChars 8 abc
HighlightChars 9 abc
HighlightChars 10 abc
HighlightChars 11 abc
HighlightChars 12 abc
HighlightChars 13 abc
HighlightChars 14 abc
HighlightChars 15 abc
HighlightChars 16 abc
HighlightChars 17 abc
ExcludeFile *.000
ExcludeFile *.001
ExcludeFile *.002
ExcludeFile *.003
ExcludeFile *.004
Replace "foo"
Replace "foo" ""
Replace "x" "  y"
Replace " x " "y  "
