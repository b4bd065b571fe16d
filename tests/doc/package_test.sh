#!/bin/sh
# The Debian package, in three steps that CTest runs as three tests:
#   build     makes the package with CPack into PACKAGE_DIR;
#   contents  checks its control fields and its files (no root needed);
#   install   installs it with dpkg, runs the installed program, removes it again. It needs
#             root and exits 77 (skipped) without it, or when a quittor package is already
#             installed on this machine, which it leaves alone.
# Usage: package_test.sh build|contents|install BUILD_DIR PACKAGE_DIR SOURCE_DIR
set -eu
step=$1
build=$2
package_dir=$3
src=$4

fail() {
  echo "package_test $step: $*" >&2
  exit 1
}

skip() {
  echo "package_test $step: skipped: $*"
  exit 77
}

the_package() {
  set -- "$package_dir"/quittor_*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one quittor_*.deb in $package_dir"
  echo "$1"
}

case $step in
build)
  rm -rf "$package_dir"
  mkdir -p "$package_dir"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package_dir" >"$package_dir/cpack.log" 2>&1 ||
    { cat "$package_dir/cpack.log" >&2; fail "cpack failed"; }
  echo "package_test build: $(the_package)"
  ;;

contents)
  deb=$(the_package)
  [ "$(dpkg-deb -f "$deb" Package)" = quittor ] || fail "package name"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  docdir=./usr/share/doc/quittor
  {
    echo "./usr/bin/quittor"
    echo "./usr/share/man/man1/quittor.1"
    echo "$docdir/draft.schema.json"
    (cd "$src/examples" && find . -type f) | sed "s|^\./|$docdir/examples/|"
  } | LC_ALL=C sort >"$tmp/expected"
  dpkg-deb -c "$deb" >"$tmp/listing"
  # Regular files only: the sixth column of the listing is the path.
  awk '$1 ~ /^-/ { print $6 }' "$tmp/listing" | LC_ALL=C sort >"$tmp/actual"
  diff -u "$tmp/expected" "$tmp/actual" >&2 || fail "packaged files differ from the list above"
  grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/quittor$' "$tmp/listing" ||
    fail "/usr/bin/quittor is not an executable owned by root"
  if awk '{ print $2 }' "$tmp/listing" | grep -qv '^root/root$'; then
    fail "files not owned by root"
  fi

  # Every shared library the packaged program needs must come from a declared package; a
  # statically linked program needs none.
  depends=$(dpkg-deb -f "$deb" Depends)
  # The package names alone, one a line: "libc6 (>= 2.34), libgcc-s1" gives libc6, libgcc-s1.
  depends_names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
  dpkg-deb -x "$deb" "$tmp/root"
  needed=$(readelf -d "$tmp/root/usr/bin/quittor" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  for soname in $needed; do
    # "libc6:amd64: /lib/x86_64-linux-gnu/libc.so.6", or several packages before the ": ".
    owners=$(dpkg -S "*/$soname" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' |
      sed 's/^ *//; s/:.*//' | sort -u)
    [ -n "$owners" ] || fail "no installed package holds $soname"
    found=no
    for owner in $owners; do
      if echo "$depends_names" | grep -Fxq "$owner"; then found=yes; fi
    done
    [ $found = yes ] || fail "Depends names none of $(echo $owners) for $soname: $depends"
  done
  [ -n "$needed" ] || file -L "$tmp/root/usr/bin/quittor" | grep -q 'statically linked' ||
    fail "no libraries needed, yet not statically linked"
  echo "package_test contents: $(wc -l <"$tmp/actual") files, needs: $(echo $needed), Depends: $depends"
  ;;

install)
  deb=$(the_package)
  [ "$(id -u)" -eq 0 ] || skip "dpkg -i needs root"
  # Runs of this test from several build trees take turns.
  exec 9>/tmp/quittor-package-test.lock
  flock 9
  if dpkg-query -W -f='${Status}' quittor 2>/dev/null | grep -q 'ok installed'; then
    skip "a quittor package is installed on this machine already"
  fi

  tmp=$(mktemp -d)
  trap 'dpkg -r quittor >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
  dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i failed"; }
  [ -f /usr/share/man/man1/quittor.1 ] || fail "manual page not installed"
  [ -f /usr/share/doc/quittor/draft.schema.json ] || fail "schema not installed"

  cd "$tmp"
  sample=/usr/share/doc/quittor/examples/entwurf.json
  /usr/bin/quittor check "$sample" installed.txt xrechnung || fail "installed program refused the sample"
  "$build/quittor" check "$src/examples/entwurf.json" built.txt xrechnung
  cmp built.txt installed.txt || fail "installed and built program disagree"
  /usr/bin/quittor xml "$sample" rechnung.xml zugferd || fail "installed program wrote no XML"

  dpkg -r quittor >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg -r failed"; }
  if dpkg-query -W -f='${Status}' quittor 2>/dev/null | grep -q 'ok installed'; then
    fail "still installed after dpkg -r"
  fi
  for path in /usr/bin/quittor /usr/share/man/man1/quittor.1 /usr/share/doc/quittor; do
    [ ! -e "$path" ] || fail "$path left behind by dpkg -r"
  done
  echo "package_test install: installed, ran and removed $deb"
  ;;

*)
  fail "unknown step"
  ;;
esac
