#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# `cmake --install` into a scratch prefix: the program, a desktop entry and AppStream metainfo that
# their validators accept and that name each other, and the icon as SVG and as PNGs of the sizes
# their folders say; one version in the program, the metainfo's release, the changelog and the
# manual page; and an installed program that keeps the Best 5 in each user's folder, root's too,
# not beside itself.
# Usage: install.sh BUILD_DIR
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix/usr" >"$prefix/install.log" || fail "install failed"
share=$prefix/usr/share

[ -x "$prefix/usr/bin/hirei" ] || fail "no executable usr/bin/hirei"

desktops=("$share"/applications/*.desktop)
[ ${#desktops[@]} = 1 ] && [ -f "${desktops[0]}" ] || fail "not exactly one desktop entry"
desktop=${desktops[0]}
desktop-file-validate "$desktop" || fail "desktop entry rejected"
entry() {
    sed -n "s/^$1=//p" "$desktop"
}
[ "$(entry Exec)" = hirei ] || fail "desktop entry starts '$(entry Exec)'"
[ "$(entry 'Name\[ja\]')" = 比例・反比例ゲーム ] || fail "Japanese name is '$(entry 'Name\[ja\]')'"
[ -n "$(entry Name)" ] || fail "no English name"
[ "$(entry Categories)" = 'Education;Math;' ] || fail "categories are '$(entry Categories)'"

metainfos=("$share"/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} = 1 ] && [ -f "${metainfos[0]}" ] || fail "not exactly one metainfo file"
metainfo=${metainfos[0]}
# Clean means not even a pedantic hint. The screenshots are web addresses, which the validator
# would fetch: here they are checked against the pictures in the source tree instead.
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "metainfo rejected: $report"
! grep -q '^[EWIP]:' <<<"$report" || fail "metainfo not clean: $report"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no project licence"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shots=0
while read -r width height url; do
    picture=$source_dir/docs/screenshots/$(basename "$url")
    [ -f "$picture" ] || fail "screenshot $url is not docs/screenshots/$(basename "$url")"
    [ "$(identify -format '%wx%h' "$picture")" = "${width}x$height" ] ||
        fail "screenshot $(basename "$url") is not ${width}x$height"
    shots=$((shots + 1))
done < <(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*:\1 \2 \3:p' "$metainfo")
[ "$shots" -gt 0 ] || fail "metainfo shows no screenshot"
[ "$(grep -c '<caption xml:lang="ja">' "$metainfo")" = "$shots" ] || fail "a screenshot lacks its Japanese caption"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file is not named after $id"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "metainfo does not launch $(basename "$desktop")"

icon=$(entry Icon)
grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" || fail "metainfo does not name icon $icon"
hicolor=$share/icons/hicolor
[ -f "$hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 24 32 48 64 128 256; do
    png=$hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    actual=$(identify -format '%wx%h' "$png")
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done

# Asked without a display, the program names its version and ends.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/usr/bin/hirei" --version) || fail "hirei --version failed"
[[ $said =~ ^hirei\ ([0-9]+\.[0-9]+\.[0-9]+)$ ]] || fail "hirei --version said '$said'"
version=${BASH_REMATCH[1]}
release=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the newest release in the metainfo is $release, the program $version"
changelog=$(zcat "$share/doc/hirei/changelog.gz" | head -n 1)
[[ $changelog == "hirei ($version) "* ]] || fail "the changelog begins '$changelog', the program is $version"
zgrep -q "^\.TH HIREI 1 [0-9-]* \"hirei $version\"" "$share/man/man1/hirei.1.gz" ||
    fail "the manual page is not of version $version"
# Installed, the program keeps the Best 5 in the user's own folder alone, for root as for anyone,
# even where it could write its own folder: its help says where, as the game finds it.
[ -f "$share/hirei/installed" ] || fail "no mark of an installed copy in share/hirei"
# Usage: expect_best_five_in_home USER HOME [COMMAND...], the command running it as that user.
expect_best_five_in_home() {
    local user=$1 home=$2 said where
    shift 2
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" env HOME="$home" "$prefix/usr/bin/hirei" --help) ||
        fail "hirei --help failed for $user"
    where=$(grep -A1 '^The Best 5 are kept in ' <<<"$said")
    [ "$where" = "The Best 5 are kept in $home/.local/share/hirei/kivou.rnk" ] ||
        fail "installed, for $user the Best 5 are not only in the user's folder: $where"
}
expect_best_five_in_home "$(id -un)" "$prefix/home"
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$prefix"
    mkdir -m 700 "$prefix/nobody" && chown nobody "$prefix/nobody"
    expect_best_five_in_home nobody "$prefix/nobody" setpriv --reuid=nobody --regid=nogroup --clear-groups
fi
echo "PASS: executable, valid desktop entry and metainfo ($id), icon $icon in SVG and PNG sizes," \
    "version $version throughout, the Best 5 in each user's folder"
