#!/bin/sh
# Stands in for the user's web browser in the tests: records the address it was asked to open.
printf '%s\n' "$*" >>"$VERINUM_BROWSER_LOG"
