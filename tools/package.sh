#!/usr/bin/env bash
# Builds the Debian package from the build folder (build/ or $BUILD_DIR, already built), checks
# it (lintian, the desktop entry, the AppStream metainfo, the MIME type), installs it on this
# machine (as root) and runs the installed programs from /usr/bin. tools/test.sh runs it after
# the test suite; each step says what it found on a line of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log")
[[ -f "$deb" ]] || {
    cat "$work/cpack.log"
    exit 1
}
echo "package: built $deb ($(stat -c %s "$deb") bytes): $(dpkg-deb -W --showformat='${Package} ${Version} ${Architecture}' "$deb")"

# Errors fail the run; warnings and notes are shown.
status=0
lintian --fail-on error --info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
echo "lintian: $(grep -c '^E:' "$work/lintian.log") errors, $(grep -c '^W:' "$work/lintian.log") warnings," \
    "$(grep -c '^I:' "$work/lintian.log") notes"
((status == 0)) || exit "$status"

# What the package installs, checked as it ships.
dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
desktop-file-validate "$share"/applications/*.desktop
echo "desktop-file-validate: $(cd "$share/applications" && ls ./*.desktop | sed 's|^\./||') valid"
metainfo=$(appstreamcli validate --no-net --no-color "$share"/metainfo/*.metainfo.xml) || {
    echo "$metainfo"
    exit 1
}
echo "appstreamcli validate: $(grep -v '^$' <<<"$metainfo" | paste -sd' ')"
mkdir -p "$work/mime/packages"
cp "$share"/mime/packages/*.xml "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime"
grep -q '^application/x-deklaris:\*\.dkl$' "$work/mime/globs" ||
    grep -q ':application/x-deklaris:\*\.dkl' "$work/mime/globs2"
echo "update-mime-database: *.dkl is application/x-deklaris"

# Installed through apt, as a user would; the same version again replaces what is there.
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    exit 1
}
echo "apt-get install: $(dpkg-query -W -f='${Package} ${Version} ${Status}' deklaris)"
echo "/usr/bin/deklaris-cli --version: $(/usr/bin/deklaris-cli --version)"
(cd "$work" && /usr/bin/deklaris-cli print "$top/tests/data/sample.json" -o sample.pdf)
echo "/usr/bin/deklaris-cli print tests/data/sample.json: $(pdfinfo "$work/sample.pdf" | grep -E '^Pages:' | tr -s ' ')," \
    "$(stat -c %s "$work/sample.pdf") bytes"
# The printed PDF read back by the installed program: its pages are painted by the installed
# helper (nothing in the environment names another), and the save file is the sample's.
helper=$(dpkg -L deklaris | grep '/deklaris-pdf-pages$')
(cd "$work" && env -u DEKLARIS_PDF_PAGES /usr/bin/deklaris-cli read --key "$top/tests/data/private.key" \
    -o read.dkl sample.pdf 2>"$work/read.log") || {
    cat "$work/read.log"
    exit 1
}
(cd "$work" && /usr/bin/deklaris-cli save "$top/tests/data/sample.json" saved.dkl)
cmp -s "$work/read.dkl" "$work/saved.dkl" || {
    echo "/usr/bin/deklaris-cli read sample.pdf: the save file differs from the sample's"
    exit 1
}
echo "/usr/bin/deklaris-cli read sample.pdf (pages painted by $helper): the sample's save file," \
    "$(stat -c %s "$work/read.dkl") bytes"

# Started the way a menu starts it, in a home folder of its own under Xvfb: by gio launch from
# the home folder where gio is, else by the entry's Exec line from an empty working directory
# ("/"). Its files must land in the documents folder's Декларис, and nowhere else.
home=$work/home
mkdir -p "$home"
entry=/usr/share/applications/ru.deklaris.Deklaris.desktop
cat >"$work/menu.sh" <<'SCRIPT'
cd "$HOME"
folder="$HOME/Documents/Декларис"
if command -v gio >/dev/null; then
    echo "started by: gio launch"
    gio launch "$1"
else
    echo "started by: the Exec line from /"
    command=$(sed -n 's/^Exec=//p' "$1" | sed 's/ *%[fFuU]//g')
    # shellcheck disable=SC2086
    (cd / && exec $command) &
fi
for _ in $(seq 150); do
    [[ -f "$folder/bik.csv" && -f "$folder/okv.csv" ]] && break
    sleep 0.2
done
sleep 1
SCRIPT
env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 xvfb-run -a bash "$work/menu.sh" "$entry" >"$work/menu.log" 2>&1 || true
# The window ends with the X server; what is left of it after a while is ended here.
for _ in $(seq 50); do
    left=$(grep -lzx "HOME=$home" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true)
    [[ -z "$left" ]] && break
    sleep 0.2
done
[[ -n "${left:-}" ]] && kill $left 2>/dev/null || true
written=$(cd "$home" && find . -type f | sed 's|^\./||' | sort | paste -sd' ')
misplaced=$(cd "$home" && find . -type f \( -name bik.csv -o -name okv.csv -o -name settings.ini -o -name '*.dkl' \) \
    ! -path './Documents/Декларис/*')
if [[ ! -f "$home/Documents/Декларис/bik.csv" || ! -f "$home/Documents/Декларис/okv.csv" || -n "$misplaced" ]]; then
    cat "$work/menu.log"
    echo "menu start: FAILED; files in the home folder: ${written:-none}"
    exit 1
fi
echo "menu start ($(sed -n 's/^started by: //p' "$work/menu.log"), Xvfb): the home folder holds $written"
