# Sourced by the test scripts: phase_begin NAME ... phase_end time a phase
# into the file named by the first script that sources this (its argument),
# which prints them all as it exits, failed or not. Scripts it runs append
# to the same file. A phase run alongside another (VORLUMEN_PHASE_ALONGSIDE
# names that one) is said so, and its seconds are not added to the whole.
# VORLUMEN_PHASES_APPEND=1 keeps what the file holds from an earlier run.
# A line a phase: its seconds, the CPU seconds it took (this shell's and
# every process it waited for, which on two cores is what the time is made
# of), its name.
# The table of a phases file, with its wholes.
phases_table() {
  local total=0 total_cpu=0 seconds cpu name
  while read -r seconds cpu name; do
    printf '%7d s %7d CPU-s  %s\n' "$seconds" "$cpu" "$name"
    [[ $name == *"(alongside "* ]] || total=$((total + seconds))
    total_cpu=$((total_cpu + cpu))
  done < "$1"
  printf '%7d s %7d CPU-s  in all\n' "$total" "$total_cpu"
}
# Run rather than sourced: `bash scripts/phases.sh --table FILE` prints one.
if [ "${1:-}" = --table ]; then
  phases_table "$2"
  exit
fi
if [ -z "${VORLUMEN_PHASES:-}" ]; then
  export VORLUMEN_PHASES=$(realpath -m "$1")
  mkdir -p "$(dirname "$VORLUMEN_PHASES")"
  [ -n "${VORLUMEN_PHASES_APPEND:-}" ] || : > "$VORLUMEN_PHASES"
  phases_print() {
    local status=$?
    [ -n "${phase_name:-}" ] && phase_write "$phase_name (stopped)"
    phase_name=
    echo "== where the time went ($VORLUMEN_PHASES):"
    phases_table "$VORLUMEN_PHASES"
    exit "$status"
  }
  trap phases_print EXIT
fi
# User and system time of this shell and of its waited-for children, in
# clock ticks (fields 14 to 17 of its stat; its name is "bash", one word).
phase_ticks() {
  local stat
  read -r -a stat < /proc/$$/stat
  echo $(( stat[13] + stat[14] + stat[15] + stat[16] ))
}
phase_write() {
  echo "$(( $(date +%s) - phase_start )) $(( ($(phase_ticks) - phase_ticks_start) / $(getconf CLK_TCK) )) $1" \
    >> "$VORLUMEN_PHASES"
}
phase_begin() { phase_name=$1; phase_start=$(date +%s); phase_ticks_start=$(phase_ticks); }
phase_end() {
  if [ -n "${VORLUMEN_PHASE_ALONGSIDE:-}" ]; then
    phase_name="$phase_name (alongside $VORLUMEN_PHASE_ALONGSIDE)"
  fi
  phase_write "$phase_name"
  phase_name=
}
