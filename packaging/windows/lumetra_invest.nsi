; Installer of Lumetra Invest for Windows: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\Lumetra Invest, a Start-menu shortcut and an uninstaller registered
; under the current user's Uninstall key. The journal lives in the user's application data
; (%APPDATA%\lumetra_app), never in the install folder: upgrading and uninstalling leave it alone.
;
; Built by scripts/windows, which passes:
;   VERSAO        1.0.7            shown to the user and in the Uninstall key
;   VERSAO_ARQUIVO 1.0.7.8         the four numbers of the installer's file version
;   PASTA         the portable folder to install (lumetra_app.exe, its DLLs and plugins)
;   LISTAS        the folder of instalar.nsh and remover.nsh, made from PASTA's listing, so the
;                 uninstaller removes exactly the files that were installed and nothing else
;   ICONE         lumetra_app.ico
;   IMAGENS       the folder of the pages' pictures (boas_vindas.bmp, cabecalho.bmp), drawn from
;                 the logo in the program's colours
;   SAIDA         the installer to write

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUTO "Lumetra Invest"
!define EDITOR "Lumetra Invest"
!define PROGRAMA "lumetra_app.exe"
!define SITE "https://lumetrainvest.com.br"
!define CHAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\LumetraInvest"
!define DESINSTALADOR "uninstall.exe"

Name "${PRODUTO}"
OutFile "${SAIDA}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUTO}"
InstallDirRegKey HKCU "${CHAVE_DESINSTALAR}" "InstallLocation"
BrandingText "${PRODUTO} ${VERSAO}"

VIProductVersion "${VERSAO_ARQUIVO}"
VIFileVersion "${VERSAO_ARQUIVO}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUTO}"
VIAddVersionKey /LANG=0 "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=0 "FileDescription" "Instalador do ${PRODUTO}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) 2025 ${EDITOR}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${IMAGENS}\boas_vindas.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${IMAGENS}\boas_vindas.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${IMAGENS}\cabecalho.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${IMAGENS}\cabecalho.bmp"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAMA}"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${PRODUTO}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Programa" SecPrograma
  SectionIn RO
  SetShellVarContext current

  ; An earlier version goes first, by its own uninstaller (which knows its own files); run in
  ; place (_?=) so that this waits for it. The journal is not in the install folder.
  ReadRegStr $0 HKCU "${CHAVE_DESINSTALAR}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${DESINSTALADOR}"
    DetailPrint "Removendo a versão anterior..."
    ExecWait '"$0\${DESINSTALADOR}" /S _?=$0'
    Delete "$0\${DESINSTALADOR}"
    RMDir "$0"
  ${EndIf}

  !include "${LISTAS}\instalar.nsh"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${DESINSTALADOR}"
  CreateShortcut "$SMPROGRAMS\${PRODUTO}.lnk" "$INSTDIR\${PROGRAMA}" "" "$INSTDIR\${PROGRAMA}" 0

  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayName" "${PRODUTO}"
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "Publisher" "${EDITOR}"
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\${PROGRAMA},0"
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\${DESINSTALADOR}"'
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\${DESINSTALADOR}" /S'
  WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "URLInfoAbout" "${SITE}"
  WriteRegDWORD HKCU "${CHAVE_DESINSTALAR}" "EstimatedSize" $1
  WriteRegDWORD HKCU "${CHAVE_DESINSTALAR}" "NoModify" 1
  WriteRegDWORD HKCU "${CHAVE_DESINSTALAR}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUTO}.lnk"
  ; Only the files this version installed; a folder is removed only once it is empty, so
  ; anything the user put there stays.
  !include "${LISTAS}\remover.nsh"
  Delete "$INSTDIR\${DESINSTALADOR}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CHAVE_DESINSTALAR}"
  ; The program's own start-at-log-in entry (its background alerts' setting) would otherwise
  ; point at a program that is gone.
  DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "${PRODUTO}"
SectionEnd
