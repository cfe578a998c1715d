#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# The web folder served by Apache httpd with packaging/web/apache-compressed.conf (on 127.0.0.1):
# each big file comes as its brotli or gzip copy to a client that takes it, with its own type,
# byte for byte the file once decoded, and as itself to a client that takes neither.
# Usage: tests/web/apache-compressed.sh SITE_DIR WORK_DIR
set -euo pipefail
work=$2/apache
site=$work/site
conf=$(realpath "$(dirname "$0")/../../packaging/web/apache-compressed.conf")
modules=/usr/lib/apache2/modules
mkdir -p "$work"
# A copy in the work folder, which Apache's own user can read: a clone may lie in a folder closed
# to other users.
cp -r "$1" "$site"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/httpd.conf" <<CONF
ServerRoot "$work"
PidFile "$work/httpd.pid"
ErrorLog "$work/error.log"
Listen 127.0.0.1:$port
ServerName 127.0.0.1
User nobody
Group nogroup
LoadModule mpm_event_module $modules/mod_mpm_event.so
LoadModule authz_core_module $modules/mod_authz_core.so
LoadModule mime_module $modules/mod_mime.so
LoadModule dir_module $modules/mod_dir.so
LoadModule rewrite_module $modules/mod_rewrite.so
LoadModule headers_module $modules/mod_headers.so
LoadModule env_module $modules/mod_env.so
LoadModule deflate_module $modules/mod_deflate.so
LoadModule filter_module $modules/mod_filter.so
TypesConfig /etc/mime.types
AddType application/wasm .wasm
AddOutputFilterByType DEFLATE text/javascript application/wasm font/ttf
DocumentRoot "$site"
DirectoryIndex index.html
<Directory "$site">
    Require all granted
    Include "$conf"
</Directory>
CONF
apache2 -f "$work/httpd.conf" -k start
trap 'apache2 -f "$work/httpd.conf" -k stop' EXIT
for tries in {1..50}; do
    curl -fsS -o /dev/null "http://127.0.0.1:$port/" 2>/dev/null && break
    sleep 0.1
done

failed=0
check() { # FILE ACCEPT-ENCODING EXPECTED-ENCODING EXPECTED-TYPE
    local file=$1 accept=$2 encoding=$3 type=$4 headers got
    headers=$(curl -fsS -D - -o "$work/body" -H "Accept-Encoding: $accept" "http://127.0.0.1:$port/$file" |
        tr -d '\r')
    got=$(awk -F': ' 'tolower($1) == "content-encoding" { print $2 }' <<<"$headers")
    case $encoding in
        br) brotli -d -c "$work/body" >"$work/decoded" ;;
        gzip) gzip -d -c "$work/body" >"$work/decoded" ;;
        *) cp "$work/body" "$work/decoded" ;;
    esac
    if [ "$got" != "$encoding" ] || ! grep -qix "content-type: $type" <<<"$headers" ||
        ! grep -qi '^vary:.*accept-encoding' <<<"$headers" || ! cmp -s "$work/decoded" "$site/$file"; then
        echo "FAIL: $file with '$accept': encoding '$got' (wanted '$encoding')"
        echo "$headers"
        failed=1
    fi
}
font=$(sed -n 's/.*data-font="\([^"]*\)".*/\1/p' "$site/index.html")
for file in hirei.wasm:application/wasm hirei.js:text/javascript qtloader.js:text/javascript \
    "$font:font/ttf"; do
    check "${file%%:*}" 'gzip, deflate, br' br "${file#*:}"
    check "${file%%:*}" 'gzip, deflate' gzip "${file#*:}"
    check "${file%%:*}" identity '' "${file#*:}"
done
[ "$failed" = 0 ] && echo "PASS: Apache sends the compressed copies (apache-compressed.conf)"
exit "$failed"
