#!/usr/bin/env bash
# The real halora executable in a real X window (run under xvfb-run by ctest):
# the window appears at its logical size with its minimum size and closing it ends the process
# with code 0; without the application library the process ends with code 1 and one line.
set -u
halora=$1
probe=$2
passes=0
failures=0
check() {
    if eval "$1"; then passes=$((passes + 1)); else echo "FAIL: $2"; failures=$((failures + 1)); fi
}

"$halora" >/dev/null 2>&1 &
pid=$!
shown=""
for _ in $(seq 100); do
    shown=$("$probe" Halora show 2>/dev/null) && [[ $shown == *mapped* && $shown != *unmapped* ]] && break
    sleep 0.1
done
echo "window: $shown"
check '[[ $shown == "1280x800 min 400x640 mapped" ]]' "window geometry: '$shown'"
check '"$probe" Halora close' "no window to close"
code=124
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; code=$?; break; fi
    sleep 0.1
done
check '[[ $code == 0 ]]' "exit code after closing: $code"
kill "$pid" 2>/dev/null

# A copy of the executable without its data folder.
lonely=$(mktemp -d)
cp "$halora" "$lonely/halora"
mkdir -m 700 "$lonely/runtime"
errors=$(XDG_RUNTIME_DIR="$lonely/runtime" "$lonely/halora" 2>&1 >/dev/null)
code=$?
rm -rf "$lonely"
check '[[ $code == 1 ]]' "exit code without the library: $code"
check '[[ $(printf "%s\n" "$errors" | wc -l) == 1 && $errors == halora.host:* ]]' "error output: '$errors'"

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
