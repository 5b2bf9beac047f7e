# How a test that cannot run here ends (source it): skipped (77, which ctest counts apart) on a
# developer's machine, saying why. In CI (CI set, as .ci/run is run) only what the release itself
# lacks may skip; a test whose own set-up failed there fails, or a run could stay green having
# tested nothing of what it names.

# skip_missing WHAT: the release has no such compositor, or one or a toolkit too old for what the
# test checks (WHAT names it and the version): skipped, in CI too.
skip_missing() {
  echo "$*: skipped"
  exit 77
}

# skip_setup REASON: the test could not make what it needs (a user, a bus, a folder, a server, a
# tool that scripts/install-deps.sh installs): skipped, but in CI a failure.
skip_setup() {
  if [[ -n "${CI:-}" && "$CI" != false && "$CI" != 0 ]]; then
    echo "FAIL: $* (not skipped in CI: the test's own set-up must work there)" >&2
    exit 1
  fi
  echo "$*: skipped"
  exit 77
}
