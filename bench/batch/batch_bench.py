#!/usr/bin/python3
"""verinum-check on a big file, side by side with wc -l and cat on the same file: each reads
the file from standard input (in the page cache) and writes to /dev/null. The rounds run every
command once, the order turned by one every round; the medians and the ratios to wc -l are
printed and written to OUTPUT_JSON for the final table.

Usage: batch_bench.py VERINUM_CHECK INPUT OUTPUT_JSON [--compare OTHER_VERINUM_CHECK]
                      [--previous PREVIOUS_VERINUM_CHECK] [--rounds N] [--log LOG]

--log times verinum-check --redact on an application's log, side by side with wc -l on the
same log, in the same rounds.

--compare times another verinum-check (one kept aside from before a change) in the same
rounds, after making sure that it writes the same bytes and exits with the same status as
VERINUM_CHECK on the whole input, plain and with --tsv (not --mask, which it may not know);
any difference ends the benchmark.

--previous times a verinum-check from before a change of the verdicts themselves (of the
issuer table, say), plain, with --tsv and with --tsv --mask, in the same rounds; its output
differs by design and is not compared.
"""

import hashlib
import json
import os
import statistics
import subprocess
import sys
import time


def run_seconds(command, input_path):
    """The wall-clock time of one run, reading the file on standard input."""
    with open(input_path, "rb") as input_file:
        start = time.perf_counter()
        subprocess.run(command, stdin=input_file, stdout=subprocess.DEVNULL)
        return time.perf_counter() - start


def output_digest(command, input_path):
    """The sha256 and length of what the command writes, and its exit status."""
    digest = hashlib.sha256()
    length = 0
    with open(input_path, "rb") as input_file:
        process = subprocess.Popen(command, stdin=input_file, stdout=subprocess.PIPE)
        while block := process.stdout.read(1 << 20):
            digest.update(block)
            length += len(block)
        return digest.hexdigest(), length, process.wait()


def compare_outputs(check, other, input_path):
    for options in ([], ["--tsv"]):
        ours = output_digest([check] + options, input_path)
        theirs = output_digest([other] + options, input_path)
        name = " ".join(["verinum-check"] + options)
        if ours != theirs:
            sys.exit(f"batch_bench: {name} differs from {other}: "
                     f"{ours[1]:,} bytes, status {ours[2]} against "
                     f"{theirs[1]:,} bytes, status {theirs[2]}")
        print(f"batch_bench: {name} and {other} wrote the same {ours[1]:,} bytes "
              f"(sha256 {ours[0][:16]}...) and exited {ours[2]}")


def main():
    args = sys.argv[1:]
    options = {}
    for flag in ("--compare", "--previous", "--rounds", "--log"):
        if flag in args:
            at = args.index(flag)
            if at + 1 >= len(args):
                sys.exit(__doc__)
            options[flag] = args[at + 1]
            del args[at:at + 2]
    if len(args) != 3:
        sys.exit(__doc__)
    check, input_path, output_json = args
    rounds = int(options.get("--rounds", 7))
    other = options.get("--compare")
    previous = options.get("--previous")
    log = options.get("--log")

    # Each command with the file it reads.
    commands = {
        "wc -l": (["wc", "-l"], input_path),
        "cat": (["cat"], input_path),
        "verinum-check": ([check], input_path),
        "verinum-check --tsv": ([check, "--tsv"], input_path),
        "verinum-check --tsv --mask": ([check, "--tsv", "--mask"], input_path),
    }
    if log:
        commands["wc -l, log"] = (["wc", "-l"], log)
        commands["verinum-check --redact"] = ([check, "--redact"], log)
    if other:
        compare_outputs(check, other, input_path)
        commands["other"] = ([other], input_path)
        commands["other --tsv"] = ([other, "--tsv"], input_path)
    if previous:
        commands["previous"] = ([previous], input_path)
        commands["previous --tsv"] = ([previous, "--tsv"], input_path)
        commands["previous --tsv --mask"] = ([previous, "--tsv", "--mask"], input_path)

    with open(input_path, "rb") as input_file:
        lines = sum(block.count(b"\n") for block in iter(lambda: input_file.read(1 << 20), b""))
    names = list(commands)
    times = {name: [] for name in names}
    for name in names:  # once each before the rounds, so that each starts warm
        run_seconds(*commands[name])
    for round_ in range(rounds):
        turn = round_ % len(names)
        for name in names[turn:] + names[:turn]:
            times[name].append(run_seconds(*commands[name]))
    medians = {name: statistics.median(seconds) for name, seconds in times.items()}

    result = {"lines": lines, "bytes": os.path.getsize(input_path), "rounds": rounds,
              "medians": medians, "other": other, "previous": previous,
              "log_bytes": os.path.getsize(log) if log else None}
    with open(output_json, "w") as file:
        json.dump(result, file, indent=2)
    print(f"batch_bench: {lines:,} lines, {result['bytes'] / 1e6:.0f} MB, "
          f"median of {rounds} rounds")
    for name in names:
        label = name.replace("other", os.path.basename(other)) if other else name
        label = label.replace("previous", os.path.basename(previous)) if previous else label
        wc = medians["wc -l, log" if commands[name][1] == log else "wc -l"]
        print(f"  {label:<32} {medians[name]:6.3f} s  {medians[name] / wc:5.1f}x wc -l")


if __name__ == "__main__":
    main()
