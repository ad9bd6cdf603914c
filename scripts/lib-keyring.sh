# Sourced by the scripts and tests that need a keyring: starts GNOME Keyring's secrets component on the
# current session bus, unlocked with the password given (empty by default: a keyring made for the run).
# Returns non-zero when no unlocked keyring answers.
. "$(dirname "${BASH_SOURCE[0]}")/lib-run.sh"

# The bus name of the Secret Service has an owner.
secret_service_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}

start_unlocked_keyring() {
  local password="${1-}"
  printf '%s\n' "$password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || return 1
  # The unlocking daemon must own the bus name before --start: otherwise --start starts a second
  # daemon, whose keyring is locked and which asks for its password through a prompter.
  wait_until 60 secret_service_on_bus || return 1
  gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
}
