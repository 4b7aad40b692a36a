#!/usr/bin/env bash
# Builds the Debian package and installs it with apt-get, which pulls in the Qt runtime and the fonts
# (as root, or with sudo otherwise). Remove it with `apt-get remove titkositas`.
set -euo pipefail
deb=$(bash "$(dirname "$0")/build-deb.sh")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
