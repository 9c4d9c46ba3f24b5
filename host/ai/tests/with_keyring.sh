#!/bin/sh
# Runs a program with an unlocked Secret Service of its own, in a throw-away
# home. Usage: dbus-run-session -- sh with_keyring.sh PROGRAM [ARGS...]
set -e
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf '%s' throwaway-password | gnome-keyring-daemon --daemonize --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
