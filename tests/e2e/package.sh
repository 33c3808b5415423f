#!/usr/bin/env bash
# The Debian package built by cpack: clean for lintian, its configuration a conffile in
# /etc, and the packaged program finding it through the link beside itself.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$VELUTIX")
(cd "$BUILD" && cpack -G DEB -B "$WORK/pkg" > /dev/null 2>&1)
deb=$(ls "$WORK"/pkg/velutix_*.deb 2>/dev/null | head -1)
check "cpack -G DEB makes a package" test -n "$deb"

# The whole output first: grep -q leaving early would end dpkg-deb with SIGPIPE.
info=$(dpkg-deb -I "$deb" 2>&1 || true)
check "... with its dependencies" grep -q "Depends: .*libncursesw6.*libchafa0.*libutf8proc2" <<<"$info"
check "... the unpackers recommended" grep -q "Recommends: unzip, arj, lhasa" <<<"$info"
check "... and an extended description" grep -q "^  Velutix shows any number of files" <<<"$info"

lint_rc=0
lint=$(lintian "$deb" 2>/dev/null) || lint_rc=$?
check "lintian: no errors" eval 'test "$lint_rc" = 0 && ! grep -q "^E:" <<<"$lint"'
check "lintian: no warnings" eval '! grep -q "^W:" <<<"$lint"'
[ -z "$lint" ] || echo "$lint"

contents=$(dpkg-deb -c "$deb" 2>&1 || true)
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles 2>&1 || true)
check "VELUTIX.CFG in /etc/velutix" grep -qE " \./etc/velutix/VELUTIX\.CFG$" <<<"$contents"
check "... a conffile" test "$conffiles" = /etc/velutix/VELUTIX.CFG
check "... lib/velutix/VELUTIX.CFG a link to it" \
  grep -qF "./usr/lib/velutix/VELUTIX.CFG -> /etc/velutix/VELUTIX.CFG" <<<"$contents"
check "the manual pages compressed" eval 'grep -q "man1/velutix.1.gz$" <<<"$contents" && grep -q "de/man1/velutix.1.gz$" <<<"$contents"'

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
check "the copyright file carries the licence" \
  eval 'grep -qx "License: Expat" "$root/usr/share/doc/velutix/copyright" && grep -qF " Permission is hereby granted" "$root/usr/share/doc/velutix/copyright"'
check "changelog.Debian.gz names the version" eval 'zcat "$root/usr/share/doc/velutix/changelog.Debian.gz" | head -1 | grep -qF "velutix (3.0-1)"'

# The link as installed points into /etc; here it points to the unpacked /etc instead.
ln -sfn "$root/etc/velutix/VELUTIX.CFG" "$root/usr/lib/velutix/VELUTIX.CFG"
VELUTIX="$root/usr/bin/velutix" start
check "the packaged program finds its configuration through the link" \
  eval 'shows "Alt-X Ende" && not_shows "Konfigurationsdatei"'
keys M-x
check "... and ends with exit code 0" test "$(wait_exit)" = 0
stop
finish
