#!/bin/sh
# Installs the build into a temporary prefix, as `make install PREFIX=...` does, and checks
# that exactly the program and its PDF reader (stripped), the manual page, the draft schema, the copyright and
# changelog files and the samples arrive there, unchanged, and that the installed program
# runs on the installed sample.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
src=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A blank in the prefix catches paths that lose their quoting on the way.
prefix="$tmp/pre fix"

fail() {
  echo "install_test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" --strip >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

docdir=share/doc/quittor
{
  echo "./bin/quittor"
  echo "./libexec/quittor/quittor-pdf"
  echo "./libexec/quittor/quittor-pdf-writer"
  echo "./share/man/man1/quittor.1.gz"
  echo "./share/lintian/overrides/quittor"
  echo "./$docdir/draft.schema.json"
  echo "./$docdir/copyright"
  echo "./$docdir/changelog.gz"
  (cd "$src/examples" && find . -type f) | sed "s|^\./|./$docdir/examples/|"
} | LC_ALL=C sort >"$tmp/expected"
(cd "$prefix" && find . -type f -o -type l) | LC_ALL=C sort >"$tmp/actual"
diff -u "$tmp/expected" "$tmp/actual" >&2 || fail "installed files differ from the list above"

gzip -dc "$prefix/share/man/man1/quittor.1.gz" | cmp - "$src/doc/quittor.1" || fail "manual page changed"
cmp "$src/packaging/copyright" "$prefix/$docdir/copyright" || fail "copyright file changed"
cmp "$src/doc/draft.schema.json" "$prefix/$docdir/draft.schema.json" || fail "schema changed"
(cd "$src/examples" && find . -type f) | while read -r f; do
  cmp "$src/examples/$f" "$prefix/$docdir/examples/$f" || fail "sample $f changed"
done
[ -x "$prefix/bin/quittor" ] || fail "bin/quittor is not executable"
file -L "$prefix/bin/quittor" | grep -q ', stripped' || fail "bin/quittor is not stripped"
[ -x "$prefix/libexec/quittor/quittor-pdf" ] || fail "libexec/quittor/quittor-pdf is not executable"
file -L "$prefix/libexec/quittor/quittor-pdf" | grep -q ', stripped' || fail "quittor-pdf is not stripped"
[ -x "$prefix/libexec/quittor/quittor-pdf-writer" ] || fail "libexec/quittor/quittor-pdf-writer is not executable"
file -L "$prefix/libexec/quittor/quittor-pdf-writer" | grep -q ', stripped' || fail "quittor-pdf-writer is not stripped"

# The installed program on the installed sample, from another directory, gives what the
# built one gives.
cd "$tmp"
"$prefix/bin/quittor" check "$prefix/$docdir/examples/entwurf.json" installed.txt xrechnung ||
  fail "the installed program refused the installed sample"
"$build/quittor" check "$src/examples/entwurf.json" built.txt xrechnung
cmp built.txt installed.txt || fail "installed and built program disagree"
# The installed program finds its installed reader: a PDF gives the draft the built one gives.
"$prefix/bin/quittor" extract "$src/tests/data/pdf/text.pdf" installed.json installed-hits.txt ||
  fail "the installed program could not read a PDF"
"$build/quittor" extract "$src/tests/data/pdf/text.pdf" built.json built-hits.txt
cmp built.json installed.json && cmp built-hits.txt installed-hits.txt ||
  fail "installed and built program read the PDF differently"
# ... and its installed writer: the PDF invoice carries the XML the built program writes.
"$prefix/bin/quittor" pdf "$prefix/$docdir/examples/entwurf.json" installed.pdf zugferd ||
  fail "the installed program could not write a PDF"
"$build/quittor" xml "$src/examples/entwurf.json" built.xml zugferd
pdfdetach -save 1 -o installed.xml installed.pdf && cmp built.xml installed.xml ||
  fail "the installed program's PDF does not carry the built program's XML"
echo "install_test: $(wc -l <"$tmp/actual") files installed and checked"
