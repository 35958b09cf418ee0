#!/usr/bin/env bash
# The program's web view host beside bare WebKitGTK (and WebKit's MiniBrowser
# for memory), in one run under Xvfb + openbox:
# bridge round trips, start-up, the login page fully painted, the switch from
# the login page to the Andar Bahar page, the longest main-loop stall during
# that switch and during a store `set` of 1 MB, memory; and the host on the
# GPU path (WebKit's GL, here Mesa's software rasterizer) beside the host on
# the path it chooses. Xvfb, openbox and a throw-away home come from
# scripts/lib/headless-desktop.sh. Prints the tables for docs/performance.md.
# Usage: tests/bench/host/run-host-bench.sh [rounds]   (after scripts/build.sh)
# BREVANTEL_BENCH_BEFORE_PROGRAM: a program built before a change, whose
# memory is measured beside the current one.
# BREVANTEL_BENCH_BEFORE_BENCH: this benchmark built before a change; its
# bridge and store arms then run in the same rounds as the current ones.
set -euo pipefail
cd "$(dirname "$0")/../../.."
root=$PWD
rounds=${1:-5}
build_dir=${BREVANTEL_BUILD_DIR:-build}
bench="$root/$build_dir/tests/bench/host/brevantel_host_bench"
program="$root/$build_dir/native/src/brevantel"
minibrowser=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser
source "$root/scripts/lib/headless-desktop.sh"
use_throwaway_workdir bench
start_headless_desktop "$work"

# The bare arms and MiniBrowser cannot open the program's own scheme: they get
# the same pages from a local HTTP server over the staged store tree.
node -e '
  const http = require("http"), fs = require("fs"), path = require("path");
  const root = process.argv[1];
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                  ".jpg": "image/jpeg", ".jpeg": "image/jpeg", ".gif": "image/gif", ".svg": "image/svg+xml",
                  ".mp3": "audio/mpeg", ".ttf": "font/ttf", ".woff2": "font/woff2", ".json": "application/json" };
  http.createServer((req, res) => {
    let file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname));
    if (file.endsWith("/")) file += "index.html";
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
      res.end(data);
    });
  }).listen(0, "127.0.0.1", function () { fs.writeFileSync(process.argv[2], String(this.address().port)); });
' "$root/$build_dir/store-root" "$work/http.port" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/http.port" ] && break; sleep 0.05; done
base="http://127.0.0.1:$(cat "$work/http.port")/"

results="$work/results.jsonl"
measure() {  # arm kind command...
  local arm=$1 kind=$2 line
  shift 2
  line=$(timeout 180 "$@" 2>/dev/null | tail -1 || true)
  [ -n "$line" ] && echo "{\"arm\":\"$arm\",\"kind\":\"$kind\",\"figures\":$line}" >>"$results"
  return 0
}
# Rounds alternate between the arms so that load on the machine hits all alike.
for round in $(seq "$rounds"); do
  measure host bridge "$bench" host-bridge
  measure bare bridge "$bench" bare-bridge
  measure host startup "$bench" host-startup "$(date +%s%N)"
  measure gpu startup "$bench" host-startup "$(date +%s%N)" gpu
  measure bare startup "$bench" bare-startup "$(date +%s%N)"
  measure host painted "$bench" host-painted "$(date +%s%N)"
  measure gpu painted "$bench" host-painted "$(date +%s%N)" gpu
  measure bare painted "$bench" bare-painted "$(date +%s%N)" "$base"
  measure host switch "$bench" host-switch "$(date +%s%N)"
  measure gpu switch "$bench" host-switch "$(date +%s%N)" gpu
  measure bare switch "$bench" bare-switch "$(date +%s%N)" "$base"
  measure host store "$bench" host-store
  if [ -n "${BREVANTEL_BENCH_BEFORE_BENCH:-}" ]; then
    measure before bridge "$BREVANTEL_BENCH_BEFORE_BENCH" host-bridge
    measure before store "$BREVANTEL_BENCH_BEFORE_BENCH" host-store
  fi
done

# Proportional set size of a process and all its descendants, in MiB.
tree_pss() {
  local top=$1 total=0 pid
  local all=("$top")
  local i=0
  while ((i < ${#all[@]})); do
    for pid in $(pgrep -P "${all[i]}" || true); do all+=("$pid"); done
    i=$((i + 1))
  done
  for pid in "${all[@]}"; do
    local kb
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  awk -v kb="$total" 'BEGIN { printf "%.1f", kb / 1024 }'
}

memory_of() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 12
  local mib
  mib=$(tree_pss "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$mib"
}

program_mib=$(cd "$work" && memory_of "$program")
before_mib=0
if [ -n "${BREVANTEL_BENCH_BEFORE_PROGRAM:-}" ]; then
  before_mib=$(cd "$work" && memory_of "$BREVANTEL_BENCH_BEFORE_PROGRAM")
fi
minibrowser_mib=$(memory_of "$minibrowser" "$base")

node - "$results" "$program_mib" "$minibrowser_mib" "$before_mib" "$rounds" <<'NODE'
const fs = require("fs");
const [results, programMib, miniMib, beforeMib, rounds] = process.argv.slice(2);
const rows = fs.readFileSync(results, "utf8").trim().split("\n").map((l) => JSON.parse(l));
const median = (xs) => { if (!xs.length) return NaN; const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const pick = (arm, kind, key) => median(rows.filter((r) => r.arm === arm && r.kind === kind).map((r) => r.figures[key]));
const count = (arm, kind) => rows.filter((r) => r.arm === arm && r.kind === kind).length;
const row = (what, a, b, unit) => console.log(`| ${what} | ${a.toFixed(1)} ${unit} | ${b.toFixed(1)} ${unit} | ${(a / b).toFixed(2)} |`);
const ratioRow = (what, gpu, chosen, unit) => console.log(`| ${what} | ${gpu.toFixed(1)} ${unit} | ${chosen.toFixed(1)} ${unit} | ${(chosen / gpu).toFixed(2)} |`);
console.log(`Medians of ${rounds} alternating rounds (runs that finished: host painted ${count("host", "painted")}, bare painted ${count("bare", "painted")}, host switch ${count("host", "switch")}, bare switch ${count("bare", "switch")}).`);
console.log("");
console.log("| measure | program's host | bare WebKitGTK | ratio |");
console.log("|---|---|---|---|");
row("1000 sequential greet calls", pick("host", "bridge", "sequentialMs"), pick("bare", "bridge", "sequentialMs"), "ms");
row("1000 parallel greet calls", pick("host", "bridge", "parallelMs"), pick("bare", "bridge", "parallelMs"), "ms");
row("exec to the login page's load event (embedded store both)", pick("host", "startup", "loadMs"), pick("bare", "startup", "loadMs"), "ms");
row("exec to the login page fully painted (bare: local HTTP server)", pick("host", "painted", "paintedMs"), pick("bare", "painted", "paintedMs"), "ms");
row("login page painted to Andar Bahar page painted", pick("host", "switch", "switchMs"), pick("bare", "switch", "switchMs"), "ms");
row("longest main-loop stall during that switch", pick("host", "switch", "longestStallMs"), pick("bare", "switch", "longestStallMs"), "ms");
console.log(`| memory (PSS, program + WebKit processes, 12 s after start) | ${programMib} MiB | MiniBrowser: ${miniMib} MiB | ${(programMib / miniMib).toFixed(2)} |`);
console.log("");
console.log(`| store \`set\` of a 1 MB value | ${pick("host", "store", "storeSetMs").toFixed(1)} ms, longest main-loop stall ${pick("host", "store", "longestStallMs").toFixed(1)} ms |`);
console.log("");
console.log("| render path | GPU (WebKit's GL) | chosen path | chosen / GPU |");
console.log("|---|---|---|---|");
ratioRow("exec to the login page's load event", pick("gpu", "startup", "loadMs"), pick("host", "startup", "loadMs"), "ms");
ratioRow("exec to the login page fully painted", pick("gpu", "painted", "paintedMs"), pick("host", "painted", "paintedMs"), "ms");
ratioRow("login page painted to Andar Bahar page painted", pick("gpu", "switch", "switchMs"), pick("host", "switch", "switchMs"), "ms");
ratioRow("longest main-loop stall during that switch", pick("gpu", "switch", "longestStallMs"), pick("host", "switch", "longestStallMs"), "ms");
if (count("before", "bridge") || count("before", "store")) {
  console.log("");
  console.log(`| host before the change / now (runs: bridge ${count("before", "bridge")}/${count("host", "bridge")}, store ${count("before", "store")}/${count("host", "store")}) | before | now | now / before |`);
  console.log("|---|---|---|---|");
  ratioRow("1000 sequential greet calls", pick("before", "bridge", "sequentialMs"), pick("host", "bridge", "sequentialMs"), "ms");
  ratioRow("1000 parallel greet calls", pick("before", "bridge", "parallelMs"), pick("host", "bridge", "parallelMs"), "ms");
  ratioRow("store `set` of a 1 MB value", pick("before", "store", "storeSetMs"), pick("host", "store", "storeSetMs"), "ms");
  ratioRow("longest main-loop stall during that set", pick("before", "store", "longestStallMs"), pick("host", "store", "longestStallMs"), "ms");
}
if (Number(beforeMib) > 0) console.log(`| memory (PSS, program before the change / now) | ${beforeMib} MiB | ${programMib} MiB | ${(programMib / beforeMib).toFixed(2)} |`);
NODE
