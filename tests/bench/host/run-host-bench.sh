#!/usr/bin/env bash
# Bridge round trips, start-up time and memory of the program's web view host
# beside bare WebKitGTK (and WebKit's MiniBrowser for memory), in one run under
# Xvfb + openbox. Prints a table for the README's performance section.
# Usage: tests/bench/host/run-host-bench.sh [rounds]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../../.."
root=$PWD
rounds=${1:-5}
build_dir=${BREVANTEL_BUILD_DIR:-build}
bench="$root/$build_dir/tests/bench/host/brevantel_host_bench"
program="$root/$build_dir/native/src/brevantel"
minibrowser=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser

work=$(mktemp -d /tmp/brevantel-bench.XXXXXX)
pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

source "$root/scripts/lib/headless-desktop.sh"
start_headless_desktop "$work"

# Rounds alternate between the arms so that load on the machine hits both.
results="$work/results.jsonl"
for round in $(seq "$rounds"); do
  for arm in host bare; do
    line=$(timeout 120 "$bench" "$arm-bridge" 2>/dev/null | tail -1)
    echo "{\"arm\":\"$arm\",\"kind\":\"bridge\",\"figures\":$line}" >>"$results"
    line=$(timeout 120 "$bench" "$arm-startup" "$(date +%s%N)" 2>/dev/null | tail -1)
    echo "{\"arm\":\"$arm\",\"kind\":\"startup\",\"figures\":$line}" >>"$results"
  done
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
# MiniBrowser cannot open the program's own scheme: it gets the same login
# page from a local HTTP server over the staged store tree.
node -e '
  const http = require("http"), fs = require("fs"), path = require("path");
  const root = process.argv[1];
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                  ".svg": "image/svg+xml", ".mp3": "audio/mpeg", ".woff2": "font/woff2", ".json": "application/json" };
  http.createServer((req, res) => {
    let file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname));
    if (file.endsWith("/")) file += "index.html";
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
      res.end(data);
    });
  }).listen(Number(process.argv[2]), "127.0.0.1");' "$root/$build_dir/store-root" 3917 &
pids+=($!)
sleep 0.5
minibrowser_mib=$(memory_of "$minibrowser" "http://127.0.0.1:3917/")

node - "$results" "$program_mib" "$minibrowser_mib" "$rounds" <<'NODE'
const fs = require("fs");
const [results, programMib, miniMib, rounds] = process.argv.slice(2);
const rows = fs.readFileSync(results, "utf8").trim().split("\n").map((l) => JSON.parse(l));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const pick = (arm, kind, key) => median(rows.filter((r) => r.arm === arm && r.kind === kind).map((r) => r.figures[key]));
const line = (what, host, bare, unit) =>
  console.log(`| ${what} | ${host.toFixed(1)} ${unit} | ${bare.toFixed(1)} ${unit} | ${(host / bare).toFixed(2)} |`);
console.log(`Medians of ${rounds} alternating rounds.`);
console.log("| measure | program's host | bare WebKitGTK | ratio |");
console.log("|---|---|---|---|");
line("1000 sequential greet calls", pick("host", "bridge", "sequentialMs"), pick("bare", "bridge", "sequentialMs"), "ms");
line("1000 parallel greet calls", pick("host", "bridge", "parallelMs"), pick("bare", "bridge", "parallelMs"), "ms");
line("exec to the login page's load event", pick("host", "startup", "loadMs"), pick("bare", "startup", "loadMs"), "ms");
console.log(`| memory (PSS, program + WebKit processes, 12 s after start) | ${programMib} MiB | MiniBrowser: ${miniMib} MiB | ${(programMib / miniMib).toFixed(2)} |`);
NODE
