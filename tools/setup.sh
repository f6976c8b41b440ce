#!/usr/bin/env bash
# Installs what the build needs and is missing: the Debian packages of tools/packages.txt, the
# font faces of tools/fonts/package.json and the country flags of tools/flags/package.json. Safe to
# run again; it does nothing when all is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=$(echo "$pkg" | tr -d '[:space:]')
  [ -n "$pkg" ] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The font faces that Debian does not package come from the npm registry. npm may come from
# outside Debian (next to its own Node.js); Debian's npm is installed only when there is none.
need_npm() {
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup: installing npm"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
  fi
}

fonts="$here/fonts"
if [ ! -f "$fonts/node_modules/@expo-google-fonts/caveat-brush/400Regular/CaveatBrush_400Regular.ttf" ] ||
   [ ! -f "$fonts/node_modules/@expo-google-fonts/rubik-dirt/400Regular/RubikDirt_400Regular.ttf" ] ||
   [ ! -f "$fonts/node_modules/@expo-google-fonts/patrick-hand/400Regular/PatrickHand_400Regular.ttf" ]; then
  need_npm
  echo "setup: installing font faces from the lockfile"
  (cd "$fonts" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The country flags of the score lists (SVG, MIT licence); the three the package lacks are our own
# in assets/flags.
flags="$here/flags"
if [ ! -f "$flags/node_modules/flag-icons/flags/4x3/zw.svg" ]; then
  need_npm
  echo "setup: installing the country flags from the lockfile"
  (cd "$flags" && npm ci --no-audit --no-fund --loglevel=error --ignore-scripts)
fi
