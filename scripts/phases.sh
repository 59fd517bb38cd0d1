# Sourced by the test scripts: phase_begin NAME ... phase_end time a phase
# into the file named by the first script that sources this (its argument),
# which prints them all as it exits, failed or not. Scripts it runs append
# to the same file; a phase run alongside another (VORLUMEN_PHASE_ALONGSIDE
# names that one) is said so and not added to the whole.
# VORLUMEN_PHASES_APPEND=1 keeps what the file holds from an earlier run.
if [ -z "${VORLUMEN_PHASES:-}" ]; then
  export VORLUMEN_PHASES=$(realpath -m "$1")
  mkdir -p "$(dirname "$VORLUMEN_PHASES")"
  [ -n "${VORLUMEN_PHASES_APPEND:-}" ] || : > "$VORLUMEN_PHASES"
  phases_print() {
    local status=$?
    [ -n "${phase_name:-}" ] && echo "$(( $(date +%s) - phase_start )) $phase_name (stopped)" >> "$VORLUMEN_PHASES"
    phase_name=
    local total=0 seconds name
    echo "== where the time went ($VORLUMEN_PHASES):"
    while read -r seconds name; do
      printf '%7d s  %s\n' "$seconds" "$name"
      [[ $name == *"(alongside "* ]] || total=$((total + seconds))
    done < "$VORLUMEN_PHASES"
    printf '%7d s  in all\n' "$total"
    exit "$status"
  }
  trap phases_print EXIT
fi
phase_begin() { phase_name=$1; phase_start=$(date +%s); }
phase_end() {
  [ -n "${VORLUMEN_PHASE_ALONGSIDE:-}" ] && phase_name="$phase_name (alongside $VORLUMEN_PHASE_ALONGSIDE)"
  echo "$(( $(date +%s) - phase_start )) $phase_name" >> "$VORLUMEN_PHASES"
  phase_name=
}
