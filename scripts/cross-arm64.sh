#!/usr/bin/env bash
# Builds the game and its tests for arm64 with Debian's aarch64 cross compiler and runs the
# unit tests under qemu-user. The arm64 libraries come from Debian's arm64 packages, unpacked
# into build/arm64-sysroot with a private apt state: the host's packages are never touched.
# Extra arguments go to ctest (default: -L unit).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${VELOCITRA_JOBS:-$(nproc)}
sysroot=${VELOCITRA_ARM64_SYSROOT:-$root/build/arm64-sysroot}
export VELOCITRA_ARM64_SYSROOT=$sysroot
apt_dir=$root/build/arm64-apt
build=$root/build/arm64

# The host's tools: the cross compiler, the emulator and the build tools.
HOST_PACKAGES=(g++-aarch64-linux-gnu qemu-user-static cmake ninja-build pkg-config ccache dpkg-dev)
missing=()
for p in "${HOST_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "cross-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" > /tmp/velocitra-apt-arm64.log 2>&1 ||
    { tail -n 40 /tmp/velocitra-apt-arm64.log; exit 1; }
fi

# The arm64 development packages the build links, with everything they depend on.
ARM64_PACKAGES=(
  libc6-dev libstdc++-12-dev
  libsdl2-dev libgles-dev libegl-dev libopenal-dev libenet-dev
  libcurl4-openssl-dev libsqlite3-dev libstb-dev libgtest-dev libgmock-dev
)
stamp="$sysroot/.velocitra-packages"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${ARM64_PACKAGES[*]}" ]; then
  echo "cross-arm64: unpacking the arm64 packages into $sysroot"
  rm -rf "$apt_dir" "$sysroot"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs" "$sysroot"
  : > "$apt_dir/status"
  # The host's sources, an empty package state and arm64 as the only architecture.
  apt_opts=(-o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status"
            -o Dir::Cache="$apt_dir/cache" -o APT::Architecture=arm64 -o APT::Architectures::=arm64
            -o Debug::NoLocking=1 -o APT::Sandbox::User=root -o APT::Install-Recommends=false)
  apt-get "${apt_opts[@]}" update -qq
  # With nothing installed, the plan is the whole closure of what the build needs.
  apt-get "${apt_opts[@]}" -s install "${ARM64_PACKAGES[@]}" |
    awk '/^Inst /{ gsub(/[()]/, "", $3); print $2 "=" $3 }' > "$apt_dir/plan"
  echo "cross-arm64: $(wc -l < "$apt_dir/plan") packages"
  (cd "$apt_dir/debs" && xargs -a "$apt_dir/plan" apt-get "${apt_opts[@]}" download -qq)
  for deb in "$apt_dir"/debs/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  # Links that point at the root are made relative, so they stay inside the sysroot.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done
  echo "${ARM64_PACKAGES[*]}" > "$stamp"
fi

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velocitra-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/arm64-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOCITRA_BENCH=OFF -DVELOCITRA_WERROR=ON > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
if [ $# -eq 0 ]; then set -- -L unit; fi
ctest --output-on-failure -j "$jobs" "$@"
