#!/usr/bin/python3
"""The program's benchmarks under Wine on the current X display, then one table of every
figure against its budget, the native benchmarks' figures included: the EvaluateCard medians
and verinum-check on a big file against wc -l (bench/batch/batch_bench.py).

Usage: app_bench.py VERINUM_EXE BARE_DIALOG_EXE CHECK_BENCH_EXE EVALUATE_CARD_JSON BATCH_JSON
                    [RUNS] [--compare OTHER_VERINUM_EXE] [--compare-enter OTHER_CHECK_BENCH_EXE]

--compare starts another build of Verinum.exe (one kept aside from before a change) in the
same rounds as the other two, so that its start-up is measured side by side with theirs.
--compare-enter runs that build's check-bench.exe right after this one's, for its Enter to
verdict beside this build's.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW_TIMEOUT = 30  # seconds


def wine_environment():
    env = dict(os.environ)
    env.update(WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    return env


def window_shown(caption):
    """Whether a window of that caption is mapped on the X server."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                          capture_output=True).returncode == 0


def start_up_seconds(exe, caption, attempts=3):
    """From process start until its window is mapped on the X server; then ends it. Started
    and killed in quick succession, a Wine program now and then ends at once without a window
    (the bare dialog as well, about one start in a thousand here): such a start is taken again."""
    for attempt in range(1, attempts + 1):
        start = time.monotonic()
        program = subprocess.Popen(["wine", exe], env=wine_environment())
        while not window_shown(caption):
            if time.monotonic() - start > WINDOW_TIMEOUT:
                program.kill()
                sys.exit(f"app_bench: {exe} showed no window {caption!r}")
            if program.poll() is not None:
                break
            time.sleep(0.002)
        else:
            shown = time.monotonic() - start
            # How it ends is not measured; ending it outright leaves nothing to go wrong.
            program.kill()
            program.wait()
            return shown
        print(f"app_bench: {exe} ended (status {program.returncode}) without a window "
              f"(attempt {attempt} of {attempts})", file=sys.stderr)
    sys.exit(f"app_bench: {exe} showed no window {caption!r}")


def start_up(programs, runs):
    """Median start-up of each (exe, caption). Each round starts every program once, the
    order turned by one every round so that none always goes first."""
    times = {exe: [] for exe, _ in programs}
    for exe, caption in programs:  # the first start of each loads its DLLs from disk
        start_up_seconds(exe, caption)
    for round_ in range(runs):
        turn = round_ % len(programs)
        for exe, caption in programs[turn:] + programs[:turn]:
            times[exe].append(start_up_seconds(exe, caption))
    return {exe: statistics.median(seconds) for exe, seconds in times.items()}


def check_bench(exe):
    # A file, not a pipe: a Wine process started on the way could hold a pipe open.
    with tempfile.TemporaryFile("w+") as output:
        subprocess.run(["wine", exe], env=wine_environment(), stdout=output, check=True)
        output.seek(0)
        return {name: float(value) for name, value in (line.split() for line in output)}


def evaluate_card_medians(path):
    """Median time (ns) and allocations of each EvaluateCard case, by case name."""
    with open(path) as file:
        report = json.load(file)
    return {b["run_name"].split("/")[-1]: (b["real_time"], b.get("allocs/check", 0.0))
            for b in report["benchmarks"] if b.get("aggregate_name") == "median"}


def batch_rows(batch, verdict):
    """verinum-check's medians against wc -l's on the same file, from batch_bench.py."""
    medians = batch["medians"]
    wc = medians["wc -l"]
    rows = []
    for name, budget in (("verinum-check", 6), ("verinum-check --tsv", 10),
                         ("verinum-check --tsv --mask", 10)):
        ratio = medians[name] / wc
        rows.append((f"{name}, {batch['lines']:,} lines, median of {batch['rounds']}",
                     f"{medians[name]:.3f} s vs wc -l {wc:.3f} s = {ratio:.1f}x",
                     f"{budget}x", verdict(ratio <= budget)))
    rows.append(("  cat on the same file", f"{medians['cat']:.3f} s = "
                 f"{medians['cat'] / wc:.1f}x", "(for reference)", ""))
    if batch.get("log_bytes"):
        log_wc = medians["wc -l, log"]
        ratio = medians["verinum-check --redact"] / log_wc
        rows.append((f"verinum-check --redact, {batch['log_bytes'] / 1e6:.0f} MB log, median of "
                     f"{batch['rounds']}", f"{medians['verinum-check --redact']:.3f} s vs wc -l "
                     f"{log_wc:.3f} s = {ratio:.1f}x", "4x", verdict(ratio <= 4)))
    if batch["other"]:
        other = os.path.basename(batch["other"])
        for name in ("other", "other --tsv"):
            rows.append((f"  the same, {other}{name[5:]}, in the same rounds",
                         f"{medians[name]:.3f} s = {medians[name] / wc:.1f}x",
                         "(for comparison)", ""))
    if batch.get("previous"):
        previous = os.path.basename(batch["previous"])
        for name in ("previous", "previous --tsv", "previous --tsv --mask"):
            rows.append((f"  the same, {previous}{name[8:]} (verdicts of before), same rounds",
                         f"{medians[name]:.3f} s = {medians[name] / wc:.1f}x",
                         "(for comparison)", ""))
    return rows


def table(rows):
    widths = [max(len(row[i]) for row in rows) for i in range(4)]
    lines = ["  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip()
             for row in rows]
    lines.insert(1, "  ".join("-" * width for width in widths))
    return "\n".join(lines)


def main():
    args = sys.argv[1:]

    def option(name):
        if name not in args:
            return None
        at = args.index(name)
        if at + 1 >= len(args):
            sys.exit(__doc__)
        value = args[at + 1]
        del args[at:at + 2]
        return value
    compare = option("--compare")
    compare_enter = option("--compare-enter")
    if len(args) not in (5, 6):
        sys.exit(__doc__)
    verinum, bare, check_exe, evaluate_json, batch_json = args[:5]
    runs = int(args[5]) if len(args) == 6 else 15

    # The display's Wine server and desktop, started by scripts/with-xvfb.sh, serve all runs,
    # so that no run pays for starting them.
    programs = [(verinum, " Verinum"), (bare, "Bare dialog")]
    if compare:
        programs.append((compare, " Verinum"))
    starts = start_up(programs, runs)
    verinum_start, bare_start = starts[verinum], starts[bare]
    check = check_bench(check_exe)
    other_check = check_bench(compare_enter) if compare_enter else None
    evaluate = evaluate_card_medians(evaluate_json)
    with open(batch_json) as file:
        batch = json.load(file)

    def verdict(met):
        return "yes" if met else "NO"

    rows = [("what", "measured", "budget", "met")]
    for case in ("separated19_dashes", "separated19_blanks"):
        what = f"EvaluateCard, 19 chars ({case.split('_')[1]}), median"
        budget = "1 ns/byte, 0 allocations"
        if case not in evaluate:  # left out by a benchmark filter
            rows.append((what, "not run", budget, "?"))
            continue
        ns, allocs = evaluate[case]
        rows.append((what, f"{ns:.1f} ns = {ns / 19:.2f} ns/byte, {allocs:g} allocations",
                     budget, verdict(ns <= 19 and allocs == 0)))
    rows.extend(batch_rows(batch, verdict))
    ratio = verinum_start / bare_start
    rows.append((f"start-up to window shown, median of {runs}",
                 f"{verinum_start * 1000:.0f} ms vs bare dialog {bare_start * 1000:.0f} ms"
                 f" = {ratio:.2f}x", "1.3x", verdict(ratio <= 1.3)))
    if compare:
        other = starts[compare]
        rows.append((f"  the same, {os.path.basename(compare)}, in the same rounds",
                     f"{other * 1000:.0f} ms vs bare dialog {bare_start * 1000:.0f} ms"
                     f" = {other / bare_start:.2f}x", "(for comparison)", ""))
    rows.append(("Enter to verdict text, in process, median",
                 f"{check['enter_to_verdict_us'] / 1000:.3f} ms", "1 ms",
                 verdict(check["enter_to_verdict_us"] < 1000)))
    if other_check:
        rows.append((f"  the same, {os.path.basename(compare_enter)}, run right after",
                     f"{other_check['enter_to_verdict_us'] / 1000:.3f} ms", "(for comparison)", ""))
    rows.append(("Enter to verdict painted, in process, median",
                 f"{check['enter_to_verdict_painted_us'] / 1000:.3f} ms", "(for reference)", ""))
    if other_check:
        rows.append((f"  the same, {os.path.basename(compare_enter)}, run right after",
                     f"{other_check['enter_to_verdict_painted_us'] / 1000:.3f} ms",
                     "(for comparison)", ""))
    before, after = check["private_bytes_before"], check["private_bytes_after"]
    cycles = f"{check['cycles']:,.0f} edit-and-check cycles"
    rows.append((f"{cycles}: private bytes",
                 f"{before / 1024:,.0f} -> {after / 1024:,.0f} KiB ({(after - before) / 1024:+,.0f})",
                 "flat (< +256 KiB)", verdict(after - before < 256 * 1024)))
    gdi_before, gdi_after = check["gdi_objects_before"], check["gdi_objects_after"]
    if gdi_before < 0:
        rows.append((f"{cycles}: GDI objects", "not measurable here", "flat", "?"))
    else:
        rows.append((f"{cycles}: GDI objects", f"{gdi_before:.0f} -> {gdi_after:.0f}",
                     "flat", verdict(gdi_after <= gdi_before)))
    print()
    print(table(rows))


if __name__ == "__main__":
    main()
