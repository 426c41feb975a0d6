#!/usr/bin/env bash
# Whole-process bench: times fairlog-cli commands, start-up included, on club
# folders of 300 and 5,000 scored players with 26 stored rounds, against the
# floor of reading and writing the same tournament file once
# (`cat FILE >/dev/null; cp FILE x`), measured in the same run. Every job runs
# RUNS times (5 unless told) on a fresh copy of the folder, each run just
# after a run of the floor, so that a job and its floor meet the machine in
# the same state; the medians count.
#   bench/process.sh             builds fairlog-cli and fairlog_bench_folder in
#                                build-bench/ (Release, benchmarks on) first
#   RUNS=9 bench/process.sh      more runs per job
#   JOBS='callaway' bench/process.sh    only the jobs whose name holds a word
#   FAIRLOG_CLI=/path/fairlog-cli bench/process.sh   times another build's
#                                command (an older one, to compare)
# The table gives each job's median wall-clock milliseconds at both sizes, its
# ratio to the floor at 5,000 players (by wall-clock and by processor time,
# which other work on a busy machine disturbs less) and its growth from 300 to
# 5,000 players (linear is 16.7x).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FAIRLOG_BENCH_BUILD:-$root/build-bench}"
runs="${RUNS:-5}"
only="${JOBS:-}"
sizes=(300 5000)

if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLOG_BUILD_TESTS=OFF \
          -DFAIRLOG_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target fairlog-cli fairlog_bench_folder >/dev/null
cli="${FAIRLOG_CLI:-$build/bin/fairlog-cli}"

work="$(mktemp -d "${TMPDIR:-/tmp}/fairlog-process.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The folders as every run finds them: the players arranged in groups of four
# (the best ball and the starting sheet need groups), the file opened once on
# its course for a report (so it holds the course handicaps and net scores the
# program stores, as a club's file does once its cards were entered; the
# first report on the made file would otherwise write them all), the players
# exported for the import, and an empty "NEW.TNT" to import them into.
for n in "${sizes[@]}"; do
    made="$work/made-$n"
    "$build/bin/fairlog_bench_folder" "$made" "$n"
    "$cli" groups --data "$made" --file BENCH.TNT --arrange handicap >/dev/null
    "$cli" report --data "$made" --file BENCH.TNT --competition standard --sort net --grouping individual \
        --flight total --to grid >/dev/null
    "$cli" export --data "$made" --file BENCH.TNT --players "$work/players-$n.csv" >/dev/null
    : >"$made/NEW.TNT"
done

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# run_once COMMAND...: runs the command on a fresh copy of the folder ("@DIR"
# in the command stands for it) and appends its wall-clock and processor
# (user + system) milliseconds to the arrays named by $walls_of and $cpus_of.
run_once() {
    local dir="$work/club" args a t
    local TIMEFORMAT='%3R %3U %3S'
    rm -rf "$dir" "$work/x" "$work/out.pdf"
    cp -a "$work/made-$n" "$dir"
    args=()
    for a in "$@"; do args+=("${a//@DIR/$dir}"); done
    { time "${args[@]}" >/dev/null 2>"$work/err"; } 2>"$work/time" || {
        echo "failed: ${args[*]}" >&2
        cat "$work/err" >&2
        exit 1
    }
    read -r -a t <"$work/time"
    eval "$walls_of+=(\"\$(awk -v r=\"${t[0]}\" 'BEGIN { print r * 1000 }')\")"
    eval "$cpus_of+=(\"\$(awk -v u=\"${t[1]}\" -v s=\"${t[2]}\" 'BEGIN { print (u + s) * 1000 }')\")"
}

floor() { cat "$1" >/dev/null && cp "$1" "$2"; }

# time_job SIZE COMMAND...: RUNS rounds of the floor and then the command;
# prints the median wall-clock and processor milliseconds of the command and
# of the floor runs beside it.
time_job() {
    n="$1"
    shift
    local job_walls=() job_cpus=() floor_walls=() floor_cpus=()
    for ((r = 0; r < runs; r++)); do
        walls_of=floor_walls cpus_of=floor_cpus run_once floor @DIR/BENCH.TNT "$work/x"
        walls_of=job_walls cpus_of=job_cpus run_once "$@"
    done
    echo "$(median "${job_walls[@]}") $(median "${job_cpus[@]}") $(median "${floor_walls[@]}") $(median "${floor_cpus[@]}")"
}

declare -A floor_ms
for n in "${sizes[@]}"; do
    floor_ms[$n]=$(time_job "$n" floor @DIR/BENCH.TNT "$work/x")
done

report() { echo "$cli report --data @DIR --file BENCH.TNT --flight all $*"; }
jobs=()
for comp in standard callaway skins quota hidden; do
    for to in html text pdf; do
        jobs+=("report-$comp-$to|$(report --competition $comp --sort net --grouping individual --to ${to/pdf/pdf:$work/out.pdf})")
    done
done
jobs+=("report-standard-grid|$(report --competition standard --sort net --grouping individual --to grid)")
for to in html text pdf; do
    jobs+=("report-season-$to|$(report --competition standard --sort net --grouping multi --to ${to/pdf/pdf:$work/out.pdf})")
    jobs+=("report-bestball-$to|$(report --competition bestball --sort net --grouping groups --to ${to/pdf/pdf:$work/out.pdf})")
done
jobs+=("report-robin-text|$(report --competition robin --sort net --grouping multi --to text)")
for to in html text pdf; do
    jobs+=("starting-sheet-$to|$cli starting-sheet --data @DIR --file BENCH.TNT --to ${to/pdf/pdf:$work/out.pdf}")
done
for to in text grid pdf; do
    jobs+=("listing-$to|$cli listing --data @DIR --file BENCH.TNT --kind alphabetical --select all --to ${to/pdf/pdf:$work/out.pdf}")
done
jobs+=("close-out|$cli close-out --data @DIR --file BENCH.TNT --clear-scores")
jobs+=("import|$cli import --data @DIR --file NEW.TNT --from $work/players-@SIZE.csv")
jobs+=("export|$cli export --data @DIR --file BENCH.TNT --players $work/p.csv --scores $work/s.csv")
jobs+=("groups|$cli groups --data @DIR --file BENCH.TNT --arrange handicap")

# row NAME "WALL CPU FLOORWALL FLOORCPU" (at 300 players) "..." (at 5,000):
# one line of the table; the ratios are to the floor runs beside the job's
# at 5,000 players.
row() {
    awk -v name="$1" -v a="$2" -v b="$3" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        printf "%-22s %9.0f %9.0f %9.1fx %9.1fx %9.1fx %9.0f\n", name, x[1], y[1], y[1] / y[3], y[2] / y[4], y[1] / x[1], y[3]
    }'
}

echo "Medians of $runs runs; wall-clock ms, ratios to the floor run beside each job at 5,000 players (wall and processor time)."
printf '%-22s %9s %9s %10s %10s %10s %9s\n' job "300" "5000" "x floor" "x cpu" growth floor
row "floor (cat + cp)" "${floor_ms[300]}" "${floor_ms[5000]}"
for job in "${jobs[@]}"; do
    name="${job%%|*}"
    line="${job#*|}"
    [ -n "$only" ] && [[ "$name" != *"$only"* ]] && continue
    declare -A ms=()
    for n in "${sizes[@]}"; do
        # Word splitting is wanted here: the job line is a command and its
        # arguments, none of which holds a blank.
        # shellcheck disable=SC2086
        ms[$n]=$(time_job "$n" ${line//@SIZE/$n})
    done
    row "$name" "${ms[300]}" "${ms[5000]}"
done
