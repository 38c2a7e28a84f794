#!/usr/bin/env python3
"""kld -e against wc -l on the same event file, plain and compressed.

Makes a corpus with bench/make_corpus.py, joins all its files into one event
file (events.oth: kld -e reads it whole) and packs that file with kldpack.
Then, in one run, times each kld given against `wc -l` over the same file,
the runs interleaved so that both meet the same load, and prints the median
of the ratios kld / wc (plain and compressed), the compressed throughput in
megabytes of plain text per second, and each program's peak memory for two
corpus sizes (the memory must not grow with the file).

    bench/kld_vs_wc.py [--kld build/bin/kld] [--kld another/build/bin/kld]
                       [--kldpack build/bin/kldpack] [--lines 1000000]
                       [--memory-lines 100000] [--repeat 9] [--day 7/4/1994]

Times are the CPU time (user and system) of each process, taken from its
resource usage when it ends; wall times are printed beside them. The goal is
kld within 3x of wc -l on the plain file.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOAL = 3.0


def run(argv, cwd, env):
    """Runs argv with its output thrown away; returns (CPU s, wall s)."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed with status {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, wall


def peak_memory(argv, cwd, env):
    """The peak resident memory of argv in KB, as GNU time reports it (the
    resource usage of a child of this process would count the memory of the
    Python process it was forked from)."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, cwd=cwd, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    return int(done.stderr.strip().splitlines()[-1])


def output_of(argv, cwd, env):
    return subprocess.run(argv, cwd=cwd, env=env, check=True, capture_output=True).stdout


def make_event_file(scratch, lines, kldpack):
    """The corpus of `lines` lines joined into plain/events.oth and packed
    into packed/events.oth; returns the two folders."""
    corpus = os.path.join(scratch, f"corpus-{lines}")
    subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_corpus.py"), "--out",
                    corpus, "--lines", str(lines)], check=True, stderr=subprocess.DEVNULL)
    plain = os.path.join(scratch, f"plain-{lines}")
    packed = os.path.join(scratch, f"packed-{lines}")
    os.makedirs(plain)
    os.makedirs(packed)
    with open(os.path.join(plain, "events.oth"), "wb") as out:
        for name in sorted(os.listdir(corpus)):
            with open(os.path.join(corpus, name), "rb") as part:
                shutil.copyfileobj(part, out)
    subprocess.run([kldpack, os.path.join(plain, "events.oth"), "-o",
                    os.path.join(packed, "events.oth")], check=True)
    shutil.rmtree(corpus)
    return plain, packed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kld", action="append",
                        help="a kld to time (may be given more than once); default build/bin/kld")
    parser.add_argument("--kldpack", default=os.path.join(ROOT, "build", "bin", "kldpack"))
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--memory-lines", type=int, default=100_000,
                        help="the smaller corpus of the memory comparison")
    parser.add_argument("--repeat", type=int, default=9)
    parser.add_argument("--day", default="7/4/1994")
    args = parser.parse_args()
    klds = [os.path.abspath(k) for k in (args.kld or [os.path.join(ROOT, "build", "bin", "kld")])]

    scratch = tempfile.mkdtemp(prefix="kld-vs-wc-")
    try:
        empty = os.path.join(scratch, "empty")
        os.makedirs(empty)
        # The event files of the working directory only: KLDDIR names an
        # empty folder, so no bundled file is read beside the corpus.
        env = dict(os.environ, TZ="EST5EDT", KLDDIR=empty, LC_ALL="C")
        sizes = {args.lines: make_event_file(scratch, args.lines, args.kldpack)}
        if args.memory_lines and args.memory_lines != args.lines:
            sizes[args.memory_lines] = make_event_file(scratch, args.memory_lines, args.kldpack)
        plain, packed = sizes[args.lines]
        plain_bytes = os.path.getsize(os.path.join(plain, "events.oth"))
        packed_bytes = os.path.getsize(os.path.join(packed, "events.oth"))
        print(f"event file: {args.lines} lines, {plain_bytes / 1e6:.1f} MB plain, "
              f"{packed_bytes / 1e6:.1f} MB compressed; kld -e -d {args.day}")

        # Each kld reads the plain and the compressed form alike.
        first = klds[0]
        kld_args = ["-e", "-d", args.day]
        for kld in klds:
            if output_of([kld] + kld_args, plain, env) != output_of([kld] + kld_args, packed, env):
                sys.exit(f"{kld}: the compressed file gives another report than the plain one")
            if output_of([kld] + kld_args, plain, env) != output_of([first] + kld_args, plain, env):
                print(f"note: {kld} and {first} give different reports", file=sys.stderr)

        # The same report over an empty event file: what kld costs besides the
        # reading (starting up, the calendar and moon lines).
        nothing = os.path.join(scratch, "nothing")
        os.makedirs(nothing)
        open(os.path.join(nothing, "events.oth"), "w").close()
        forms = {"plain": plain, "compressed": packed}
        samples = {(kld, form): [] for kld in klds for form in forms}
        walls = {(kld, form): [] for kld in klds for form in forms}
        wc_cpu = {form: [] for form in forms}
        empty_cpu = {kld: [] for kld in klds}
        for _ in range(args.repeat):
            for kld in klds:
                empty_cpu[kld].append(run([kld] + kld_args, nothing, env)[0])
            for form, folder in forms.items():
                wc, _ = run(["wc", "-l", "events.oth"], folder, env)
                wc_cpu[form].append(wc)
                for kld in klds:
                    cpu, wall = run([kld] + kld_args, folder, env)
                    samples[(kld, form)].append(cpu / wc)
                    walls[(kld, form)].append((cpu, wall))

        print(f"median of {args.repeat} interleaved runs (CPU time; wc -l plain "
              f"{statistics.median(wc_cpu['plain']) * 1e3:.1f} ms, compressed "
              f"{statistics.median(wc_cpu['compressed']) * 1e3:.1f} ms):")
        failed = False
        for kld in klds:
            for form in forms:
                ratio = statistics.median(samples[(kld, form)])
                cpu = statistics.median(c for c, _ in walls[(kld, form)])
                wall = statistics.median(w for _, w in walls[(kld, form)])
                line = (f"  {kld} {form:10}: {ratio:5.2f} x wc -l   "
                        f"({cpu * 1e3:6.1f} ms CPU, {wall * 1e3:6.1f} ms wall")
                if form == "compressed":
                    line += f", {plain_bytes / cpu / 1e6:6.0f} MB/s of plain text"
                print(line + ")")
            print(f"  {kld} over an empty event file: "
                  f"{statistics.median(empty_cpu[kld]) * 1e3:.1f} ms CPU")
            if kld == klds[0] and statistics.median(samples[(kld, "plain")]) > GOAL:
                failed = True

        if os.access("/usr/bin/time", os.X_OK):
            # kld -e keeps the day's entries for its report, which grow with
            # the file; the census (-t) counts them only, so its peak is the
            # reading's own.
            print("peak memory (resident, KB; kld -e, and kld -t which only counts):")
            for lines in sorted(sizes):
                for form, folder in zip(forms, sizes[lines]):
                    peaks = [f"wc {peak_memory(['wc', '-l', 'events.oth'], folder, env)}"]
                    peaks += [f"{kld} {peak_memory([kld] + kld_args, folder, env)} / "
                              f"{peak_memory([kld, '-t'], folder, env)}" for kld in klds]
                    print(f"  {lines:>8} lines {form:10}: " + ", ".join(peaks))
        else:
            print("peak memory: no /usr/bin/time (Debian package time)")
        if failed:
            print(f"{klds[0]}: above the goal of {GOAL:g}x wc -l on the plain file",
                  file=sys.stderr)
            return 1
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
