#!/usr/bin/python3
"""Measures vemtaro-index against Debian's python3-more-itertools, in one run,
on the same generated file of random 6-of-49 lines, and prints the ratios as
a Markdown table.

Usage: compare_more_itertools.py VEMTARO-INDEX BENCH-CLI [LINES]

- batch rank, reading and writing included, against combination_index called
  once per line (the calls alone, and with Python's own reading and writing);
- batch unrank against nth_combination called once per index (the calls
  alone, and with Python's own reading and writing), and the unranking alone
  in memory (bench_cli) against the same calls;
- the in-memory rank of 7 of 99 against a lookup in a precomputed table
  (bench_cli, Google Benchmark);
- the peak memory of a batch of 100,000 lines against LINES (1,000,000), and
  of one line of 64 MiB.

Times are processor time, the program's own (user and system) or Python's,
the best of five runs (three for Python): the machine may be shared, and waiting for a
processor is no one's work. Wall times are printed beside them. Both
programs' answers are compared line by line before any figure is printed.
"""
import json
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

import more_itertools
from more_itertools import combination_index, nth_combination

BALLS, SIZE = 49, 6
POOL = range(1, BALLS + 1)
RUNS = 5
UNRANK_GROUP = 32  # BM_ExactUnrankMany unranks this many per call
PYTHON_RUNS = 3  # each takes seconds
TIME = "/usr/bin/time"  # GNU time, Debian's package time


def generate(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        for _ in range(count):
            out.write(" ".join(map(str, sorted(rng.sample(POOL, SIZE)))) + "\n")


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_timed(argv, output_path):
    """Runs a program with its output to a file; its processor and wall times."""
    with open(output_path, "wb") as out:
        cpu, wall = children_cpu(), time.perf_counter()
        subprocess.run(argv, stdout=out, check=True)
        return children_cpu() - cpu, time.perf_counter() - wall


def run_peak(argv, output_path):
    """Runs a program with its output to a file; its peak RSS in KiB.

    The peak comes from GNU time, which starts the program from its own small
    process: a child of this one would count this process's memory as its own
    until it runs the program."""
    with tempfile.NamedTemporaryFile("r") as peak, open(output_path, "wb") as out:
        subprocess.run([TIME, "-f", "%M", "-o", peak.name] + argv, stdout=out, check=True)
        return int(peak.read().split()[-1])


def best(measure, runs=RUNS):
    """The least processor time of the runs, and the wall time of that run."""
    return min(measure() for _ in range(runs))


def timed(function):
    cpu, wall = time.process_time(), time.perf_counter()
    function()
    return time.process_time() - cpu, time.perf_counter() - wall


def python_rank_with_io(source, target):
    with open(source) as lines, open(target, "w") as out:
        for line in lines:
            out.write(f"{combination_index(tuple(map(int, line.split())), POOL) + 1}\n")


def python_unrank_with_io(source, target):
    with open(source) as lines, open(target, "w") as out:
        for line in lines:
            out.write(" ".join(map(str, nth_combination(POOL, SIZE, int(line) - 1))) + "\n")


def bench_cli_best(bench_cli):
    """The least processor time per call, over repetitions interleaved at random."""
    report = subprocess.run(
        [bench_cli, "--benchmark_filter=BM_TableLookupRank|BM_ExactRank|BM_ExactUnrankMany", "--benchmark_format=json",
         "--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True).stdout
    best_ns = {}
    for entry in json.loads(report)["benchmarks"]:
        if entry.get("run_type") == "iteration":
            name = entry["run_name"]
            best_ns[name] = min(best_ns.get(name, float("inf")), entry["cpu_time"])
    return best_ns["BM_TableLookupRank"], best_ns["BM_ExactRank"], best_ns["BM_ExactUnrankMany"] / UNRANK_GROUP


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, bench_cli = sys.argv[1], sys.argv[2]
    lines = int(sys.argv[3]) if len(sys.argv) == 4 else 1_000_000
    rank = [program, "rank", "--balls", str(BALLS), "--size", str(SIZE), "--file"]
    unrank = [program, "unrank", "--balls", str(BALLS), "--size", str(SIZE), "--file"]

    # In memory where there is a tmpfs: writing back to a disk would time the disk.
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as work:
        big, small = os.path.join(work, "draws.txt"), os.path.join(work, "draws-100k.txt")
        ranks, combinations = os.path.join(work, "ranks.txt"), os.path.join(work, "combinations.txt")
        generate(big, lines, 49)
        generate(small, lines // 10, 49)

        ours_rank = best(lambda: run_timed(rank + [big], ranks))
        ours_unrank = best(lambda: run_timed(unrank + [ranks], combinations))
        rss_big = run_peak(rank + [big], os.path.join(work, "big.txt"))
        rss_small = run_peak(rank + [small], os.path.join(work, "small.txt"))

        with open(big) as f:
            tuples = [tuple(map(int, line.split())) for line in f]
        with open(ranks) as f:
            indexes = [int(line) for line in f]
        # The same answers, line by line, before any figure.
        python_ranks = [combination_index(x, POOL) + 1 for x in tuples]
        if python_ranks != indexes:
            sys.exit("vemtaro-index rank and combination_index disagree")
        with open(combinations) as f:
            if [tuple(map(int, line.split())) for line in f] != tuples:
                sys.exit("vemtaro-index unrank does not give back the combinations")
        if [nth_combination(POOL, SIZE, i - 1) for i in indexes[:10000]] != tuples[:10000]:
            sys.exit("nth_combination disagrees")

        python_rank = best(lambda: timed(lambda: [combination_index(x, POOL) for x in tuples]), PYTHON_RUNS)
        python_rank_io = best(lambda: timed(lambda: python_rank_with_io(big, os.path.join(work, "python.txt"))), PYTHON_RUNS)
        python_unrank = best(lambda: timed(lambda: [nth_combination(POOL, SIZE, i - 1) for i in indexes]), PYTHON_RUNS)
        python_unrank_io = best(lambda: timed(lambda: python_unrank_with_io(ranks, os.path.join(work, "python-unrank.txt"))),
                                PYTHON_RUNS)
        with open(os.path.join(work, "python-unrank.txt"), "rb") as theirs, open(combinations, "rb") as ours:
            if theirs.read() != ours.read():
                sys.exit("vemtaro-index unrank and nth_combination write different files")

        # One line of 64 MiB: the numbers far apart.
        long_line = os.path.join(work, "long.txt")
        with open(long_line, "w") as f:
            f.write("1" + " " * (64 << 20) + "2 3 4 5 6\n")
        rss_long = run_peak(rank + [long_line], os.path.join(work, "long-out.txt"))

    table_ns, exact_ns, unrank_ns = bench_cli_best(bench_cli)

    def seconds(pair):
        cpu, wall = pair
        return f"{cpu:.2f} s ({wall:.2f} s wall)" if cpu >= 1 else f"{cpu * 1e3:.0f} ms ({wall * 1e3:.0f} ms wall)"

    print(f"more-itertools {more_itertools.__version__} ({more_itertools.__file__}), "
          f"Python {sys.version.split()[0]}, {lines:,} lines of {SIZE} of {BALLS}\n")
    print("| what | vemtaro-index | reference | ratio |")
    print("|---|---|---|---|")
    print(f"| batch rank, reading and writing included | {seconds(ours_rank)} "
          f"| `combination_index` once per line: {seconds(python_rank)} | {python_rank[0] / ours_rank[0]:.0f}× faster |")
    print(f"| the same, Python reading and writing too | {seconds(ours_rank)} "
          f"| {seconds(python_rank_io)} | {python_rank_io[0] / ours_rank[0]:.0f}× faster |")
    print(f"| batch unrank, reading and writing included | {seconds(ours_unrank)} "
          f"| `nth_combination` once per index: {seconds(python_unrank)} | {python_unrank[0] / ours_unrank[0]:.0f}× faster |")
    print(f"| the same, Python reading and writing too | {seconds(ours_unrank)} "
          f"| {seconds(python_unrank_io)} | {python_unrank_io[0] / ours_unrank[0]:.0f}× faster |")
    nth_ns = python_unrank[0] / lines * 1e9
    print(f"| unrank in memory, 6 of 49 | {unrank_ns:.1f} ns | `nth_combination`: {nth_ns:.0f} ns "
          f"| {nth_ns / unrank_ns:.0f}× faster |")
    print(f"| in-memory rank of 7 of 99 | {exact_ns:.1f} ns | precomputed-table lookup: {table_ns:.1f} ns "
          f"| {exact_ns / table_ns:.2f}× the lookup's time |")
    print(f"| peak memory, batch rank | {lines:,} lines: {rss_big / 1024:.1f} MiB "
          f"| {lines // 10:,} lines: {rss_small / 1024:.1f} MiB | {rss_big / rss_small:.2f}× |")
    print(f"| peak memory, one line of 64 MiB | {rss_long / 1024:.1f} MiB | | |")


if __name__ == "__main__":
    main()
