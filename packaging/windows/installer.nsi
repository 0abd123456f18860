; The installer of Тринор for Windows: per user, into %LOCALAPPDATA%\Programs\Trinor, so that
; ResultDir beside the program stays writable; a Start-menu entry and an uninstaller.
; makensis -DVERSION=<x.y.z> -DSOURCE=<portable folder> -DICON=<Trinor.ico> -DOUTFILE=<setup.exe>
;          installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trinor"

Name "Тринор ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Trinor"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Тринор"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы Тринор"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Тринор"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Trinor.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*.*"
  CreateDirectory "$INSTDIR\ResultDir"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Тринор.lnk" "$INSTDIR\Trinor.exe"
  WriteRegStr HKCU "${KEY}" "DisplayName" "Тринор"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\Trinor.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Тринор.lnk"
  ; The saved reports in ResultDir are the user's: they stay, and with them the folder.
  RMDir /r "$INSTDIR\DLL"
  RMDir /r "$INSTDIR\Picture"
  RMDir /r "$INSTDIR\info"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\Trinor_Help.hlp"
  Delete "$INSTDIR\qt.conf"
  RMDir "$INSTDIR\ResultDir"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
