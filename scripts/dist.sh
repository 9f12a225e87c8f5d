#!/usr/bin/env bash
# make dist: the shipped program as build/dist/Verinum-VERSION-win32.zip, holding the i686
# Verinum.exe, stripped and checked like every test run checks it, and a short read-me.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
version=$(sed -n 's/^project(Verinum VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -f build/win32/build.ninja ] || cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Verinum

stage=build/dist/Verinum-$version-win32
zip=$PWD/$stage.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage"
i686-w64-mingw32-strip -o "$stage/Verinum.exe" build/win32/app/Verinum.exe
/usr/bin/python3 tests/dist/check_shipped_exe.py "$stage/Verinum.exe" i686-w64-mingw32-strip

# Windows line endings, for Notepad on the oldest Windows that the program supports.
sed 's/$/\r/' >"$stage/ReadMe.txt" <<TEXT
Verinum $version
Merrow Software LLC

Verinum tells whether a payment-card number is well formed and which card
family it belongs to.

Verinum.exe needs no installation: copy it anywhere and start it, on
Windows 7 or later. It writes no files and no settings.

Type or paste a card number (dashes and blanks may stay in), then press
Enter, click Check, or choose Action > Check Card Now. The verdict appears
under the number and the issuer's logo lights up. The Edit menu and the
buttons cut, copy, paste and clear the number; Help > Online Help opens the
help page in your web browser, and F1 or Help > About shows the About box.
TEXT

(cd "$stage" && zip -q -X "$zip" Verinum.exe ReadMe.txt)
unzip -l "$zip"
echo "dist: $zip"
