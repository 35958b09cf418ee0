#!/usr/bin/python3
"""Table (Markdown) and chart (PNG) of soak runs' memory samples.

    /usr/bin/python3 tests/soak/memory-chart.py --png OUT.png [--every MIN] RUN_DIR...

Each RUN_DIR holds the memory.jsonl that tests/soak/soak.mjs writes, one
sample a draw's end: the anonymous and shared PSS of every process of the
program and the page's own counts. Prints, per run, a table of samples about
every MIN minutes and each program start's growth per process; draws the
MiB of every process against hours, one panel per run. Debian's matplotlib
(python3-matplotlib), hence the system interpreter.
"""
import argparse
import json
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WARM_UP_MINUTES = 60  # as tests/soak/report.mjs
# /proc comm names are cut at 15 characters ("WebKitWebProces").
ROLES = {"WebKitWebProc": "page process", "WebKitNetwork": "network process"}


def role(name):
    return next((r for prefix, r in ROLES.items() if name.startswith(prefix)), "program")


def load(run_dir):
    lines = (pathlib.Path(run_dir) / "memory.jsonl").read_text().splitlines()
    return [json.loads(line) for line in lines if line.strip()]


def by_role(sample):
    out = {}
    for name, mib in sample["byProcess"].items():
        out[role(name)] = out.get(role(name), 0) + mib
    return out


def roles_of(samples):
    seen = {r for s in samples for r in by_role(s)}
    return [r for r in ("program", "page process", "network process") if r in seen]


def page_text(page, key, digits=0):
    value = (page or {}).get(key)
    return "-" if value is None else f"{value:.{digits}f}"


def table(name, samples, every):
    roles = roles_of(samples)
    head = ["hours", "draw", "game", "start"] + [f"{r} MiB" for r in roles] + [
        "all MiB", "DOM nodes", "jQuery handlers", "socket handlers", "images (Mpx)", "page-wide array items"]
    rows = [f"#### {name}", "", "| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    picked, next_mark = [], 0.0
    for i, s in enumerate(samples):
        if s["minutes"] >= next_mark or i == len(samples) - 1 or samples[i - 1]["program"] != s["program"]:
            picked.append(s)
            next_mark = s["minutes"] - s["minutes"] % every + every
    for s in picked:
        mem, page = by_role(s), s.get("page") or {}
        rows.append("| " + " | ".join([
            f"{s['minutes'] / 60:.2f}", str(s["draw"]), s["game"], str(s["program"]),
            *[f"{mem.get(r, 0):.1f}" for r in roles], f"{s['mib']:.1f}",
            page_text(page, "nodes"), page_text(page, "jqueryHandlers"), page_text(page, "socketHandlers"),
            f"{page_text(page, 'images')} ({page_text(page, 'imageMegapixels', 2)})",
            page_text(page, "globalArrayItems"),
        ]) + " |")
    return "\n".join(rows)


def lives(samples):
    starts = []
    for s in samples:
        if not starts or starts[-1][0]["program"] != s["program"]:
            starts.append([])
        starts[-1].append(s)
    return starts


def growth(name, samples):
    """Each program start's growth per process: from its first sample after
    the warm-up hour when it ran longer than that, else from its first sample
    of the same game as its last; with the rate per hour."""
    roles = roles_of(samples)
    rows = [f"| {name}: program start | from | to | " + " | ".join(roles) + " | all |", "|---|---|---|" + "---|" * (len(roles) + 1)]
    for life in lives(samples):
        first, last = life[0], life[-1]
        same = [s for s in life if s["family"] == last["family"]]
        warm = last["minutes"] - first["minutes"] > WARM_UP_MINUTES
        base = next(s for s in same if s["minutes"] - first["minutes"] >= WARM_UP_MINUTES) if warm else same[0]
        hours = (last["minutes"] - base["minutes"]) / 60
        a, b = by_role(base), by_role(last)

        def cell(x, y):
            if not x:
                return "-"
            rate = f", {100 * (y / x - 1) / hours:+.1f} %/h" if hours > 0 else ""
            return f"{x:.0f} -> {y:.0f} (x{y / x:.2f}{rate})"

        rows.append(f"| {first['program']} | {base['minutes'] / 60:.2f} h | {last['minutes'] / 60:.2f} h | " +
                    " | ".join(cell(a.get(r, 0), b.get(r, 0)) for r in roles) + f" | {cell(base['mib'], last['mib'])} |")
    return "\n".join(rows)


def slope(points):
    """Least-squares slope of (hours, MiB) points, in MiB an hour."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def trend(name, samples, minutes):
    """Each program start's trend over its last `minutes`, on the draws of
    the same game as its last (the pages differ in size): MiB an hour by a
    least-squares line, and that as a share of the line's start."""
    roles = roles_of(samples)
    rows = [f"| {name}: program start, last {minutes:.0f} minutes | draws | " + " | ".join(roles) + " | all |",
            "|---|---|" + "---|" * (len(roles) + 1)]
    for life in lives(samples):
        last = life[-1]
        window = [s for s in life if s["family"] == last["family"] and s["minutes"] >= last["minutes"] - minutes]

        def cell(values):
            points = [(s["minutes"] / 60, v) for s, v in zip(window, values)]
            if len(points) < 3:
                return "-"
            per_hour = slope(points)
            # The line's value where the window starts.
            start = sum(values) / len(values) + per_hour * (points[0][0] - sum(x for x, _ in points) / len(points))
            return f"{per_hour:+.0f} MiB/h ({100 * per_hour / start:+.0f} %/h)" if start > 0 else "-"

        rows.append(f"| {last['program']} | {len(window)} | " +
                    " | ".join(cell([by_role(s).get(r, 0) for s in window]) for r in roles) +
                    f" | {cell([s['mib'] for s in window])} |")
    return "\n".join(rows)


def chart(runs, png):
    fig, axes = plt.subplots(len(runs), 1, figsize=(10, 3.2 * len(runs)), squeeze=False, sharex=True)
    for ax, (name, samples) in zip(axes[:, 0], runs):
        hours = [s["minutes"] / 60 for s in samples]
        for r in roles_of(samples):
            ax.plot(hours, [by_role(s).get(r, 0) for s in samples], marker=".", markersize=3, linewidth=1, label=r)
        ax.plot(hours, [s["mib"] for s in samples], linewidth=1.5, color="black", label="all")
        for life in lives(samples)[1:]:
            ax.axvline(life[0]["minutes"] / 60, color="grey", linestyle="--", linewidth=0.8)
        ax.set_title(name, fontsize=10)
        ax.set_ylabel("MiB (anon + shared PSS)")
        ax.set_ylim(bottom=0)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.01, 1))
    axes[-1, 0].set_xlabel("hours since the run started (dashed: program started again)")
    fig.tight_layout()
    fig.savefig(png, dpi=80)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("runs", nargs="+", help="soak --out folders with memory.jsonl")
    parser.add_argument("--png", required=True)
    parser.add_argument("--every", type=float, default=10, help="minutes between the table's rows")
    parser.add_argument("--trend", type=float, default=30, help="minutes at each program start's end for the trend")
    args = parser.parse_args()
    runs = [(pathlib.Path(r).name, load(r)) for r in args.runs]
    for name, samples in runs:
        if not samples:
            raise SystemExit(f"{name}: no samples in memory.jsonl")
        print(table(name, samples, args.every), end="\n\n")
        print(growth(name, samples), end="\n\n")
        print(trend(name, samples, args.trend), end="\n\n")
    chart(runs, args.png)


if __name__ == "__main__":
    main()
