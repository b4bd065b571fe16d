#!/bin/sh
# The Debian package, in four steps that CTest runs as four tests. None installs the
# package: the machine that runs them stays as it was.
#   build     makes the package (and its debug symbols package) with CPack into PACKAGE_DIR;
#   contents  checks its control fields and its files;
#   run       unpacks it into a temporary folder and runs the program from there;
#   lintian   runs Debian's lintian on it; exits 77 (skipped) where lintian is missing.
# Usage: package_test.sh build|contents|run|lintian BUILD_DIR PACKAGE_DIR SOURCE_DIR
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

the_debug_package() {
  set -- "$package_dir"/quittor-dbgsym_*.ddeb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one quittor-dbgsym_*.ddeb in $package_dir"
  echo "$1"
}

case $step in
build)
  rm -rf "$package_dir"
  mkdir -p "$package_dir"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package_dir" >"$package_dir/cpack.log" 2>&1 ||
    { cat "$package_dir/cpack.log" >&2; fail "cpack failed"; }
  echo "package_test build: $(the_package) $(the_debug_package)"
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
    echo "./usr/libexec/quittor/quittor-pdf"
    echo "./usr/libexec/quittor/quittor-pdf-writer"
    echo "./usr/share/man/man1/quittor.1.gz"
    echo "./usr/share/lintian/overrides/quittor"
    echo "$docdir/draft.schema.json"
    echo "$docdir/copyright"
    echo "$docdir/changelog.gz"
    (cd "$src/examples" && find . -type f) | sed "s|^\./|$docdir/examples/|"
  } | LC_ALL=C sort >"$tmp/expected"
  dpkg-deb -c "$deb" >"$tmp/listing"
  # Regular files only: the sixth column of the listing is the path.
  awk '$1 ~ /^-/ { print $6 }' "$tmp/listing" | LC_ALL=C sort >"$tmp/actual"
  diff -u "$tmp/expected" "$tmp/actual" >&2 || fail "packaged files differ from the list above"
  grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/quittor$' "$tmp/listing" ||
    fail "/usr/bin/quittor is not an executable owned by root"
  grep -Eq '^-rwxr-xr-x root/root .* \./usr/libexec/quittor/quittor-pdf$' "$tmp/listing" ||
    fail "/usr/libexec/quittor/quittor-pdf is not an executable owned by root"
  grep -Eq '^-rwxr-xr-x root/root .* \./usr/libexec/quittor/quittor-pdf-writer$' "$tmp/listing" ||
    fail "/usr/libexec/quittor/quittor-pdf-writer is not an executable owned by root"
  if awk '{ print $2 }' "$tmp/listing" | grep -qv '^root/root$'; then
    fail "files not owned by root"
  fi

  # Every shared library the packaged programs need must come from a declared package; the
  # statically linked program needs none, the PDF reader the PDF library among others.
  depends=$(dpkg-deb -f "$deb" Depends)
  # The package names alone, one a line: "libc6 (>= 2.34), libgcc-s1" gives libc6, libgcc-s1.
  depends_names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
  dpkg-deb -x "$deb" "$tmp/root"
  all_needed=""
  for program in usr/bin/quittor usr/libexec/quittor/quittor-pdf usr/libexec/quittor/quittor-pdf-writer; do
    needed=$(readelf -d "$tmp/root/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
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
    [ -n "$needed" ] || file -L "$tmp/root/$program" | grep -q 'statically linked' ||
      fail "no libraries needed, yet not statically linked: $program"
    file -L "$tmp/root/$program" | grep -q ', stripped' || fail "/$program is not stripped"
    all_needed="$all_needed $needed"
  done
  echo "$depends_names" | grep -Fxq libpoppler-cpp0v5 || fail "Depends does not name libpoppler-cpp0v5: $depends"
  # The writer reads its font at run time; no library names it.
  echo "$depends_names" | grep -Fxq fonts-dejavu-core || fail "Depends does not name fonts-dejavu-core: $depends"
  gzip -dc "$tmp/root/usr/share/man/man1/quittor.1.gz" | cmp - "$src/doc/quittor.1" || fail "manual page changed"
  gzip -dc "$tmp/root/$docdir/changelog.gz" | head -n 1 |
    grep -Fqx "quittor ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ||
    fail "the changelog does not start with this version"
  # The debug symbols package holds the symbols of exactly this program, by its build ID.
  build_id=$(readelf -n "$tmp/root/usr/bin/quittor" | sed -n 's/.*Build ID: *//p')
  [ -n "$build_id" ] || fail "the program has no build ID"
  dpkg-deb -x "$(the_debug_package)" "$tmp/debug"
  debug_file=$tmp/debug/usr/lib/debug/.build-id/$(echo "$build_id" | cut -c1-2)/$(echo "$build_id" | cut -c3-).debug
  [ -f "$debug_file" ] || fail "no debug symbols for build ID $build_id"
  readelf -S "$debug_file" | grep -q '\.debug_info' || fail "the debug symbols package holds no debug information"
  echo "package_test contents: $(wc -l <"$tmp/actual") files, needs: $(echo $all_needed), Depends: $depends"
  ;;

run)
  deb=$(the_package)
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  dpkg-deb -I "$deb" >"$tmp/info" || fail "dpkg-deb -I failed"
  grep -q '^ Package: quittor$' "$tmp/info" || fail "dpkg-deb -I shows no package quittor"
  dpkg-deb -x "$deb" "$tmp/root"
  cd "$tmp"
  program=$tmp/root/usr/bin/quittor
  sample=$tmp/root/usr/share/doc/quittor/examples/entwurf.json
  "$program" check "$sample" unpacked.txt xrechnung || fail "the packaged program refused the sample"
  "$build/quittor" check "$src/examples/entwurf.json" built.txt xrechnung
  cmp built.txt unpacked.txt || fail "packaged and built program disagree"
  "$program" xml "$sample" rechnung.xml zugferd || fail "the packaged program wrote no XML"
  # The packaged program finds the packaged PDF reader.
  "$program" extract "$src/tests/data/pdf/text.pdf" unpacked.json unpacked-hits.txt ||
    fail "the packaged program could not read a PDF"
  "$build/quittor" extract "$src/tests/data/pdf/text.pdf" built.json built-hits.txt
  cmp built.json unpacked.json && cmp built-hits.txt unpacked-hits.txt ||
    fail "packaged and built program read the PDF differently"
  # ... and the packaged PDF writer.
  "$program" pdf "$sample" rechnung.pdf zugferd || fail "the packaged program wrote no PDF"
  pdfdetach -save 1 -o unpacked.xml rechnung.pdf && cmp rechnung.xml unpacked.xml ||
    fail "the packaged program's PDF does not carry its XML"
  echo "package_test run: unpacked and ran $deb"
  ;;

lintian)
  deb=$(the_package)
  command -v lintian >/dev/null 2>&1 || skip "lintian is not installed"
  # The level that Debian's archive requires for an upload: no error. Warnings are shown.
  lintian --no-cfg --fail-on error --display-info "$deb" || fail "lintian reports errors"
  echo "package_test lintian: $deb passes"
  ;;

*)
  fail "unknown step"
  ;;
esac
