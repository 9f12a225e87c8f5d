#!/usr/bin/env bash
# The Linux package of verinum-check, verinum-check_VERSION_amd64.deb: the tool and its
# manual page where cmake --install puts them under /usr. make dist builds it beside the zip.
#
# Reproducible as the zip is: built from the same commit with the same packages, in any
# folder, it is the same bytes. A release build of its own, with the source folder's path
# mapped away; every file's time is the commit's (SOURCE_DATE_EPOCH), owners are root and
# modes fixed, and the manual page is compressed without a name or a time.
#
# Usage: scripts/deb.sh BUILD_TREE OUTPUT_FOLDER
set -euo pipefail
(($# == 2)) || { echo "Usage: scripts/deb.sh BUILD_TREE OUTPUT_FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1
output=$(mkdir -p "$2" && cd "$2" && pwd)
version=$(sed -n 's/^project(Verinum VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)}
[ -n "$SOURCE_DATE_EPOCH" ] || { echo "deb: no git commit here; set SOURCE_DATE_EPOCH" >&2; exit 2; }
export SOURCE_DATE_EPOCH

[ -f "$tree/build.ninja" ] || cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=." >/dev/null
cmake --build "$tree" --target verinum-check

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
package=$stage/package
DESTDIR=$package cmake --install "$tree" --prefix /usr --strip >/dev/null
gzip -9n "$package/usr/share/man/man1/verinum-check.1"
mkdir -p "$package/DEBIAN"
# The libraries it links, with the versions that their packages declare (dpkg-shlibdeps
# reads them from a source package's control file, which it only needs to find).
mkdir -p "$stage/debian"
echo "Source: verinum" >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O package/usr/bin/verinum-check | sed -n 's/^shlibs:Depends=//p')
cat >"$package/DEBIAN/control" <<CONTROL
Package: verinum-check
Version: $version
Architecture: amd64
Maintainer: Merrow Software LLC <support@merrow-software.example>
Installed-Size: $(du -sk --apparent-size "$package/usr" | cut -f1)
Depends: $depends
Section: utils
Priority: optional
Description: check payment-card numbers, or mask those in any text
 verinum-check tells whether a payment-card number is well formed and which
 card family it belongs to, for scripts and long lists, with the verdicts of
 the Verinum program. With --redact it copies any text with the card numbers
 in it masked, as a filter for logs.
CONTROL
find "$package" -type d -exec chmod 0755 {} +
find "$package" -type f -exec chmod 0644 {} +
chmod 0755 "$package/usr/bin/verinum-check"
find "$package" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
deb=$output/verinum-check_${version}_amd64.deb
dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null
echo "deb: $deb"
