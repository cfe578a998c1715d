#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The Debian package: built by CPack, with dependencies that apt can meet, and, unpacked into a
# scratch root, played by an ordinary user for whom the program's directory (usr/bin) is not
# writable, and by root, who could write it: the game's ranking file goes to each one's data
# folder, never beside the installed program.
# Usage: deb.sh BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"

e2e_start_display
scratch=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$scratch"' EXIT

cpack -G DEB -B "$E2E_WORK/deb" --config "$1/CPackConfig.cmake" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail -n 5 "$E2E_WORK/cpack.log")"
debs=("$E2E_WORK"/deb/hirei_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || e2e_fail "cpack made no hirei_*.deb"

# Each package holding a file that the game needs must be a dependency: the Widgets library, the
# X11 platform plugin, Qt's Japanese texts and the gothic font, the last three only loaded at run
# time. Which packages hold them is asked of this machine's dpkg.
depends=$(dpkg-deb -f "$deb" Depends)
font=$(fc-match -f '%{file}' IPAPGothic)
for file in libQt6Widgets.so.6 "*/qt6/plugins/platforms/libqxcb.so" "*/qt6/translations/qtbase_ja.qm" \
    "$(basename "$font")"; do
    owner=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || e2e_fail "no package on this machine holds $file"
    grep -Eq "(^|, )$owner( |,|$)" <<<"$depends" || e2e_fail "Depends lacks $owner ($file): $depends"
done
apt-get install --simulate --no-install-recommends "$deb" >"$E2E_WORK/apt.log" 2>&1 ||
    e2e_fail "apt cannot install the package: $(tail -n 3 "$E2E_WORK/apt.log")"

# Debian's own checks: no error; the warnings are printed for the record.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$E2E_WORK/lintian.log" 2>&1 ||
    e2e_fail "lintian: $(grep -v 'root privileges' "$E2E_WORK/lintian.log")"
grep '^[WIP]:' "$E2E_WORK/lintian.log" || true
version=$("$1/hirei" --version | cut -d' ' -f2)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    e2e_fail "the package's version is $(dpkg-deb -f "$deb" Version), the program's $version"
dpkg-deb -c "$deb" >"$E2E_WORK/contents"
grep -q ' \./usr/share/doc/hirei/copyright$' "$E2E_WORK/contents" ||
    e2e_fail "the package installs no usr/share/doc/hirei/copyright"

# The scratch root and the user's home must be reachable for that user.
chmod 755 "$scratch"
root=$scratch/root
home=$scratch/home
dpkg-deb -x "$deb" "$root"
mkdir -m 700 "$home"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod a-w "$root/usr/bin"
fi
E2E_HOME=$home e2e_run_game "$root/usr/bin/hirei" "${as_user[@]}" \
    env XDG_DATA_DIRS="$root/usr/share:/usr/share"
# The package's icon theme gives the window its icon in several sizes; a window without one gets
# the window manager's, in 48 × 48 only.
sizes=$(e2e_theme_icon_sizes "$E2E_MAIN")
[ "$(echo "$sizes" | grep -c Icon)" -gt 1 ] ||
    e2e_fail "the installed program's window does not carry the program's icon: ${sizes:-none}"
e2e_play_game TARO

[ -e "$root/usr/bin/kivou.rnk" ] && e2e_fail "a ranking file appeared beside the installed program"
e2e_expect_first_place "$home/.local/share/hirei/kivou.rnk" TARO 50
players="an ordinary user"
if [ "$(id -u)" = 0 ]; then
    e2e_exit_game
    root_home=$scratch/root-home
    E2E_HOME=$root_home e2e_run_game "$root/usr/bin/hirei" env XDG_DATA_DIRS="$root/usr/share:/usr/share"
    e2e_play_game HANAKO
    [ -e "$root/usr/bin/kivou.rnk" ] && e2e_fail "played by root, the game wrote beside the installed program"
    e2e_expect_first_place "$root_home/.local/share/hirei/kivou.rnk" HANAKO 50
    players="an ordinary user and root"
fi
echo "PASS: $(basename "$deb") meets its dependencies; as $players the game saved" \
    "the score with 50 points in ~/.local/share/hirei/kivou.rnk"
