; The Windows installer: the program into Program Files, a Start menu entry, an uninstaller.
; It speaks English and Czech: asked once at the start (the system's language first), the
; uninstaller then keeps the choice.
; makensis -DVERSION=... -DSTAGE=<program folder> -DREMOVALS=<file> -DOUTFILE=<setup.exe>
Unicode true
; A 64-bit installer: the 32-bit stub would not run where only 64-bit Windows programs can.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorina"

Name "Velorina ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velorina"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

; The choice is kept in the uninstall entry, so that it goes with the program.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
; Asked before any language is chosen: both languages at once.
!define MUI_LANGDLL_WINDOWTITLE "Velorina"
!define MUI_LANGDLL_INFO "Choose the installer's language.$\r$\nVyberte jazyk instalace."
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default where the system's language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString SectionName ${LANG_ENGLISH} "Velorina"
LangString SectionName ${LANG_CZECH} "Velorina"
LangString ShortcutComment ${LANG_ENGLISH} "Game clock and scoreboard for team sports"
LangString ShortcutComment ${LANG_CZECH} "Časomíra a výsledková tabule pro týmové sporty"

Function .onInit
    SetRegView 64
    !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "$(SectionName)"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\Velorina"
    CreateShortcut "$SMPROGRAMS\Velorina\Velorina.lnk" "$INSTDIR\velorina.exe" "" \
        "$INSTDIR\velorina.exe" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velorina"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velorina"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velorina.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    !insertmacro MUI_LANGDLL_SAVELANGUAGE
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Velorina\Velorina.lnk"
    RMDir "$SMPROGRAMS\Velorina"
    !include "${REMOVALS}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
