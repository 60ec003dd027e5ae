#!/usr/bin/python3
"""Measures vemtaro-index side by side in one run, on the same generated file
of random 6-of-49 lines, and prints the figures as a Markdown table:

- its routes: --file, a redirect of the standard input and a pipe, against
  `wc -l` on the same file;
- against Debian's python3-more-itertools: combination_index and
  nth_combination called once per line (the calls alone, and with Python's
  own reading and writing);
- against what an analyst would write with pandas: its C reader, a numpy
  table of binomials for the lookup, and its writer;
- the in-memory rank of 7 of 99 against a lookup in a precomputed table, and
  unranking in memory (bench_cli, Google Benchmark);
- the least the job takes: floor_cli, the same reading, arithmetic and
  writing with nothing else, on the same files;
- the peak memory of a batch of LINES (1,000,000) lines against a tenth of
  them, and of one line of 64 MiB.

Usage: compare_cli.py VEMTARO-INDEX BENCH-CLI FLOOR-CLI [LINES]

Times are processor time, the measured process's own (user and system),
the best of five runs (three for Python): the machine may be shared, and
waiting for a processor is no one's work. Every program's answers are
compared line by line before any figure is printed.
"""
import json
import math
import os
import random
import subprocess
import sys
import tempfile
import time

import more_itertools
import numpy
import pandas
from more_itertools import combination_index, nth_combination

BALLS, SIZE = 49, 6
POOL = range(1, BALLS + 1)
RUNS = 5
PYTHON_RUNS = 3  # each takes seconds
UNRANK_GROUP = 32  # BM_ExactUnrankMany unranks this many per call
TIME = "/usr/bin/time"  # GNU time, Debian's package time


def generate(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        for _ in range(count):
            out.write(" ".join(map(str, sorted(rng.sample(POOL, SIZE)))) + "\n")


def cpu_of(process):
    """Waits for one child; its own processor time, and nothing of the others."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{process.args} failed")
    return usage.ru_utime + usage.ru_stime


def run_file(argv, output_path, stdin_path=None):
    """A program with its output to a file and its input from one, or none."""
    with open(output_path, "wb") as out, open(stdin_path or os.devnull, "rb") as source:
        return cpu_of(subprocess.Popen(argv, stdin=source, stdout=out))


def run_pipe(argv, input_path, output_path):
    """A program reading a pipe that `cat` fills; the program's time only."""
    with open(output_path, "wb") as out:
        cat = subprocess.Popen(["cat", input_path], stdout=subprocess.PIPE)
        program = subprocess.Popen(argv, stdin=cat.stdout, stdout=out)
        cat.stdout.close()
        seconds = cpu_of(program)
        cat.wait()
        return seconds


def run_peak(argv, output_path):
    """A program's peak memory in KiB, from GNU time, which starts it from
    its own small process (a child of this one would count this process's
    memory as its own until it runs the program)."""
    with tempfile.NamedTemporaryFile("r") as peak, open(output_path, "wb") as out:
        subprocess.run([TIME, "-f", "%M", "-o", peak.name] + argv, stdout=out, check=True)
        return int(peak.read().split()[-1])


def best(measure, runs=RUNS):
    return min(measure() for _ in range(runs))


def python_cpu(function):
    start = time.process_time()
    function()
    return time.process_time() - start


def python_rank_with_io(source, target):
    with open(source) as lines, open(target, "w") as out:
        for line in lines:
            out.write(f"{combination_index(tuple(map(int, line.split())), POOL) + 1}\n")


def python_unrank_with_io(source, target):
    with open(source) as lines, open(target, "w") as out:
        for line in lines:
            out.write(" ".join(map(str, nth_combination(POOL, SIZE, int(line) - 1))) + "\n")


def pandas_rank(source, target):
    """The lexicographic index from 1, C(N, k) - sum of C(N - x_i, k - i),
    looked up in a numpy table of binomials for the whole column at once."""
    table = numpy.array([[math.comb(n, k) for k in range(SIZE + 1)] for n in range(BALLS + 1)], dtype=numpy.int64)
    numbers = pandas.read_csv(source, sep=" ", header=None, engine="c", dtype=numpy.int64).to_numpy()
    index = table[BALLS, SIZE] - sum(table[BALLS - numbers[:, i], SIZE - i] for i in range(SIZE))
    pandas.Series(index).to_csv(target, index=False, header=False)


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


def same_file(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    program, bench_cli, floor_cli = sys.argv[1], sys.argv[2], sys.argv[3]
    lines = int(sys.argv[4]) if len(sys.argv) == 5 else 1_000_000
    rank = [program, "rank", "--balls", str(BALLS), "--size", str(SIZE)]
    unrank = [program, "unrank", "--balls", str(BALLS), "--size", str(SIZE)]

    # In memory where there is a tmpfs: writing back to a disk would time the disk.
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as work:
        def path(name):
            return os.path.join(work, name)

        big, small = path("draws.txt"), path("draws-small.txt")
        generate(big, lines, 49)
        generate(small, lines // 10, 49)

        # The routes, taking turns so that a change of load falls on all.
        times = {name: float("inf") for name in
                 ("wc", "rank file", "rank redirect", "rank pipe", "unrank file", "unrank pipe", "rank floor",
                  "unrank floor")}
        for _ in range(RUNS):
            for name, measure in (
                    ("wc", lambda: run_file(["wc", "-l", big], path("wc.txt"))),
                    ("rank file", lambda: run_file(rank + ["--file", big], path("ranks.txt"))),
                    ("rank redirect", lambda: run_file(rank, path("ranks-redirect.txt"), big)),
                    ("rank pipe", lambda: run_pipe(rank, big, path("ranks-pipe.txt"))),
                    ("unrank file", lambda: run_file(unrank + ["--file", path("ranks.txt")], path("combinations.txt"))),
                    ("unrank pipe", lambda: run_pipe(unrank, path("ranks.txt"), path("combinations-pipe.txt"))),
                    ("rank floor", lambda: run_file([floor_cli, "rank", str(BALLS), str(SIZE)], path("ranks-floor.txt"), big)),
                    ("unrank floor", lambda: run_file([floor_cli, "unrank", str(BALLS), str(SIZE)],
                                                      path("combinations-floor.txt"), path("ranks.txt")))):
                times[name] = min(times[name], measure())
        for copy in ("ranks-redirect.txt", "ranks-pipe.txt", "ranks-floor.txt"):
            if not same_file(path("ranks.txt"), path(copy)):
                sys.exit(f"vemtaro-index rank gives another file by {copy}")
        for copy in ("combinations-pipe.txt", "combinations-floor.txt"):
            if not same_file(path("combinations.txt"), path(copy)):
                sys.exit(f"vemtaro-index unrank gives another file by {copy}")
        if not same_file(path("combinations.txt"), big):
            sys.exit("vemtaro-index unrank does not give back the combinations")

        with open(big) as f:
            tuples = [tuple(map(int, line.split())) for line in f]
        with open(path("ranks.txt")) as f:
            indexes = [int(line) for line in f]
        # The same answers, line by line, before any figure.
        if [combination_index(x, POOL) + 1 for x in tuples] != indexes:
            sys.exit("vemtaro-index rank and combination_index disagree")
        if [nth_combination(POOL, SIZE, i - 1) for i in indexes[:10000]] != tuples[:10000]:
            sys.exit("nth_combination disagrees")
        pandas_rank(big, path("pandas.txt"))
        if not same_file(path("pandas.txt"), path("ranks.txt")):
            sys.exit("vemtaro-index rank and the pandas lookup disagree")

        python_rank = best(lambda: python_cpu(lambda: [combination_index(x, POOL) for x in tuples]), PYTHON_RUNS)
        python_rank_io = best(lambda: python_cpu(lambda: python_rank_with_io(big, path("python.txt"))), PYTHON_RUNS)
        python_unrank = best(lambda: python_cpu(lambda: [nth_combination(POOL, SIZE, i - 1) for i in indexes]), PYTHON_RUNS)
        python_unrank_io = best(lambda: python_cpu(lambda: python_unrank_with_io(path("ranks.txt"), path("python-unrank.txt"))),
                                PYTHON_RUNS)
        if not same_file(path("python-unrank.txt"), path("combinations.txt")):
            sys.exit("vemtaro-index unrank and nth_combination write different files")
        pandas_time = best(lambda: python_cpu(lambda: pandas_rank(big, path("pandas.txt"))), PYTHON_RUNS)

        rss_big = run_peak(rank + ["--file", big], path("big.txt"))
        rss_small = run_peak(rank + ["--file", small], path("small.txt"))
        # One line of 64 MiB: the numbers far apart.
        with open(path("long.txt"), "w") as f:
            f.write("1" + " " * (64 << 20) + "2 3 4 5 6\n")
        rss_long = run_peak(rank + ["--file", path("long.txt")], path("long-out.txt"))

    table_ns, exact_ns, unrank_ns = bench_cli_best(bench_cli)

    def ms(seconds):
        return f"{seconds:.2f} s" if seconds >= 1 else f"{seconds * 1e3:.1f} ms"

    ours = times["rank file"]
    print(f"Python {sys.version.split()[0]}, more-itertools {more_itertools.__version__}, pandas {pandas.__version__}, "
          f"numpy {numpy.__version__}; {lines:,} lines of {SIZE} of {BALLS}\n")
    print("| what | vemtaro-index | reference | ratio | target |")
    print("|---|---|---|---|---|")
    print(f"| batch rank, `--file` | {ms(ours)} | `wc -l` on the file: {ms(times['wc'])} "
          f"| {ours / times['wc']:.1f}× its time | within 3× |")
    print(f"| batch rank, a pipe | {ms(times['rank pipe'])} | `--file`: {ms(ours)} "
          f"| {times['rank pipe'] / ours:.2f}× its time | within 1.2× |")
    print(f"| batch rank, `< file` | {ms(times['rank redirect'])} | `--file`: {ms(ours)} "
          f"| {times['rank redirect'] / ours:.2f}× its time | |")
    print(f"| batch unrank, a pipe | {ms(times['unrank pipe'])} | `--file`: {ms(times['unrank file'])} "
          f"| {times['unrank pipe'] / times['unrank file']:.2f}× its time | within 1.2× |")
    print(f"| batch rank, reading and writing included | {ms(ours)} | `combination_index` once per line: "
          f"{ms(python_rank)} | {python_rank / ours:.0f}× faster | 100× |")
    print(f"| the same, Python reading and writing too | {ms(ours)} | {ms(python_rank_io)} "
          f"| {python_rank_io / ours:.0f}× faster | 100× |")
    print(f"| the same | {ms(ours)} | pandas' C reader, a numpy table lookup, its writer: {ms(pandas_time)} "
          f"| {pandas_time / ours:.0f}× faster | 20× |")
    print(f"| batch unrank, reading and writing included | {ms(times['unrank file'])} | `nth_combination` once per index: "
          f"{ms(python_unrank)} | {python_unrank / times['unrank file']:.0f}× faster | 100× |")
    print(f"| the same, Python reading and writing too | {ms(times['unrank file'])} | {ms(python_unrank_io)} "
          f"| {python_unrank_io / times['unrank file']:.0f}× faster | 100× |")
    print(f"| the least the job takes (`floor_cli`), rank | {ms(times['rank floor'])} | `wc -l` on the file: "
          f"{ms(times['wc'])} | {times['rank floor'] / times['wc']:.1f}× its time | |")
    print(f"| the same, unrank | {ms(times['unrank floor'])} | `nth_combination` once per index: {ms(python_unrank)} "
          f"| {python_unrank / times['unrank floor']:.0f}× faster | |")
    nth_ns = python_unrank / lines * 1e9
    print(f"| unrank in memory, 6 of 49 | {unrank_ns:.1f} ns | `nth_combination`: {nth_ns:.0f} ns "
          f"| {nth_ns / unrank_ns:.0f}× faster | |")
    print(f"| in-memory rank of 7 of 99 | {exact_ns:.1f} ns | precomputed-table lookup: {table_ns:.1f} ns "
          f"| {exact_ns / table_ns:.2f}× the lookup's time | |")
    print(f"| peak memory, batch rank | {lines:,} lines: {rss_big / 1024:.1f} MiB "
          f"| {lines // 10:,} lines: {rss_small / 1024:.1f} MiB | {rss_big / rss_small:.2f}× | flat |")
    print(f"| peak memory, one line of 64 MiB | {rss_long / 1024:.1f} MiB | | | flat |")


if __name__ == "__main__":
    main()
