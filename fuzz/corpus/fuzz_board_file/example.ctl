; board.ctl: the board file of a list directory, read by tabulon-board (and
; checked by tabulon-audit LIST_DIRECTORY). One key and its value a line, as
; in tabulon.ctl; ";" begins a comment. A TEXT value is the rest of the line,
; one pair of surrounding double quotes dropped. `man tabulon-board` lists
; every key.

; The whole board.
BoardTitle "Night Owl BBS: the file areas"
Url https://bbs.example.org/files/
; What holds an area back (its earlier set stays as it was): a finding of
; these tabulon-audit classes, ...
Guard missing-directory
; ... or a new catalogue with more than this percentage of the files fewer
; than the earlier set ("off", the default, for no such limit).
Shrink off

; The keys of one area, after the line naming it as its list is named
; (UTILS for UTILS.lst).
Area UTILS
  ; Its control file, relative to the list directory (otherwise UTILS.ctl
  ; beside UTILS.lst, else tabulon.ctl beside tabulon-board).
  Control dialects/pipe.ctl
  Title "Utilities and tools"
  Shrink 20

Area CDROM
  ; The disk is not always mounted: hold it when a directory is missing or
  ; a FILES.BBS line finds no file.
  Guard missing-directory missing
