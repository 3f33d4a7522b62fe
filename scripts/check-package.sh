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
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
    done_how="the package installs with apt-get"
else
    entry="$root/usr/share/applications/org.lumenar.Trainer.desktop"
    exec_line="$root/usr/bin/$(sed -n 's/^Exec=//p' "$entry" | head -n 1)"
    done_how="the package, unpacked into a scratch folder (not installed),"
fi
echo "starting from its menu entry: $exec_line"
# Passes only if a window of that name is mapped within 60 s and the program is still running a
# second later: then it ends by the SIGTERM sent here (status 143) and by nothing else.
xvfb-run -a -s "-screen 0 1400x700x24" bash -c '
    $1 &
    pid=$!
    deadline=$((SECONDS + 60))
    until xdotool search --onlyvisible --name "$2" >/dev/null; do
        if ! kill -0 $pid 2>/dev/null; then
            status=0
            wait $pid || status=$?
            echo "FAILED: the program ended (status $status) before a window named \"$2\" was mapped"
            exit 1
        fi
        if [ $SECONDS -ge $deadline ]; then
            echo "FAILED: no window named \"$2\" was mapped within 60 s"
            kill $pid
            wait $pid
            exit 1
        fi
        sleep 0.2
    done
    # The desktop groups the window with its menu entry by its class.
    win=$(xdotool search --onlyvisible --name "$2" | head -n 1)
    class=$(xprop -id "$win" WM_CLASS | sed -n "s/.*= \".*\", \"\(.*\)\"$/\1/p")
    if [ -z "$class" ] || [ "$class" != "$3" ]; then
        echo "FAILED: the window'"'"'s class \"$class\" is not the menu entry'"'"'s StartupWMClass \"$3\""
        kill $pid
        wait $pid || true
        exit 1
    fi
    sleep 1
    kill $pid 2>/dev/null
    status=0
    wait $pid || status=$?
    if [ $status -ne 143 ]; then
        echo "FAILED: the program ended by itself (status $status) instead of staying open"
        exit 1
    fi
' launch "$exec_line" 'Луменар - Тренажер' "$(sed -n 's/^StartupWMClass=//p' "$entry")"
echo "$done_how opens its window, its class that of its menu entry"

# Where the package carries the page, the menu entry opens it in the browser, at its installed place.
contents=$(dpkg-deb -c "$deb")
if grep -q ' ./usr/share/lumenar-trainer/lumenar-trainer.html$' <<<"$contents"; then
    page=$(sed -n '/^\[Desktop Action open-page\]/,/^\[/s/^Exec=xdg-open //p' "$root/usr/share/applications/org.lumenar.Trainer.desktop")
    [ -n "$page" ] && [ -f "$root$page" ] ||
        { echo "FAILED: the menu entry's \"Открыть в браузере\" opens \"$page\", which the package does not hold"; exit 1; }
    echo "the menu entry opens the installed page $page"
fi

# The guide among the program's documentation, the same text the window shows.
guide=usr/share/doc/lumenar-trainer/guide.ru.html
grep -q " ./$guide\$" <<<"$contents" || { echo "FAILED: the package lacks the guide /$guide"; exit 1; }
grep -q '<html lang="ru">' "$root/$guide" || { echo "FAILED: /$guide is not the guide's document"; exit 1; }
echo "the package carries the guide /$guide"
