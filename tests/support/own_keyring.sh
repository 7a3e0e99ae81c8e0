#!/bin/sh
# Runs a test with a session bus and an unlocked keyring of its own, in a throwaway home, for
# tests that lock the keyring: the tests running beside it keep theirs unlocked.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c \
    'printf %s halora | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
    sh "$@"
