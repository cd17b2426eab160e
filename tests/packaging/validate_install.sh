#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# validate_install.sh BUILD_DIR WORK_DIR
# Installs BUILD_DIR into WORK_DIR/root as the package lays it out under /usr, then
# checks what a desktop and a software centre read: the AppStream metainfo with its
# desktop entry and icons (appstreamcli validate-tree), the desktop entry itself
# (desktop-file-validate), the files the README links to, and every manual page
# (man's warnings as lintian reads them, and lines that cannot be broken, which
# Japanese text without break points makes). Any finding fails; exit 77 (skipped)
# where a validator is missing.
set -eu
build=$1
work=$2
for tool in appstreamcli desktop-file-validate man; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done

root=$work/root
rm -rf "$root"
mkdir -p "$work"
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
failed=0

if ! appstreamcli validate-tree --strict --no-net --explain "$root" >"$work/appstream.log" 2>&1; then
  echo "appstreamcli validate-tree found problems:" >&2
  cat "$work/appstream.log" >&2
  failed=1
fi

desktop_files=("$root"/usr/share/applications/*.desktop)
# desktop-file-validate exits 0 on warnings and hints: whatever it prints is a finding.
if ! desktop-file-validate "${desktop_files[@]}" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
  echo "desktop-file-validate found problems:" >&2
  cat "$work/desktop.log" >&2
  failed=1
fi

# Every file the installed README links to is installed beside it.
doc=$root/usr/share/doc/pecharin
links=$(grep -o '](\([^)#:]*\))' "$doc/README.md" | sed 's/^](\(.*\))$/\1/' | sort -u)
[ -n "$links" ] || { echo "the installed README links to no file; the check lost its links" >&2; failed=1; }
for link in $links; do
  [ -f "$doc/$link" ] || { echo "the installed README links to $link, which is not installed" >&2; failed=1; }
done

pages=$(find "$root/usr/share/man" -name '*.gz' | sort)
[ -n "$pages" ] || { echo "no manual pages were installed" >&2; failed=1; }
for page in $pages; do
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=mac,break -E UTF-8 -l -Tutf8 -Z "$page" 2>"$work/man.log" >/dev/null ||
    [ -s "$work/man.log" ]; then
    echo "man reports problems in ${page#"$root"}:" >&2
    cat "$work/man.log" >&2
    failed=1
  fi
  # Japanese puts no space after its punctuation (a source line end would give one),
  # and a line never ends with an opening bracket.
  if [[ $page == */man/ja/* ]] &&
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | grep -nE '[。、] |[（「［『]$' >"$work/man.log"; then
    echo "a space after 。 or 、, or a line ending in an opening bracket, in ${page#"$root"}:" >&2
    cat "$work/man.log" >&2
    failed=1
  fi
done

exit "$failed"
