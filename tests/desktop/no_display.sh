#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# no_display.sh PECHARIN
# The desktop program where no display can be used (none named, or one that is not
# there) ends with status 1 and says so, instead of aborting.
set -u
program=${1:?usage: no_display.sh PECHARIN}
for display in "" ":9999"; do
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL (DISPLAY='$display'): status $status, not 1" >&2
    exit 1
  fi
  if ! grep -q "pecharin: no display to open the windows on" <<<"$err"; then
    echo "FAIL (DISPLAY='$display'): no word of the missing display:" >&2
    echo "$err" >&2
    exit 1
  fi
done
echo "desktop without a display: ok"
