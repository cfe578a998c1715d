; SPDX-FileCopyrightText: 2026 The hirei developers
; SPDX-License-Identifier: MIT
;
; The Windows installer. scripts/windows-build runs it as
;   makensis -DVERSION=1.0.0 -DSTAGE=<installed folder> -DFILES=<uninstall list> -DICON=<hirei.ico>
;            -DLICENSE=<MIT.txt> -DOUTFILE=<setup.exe> hirei.nsi
; STAGE holds hirei.exe with everything that goes beside it; FILES is an include file that
; removes exactly those files and folders again, so that the uninstaller leaves whatever else is
; in the folder (a ranking file kivou.rnk the game wrote there) in place.
Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define NAME "比例・反比例ゲーム"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\hirei"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\hirei"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
; The footer names the game, not the tool that made the installer.
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "FileDescription" "${NAME} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "The hirei developers"
VIAddVersionKey /LANG=1041 "LegalCopyright" "© 2026 The hirei developers, MIT License"

; What the uninstaller's last page says about the ranking files it left, and where they are.
Var KeptScores
Var KeptFiles

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The game started from here must not inherit the installer's administrator rights (see
; startGameAsUser).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION startGameAsUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The last page says where the Best 5 stay.
!define MUI_FINISHPAGE_TEXT "$KeptScores"
!define MUI_FINISHPAGE_TEXT_LARGE
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "このゲームは 64 ビット版の Windows で動きます。"
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

; A running game holds hirei.exe and its libraries open: they can be neither replaced nor removed,
; and going on would leave half an installation behind. The teacher is asked to close the game
; first; a silent run (and Cancel) ends with exit code 2, having changed nothing.
!macro WAIT_UNTIL_GAME_CLOSED UN
Function ${UN}waitUntilGameClosed
    ${Do}
        ${IfNot} ${FileExists} "$INSTDIR\hirei.exe"
            Return
        ${EndIf}
        ClearErrors
        FileOpen $0 "$INSTDIR\hirei.exe" a
        ${IfNot} ${Errors}
            FileClose $0
            Return
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NAME}が起動しています。$\r$\nゲームを終了してから「再試行」を押してください。" /SD IDCANCEL IDCANCEL`
            DetailPrint "${NAME}が起動していたため、中止しました。"
            SetErrorLevel 2
            Abort
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_GAME_CLOSED ""
!insertmacro WAIT_UNTIL_GAME_CLOSED "un."

; The installer runs with administrator rights, which a game it started would inherit: that game
; could write C:\Program Files\hirei\kivou.rnk, from which every pupil's Best 5 would then start.
; explorer.exe hands the program to the shell already running, which starts it with the signed-in
; user's own, unelevated rights.
Function startGameAsUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\hirei.exe"'
FunctionEnd

Section "${NAME}（必須）"
    SectionIn RO
    Call waitUntilGameClosed
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; For every user of the PC: the ranking file then goes to each user's %APPDATA%\hirei.
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\hirei.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The hirei developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\hirei.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "デスクトップにショートカットを作る"
    SetShellVarContext all
    CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\hirei.exe"
SectionEnd

Section "Uninstall"
    Call un.waitUntilGameClosed
    SetShellVarContext all
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$DESKTOP\${NAME}.lnk"
    !include /CHARSET=UTF8 "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only once empty: a ranking file kept in the folder stays, with the folder.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    Call un.findKeptFiles
    StrCpy $KeptScores "${NAME}は、このコンピューターから削除されました。"
    ${If} $KeptFiles != ""
        StrCpy $KeptScores "$KeptScores$\r$\n$\r$\n成績一覧（Ｂｅｓｔ５）のファイルは削除せずに残してあります：$KeptFiles"
    ${EndIf}
    DetailPrint "$KeptScores"
SectionEnd

; The ranking files that are there, one line each: the program folder's, and each user's in
; %APPDATA%\hirei of every profile of the PC (and the running user's, if %APPDATA% is elsewhere).
Function un.findKeptFiles
    StrCpy $KeptFiles ""
    ${If} ${FileExists} "$INSTDIR\kivou.rnk"
        StrCpy $KeptFiles "$KeptFiles$\r$\n$INSTDIR\kivou.rnk"
    ${EndIf}
    SetShellVarContext current
    ${GetParent} "$PROFILE" $0
    FindFirst $1 $2 "$0\*"
    ${DoWhile} $2 != ""
        ${If} $2 != "."
        ${AndIf} $2 != ".."
        ${AndIf} ${FileExists} "$0\$2\AppData\Roaming\hirei\kivou.rnk"
            StrCpy $KeptFiles "$KeptFiles$\r$\n$0\$2\AppData\Roaming\hirei\kivou.rnk"
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
    ${If} "$APPDATA" != "$PROFILE\AppData\Roaming"
    ${AndIf} ${FileExists} "$APPDATA\hirei\kivou.rnk"
        StrCpy $KeptFiles "$KeptFiles$\r$\n$APPDATA\hirei\kivou.rnk"
    ${EndIf}
FunctionEnd
