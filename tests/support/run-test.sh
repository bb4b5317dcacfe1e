#!/usr/bin/env bash
# Runs one test in an environment of its own: a private HOME and XDG folders,
# the offscreen Qt platform and, when asked, its own network or IPC namespace.
# usage: run-test.sh [--netns] [--ipcns] -- command [args...]
set -u
netns=0
ipcns=0
while [ $# -gt 0 ]; do
  case "$1" in
    --netns) netns=1 ;;
    --ipcns) ipcns=1 ;;
    --) shift; break ;;
    *) break ;;
  esac
  shift
done

root=$(mktemp -d "${TMPDIR:-/tmp}/solvane-test.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/state" "$root/cache" "$root/runtime" "$root/tmp"
chmod 0700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_STATE_HOME="$root/state"
export XDG_CACHE_HOME="$root/cache"
export XDG_RUNTIME_DIR="$root/runtime"
export XDG_CONFIG_DIRS="$root/etc-xdg"
export XDG_DATA_DIRS="/usr/local/share:/usr/share"
export SOLVANE_TEST_TMP="$root/tmp"
export TMPDIR="$root/tmp"
export QT_QPA_PLATFORM=offscreen
here=$(cd "$(dirname "$0")" && pwd)
# The leak checker's __tls_get_addr hook misreads an allocator header before a
# dynamic TLS block now and then and dies at exit (see tests/user/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp}"

cmd=("$@")
if [ "$netns" = 1 ]; then
  cmd=(unshare -n -- bash -c 'ip link set lo up && exec "$@"' run-test "${cmd[@]}")
fi
if [ "$ipcns" = 1 ]; then
  cmd=(unshare -i -- "${cmd[@]}")
fi
"${cmd[@]}"
exit $?
