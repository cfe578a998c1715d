#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The release folder that scripts/release made: exactly the four packages of one version and
# SHA256SUMS, whose sums hold, each package with the version in it and the game inside, and no
# test program in any of them.
# Usage: release.sh FOLDER VERSION
set -euo pipefail
folder=$1
version=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=hirei_${version}_amd64.deb
setup=hirei-$version-setup.exe
zip=hirei-$version-windows-x64.zip
web=hirei-$version-web.zip
expected=$(printf '%s\n' SHA256SUMS "$deb" "$setup" "$zip" "$web" | sort)
[ "$(cd "$folder" && ls -A | sort)" = "$expected" ] ||
    fail "$folder holds $(cd "$folder" && ls -A | tr '\n' ' '), not $(echo $expected)"
[ "$(awk '{ print $2 }' "$folder/SHA256SUMS" | sort)" = "$(grep -vx SHA256SUMS <<<"$expected")" ] ||
    fail "SHA256SUMS does not name each package once: $(cat "$folder/SHA256SUMS")"
(cd "$folder" && sha256sum --check --quiet SHA256SUMS) || fail "a sum in SHA256SUMS does not hold"

[ "$(dpkg-deb -f "$folder/$deb" Version)" = "$version" ] || fail "$deb has the version $(dpkg-deb -f "$folder/$deb" Version)"
dpkg-deb -c "$folder/$deb" | grep ' \./usr/bin/hirei$' >/dev/null || fail "$deb installs no usr/bin/hirei"
product=$(wrestool -x --raw -t 16 "$folder/$setup" | iconv -f UTF-16LE -t UTF-8 -c | tr '\0' '\n' |
    awk 'found && NF { print; exit } /ProductVersion$/ { found = 1 }')
[ "$product" = "$version" ] || fail "$setup has the version '$product'"
unzip -Z1 "$folder/$zip" | grep -xF "hirei-$version/hirei.exe" >/dev/null || fail "$zip has no hirei-$version/hirei.exe"
for file in index.html hirei.js hirei.wasm qtloader.js sw.js; do
    unzip -Z1 "$folder/$web" | grep -xF "site/$file" >/dev/null || fail "$web has no site/$file"
done

tests=$( (dpkg-deb -c "$folder/$deb"; unzip -Z1 "$folder/$zip"; unzip -Z1 "$folder/$web") | grep -E 'tst_|e2e' || true)
[ -z "$tests" ] || fail "test programs in the packages: $tests"
echo "PASS: $folder holds $deb, $setup, $zip and $web of version $version, their sums in SHA256SUMS hold"
