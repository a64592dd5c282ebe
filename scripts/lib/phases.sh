# Sourced by the scripts: `phase NAME` announces the next phase of a run ("== NAME") and, when
# VARKEL_PHASE_LOG names a file (.ci/run sets it), notes when it began, so that the caller can
# print how long each phase took (scripts/phase-table).
phase() {
  echo "== $*"
  if [ -n "${VARKEL_PHASE_LOG:-}" ]; then
    printf '%s\t%s\n' "$(date +%s.%N)" "$*" >>"$VARKEL_PHASE_LOG"
  fi
}
