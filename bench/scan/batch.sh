#!/usr/bin/env bash
# An office's batch: COUNT declarations generated from the sample (each its own surname and
# amounts), printed to PDF, then read back with one deklaris-cli read --batch on 1, 2 and 4
# cores (pinned with taskset). Prints the wall time, the declarations a second, the scaling
# efficiency against one core, the peak memory of the reader and of its PDF helpers per
# worker, and what 10,000 declarations would take on four cores; checks every save file
# against what save writes for the same declaration.
#
#   bench/scan/batch.sh [BUILD_DIR]          (COUNT=200 CORES="1 2 4")
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cli=$(realpath "$build/app/deklaris-cli")
key=$(realpath tests/data/private.key)
count=${COUNT:-200}
cores=${CORES:-1 2 4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir -p "$work/json" "$work/pdf" "$work/expected"
python3 - "$count" "$work/json" <<'PY'
import json, sys
count, out = int(sys.argv[1]), sys.argv[2]
sample = json.load(open("tests/data/sample.json", encoding="utf-8"))
surnames = ["Петров", "Иванов", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев", "Соколов"]
for i in range(count):
    d = json.loads(json.dumps(sample))
    d["person"]["surname"] = surnames[i % len(surnames)] + "а" * (i // len(surnames) % 3)
    d["person"]["firstName"] = "Имя" + "абвгдежзиклмнопрстуфхцчшщэюя"[i % 28] + "абвгдежзиклмнопрстуфхцчшщэюя"[i // 28 % 28]
    d["income"]["amounts"][0] = "%d,%02d" % (100000 + 37 * i, i % 100)
    json.dump(d, open("%s/d%03d.json" % (out, i), "w", encoding="utf-8"), ensure_ascii=False)
PY
ls "$work"/json/*.json | xargs -P "$(nproc)" -I{} sh -c \
    'n=$(basename {} .json); "$0" print {} -o "$1/pdf/$n.pdf" >/dev/null && "$0" save {} "$1/expected/$n.dkl"' \
    "$cli" "$work"

# The most memory the reader and its helpers held at once, sampled while the batch runs, as
# their proportional set size: the page memory they share counts once, not in both. Only this
# batch's processes count (the descendants of the one started), not other readers on the machine.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}
sample_memory() {
    local most=0
    while kill -0 "$1" 2>/dev/null; do
        local now=0 pid
        for pid in $(descendants "$1"); do
            now=$((now + $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
        done
        ((now > most)) && most=$now
        sleep 0.05
    done
    echo "$most"
}

first=
echo "$count declarations, printed PDF, read --batch"
for n in $cores; do
    rm -rf "$work/out"
    start=$(date +%s.%N)
    /usr/bin/time -f %M -o "$work/rss" taskset -c "0-$((n - 1))" \
        "$cli" read --key "$key" --batch "$work/out" --threads "$n" "$work"/pdf/*.pdf >"$work/lines" 2>&1 &
    reader=$!
    memory=$(sample_memory "$reader")
    wait "$reader"
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc)
    [[ -z $first ]] && first=$took
    # Every file back, byte for byte what save writes (the file names carry the date).
    read_back=$(ls "$work/out" | wc -l)
    same=0
    for f in "$work"/expected/*.dkl; do
        if cmp -s "$f" "$(grep -F "/$(basename "$f" .dkl).pdf: " "$work/lines" | sed 's/^[^:]*: //')"; then
            same=$((same + 1))
        fi
    done
    printf '%d core(s): %7.2f s  %6.1f declarations/s  efficiency %3.0f %%  peak %4d MB with helpers (%.0f MB a worker), reader alone %d MB  %d read, %d byte-exact\n' \
        "$n" "$took" "$(echo "$count / $took" | bc -l)" "$(echo "100 * $first / ($took * $n)" | bc -l)" \
        "$((memory / 1024))" "$(echo "$memory / 1024 / $n" | bc -l)" "$(($(cat "$work/rss") / 1024))" \
        "$read_back" "$same"
    last=$took
done
echo "10,000 declarations on $n cores: about $(echo "10000 * $last / $count / 60" | bc -l | xargs printf '%.0f') minutes"
