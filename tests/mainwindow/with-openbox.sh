#!/usr/bin/env bash
# Runs a program on the X server of $DISPLAY (an xvfb-run of its own) with openbox managing the
# windows, as a desktop does: a window manager is what gives the main window back its keyboard
# focus when a message box over it closes.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox is up once it names itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$rc"
