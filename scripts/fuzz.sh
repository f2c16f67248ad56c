#!/usr/bin/env bash
# Builds the native fuzz targets (x86-64 and i386, with AddressSanitizer and
# UndefinedBehaviorSanitizer), replays each target's committed corpus on both, fuzzes each
# target for N seconds on x86-64 and merges what it found into its corpus. --coverage replays
# the corpora in a coverage build instead and prints the coverage per folder; --exhaustive
# also runs every float through the exact conversions.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
ALL_TARGETS=(filter scene size-text picker)

usage() {
    echo "usage: scripts/fuzz.sh [--seconds N] [--jobs N] [--coverage] [--exhaustive] [TARGET...]"
    echo "  TARGET: ${ALL_TARGETS[*]} (all by default)"
    echo "  --seconds N   fuzz each target N seconds after replaying its corpus (default 30;"
    echo "                0 only replays)"
    echo "  --jobs N      fuzz with N processes at once (1)"
    echo "  --coverage    replay the corpora in a coverage build and print the coverage"
    echo "  --exhaustive  run every float through the exact conversions as well"
    echo "exit code 0 when nothing was found, 1 on a finding, 2 for a usage error"
}

usage_error() {
    echo "fuzz: $1" >&2
    usage >&2
    exit 2
}

seconds=30
jobs=1
coverage=0
exhaustive=0
targets=()
while (($# > 0)); do
    case "$1" in
    --seconds | --jobs)
        [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || usage_error "$1 needs a number"
        if [[ "$1" == --seconds ]]; then seconds=$2; else jobs=$2; fi
        shift 2
        ;;
    --coverage) coverage=1; shift ;;
    --exhaustive) exhaustive=1; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage_error "unknown option $1" ;;
    *)
        [[ " ${ALL_TARGETS[*]} " == *" $1 "* ]] || usage_error "no target $1"
        targets+=("$1")
        shift
        ;;
    esac
done
((${#targets[@]} > 0)) || targets=("${ALL_TARGETS[@]}")
((jobs > 0)) || usage_error "--jobs must be 1 or more"

bash "$ROOT/scripts/setup.sh"

# build FOLDER [CMAKE OPTION...]
build() {
    local dir=$1
    shift
    if [[ ! -f "$dir/CMakeCache.txt" ]]; then
        cmake -S "$ROOT/fuzz" -B "$dir" -DCMAKE_CXX_COMPILER=clang++-16 "$@" >/dev/null
    fi
    cmake --build "$dir" --parallel "$(nproc)" >"$dir/build.log" 2>&1 || {
        cat "$dir/build.log" >&2
        exit 1
    }
}

corpus_folders() {
    local target=$1
    mkdir -p "$ROOT/fuzz/corpus/$target/seeds" "$ROOT/fuzz/corpus/$target/merged"
    echo "$ROOT/fuzz/corpus/$target/seeds" "$ROOT/fuzz/corpus/$target/merged"
}

# A run of a target that ended in a finding: its finding, the reproducer (the one file in the
# run's own findings folder, emptied before the run) and the command that replays it.
report_finding() {
    local target=$1 binary=$2 log=$3 findings=$4
    echo "fuzz: FINDING in $target" >&2
    grep -E '^(finding:|SUMMARY:|==[0-9]+==ERROR|.*runtime error:)' "$log" | head -n 5 >&2 || true
    local reproducer
    reproducer=$(find "$findings" -type f | head -n 1)
    if [[ -n "$reproducer" ]]; then
        echo "fuzz: reproducer: $reproducer" >&2
        echo "fuzz: replay it with: $binary $reproducer" >&2
    fi
    echo "fuzz: the whole output: $log" >&2
    exit 1
}

if ((coverage)); then
    dir="$FUZZ_BUILD_DIR/coverage"
    echo "fuzz: building the coverage build in $dir"
    build "$dir" -DTARNEL_FUZZ_COVERAGE=ON
    rm -rf "$dir/profiles"
    mkdir -p "$dir/profiles"
    objects=()
    for target in "${targets[@]}"; do
        read -r seeds merged < <(corpus_folders "$target")
        findings="$dir/findings/$target"
        rm -rf "$findings"
        mkdir -p "$findings"
        LLVM_PROFILE_FILE="$dir/profiles/$target-%p.profraw" "$dir/fuzz-$target" -runs=0 \
            -timeout=10 -artifact_prefix="$findings/" "$seeds" "$merged" >"$dir/$target.log" 2>&1 ||
            report_finding "$target" "$dir/fuzz-$target" "$dir/$target.log" "$findings"
        objects+=(-object "$dir/fuzz-$target")
    done
    llvm-profdata-16 merge -sparse "$dir"/profiles/*.profraw -o "$dir/corpus.profdata"
    llvm-cov-16 export -summary-only -instr-profile="$dir/corpus.profdata" "${objects[@]}" \
        >"$dir/coverage.json"
    llvm-cov-16 show -instr-profile="$dir/corpus.profdata" "${objects[@]}" >"$dir/coverage.txt"
    echo "fuzz: coverage of the project's code from the corpora of ${targets[*]}"
    python3 "$ROOT/fuzz/CoverageTable.py" "$ROOT" "$dir/coverage.json" "$dir/coverage.txt"
    exit 0
fi

echo "fuzz: building the fuzz targets in $FUZZ_BUILD_DIR (x86-64 and i386)"
build "$FUZZ_BUILD_DIR/x86_64"
build "$FUZZ_BUILD_DIR/i386" -DTARNEL_FUZZ_I386=ON

for target in "${targets[@]}"; do
    read -r seeds merged < <(corpus_folders "$target")
    inputs=$(find "$seeds" "$merged" -type f | wc -l)
    for arch in x86_64 i386; do
        binary="$FUZZ_BUILD_DIR/$arch/fuzz-$target"
        findings="$FUZZ_BUILD_DIR/findings/$target-$arch"
        log="$FUZZ_BUILD_DIR/$arch/$target-replay.log"
        rm -rf "$findings"
        mkdir -p "$findings"
        "$binary" -runs=0 -timeout=10 -artifact_prefix="$findings/" "$seeds" "$merged" \
            >"$log" 2>&1 || report_finding "$target" "$binary" "$log" "$findings"
    done
    echo "fuzz: $target: replayed its $inputs inputs on x86-64 and i386"
    ((seconds > 0)) || continue

    binary="$FUZZ_BUILD_DIR/x86_64/fuzz-$target"
    work="$FUZZ_BUILD_DIR/work/$target"
    findings="$FUZZ_BUILD_DIR/findings/$target"
    log="$work/fuzz.log"
    rm -rf "$work" "$findings"
    mkdir -p "$work/new" "$findings"
    options=()
    ((jobs == 1)) || options+=(-fork="$jobs")
    dictionary="$ROOT/fuzz/corpus/$target/$target.dict"
    [[ ! -f "$dictionary" ]] || options+=(-dict="$dictionary")
    echo "fuzz: $target: fuzzing for $seconds s with $jobs process(es)"
    "$binary" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$findings/" \
        "${options[@]}" "$work/new" "$merged" "$seeds" >"$log" 2>&1 ||
        report_finding "$target" "$binary" "$log" "$findings"

    # What adds coverage to the seeds and the corpus joins the corpus.
    mkdir -p "$work/merge"
    cp "$seeds"/* "$merged"/* "$work/merge/" 2>/dev/null || true
    "$binary" -merge=1 "$work/merge" "$work/new" >"$work/merge.log" 2>&1 ||
        report_finding "$target" "$binary" "$work/merge.log" "$findings"
    added=0
    for input in "$work/merge"/*; do
        name=$(basename "$input")
        if [[ ! -f "$seeds/$name" && ! -f "$merged/$name" ]]; then
            cp "$input" "$merged/"
            added=$((added + 1))
        fi
    done
    echo "fuzz: $target: $added new inputs added to fuzz/corpus/$target/merged" \
        "($(find "$merged" -type f | wc -l) now)"
done

if ((exhaustive)); then
    echo "fuzz: every float through the exact conversions"
    "$FUZZ_BUILD_DIR/x86_64/exhaustive-conversions"
fi
