; tabulon.ctl -- sample control file of tabulon
;
; tabulon reads its control file from beside its own executable: the same
; directory and base name, with the extension .ctl. /usr/local/bin/tabulon
; reads /usr/local/bin/tabulon.ctl; a copy /srv/bbs/tabnews reads
; /srv/bbs/tabnews.ctl. Without the file every setting has its default.
; Every value below IS the default, so this file, as shipped, changes
; nothing: copy it beside the binary and edit what you need.
;
; The three output files take their names from the output base path of the
; PathNamesList (AREA1 gives AREA1.nmf, AREA1.str and AREA1.dsk):
;   .nmf  name list file       one 12-byte file name per line
;   .str  screen pages file    layout, colour templates, pages of names
;   .dsk  descriptions file    info line and description lines of each file
; The comment above each setting names the file(s) it changes.
;
; ---- Syntax ---------------------------------------------------------------
;
; One setting per line: the key, at least one blank or tab, then the value.
; There is no "=": "MaxRows=20" is skipped without a word, and "MaxRows= 20"
; is reported as the unknown variable 'MaxRows='. A key alone is skipped.
; Keys ignore the case of the letters A-Z: maxrows and MAXROWS are MaxRows.
;
; A ";" starts a comment wherever it stands, inside double quotes too, so no
; value can hold a ";": 'Highlight 12 a;b' is the value '12 a'. Blanks and
; tabs at the end of a value are cut; blanks inside it stay.
;
; A key given twice: the last good value wins. Each line of a list key
; (ExcludeFile, Highlight, HighlightChars, Replace, SkipDescLine) adds one
; entry to its list, in the order of the lines.
;
; A line is read in pieces of at most 255 bytes: the rest of a longer line,
; comment or not, is read as a line of its own. Keep lines short. CR LF and
; LF line ends read alike; a byte 0x1A (DOS end of file) ends the file.
;
; A line that cannot be used prints one line and the run goes on:
;   ! ERROR in line N: unknown variable 'KEY'
;   ! ERROR in line N: bad argument 'VALUE' for variable KEY
; Line N counts every line of the file, comments and blank lines included.
; A setting with a bad argument keeps the value it had before the line.
;
; A line that begins with ";" directly followed by a key is an example:
; delete the ";" to use it. The examples of the list keys below are all
; commented out, since each would change what a run writes.
;
; ---- Values ---------------------------------------------------------------
;
; number     Decimal, with an optional + or -. Reading stops at the first
;            byte that is not a digit: "20 rows" is 20, "0x10" is 0. No
;            digit at all, or a number beyond 32 bits, is a bad argument.
;            Some numbers have a range; a value outside it is a bad argument.
;
; Yes/No     Yes or No, in any letter case. Y, 1, On or True are bad
;            arguments.
;
; character  One byte: the first byte of the value, taken as it is, not as
;            a number -- "UpChar 30" sets the digit 3, not the byte 30.
;            This file is code page 866 (CP866, the board's DOS code page),
;            so a character above 0x7F, such as the box and block
;            characters, is written as that single raw CP866 byte -- not as
;            UTF-8, not as a number. The defaults of BorderBackChar,
;            BorderFillChar, DownChar, UpChar and NewFileChar are such raw
;            bytes (0xB2, 0xDB, 0x1F, 0x1E, 0xFE): a UTF-8 editor or
;            terminal shows them as odd signs or not at all. Edit this file
;            in CP866 (vim: ":e ++enc=cp866"), or write the byte with
;            printf, e.g. printf 'UpChar \036\n' (octal 036 = 0x1E).
;            A blank, a tab or a ";" cannot be chosen.
;
; "text"     Begins with a double quote; the text is what follows, up to the
;            next double quote or the end of the value, blanks included, at
;            least one byte. The closing quote may be left out: '" >' is
;            the two bytes blank and ">". '""' is a bad argument.
;
; Colours    Numbers of the viewer's 16-colour DOS text palette:
;              0 black     4 red        8 dark grey    12 light red
;              1 blue      5 magenta    9 light blue   13 light magenta
;              2 green     6 brown     10 light green  14 yellow
;              3 cyan      7 grey      11 light cyan   15 white
;            tabulon writes the number into the colour escape \NN (or %NN
;            for a background) and checks no range: keep them within 0..15
;            (0..99 at most, or the escape is no longer two digits).
;
; ===========================================================================
; Which files are listed, and in which order (all three output files)
; ===========================================================================

; Yes: order the files by extension, then by name; No: by name, then by
; extension. Bytes compare as they are, so case matters. (.nmf .str .dsk)
ExtBeforeName Yes

; ExcludeFile MASK -- leave out the files whose name on disk matches MASK.
; "*" is any run of bytes, "?" one byte, letters match in either case
; (Latin and Cyrillic). One mask per line, at most 12 bytes (a longer value
; is cut to 12), blanks are part of the mask: "*.BAK *.TMP" is ONE mask.
; "*.*" needs a dot in the name. An excluded file is still looked for in
; the directories after the one it was found in. Up to 256 masks; further
; lines are ignored without a message. Default: none. (.nmf .str .dsk)
;ExcludeFile *.BAK
;ExcludeFile *.$$$
;ExcludeFile DESCRIPT.ION

; ===========================================================================
; Screen pages file (.str): page layout
; ===========================================================================

; Name columns on a screen page, 1..21. MaxColumns x (CursorSideSpace x 2
; + 12) must not pass 255 (a row of cells): if it does, an error line
; names the values and MaxColumns is cut to what fits. (.str)
MaxColumns 2

; Name rows on a screen page, 1..32767. A page holds MaxColumns x MaxRows
; names. (.str)
MaxRows 14

; Blanks on each side of a file name in its cell, 0..121: a cell is
; CursorSideSpace x 2 + 12 characters wide (14 by default). (.str)
CursorSideSpace 1

; ===========================================================================
; Screen pages file (.str): colours and characters
; ===========================================================================

; Colour of the file names on the pages and of a plain name. (.str)
FNameColor 7

; Colour of a tagged name, in the viewer's cell templates. (.str)
FNameTaggedColor 14

; Colour of the selected name, in the viewer's cell templates. (.str)
FNameSelectedColor 15

; Background of the selected name, in the viewer's cell templates. (.str)
FNameSelectedBackground 1

; Colour of the scroll bar column right of each name row. (.str)
BorderColor 2

; Scroll bar character of the rows inside the thumb: a raw byte, the full
; block 0xDB of CP866. (.str)
BorderFillChar Û

; Scroll bar character of the rows outside the thumb: a raw byte, the shade
; block 0xB2 of CP866. (.str)
BorderBackChar ²

; Colour of the UpChar and DownChar markers. (.str)
UpDownColor 15

; Marker over a page that has names before it: a raw byte, the up triangle
; 0x1E of CP866. (.str)
UpChar 

; Marker under a page that has names after it: a raw byte, the down
; triangle 0x1F of CP866. (.str)
DownChar 

; Number the viewer takes for the colour of its frame text; written as is
; into the header. (.str)
FrameTextColor 0

; Number the viewer takes for the background of its frame text; written as
; is into the header. (.str)
FrameTextBack 2

; ===========================================================================
; Descriptions file (.dsk): the info line of each file
; ===========================================================================

; Colour of the date (DD-Mon-YYYY) in a file's info line. (.dsk)
FileDateColor 15

; Colour of the digits of the size in a file's info line. (.dsk)
FileSizeColor 14

; Colour of the point and of the unit letter k or M of a size. (.dsk)
FileSizePeriodColor 15

; A file is new when it was last written within this many days before the
; run, counted from the same clock hour; 0: from this hour on. (.dsk)
NewSince_Days 7

; Marker after the date of a new file: a raw byte, the small square 0xFE of
; CP866. (.dsk)
NewFileChar þ

; Colour of the new-file marker. (.dsk)
NewFileColor 10

; ===========================================================================
; Descriptions file (.dsk): description lines
; ===========================================================================

; The text that begins a continuation line of a description in FILES.BBS,
; compared byte for byte, case included; a quoted text, default blank and
; ">". Changes which lines the descriptions get. (.dsk)
LongDescSequence " >"

; Most description lines kept for one file; further lines are dropped.
; 0 keeps none. (.dsk)
MaxDescLines 16

; Width of a description line: longer ones are cut, shorter ones padded
; with blanks; at most 255. Also the width of the empty description line
; in the screen pages header. Below 0: neither cut nor padded. (.dsk .str)
DescLineLen 45

; Yes: a download counter such as "[05]" or "[123]" (2 or 3 digits in
; brackets) at the start of a file's first line is cut, with the blanks
; after it. (.dsk)
CutDLC No

; SkipDescLine TEXT -- drop every description line that contains TEXT,
; letters in either case. The whole value is the text; double quotes would
; be part of it. Up to 256 lines. Default: none. (.dsk)
;SkipDescLine Uploaded by
;SkipDescLine -----

; Replace "SEARCH" "REPLACEMENT" -- in every description line replace each
; SEARCH (letters in either case) by REPLACEMENT (as written). SEARCH keeps
; its blanks, also at its ends; REPLACEMENT loses its leading blanks, and
; its quotes may be left out: 'Replace "dos" DOS/Win' is the same as
; 'Replace "dos" "DOS/Win"'. 'Replace "text"' alone deletes text. Neither
; may hold a double quote or ";". The rules apply in line order, each to
; the result of the ones before. Up to 256. Default: none. (.dsk)
;Replace "Windows 95" "Win95"
;Replace "freeware" "FREEWARE"
;Replace "http://"

; Colour of description text that no highlight rule colours. (.dsk)
DescColor 10

; HighlightChars COLOUR CHARS -- give each byte of a description line that
; is one of CHARS the colour COLOUR; compared exactly, case included. At
; least one blank between the two. Up to 16 lines. Default: none. (.dsk)
;HighlightChars 14 0123456789
;HighlightChars 11 ()[]

; Highlight COLOUR TEXT -- give each occurrence of TEXT in a description
; line (letters in either case) the colour COLOUR; double quotes belong to
; TEXT. Wins over HighlightChars, and a later rule wins over an earlier
; one. Up to 1024. Default: none. (.dsk)
;Highlight 12 FREEWARE
;Highlight 13 Win95
