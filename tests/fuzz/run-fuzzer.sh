#!/usr/bin/env bash
# One fuzz target:
#   run-fuzzer.sh replay FUZZER CORPUS                 every input of the corpus once
#   run-fuzzer.sh run FUZZER CORPUS WORKDIR SECONDS [LIBFUZZER OPTIONS...]
# A run starts from the corpus and keeps what it finds in WORKDIR/corpus (the corpus in the
# repository stays as it is); an input that fails is written to WORKDIR/artifacts and the
# run fails.
set -euo pipefail
mode=$1 fuzzer=$2 corpus=$3
limits=(-rss_limit_mb=2048 -timeout=25 -malloc_limit_mb=2048)
case $mode in
replay)
    mapfile -t inputs < <(find "$corpus" -type f | sort)
    ((${#inputs[@]})) || { echo "no input in $corpus" >&2; exit 1; }
    exec "$fuzzer" "${limits[@]}" "${inputs[@]}"
    ;;
run)
    work=$4 seconds=$5
    shift 5
    mkdir -p "$work/corpus" "$work/artifacts"
    exec "$fuzzer" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$corpus"
    ;;
*)
    echo "usage: run-fuzzer.sh replay|run FUZZER CORPUS [WORKDIR SECONDS]" >&2
    exit 2
    ;;
esac
