#!/usr/bin/env bash
# The installer end to end, in the test session's prefix: a silent install for
# the user, the installed program started from where the Start-menu shortcut
# points and closed, a silent uninstall, and nothing of it left behind.
# Usage: installer_check.sh INSTALLER.exe
set -euo pipefail
installer=$1
caption="Зольмарин"

[ -n "${VEMTARO_WINE_SESSION:-}" ] || { echo "run through tests/win32/wine-session.sh" >&2; exit 2; }
[ -f "$installer" ] || { echo "no installer at $installer: make windows-package builds it" >&2; exit 1; }

windows_path() { wine cmd.exe /c "echo $1" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vemtaro'
traces() {
  # Every file or folder of the prefix's user data that bears the program's name.
  find "$WINEPREFIX/drive_c/users" "$WINEPREFIX/drive_c/ProgramData" -iname '*vemtaro*' 2>/dev/null | sort
}
fail() { echo "FAIL: $*" >&2; exit 1; }

before=$(traces)
install_dir=$(unix_path "$(windows_path '%LOCALAPPDATA%')\\Programs\\Vemtaro")
start_menu=$(unix_path "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs\\Vemtaro")

wine "$installer" /S
[ -f "$install_dir/Vemtaro.exe" ] || fail "no Vemtaro.exe in $install_dir"
[ -f "$install_dir/Uninstall.exe" ] || fail "no uninstaller in $install_dir"
[ -f "$start_menu/Vemtaro.lnk" ] || fail "no Start-menu shortcut in $start_menu"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry for the user"
echo "installed: $install_dir, shortcut in $start_menu"

# The installed program runs: its window appears, and it ends when asked to close.
wine "$install_dir/Vemtaro.exe" &
program=$!
window=""
for _ in $(seq 150); do
  window=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { kill "$program" 2>/dev/null; fail "the installed program showed no window"; }
wine taskkill /im Vemtaro.exe >/dev/null 2>&1
wait "$program" || fail "the installed program ended with status $?"
echo "the installed program opened its window and closed"

# The uninstaller copies itself away and runs from there: wait for its work.
wine "$install_dir/Uninstall.exe" /S
for _ in $(seq 150); do
  [ ! -e "$install_dir" ] && [ ! -e "$start_menu" ] && break
  sleep 0.2
done
[ ! -e "$install_dir" ] || fail "left behind: $(find "$install_dir")"
[ ! -e "$start_menu" ] || fail "left behind: $(find "$start_menu")"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
after=$(traces)
[ "$before" = "$after" ] || fail "left behind: $(comm -13 <(echo "$before") <(echo "$after"))"
echo "uninstalled: nothing left behind"
