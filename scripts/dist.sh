#!/usr/bin/env bash
# make dist: the shipped program as build/dist/Verinum-VERSION-win32.zip, holding the i686
# Verinum.exe and verinum-check.exe, stripped and checked like every test run checks them,
# and a short read-me; and verinum-check for Linux with its manual page as
# build/dist/verinum-check_VERSION_amd64.deb (scripts/deb.sh).
#
# The zip is reproducible: built from the same commit with the same packages, in any folder
# and at any time, it is the same bytes. Its one time is the commit's (SOURCE_DATE_EPOCH, as
# reproducible-build tools use it): the exes' PE time stamps, which strip writes from it,
# and the zip's entry times.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
version=$(sed -n 's/^project(Verinum VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

commit=$(git rev-parse HEAD 2>/dev/null || echo unknown)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -n "$SOURCE_DATE_EPOCH" ] || { echo "dist: no git commit here; set SOURCE_DATE_EPOCH" >&2; exit 2; }
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "dist: warning: the working tree has changes that are not in commit $commit;" \
       "this zip is not that commit's" >&2
fi

[ -f build/win32/build.ninja ] || cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Verinum verinum-check

stage=build/dist/Verinum-$version-win32
zip=$PWD/$stage.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage"
# strip writes the whole file anew, its PE time stamp (and the checksum that covers it) from
# SOURCE_DATE_EPOCH; without it, from the clock.
i686-w64-mingw32-strip -o "$stage/Verinum.exe" build/win32/app/Verinum.exe
i686-w64-mingw32-strip -o "$stage/verinum-check.exe" build/win32/tools/verinum-check.exe
for exe in Verinum.exe verinum-check.exe; do
  stamp=$(/usr/bin/python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read()
print(struct.unpack_from("<I", data, struct.unpack_from("<I", data, 0x3C)[0] + 8)[0])' \
    "$stage/$exe")
  if [ "$stamp" != "$SOURCE_DATE_EPOCH" ]; then
    echo "dist: $exe's PE time stamp is $stamp, not the commit's $SOURCE_DATE_EPOCH" >&2
    exit 1
  fi
done
/usr/bin/python3 tests/dist/check_shipped_exe.py "$stage/Verinum.exe" i686-w64-mingw32-strip
/usr/bin/python3 tests/dist/check_shipped_exe.py "$stage/verinum-check.exe" \
  i686-w64-mingw32-strip --console

# Windows line endings, for Notepad on the oldest Windows that the program supports.
sed 's/$/\r/' >"$stage/ReadMe.txt" <<TEXT
Verinum $version
Merrow Software LLC

Verinum tells whether a payment-card number is well formed and which card
family it belongs to, among the fifteen that issuers number cards for today:
American Express, Diners Club/Carte Blanche, Discover, enRoute, JCB,
MasterCard, VISA, Elo, Hiper, Hipercard, Maestro, Mir, Troy, UnionPay and
Verve, with numbers of 12 to 19 digits.

Verinum.exe needs no installation: copy it anywhere and start it, on
Windows 7 or later. It writes no files and no settings.

Type or paste a card number (dashes and blanks may stay in), then press
Enter, click Check, or choose Action > Check Card Now. The verdict appears
under the number and, for American Express, Diners Club, Discover, JCB,
MasterCard and VISA, the issuer's logo lights up. The Edit menu and the
buttons cut, copy, paste and clear the number; Help > Online Help opens the
help page in your web browser, and F1 or Help > About shows the About box.

verinum-check.exe checks card numbers from the command line, for scripts
and long lists: one verdict line per number, such as "Valid VISA Card" or
"Invalid Card Number". It also needs no installation. In cmd, in the folder
that holds it:

  verinum-check 4000-0000-0000-0002
  type numbers.txt | verinum-check --tsv --mask
  verinum-check --tsv --mask < numbers.txt > verdicts.txt

In PowerShell, start it as .\verinum-check (or by its full path):

  .\verinum-check 4000-0000-0000-0002
  Get-Content numbers.txt | .\verinum-check --tsv --mask
  Get-Content numbers.txt | .\verinum-check | Select-Object -First 1

Each line of the input is one number; lines may end in CR LF or LF. With
--tsv each verdict line holds the number, the verdict and a card-type code,
separated by tabs (0 unknown, 1 American Express, 2 Diners Club/Carte
Blanche, 3 Discover, 4 enRoute, 5 JCB, 6 MasterCard, 7 VISA, 8 Elo, 9 Hiper,
10 Hipercard, 11 Maestro, 12 Mir, 13 Troy, 14 UnionPay, 15 Verve); a tab,
CR, LF or backslash in the number is written as
\t, \r, \n or \\\\. --mask (with --tsv) shows at most the first six and
the last four digits of each number and a * for every other digit, so that
the list can go into a log or a ticket.

--redact copies any text, such as a log, with the card numbers in it masked
the same way and every other byte unchanged; verinum-check --help gives the
rule:

  verinum-check --redact < app.log > clean.log

verinum-check --families lists each family's leading digits and lengths;
verinum-check --help tells the rest.

The exit code (%ERRORLEVEL% in cmd, \$LASTEXITCODE in PowerShell) is 0 when
every number is valid, 1 when any is not, and 2 on a usage error or when the
input cannot be read or the verdicts cannot be written; the message then
says why. With --redact it is 0 once the whole input is copied.
TEXT

# The entries in a fixed order, with the commit's time, fixed permissions and no extra fields.
/usr/bin/python3 scripts/reproducible-zip.py "$zip" "$SOURCE_DATE_EPOCH" \
  "$stage/Verinum.exe" "$stage/verinum-check.exe" "$stage/ReadMe.txt"
unzip -l "$zip"

deb=$PWD/build/dist/verinum-check_${version}_amd64.deb
rm -f "$deb"
scripts/deb.sh build/deb build/dist
dpkg-deb -c "$deb"

echo "dist: $zip"
echo "dist: $deb"
echo "dist: commit $commit, $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"
echo "dist: sha256 $(sha256sum "$zip" | cut -d' ' -f1)  $(basename "$zip")"
echo "dist: sha256 $(sha256sum "$deb" | cut -d' ' -f1)  $(basename "$deb")"
