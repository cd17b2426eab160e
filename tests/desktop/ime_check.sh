#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ime_check.sh PECHARIN OUTDIR
# Japanese typed through a real input method (fcitx5 with Mozc, under Xvfb, by
# ../shared/tools/ime/run_ime.sh): "nekogasuki", space converts, and the Return
# that commits the conversion must not send the line; the next Return must. Two
# runs, each ended by the menu's 終了 (which saves, as the save question was
# answered Yes): after "space Return" the partner has learnt nothing, after
# "space Return Return" it has learnt the committed line as its greeting.
# Exit 77 (skipped) when the harness, fcitx5, Mozc or the Qt frontend is missing.
set -u
program=${1:?usage: ime_check.sh PECHARIN OUTDIR}
outdir=${2:?usage: ime_check.sh PECHARIN OUTDIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"
run_ime=${PECHARIN_RUN_IME:-$here/../../../shared/tools/ime/run_ime.sh}

skip() {
  echo "skipped: $*" >&2
  exit 77
}
[ -f "$run_ime" ] || skip "no input-method harness at $run_ime (set PECHARIN_RUN_IME)"
dd_have_tools || skip "the input-method check needs xvfb, xdotool and imagemagick"
for tool in fcitx5 fcitx5-remote dbus-daemon dbus-send setpriv; do
  command -v "$tool" >/dev/null 2>&1 || skip "no $tool (packages fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-daemon)"
done
for package in fcitx5-mozc fcitx5-frontend-qt6; do
  dpkg -s "$package" >/dev/null 2>&1 || skip "package $package is not installed"
done
mkdir -p "$outdir"

# One run with the keys after the romaji; prints the partner's knowledge file path.
run_keys() {
  local name=$1 keys=$2
  dd_prepare_folder "$(dirname "$program")"
  # A partner of its own, without a knowledge file: it starts from the default set.
  dd_sjis "てすと,imetest.dat"$'\r\n' >"$DD_DIR/namelist.dat"
  chmod 755 "$DD_DIR"
  PECHARIN_IME_DIR="$DD_DIR" IME_WINNAME='^pecharin-ime-ready$' IME_CLICK="226 223" \
    IME_KEYS="$keys" IME_STEP="${IME_STEP:-1.0}" IME_OUT="$outdir/ime-$name" \
    bash "$run_ime" "$here/ime_app.sh" nekogasuki >"$outdir/ime-$name.log" 2>&1
  local status=$?
  [ "$status" -eq 0 ] || { sed 's/^/harness: /' "$outdir/ime-$name.log" >&2; return 1; }
  echo "$DD_DIR/imetest.dat"
}

learnt() { grep -qF "$(dd_sjis "　猫")" "$1"; }

result=0
knowledge=$(run_keys commit "space Return alt+o e") || exit 1
if [ ! -f "$knowledge" ]; then
  echo "FAIL: the program did not save after the commit run" >&2; result=1
elif learnt "$knowledge"; then
  echo "FAIL: the Return that committed the conversion sent the line" >&2; result=1
fi
rm -rf "$(dirname "$knowledge")"

knowledge=$(run_keys submit "space Return Return alt+o e") || exit 1
if [ ! -f "$knowledge" ] || ! learnt "$knowledge"; then
  echo "FAIL: the Return after the commit did not send the line" >&2; result=1
else
  echo "learnt: $(iconv -f CP932 -t UTF-8 <"$knowledge" | grep '^　猫' | head -1)"
fi
rm -rf "$(dirname "$knowledge")"
[ "$result" -eq 0 ] && echo "input method: ok (screenshots in $outdir/ime-commit and $outdir/ime-submit)"
exit "$result"
