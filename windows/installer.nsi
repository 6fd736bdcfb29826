; The Windows installer of Velmora Keno: the game's folder into Program Files, a Start-menu entry,
; and an uninstaller listed in Windows' installed apps. The save file, in the player's own
; %APPDATA%\Velmora\VelmoraKeno, is never touched. Neither replaces nor removes the files of a
; game that is running: each asks the player to close it first (run silently, /S, each fails with
; status 2 instead), and neither reports success for a file it could not write or remove.
; makensis -DVERSION=1.0 -DSOURCE=<the velmora-keno-windows folder> -DICON=<.ico>
;   -DINSTALLED=<the list of SOURCE's files and folders, as scripts/package writes it> -DOUTFILE=<.exe>
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
; DELETE_INSTALLED_FILES and REMOVE_INSTALLED_FOLDERS: SOURCE's files and folders, one line each.
!include "${INSTALLED}"

!define NAME "Velmora Keno"
!define PUBLISHER "Velmora Games"
!define EXE "velmora-keno.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraKeno"
!define SHORTCUT "$SMPROGRAMS\${NAME}.lnk"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${NAME} ${VERSION}"
; A file that cannot be written stops the install (Retry or Cancel; silent, Cancel), never skipped.
AllowSkipFiles off
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEPAGE_TITLE "${NAME} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "This installs ${NAME} ${VERSION}, a single-player keno video game played for play money, on this computer.$\r$\n$\r$\nYour balance, settings and statistics stay in your own folder, whatever is installed or removed.$\r$\n$\r$\nClick Next to continue."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Waits until the game in $INSTDIR is not running: a running program's file cannot be opened for
; writing. The player closes it and presses Retry, or cancels; run silently, it fails at once.
!macro WAIT_FOR_GAME un
Function ${un}waitForGame
  check:
    IfFileExists "$INSTDIR\${EXE}" 0 done
    ClearErrors
    FileOpen $0 "$INSTDIR\${EXE}" a
    IfErrors running
    FileClose $0
    Goto done
  running:
    IfSilent 0 ask
      SetErrorLevel 2
      Quit
  ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${NAME} is running. Close it, then press Retry." IDRETRY check
    Quit
  done:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_GAME ""
!insertmacro WAIT_FOR_GAME "un."

Function .onInit
  Call waitForGame
FunctionEnd

Function un.onInit
  Call un.waitForGame
FunctionEnd

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there, file by file, and a folder only once it is empty: a folder
; the player chose keeps anything else in it, even inside the game's own subfolders. A file that
; cannot be removed keeps the uninstaller and its entry, so that it can run again.
Section "Uninstall"
  SetShellVarContext all
  ClearErrors
  Delete "$INSTDIR\${EXE}"
  !insertmacro DELETE_INSTALLED_FILES
  IfErrors 0 removed
    SetErrorLevel 2
    MessageBox MB_OK|MB_ICONSTOP \
      "Some files of ${NAME} in $INSTDIR could not be removed. Close every program that uses them, then uninstall again." \
      /SD IDOK
    Abort "Some files could not be removed."
  removed:
  ; A folder that still holds another program's files stays, and that is no failure.
  !insertmacro REMOVE_INSTALLED_FOLDERS
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
