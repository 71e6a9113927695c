#!/usr/bin/env bash
# Checks a built Debian package: its control fields, that it holds what `cmake --install` puts in
# place, and that the programs unpacked from it run.
#   check-package.sh PACKAGE.deb
#   check-package.sh --newest DIR    the newest orvantis-plus_*.deb in DIR; exit status 77
#                                    (skipped) when there is none
set -euo pipefail

if [ "${1:-}" = "--newest" ]; then
  deb="$(ls -t "${2:?folder}"/orvantis-plus_*.deb 2>/dev/null | head -n 1 || true)"
  if [ -z "$deb" ]; then
    echo "SKIPPED: no package in ${2}; 'make package' builds one"
    exit 77
  fi
else
  deb="${1:?usage: check-package.sh PACKAGE.deb | --newest DIR}"
fi
echo "checking $deb"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "orvantis-plus" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "1.35" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends="$(field Depends)"
# Derived from the programs' libraries: Qt's widgets and serial port, curl, the keyring.
for lib in libqt6widgets6 libqt6serialport6 libcurl4 libc6; do
  case "$depends" in
    *"$lib"*) ;;
    *) fail "Depends lacks $lib: $depends" ;;
  esac
done

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for path in usr/bin/orvantis usr/bin/orvantis-cli \
  usr/share/applications/com.tessadyn.OrvantisPlus.desktop \
  usr/share/mime/packages/orvantis-plus.xml \
  usr/share/icons/hicolor/scalable/apps/com.tessadyn.OrvantisPlus.svg \
  usr/share/icons/hicolor/48x48/apps/com.tessadyn.OrvantisPlus.png \
  usr/share/icons/hicolor/scalable/mimetypes/application-x-orvantis-day.svg \
  usr/share/doc/orvantis-plus/html/index.html \
  usr/share/man/man1/orvantis.1.gz usr/share/man/man1/orvantis-cli.1.gz \
  usr/lib/systemd/user/orvantis-monitor.service; do
  [ -e "$root/$path" ] || fail "the package lacks /$path"
done
grep -q '^ExecStart=/usr/bin/orvantis-cli monitor' "$root/usr/lib/systemd/user/orvantis-monitor.service" ||
  fail "the unit does not start /usr/bin/orvantis-cli"
# Stripped: no debugging sections left in the programs.
if readelf -S "$root/usr/bin/orvantis" | grep -q '\.debug_info'; then
  fail "orvantis is not stripped"
fi

version="$("$root/usr/bin/orvantis-cli" --version 2>&1)" || fail "orvantis-cli --version failed: $version"
[ "$version" = "Orvantis Plus Version 1.35" ] || fail "orvantis-cli --version says '$version'"
version="$("$root/usr/bin/orvantis" --version 2>&1)" || fail "orvantis --version failed: $version"
[ "$version" = "Orvantis Plus Version 1.35" ] || fail "orvantis --version says '$version'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s) in $deb"
  exit 1
fi
echo "package OK: $deb ($(du -h "$deb" | cut -f1))"
