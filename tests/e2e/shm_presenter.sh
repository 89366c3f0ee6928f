#!/usr/bin/env bash
# The X11 presenter's shared image on Xvfb: the pixels put arrive, and the server's completion
# event ends the wait for the copy (a presenter that missed it would wait out its limit on
# every frame and still show the right picture).
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 640x480x24"
check "presents through the shared image" "$build/tests/e2e/e2e_shm_presenter"
closing
