#!/usr/bin/env bash
# Installs what is needed, builds, and starts the engine on its bundled content.
# Arguments are passed to the engine (for example: -game example).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "$root/build/dist/vardel" "$@"
