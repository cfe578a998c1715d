# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# Makes a Windows package's はじめにお読みください.txt from README.ja.md: the teacher's text of
# that package as plain text for Notepad (UTF-8 with a byte order mark, CRLF), without pictures,
# links or Markdown marks. README.ja.md stays the one source; its marks say what goes where:
#
#   <!-- windows texts: none -->  ...  <!-- end windows texts -->
#       shown in README.ja.md only (Linux, the browser, links for developers)
#   <!-- windows texts: setup -->  ...  <!-- end windows texts -->       (or: zip)
#       shown in README.ja.md and in that package's text only
#   <!-- windows text setup:
#   ...
#   -->  hidden in README.ja.md, in that package's text only                (or: zip)
#
# Everything else goes into both texts. Other HTML comments are left out.
#
# Usage: awk -v package=setup|zip -v out=はじめにお読みください.txt -f teacher-text.awk README.ja.md
BEGIN {
    if ((package != "setup" && package != "zip") || out == "") {
        print "usage: awk -v package=setup|zip -v out=FILE -f teacher-text.awk README.ja.md" >"/dev/stderr"
        exit 2
    }
    printf "\357\273\277" >out
    keep = 1       # outside a "windows texts" block, or inside one for this package
    comment = 0    # inside an HTML comment that is left out
    blank = 1      # the last line written was blank (none at the start)
    fence = 0      # inside a ``` block
    header_cells = 0
}

function emit(line) {
    if (line ~ /^[ \t]*$/) {
        if (blank) return
        blank = 1
        line = ""
    } else {
        blank = 0
    }
    printf "%s\r\n", line >out
}

# Links and pictures become their text, web addresses are kept after it; code and bold marks go.
function inline(text,    done, start, label, target) {
    gsub(/!\[[^]]*\]\([^)]*\)/, "", text)
    done = ""
    while (match(text, /\[[^]]*\]\([^)]*\)/)) {
        start = substr(text, RSTART, RLENGTH)
        label = start
        sub(/\].*/, "", label)
        sub(/^\[/, "", label)
        target = start
        sub(/^\[[^]]*\]\(/, "", target)
        sub(/\)$/, "", target)
        if (target ~ /^https?:/) label = label "（" target "）"
        done = done substr(text, 1, RSTART - 1) label
        text = substr(text, RSTART + RLENGTH)
    }
    text = done text
    gsub(/`/, "", text)
    gsub(/\*\*/, "", text)
    return text
}

function cells(row, into,    n, i) {
    sub(/^[ \t]*\|/, "", row)
    sub(/\|[ \t]*$/, "", row)
    n = split(row, into, /\|/)
    for (i = 1; i <= n; i++) {
        gsub(/^[ \t]+|[ \t]+$/, "", into[i])
        into[i] = inline(into[i])
    }
    return n
}

{ sub(/\r$/, "") }

# The marks, indented inside a list item as its text is.
/^[ \t]*<!-- windows texts: [a-z ]+ -->$/ {
    mark = $0
    sub(/^[ \t]*<!-- windows texts: /, "", mark)
    sub(/ -->$/, "", mark)
    keep = index(" " mark " ", " " package " ") > 0
    next
}
/^[ \t]*<!-- end windows texts -->$/ { keep = 1; next }
/^[ \t]*<!-- windows text [a-z]+:$/ {
    mark = $0
    sub(/^[ \t]*<!-- windows text /, "", mark)
    sub(/:$/, "", mark)
    comment = mark == package ? 2 : 1
    next
}
comment {
    if ($0 ~ /-->[ \t]*$/) { comment = 0; next }
    if (comment == 2 && keep) emit(inline($0))
    next
}
/^[ \t]*<!--/ {
    if ($0 !~ /-->[ \t]*$/) comment = 1
    next
}
!keep { next }

/^```/ { fence = !fence; next }
fence { emit("    " $0); next }

# A table: each row a list item, its other cells under it with their headings.
/^[ \t]*\|/ {
    if (!header_cells) {
        header_cells = cells($0, heading)
        next
    }
    if ($0 ~ /^[ \t]*\|[- |:]*\|[ \t]*$/) next
    n = cells($0, cell)
    emit("・" cell[1])
    for (i = 2; i <= n; i++) emit("　　" heading[i] "：" cell[i])
    next
}
{ header_cells = 0 }

/^# / {
    title = inline(substr($0, 3))
    emit(title)
    emit("======================================================================")
    next
}
/^## / { emit(""); emit("■ " inline(substr($0, 4))); emit(""); next }
/^### / { emit(""); emit("◆ " inline(substr($0, 5))); emit(""); next }
/^[ \t]*!\[[^]]*\]\([^)]*\)[ \t]*$/ { next }

{
    line = $0
    if (match(line, /^[ \t]*- /)) line = substr(line, 1, RLENGTH - 2) "・" substr(line, RLENGTH + 1)
    emit(inline(line))
}
