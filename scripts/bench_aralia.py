"""Runs and tabulates the Aralia benchmark for scripts/bench-aralia.

Every run is a whole `zorvi-cli analyze` process: its wall time and the peak
resident memory the kernel reports for it. With a baseline build the two
builds run in turn on each tree, which of them goes first alternating from
round to round, so that a change of machine load touches both alike.
"""

import argparse
import json
import os
import resource
import signal
import statistics
import subprocess
import threading
import sys
import tempfile
import time

P_TOP_TOLERANCE = 1e-9


def run_once(cli, tree, limit, out_path, stats_path=None):
    """One analysis; (exit status or None on timeout, seconds, peak RSS MiB).

    The peak comes from /usr/bin/time's own child: a process forked from this
    one would start with this one's resident size as its high-water mark.
    """
    rss_path = out_path + ".rss"
    args = ["/usr/bin/time", "-f", "%M", "-o", rss_path, cli, "analyze", tree]
    if stats_path:
        args += ["--stats", stats_path]
    with open(out_path, "wb") as out, open(out_path + ".err", "wb") as err:
        start = time.monotonic()
        child = subprocess.Popen(args, stdout=out, stderr=err, start_new_session=True)
        # A blocking wait returns the moment the child ends (a wait with a
        # timeout polls, in sleeps of up to 50 ms, which a short run would
        # pay); a timer kills the child at the limit.
        timed_out = threading.Event()

        def stop():
            timed_out.set()
            os.killpg(child.pid, signal.SIGKILL)

        timer = threading.Timer(limit, stop)
        timer.start()
        status = child.wait()
        seconds = time.monotonic() - start
        timer.cancel()
        if timed_out.is_set():
            status, seconds = None, limit
    try:
        with open(rss_path) as f:
            rss_mib = int(f.read().split()[-1]) / 1024
    except (OSError, ValueError, IndexError):
        rss_mib = 0.0
    if os.path.exists(rss_path):
        os.remove(rss_path)
    return status, seconds, rss_mib


def supports_stats(cli):
    shown = subprocess.run([cli, "analyze", "--help"], capture_output=True, text=True)
    return "--stats" in shown.stdout + shown.stderr


def outcome_of(status, out_path, limit):
    """Our outcome as (label, value): result, too_many_cut_sets N, timeout, failed."""
    if status is None:
        return f"timeout {limit} s", None
    try:
        with open(out_path) as f:
            out = json.load(f)
    except (OSError, ValueError):
        out = None
    if status == 0 and isinstance(out, dict):
        return "result", out
    if status == 1 and isinstance(out, list) and len(out) == 1:
        kind = out[0].get("kind")
        if kind == "too_many_cut_sets":
            return f"too_many_cut_sets {out[0]['count']}", out[0]["count"]
        return kind, None
    with open(out_path + ".err") as f:
        err = f.read().strip().splitlines()
    reason = err[-1].rsplit(".tree.json: ", 1)[-1][:60] if err else ""
    return f"failed (exit {status}{': ' + reason if reason else ''})", None


def expected_label(expect):
    if expect is None:
        return "unknown"
    if expect == "result":
        return "result"
    return f"too_many_cut_sets {expect['too_many_cut_sets']}"


def matches(label, value, ref):
    expect = ref.get("engine_expect")
    if expect is None or value is None:
        return "n/a"
    if expect == "result":
        if label != "result":
            return "no"
        faults = []
        if ref.get("mcs") is not None and len(value["min_cut_sets"]) != ref["mcs"]:
            faults.append(f"{len(value['min_cut_sets'])} cut sets")
        if ref.get("mps") is not None and len(value["min_path_sets"]) != ref["mps"]:
            faults.append(f"{len(value['min_path_sets'])} path sets")
        quantitative = value.get("quantitative")
        if ref.get("p_top") is not None and quantitative is not None:
            ours = quantitative["top_probability"]
            if abs(ours - ref["p_top"]) > P_TOP_TOLERANCE * abs(ref["p_top"]):
                faults.append(f"p_top {ours!r}")
        return "yes" if not faults else "no: " + ", ".join(faults)
    return "yes" if value == expect["too_many_cut_sets"] else "no"


def number(x, digits=2):
    return "—" if x is None else f"{x:.{digits}f}"


def reference_seconds(ref):
    if ref.get("scram_seconds") is not None:
        return number(ref["scram_seconds"])
    at = ref.get("scram_analysis_seconds")
    return ">120" + (f" (count at {at:.1f})" if at is not None else "")


def nodes_text(stats):
    if not stats:
        return "—"
    keys = ("bdd_nodes", "cut_family_nodes", "dual_bdd_nodes", "path_family_nodes")
    return " / ".join(str(stats[k]) if stats.get(k) is not None else "—" for k in keys)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--baseline-cli", default="")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--limit", type=float, default=120)
    parser.add_argument("--mem-limit-gib", type=int, default=16)
    parser.add_argument("--trees-dir", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("trees", nargs="+")
    a = parser.parse_args()
    # Set here and inherited by every run: a hook run in each child would make
    # Python fork and run code before the exec, some 15 ms a run, in the timing.
    cap = a.mem_limit_gib * 1024 ** 3
    resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    with open(a.reference) as f:
        reference = json.load(f)
    builds = {"new": a.cli}
    if a.baseline_cli:
        builds["base"] = a.baseline_cli
    with_stats = supports_stats(a.cli)
    work = tempfile.mkdtemp(prefix="bench-aralia.")

    runs = {(name, build): [] for name in a.trees for build in builds}
    outcomes = {}
    stats = {}
    for name in a.trees:
        tree = os.path.join(a.trees_dir, f"{name}.tree.json")
        if not os.path.isfile(tree):
            sys.exit(f"bench-aralia: no tree {tree}")
        print(f"bench-aralia: {name}", file=sys.stderr)
        for r in range(a.rounds):
            order = list(builds) if r % 2 == 0 else list(reversed(builds))
            for build in order:
                out = os.path.join(work, f"{name}.{build}.out")
                stats_path = os.path.join(work, f"{name}.stats.json") \
                    if build == "new" and with_stats and r == 0 else None
                status, seconds, rss = run_once(builds[build], tree, a.limit, out,
                                                stats_path)
                runs[(name, build)].append((seconds, rss))
                if r == 0:
                    outcomes[(name, build)] = outcome_of(status, out, a.limit)
                if stats_path and os.path.isfile(stats_path):
                    with open(stats_path) as f:
                        stats[name] = json.load(f)
                os.remove(out)
                os.remove(out + ".err")

    def median(name, build, i):
        return statistics.median(run[i] for run in runs[(name, build)])

    baseline = "base" in builds
    if baseline:
        print("| tree | outcome | new s | base s | new/base s | new MB | base MB | new/base MB "
              "| nodes: BDD / cut family / dual BDD / path family | ref s | ref MB | matches |")
        print("|---|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---|")
    else:
        print("| tree | our s | our RSS MB | our outcome "
              "| nodes: BDD / cut family / dual BDD / path family | ref s | ref calc s "
              "| ref RSS MB | expected | matches |")
        print("|---|---:|---:|---|---|---:|---:|---:|---|---|")
    ratios = []
    for name in a.trees:
        ref = reference.get(name, {})
        label, value = outcomes[(name, "new")]
        seconds, rss = median(name, "new", 0), median(name, "new", 1)
        agree = matches(label, value, ref)
        if not baseline:
            print(f"| {name} | {seconds:.2f} | {rss:.1f} | {label} | {nodes_text(stats.get(name))} "
                  f"| {reference_seconds(ref)} | {number(ref.get('scram_calc_seconds'), 3)} "
                  f"| {number(ref.get('scram_rss_mb'), 1)} "
                  f"| {expected_label(ref.get('engine_expect'))} | {agree} |")
            continue
        base_label, _ = outcomes[(name, "base")]
        base_seconds, base_rss = median(name, "base", 0), median(name, "base", 1)
        ratio = seconds / base_seconds if base_seconds else None
        if label == "result" and ratio is not None:
            ratios.append((ratio, name))
        shown = label if label == base_label else f"{label} (base: {base_label})"
        print(f"| {name} | {shown} | {seconds:.3f} | {base_seconds:.3f} | {number(ratio)} "
              f"| {rss:.1f} | {base_rss:.1f} | {number(rss / base_rss if base_rss else None)} "
              f"| {nodes_text(stats.get(name))} | {reference_seconds(ref)} "
              f"| {number(ref.get('scram_rss_mb'), 1)} | {agree} |")
    if ratios:
        worst, worst_name = max(ratios)
        print(f"\nResult trees: {len(ratios)}; median wall ratio new/base "
              f"{statistics.median(r for r, _ in ratios):.2f}; worst {worst:.2f} ({worst_name}); "
              f"median of {a.rounds} run(s) per tree and build.")


if __name__ == "__main__":
    main()
