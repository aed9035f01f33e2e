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
; The comment line above each key says what it does and which output
; file(s) it changes; a paragraph before some keys gives details.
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
;            tabulon writes a colour into the colour escape \NN (or %NN
;            for a background), which the viewer reads as two digits, so a
;            colour is 0..99 and a value outside is a bad argument. The
;            viewer and tabulon-view show a number modulo 16 (18 is green
;            like 2), so 0..15 is all one needs. FrameTextColor and
;            FrameTextBack are no escapes but plain numbers, and take any
;            number.
;
; ===========================================================================
; Which files are listed, and in which order (all three output files)
; ===========================================================================
;
; Names are ordered byte by byte as FILES.BBS writes them, case included.

; Yes: order by extension, then name; No: by name, then extension (all three)
ExtBeforeName Yes

; ExcludeFile MASK adds one mask: "*" is any run of bytes, "?" one byte,
; letters match in either case. A mask is at most 12 bytes (a longer value
; is cut) and blanks belong to it, so "*.BAK *.TMP" is ONE mask; "*.*"
; needs a dot in the name. A mask is tested against the name on disk; an
; excluded file is still looked for in the directories after the one it
; was found in. Up to 256 lines; further ones are ignored. No default.

; Leave out the files whose name on disk matches a mask (all three)
;ExcludeFile *.BAK
;ExcludeFile *.$$$
;ExcludeFile DESCRIPT.ION

; ===========================================================================
; Screen pages file (.str): page layout
; ===========================================================================
;
; A page holds MaxColumns x MaxRows names; a cell is CursorSideSpace x 2
; + 12 characters wide (14 by default). A value outside the range given
; below is a bad argument. MaxColumns x the cell width must not pass 255
; (one row of cells): if it does, an error line names the two values and
; MaxColumns is cut to as many columns as fit.

; Name columns on a screen page, 1..21 (.str)
MaxColumns 2

; Name rows on a screen page, 1..32767 (.str)
MaxRows 14

; Blanks on each side of a file name in its cell, 0..121 (.str)
CursorSideSpace 1

; ===========================================================================
; Screen pages file (.str): colours and characters
; ===========================================================================
;
; The characters are single raw CP866 bytes (see "character" above).

; Colour of the file names, on the pages and in plain name cells, 0..99 (.str)
FNameColor 7

; Colour of a tagged name, in the viewer's cell templates, 0..99 (.str)
FNameTaggedColor 14

; Colour of the selected name, in the viewer's cell templates, 0..99 (.str)
FNameSelectedColor 15

; Background of the selected name, in the cell templates, 0..99 (.str)
FNameSelectedBackground 1

; Colour of the scroll bar column right of the name rows, 0..99 (.str)
BorderColor 2

; Scroll bar byte of the thumb rows: raw 0xDB, the full block (.str)
BorderFillChar Û

; Scroll bar byte of the other rows: raw 0xB2, the shade block (.str)
BorderBackChar ²

; Colour of the UpChar and DownChar markers, 0..99 (.str)
UpDownColor 15

; Marker over a page with names before it: raw 0x1E, up triangle (.str)
UpChar 

; Marker under a page with names after it: raw 0x1F, down triangle (.str)
DownChar 

; Colour number for the viewer's frame text, any, written as is (.str header)
FrameTextColor 0

; Background number for the frame text, any, written as is (.str header)
FrameTextBack 2

; ===========================================================================
; Descriptions file (.dsk): the info line of each file
; ===========================================================================
;
; The info line holds the date (DD-Mon-YYYY), the new-file marker or a
; blank, and the size (bytes, or k or M with one decimal). New counts from
; the same clock hour: with 7, a run at 10:30 marks what was written from
; 10:00 seven days before on; with 0, what was written this hour or later.

; Colour of the date in a file's info line, 0..99 (.dsk)
FileDateColor 15

; Colour of the digits of the size in a file's info line, 0..99 (.dsk)
FileSizeColor 14

; Colour of the point and of the unit letter k or M of a size, 0..99 (.dsk)
FileSizePeriodColor 15

; Files written within this many days before the run are new (.dsk)
NewSince_Days 7

; Marker after the date of a new file: raw 0xFE, the small square (.dsk)
NewFileChar þ

; Colour of the new-file marker, 0..99 (.dsk)
NewFileColor 10

; ===========================================================================
; Descriptions file (.dsk): description lines
; ===========================================================================
;
; Each description text of FILES.BBS goes through these steps in turn:
; SkipDescLine may drop it, CutDLC cuts a download counter, Replace
; rewrites it, DescLineLen cuts it, DescColor, HighlightChars and Highlight
; colour it, and blanks pad it to DescLineLen. "Letters in either case"
; folds Latin and Cyrillic letters, and lets the Cyrillic En, Er, Es and U
; also match the Latin H, P, C and Y.

; Quoted text that begins a continuation line in FILES.BBS, case kept (.dsk)
LongDescSequence " >"

; Most description lines kept for one file; 0 keeps none (.dsk)
MaxDescLines 16

; Description line width, at most 255; below 0: not cut or padded (.dsk .str)
DescLineLen 45

; A download counter is "[" and 2 or 3 digits at the start of the text,
; such as [05], [123] or [07]Archiver; it is cut with the blanks after it.

; Yes: cut the download counter from a file's first description line (.dsk)
CutDLC No

; SkipDescLine TEXT: the whole value is the text, blanks inside it kept,
; double quotes part of it. It is looked for in the text as FILES.BBS has
; it, letters in either case. Up to 256 lines. No default.

; Drop every description line that contains one of the texts (.dsk)
;SkipDescLine Uploaded by
;SkipDescLine -----

; Replace "SEARCH" "REPLACEMENT": each SEARCH (letters in either case) is
; replaced by REPLACEMENT (as written). SEARCH keeps its blanks, also at
; its ends; REPLACEMENT loses its leading blanks, and its quotes may be
; left out: 'Replace "dos" DOS/Win' equals 'Replace "dos" "DOS/Win"'.
; 'Replace "text"' alone deletes the text. Neither can hold a double
; quote or a ";". Rules apply in line order, each to the result of the
; ones before. Up to 256 lines. No default.

; Replace texts in every description line (.dsk)
;Replace "Windows 95" "Win95"
;Replace "freeware" "FREEWARE"
;Replace "http://"

; Colour of description text that no highlight rule colours, 0..99 (.dsk)
DescColor 10

; HighlightChars COLOUR CHARS and Highlight COLOUR TEXT: a colour 0..99, at
; least one blank or tab, then the rest of the value (double quotes belong
; to it). HighlightChars compares bytes exactly, case included; Highlight
; finds TEXT with letters in either case. Highlight wins over
; HighlightChars, and a later rule over an earlier one. Up to 16
; HighlightChars and 1024 Highlight lines. No default.

; Colour each byte of a description line that is one of CHARS (.dsk)
;HighlightChars 14 0123456789
;HighlightChars 11 ()[]

; Colour each occurrence of TEXT in a description line (.dsk)
;Highlight 12 FREEWARE
;Highlight 13 Win95
