#!/usr/bin/python3
"""Times report, check and random against the targets they are held to, on
generated 6-of-49 files, and prints a Markdown table:

- report on 10,000 draws, its page included (target: under 100 ms);
- check of 1,000 and of 100,000 tickets against 10,000 draws (under 50 ms
  and under 2 s);
- random --count 1000000 against unrank of 1,000,000 indexes (within 3
  times).

Times are the program's processor time (user and system), the best of five
runs, as GNU time gives it (to a hundredth of a second); memory is its peak
resident size.

Usage: compare_statistics.py VEMTARO-INDEX
"""
import os
import random
import subprocess
import sys
import tempfile

RUNS = 5
GAME = ["--balls", "49", "--size", "6"]
TIME = "/usr/bin/time"  # GNU time, Debian's package time


def measure(arguments, stdout=subprocess.DEVNULL):
    """The best processor time of RUNS runs, in seconds, and the largest peak
    memory, in MiB, as GNU time reads them off the program alone (a child's
    own figures from Python would count the memory Python had when it
    forked)."""
    best, memory = None, 0
    with tempfile.NamedTemporaryFile("r") as figures:
        for _ in range(RUNS):
            subprocess.run([TIME, "-f", "%U %S %M", "-o", figures.name, *arguments], stdout=stdout,
                           stderr=subprocess.DEVNULL, check=True)
            figures.seek(0)
            user, system, kilobytes = figures.read().split()[-3:]
            seconds = float(user) + float(system)
            best = seconds if best is None else min(best, seconds)
            memory = max(memory, int(kilobytes) / 1024)
    return best, memory


def draws_file(path, count, rng):
    with open(path, "w") as out:
        for _ in range(count):
            out.write(" ".join(map(str, sorted(rng.sample(range(1, 50), 6)))) + "\n")


def main():
    program = sys.argv[1]
    rng = random.Random(25)
    with tempfile.TemporaryDirectory() as work:
        draws = os.path.join(work, "draws.txt")
        draws_file(draws, 10000, rng)
        tickets = {}
        for count in (1000, 100000):
            tickets[count] = os.path.join(work, f"tickets{count}.txt")
            draws_file(tickets[count], count, rng)
        indexes = os.path.join(work, "indexes.txt")
        with open(indexes, "w") as out:
            for _ in range(1000000):
                out.write(f"{rng.randrange(1, 13983817)}\n")
        page = os.path.join(work, "page.html")

        rows = []
        seconds, memory = measure([program, "report", *GAME, "--file", draws, "--html", page])
        rows.append(("report, 10,000 draws, with its page", seconds, memory, "under 100 ms", seconds < 0.1))
        for count, target in ((1000, 0.05), (100000, 2.0)):
            seconds, memory = measure([program, "check", *GAME, "--draws", draws, "--tickets", tickets[count]])
            rows.append((f"check, {count:,} tickets against 10,000 draws", seconds, memory,
                         f"under {target * 1000:g} ms", seconds < target))
        random_seconds, random_memory = measure([program, "random", *GAME, "--count", "1000000", "--seed", "1"])
        unrank_seconds, unrank_memory = measure([program, "unrank", *GAME, "--file", indexes])
        system_seconds, system_memory = measure([program, "random", *GAME, "--count", "1000000"])
        rows.append(("random, 1,000,000 tickets, seeded", random_seconds, random_memory,
                     f"within 3 x unrank ({unrank_seconds * 1000:.0f} ms, {unrank_memory:.1f} MiB)",
                     random_seconds <= 3 * unrank_seconds))
        rows.append(("random, 1,000,000 tickets, the system's source", system_seconds, system_memory,
                     "within 3 x unrank", system_seconds <= 3 * unrank_seconds))

    print("| what | processor time | peak memory | target | met |")
    print("|---|---|---|---|---|")
    for what, seconds, memory, target, met in rows:
        print(f"| {what} | {seconds * 1000:.0f} ms | {memory:.1f} MiB | {target} | {'yes' if met else '**no**'} |")


if __name__ == "__main__":
    main()
