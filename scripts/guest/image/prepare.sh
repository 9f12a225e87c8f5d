#!/bin/bash
# The test machine's first boot, on its writable disk: configures the packages that the image
# build could only unpack, and creates the Wine prefix that every later boot starts from: a
# 64-bit prefix, in which 32-bit programs run under WoW64 as on 64-bit Windows.
set -euo pipefail
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C DEBIAN_FRONTEND=noninteractive

echo "step: configure packages"
dpkg --configure -a

echo "step: wine prefix"
Xvfb :0 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
DISPLAY=:0 WINEPREFIX=/root/prefix WINEARCH=win64 bash /jobs/wine-prefix.sh
kill "$xvfb"
[ -d /root/prefix/drive_c/windows/syswow64 ]
touch /jobs/prepared
