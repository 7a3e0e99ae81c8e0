#!/bin/sh
# Runs the screen reader and keyboard test: the real application in a virtual display, with a
# session bus, an accessibility bus and an unlocked keyring of its own, in a throwaway home.
# Arguments: the halora executable, the halora-service executable.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# pyatspi comes from the system's packages: the first Python that can import it runs the test.
python=""
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import pyatspi' >/dev/null 2>&1; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "pyatspi is missing (Debian package python3-pyatspi)" >&2
    exit 1
fi

xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- sh -c \
    'printf %s halora | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
    sh "$python" "$here/test_accessibility.py" "$@"
