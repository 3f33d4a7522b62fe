#!/usr/bin/env bash
# Builds the Debian package from the release build, validates its menu entry and AppStream data,
# runs lintian, and starts the program the way its menu entry does.
# The package is installed for real under CI (CI=true) or with LUMENAR_INSTALL_PACKAGE=1;
# otherwise it is unpacked into a temporary folder and started from there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
(cd $build && rm -f ./*.deb && cpack -G DEB >/dev/null)
deb=$(ls $build/lumenar-trainer_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.lumenar.Trainer.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.lumenar.Trainer.metainfo.xml"
lintian --fail-on error "$deb"

if [ "${CI:-}" = "true" ] || [ "${LUMENAR_INSTALL_PACKAGE:-}" = "1" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "./$deb" >/dev/null
    entry=/usr/share/applications/org.lumenar.Trainer.desktop
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
else
    entry="$root/usr/share/applications/org.lumenar.Trainer.desktop"
    exec_line="$root/usr/bin/$(sed -n 's/^Exec=//p' "$entry")"
fi
echo "starting from its menu entry: $exec_line"
xvfb-run -a -s "-screen 0 1400x700x24" bash -c "
    $exec_line &
    pid=\$!
    timeout 20 xdotool search --sync --name 'Луменар - Тренажер' >/dev/null
    kill \$pid
"
echo "the package installs and its window opens"
