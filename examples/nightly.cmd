@echo off
rem Rebuilds the file selector's data of every area of the board: runs
rem tabulon.exe on each PathNamesList in %BBS%\AREAS, whose output base paths
rem point into the staging folder %BBS%\NEW, and acts on its exit status as
rem the manual page says:
rem   0  the three files were written: move them to %BBS%\LISTS, where the
rem      selector reads them;
rem   1  nothing was written: the list or its FILES.BBS needs the sysop;
rem   2  FILES.BBS or an output file was unusable and the set in NEW may be
rem      mixed: keep the files in LISTS and try again once it is fixed.
rem Each run's messages go to %BBS%\LOG\AREA.log (code page 866 text). Ends
rem with status 0 when every area was published, 1 otherwise. BBS is C:\BBS
rem unless the environment sets it.
setlocal EnableExtensions
if not defined BBS set "BBS=C:\BBS"
set FAILED=0
if not exist "%BBS%\AREAS\" (
  echo no folder %BBS%\AREAS
  exit /b 1
)
pushd "%BBS%\AREAS"
for %%L in (*.lst) do call :area "%%~fL" "%%~nL"
popd
exit /b %FAILED%

:area
"%BBS%\BIN\tabulon.exe" "@%~1" > "%BBS%\LOG\%~2.log"
set STATUS=%ERRORLEVEL%
if "%STATUS%"=="0" (
  for %%E in (nmf str dsk) do move /y "%BBS%\NEW\%~2.%%E" "%BBS%\LISTS\%~2.%%E" > nul
  goto :eof
)
set FAILED=1
if "%STATUS%"=="1" (
  echo %~2: nothing written, check %~1 and its FILES.BBS
) else if "%STATUS%"=="2" (
  echo %~2: FILES.BBS or an output file unusable, kept the old files
) else (
  echo %~2: tabulon ended with status %STATUS%
)
goto :eof
