#!/usr/bin/env bash
# Runs scripts/deps.sh as a user without root where every package is missing. The stand-in sudo
# clears the environment as the real one does; apt-get records the frontend it was given.
set -euo pipefail
deps="$1"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
log="$fake/apt.log"
cat >"$fake/id" <<'X'
#!/usr/bin/env bash
echo 1000
X
cat >"$fake/dpkg-query" <<'X'
#!/usr/bin/env bash
exit 1
X
cat >"$fake/sudo" <<X
#!/usr/bin/env bash
exec env -i PATH="$fake:/usr/bin:/bin" APT_LOG="$log" "\$@"
X
cat >"$fake/apt-get" <<'X'
#!/usr/bin/env bash
echo "$1 frontend=${DEBIAN_FRONTEND:-unset}" >>"$APT_LOG"
X
chmod +x "$fake"/*
PATH="$fake:$PATH" bash "$deps" >/dev/null
expected=$'update frontend=noninteractive\ninstall frontend=noninteractive'
actual="$(cat "$log" 2>/dev/null || true)"
if [ "$actual" != "$expected" ]; then
  echo "apt-get saw:"; echo "$actual"; echo "expected:"; echo "$expected"
  exit 1
fi
echo "deps.sh passes the frontend through sudo"
