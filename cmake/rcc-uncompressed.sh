#!/bin/sh
# Runs the app folder's build commands (see app/CMakeLists.txt): rcc leaves the resources
# uncompressed, every other command runs as given.
if [ "$(basename "$1")" = rcc ]; then
  rcc="$1"
  shift
  exec "$rcc" --no-compress "$@"
fi
exec "$@"
