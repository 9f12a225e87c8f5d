#!/usr/bin/env bash
# Makes the test machine's disk from nothing: a minimal Debian with the packages listed in
# `packages`, this folder's init, and its kernel and initial ram disk beside the image. The
# 32-bit packages are only unpacked here, because their maintainer scripts run 32-bit
# programs, which this host cannot; the machine's first boot configures them (prepare.sh).
# Needs root. Prints "step: NAME" before each step, so that a failure names its step.
# Usage: build.sh OUTPUT_DIR   (writes vmlinuz, initrd.img and rootfs.img there)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
tree=$out/tree

packages() { sed -n "s/^$1: //p" "$here/packages" | tr '\n' ' '; }
in_tree() { chroot "$tree" env DEBIAN_FRONTEND=noninteractive LC_ALL=C "$@"; }

# The mirror is this machine's own, as apt is configured here.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
  awk -v suite="$codename" '$2 == suite && $3 == "main" { print $1; exit }')
[ -n "$mirror" ] || { echo "no apt source for $codename main is configured here" >&2; exit 1; }

echo "step: debootstrap"
rm -rf "$tree"
debootstrap --variant=minbase --arch=amd64 "$codename" "$tree" "$mirror"

echo "step: amd64 packages"
# Nothing may start a service inside the tree.
printf '#!/bin/sh\nexit 101\n' >"$tree/usr/sbin/policy-rc.d"
chmod +x "$tree/usr/sbin/policy-rc.d"
# shellcheck disable=SC2046
in_tree apt-get install -y -q --no-install-recommends $(packages amd64)

echo "step: i386 packages"
in_tree dpkg --add-architecture i386
in_tree apt-get update -q
in_tree apt-get clean
# shellcheck disable=SC2046
in_tree apt-get install -y -q --no-install-recommends --download-only \
  $(for package in $(packages i386); do echo "$package:i386"; done)
in_tree sh -c 'dpkg --unpack --force-depends /var/cache/apt/archives/*.deb'
in_tree apt-get clean

echo "step: boot files"
install -m 755 "$here/init" "$tree/sbin/verinum-init"
cp "$(ls "$tree"/boot/vmlinuz-* | tail -n1)" "$out/vmlinuz"
cp "$(ls "$tree"/boot/initrd.img-* | tail -n1)" "$out/initrd.img"

echo "step: disk image"
rm -f "$out/rootfs.img"
mke2fs -q -t ext4 -L verinum -d "$tree" "$out/rootfs.img" 6G
rm -rf "$tree"
