#!/usr/bin/env bash
# Installs the Debian packages a task needs when any is missing.
#   tools/deps.sh run    # to build and play
#   tools/deps.sh rooms  # to play with phones as well (./run.sh --rooms: a NATS server)
#   tools/deps.sh test   # to build and run the tests (adds GoogleTest, Benchmark, Xvfb, clang)
#   tools/deps.sh bench  # to run the benchmark and reliability scripts as well
#   tools/deps.sh deb    # to build the Debian package and check it (tools/deb.sh)
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail

# fonts-noto-core has the Arabic and Hebrew faces; fonts-noto-color-emoji the emoji of typed dares.
# libnats-dev is the NATS client the game's rooms of phones talk through; libqrencode-dev draws
# the code their phones scan.
run_packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libharfbuzz-dev
  libpng-dev libsdl2-mixer-dev libfontconfig-dev libsqlite3-dev nlohmann-json3-dev libtheora-dev
  libogg-dev libnats-dev libqrencode-dev fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji)
# ffmpeg (with libtheora) encodes the small clips of the video tests. The rooms' tests run a
# NATS server of their own, and zbarimg (zbar-tools) reads back the code phones scan. clang-format and clang-tidy check the code
# (tools/format_check.sh, tools/tidy_check.sh); python3 runs the check of the page's contract.
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev ffmpeg
  nats-server zbar-tools clang-format clang-tidy python3)
# The scripts of bench/ and tools/kill_test.sh also need these.
bench_packages=(strace valgrind time python3)
# Debian's own tools build the package; lintian, appstreamcli, desktop-file-validate and man
# check what it installs.
deb_packages=(dpkg-dev debhelper lintian appstream desktop-file-utils man-db)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  rooms) wanted=("${run_packages[@]}" nats-server) ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) wanted=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  deb) wanted=("${run_packages[@]}" "${deb_packages[@]}") ;;
  *) echo "usage: $0 run|rooms|test|bench|deb" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
