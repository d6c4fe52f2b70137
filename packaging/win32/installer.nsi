; The Windows installer, in Russian: the program for every user of the
; computer in Program Files, a Start-menu entry under its name and an entry in
; "Apps and features" whose uninstaller takes away everything it put there.
; Built by the installer target (packaging/win32/CMakeLists.txt), which passes
; VERSION, PROGRAM, ICON, LICENSE, TEACHER_GUIDE, NOTICES, OUTFILE and, when the build signs,
; SIGN_UNINSTALLER.
; A 64-bit installer, like the program: Windows 10 1809 and later on x86-64.
;
; Exit status, with /S as without: 0 done, 1 cancelled by the user, 2 the quiz
; is open (nothing was changed), 3 Windows is older than the program needs.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "FileFunc.nsh"

!define NAME "Кронталь"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kronthal"
; Qt 6.4 supports Windows 10 from version 1809 on.
!define LEAST_WINDOWS_BUILD 17763
!define STATUS_QUIZ_OPEN 2
!define STATUS_WINDOWS_TOO_OLD 3
!define TEACHER_GUIDE_LINK "$SMPROGRAMS\${NAME} — руководство учителя.lnk"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
; An upgrade goes where the installed version is, wherever /D= put it.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
; A file that cannot be written ends the installation: never half an upgrade.
AllowSkipFiles off

; With a certificate given to the build, the uninstaller is signed as the
; installer is (SIGN_UNINSTALLER: the command, made by CMakeLists.txt).
!ifdef SIGN_UNINSTALLER
  !uninstfinalize '${SIGN_UNINSTALLER}' = 0
!endif

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${NAME}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Разработчики Кронтали, GNU GPL версии 3 или более поздней"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks for no acceptance: the page shows it and goes on with "Далее".
!define MUI_PAGE_HEADER_TEXT "Лицензия"
!define MUI_PAGE_HEADER_SUBTEXT "${NAME} — свободная программа на условиях GNU GPL."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Принимать лицензию для установки и работы не нужно. Лицензии кода других авторов в программе и то, где взять исходный код, будут в папке notices и в меню «Пуск»."
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE EnsureQuizClosed
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; A running program file cannot be opened for writing: that finds the quiz
; open in any session of any user, which a mutex of the user's own session
; would not. Asked interactively to close it; silently the run ends with
; STATUS_QUIZ_OPEN before anything is changed.
!macro ENSURE_QUIZ_CLOSED un
Function ${un}EnsureQuizClosed
  retry:
  IfFileExists "$INSTDIR\kronthal.exe" 0 closed
  ClearErrors
  FileOpen $0 "$INSTDIR\kronthal.exe" a
  IfErrors open
  FileClose $0
  closed:
  Return
  open:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Кронталь сейчас открыта. Закройте все её окна и нажмите «Повтор»." \
    /SD IDCANCEL IDRETRY retry
  SetErrorLevel ${STATUS_QUIZ_OPEN}
  Quit
FunctionEnd
!macroend
!insertmacro ENSURE_QUIZ_CLOSED ""
!insertmacro ENSURE_QUIZ_CLOSED "un."

Function .onInit
  SetShellVarContext all
  ${IfNot} ${AtLeastBuild} ${LEAST_WINDOWS_BUILD}
    MessageBox MB_OK|MB_ICONSTOP \
      "Кронталь работает в Windows 10 версии 1809 и более новых. На этом компьютере Windows старше, и установка прервана." \
      /SD IDOK
    SetErrorLevel ${STATUS_WINDOWS_TOO_OLD}
    Quit
  ${EndIf}
  Call EnsureQuizClosed
FunctionEnd

Function un.onInit
  SetShellVarContext all
  Call un.EnsureQuizClosed
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "/oname=kronthal.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kronthal.exe"
  File "/oname=teacher-guide.html" "${TEACHER_GUIDE}"
  CreateShortcut "${TEACHER_GUIDE_LINK}" "$INSTDIR\teacher-guide.html"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Разработчики Кронтали"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kronthal.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; _?= keeps the uninstaller from handing its work to a copy of itself and
  ; ending at once: a deployment tool that runs it waits until it is done.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The licences of the program and of the code it carries, and where its
; source is (NOTICES: made by packaging/notices/notices.cmake), linked from the Start menu.
!include "${NOTICES}"
!define NOTICES_LINK "$SMPROGRAMS\${NAME} — лицензии и исходный код.lnk"
Section
  !insertmacro InstallNotices
  CreateShortcut "${NOTICES_LINK}" "$INSTDIR\notices\README.txt"
SectionEnd

; Last, when every file is in place: the size "Apps and features" shows.
Section
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.Notices"
  Delete "${NOTICES_LINK}"
  !insertmacro UninstallNotices
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\kronthal.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "${TEACHER_GUIDE_LINK}"
  Delete "$INSTDIR\teacher-guide.html"
  ${If} "$EXEDIR" == "$INSTDIR"
    ; Run in place (_?=), the uninstaller holds its own file open: it and the
    ; folder go at Windows' next start, as the copy that an uninstaller
    ; started without _?= runs from does.
    Delete /REBOOTOK "$INSTDIR\uninstall.exe"
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
