#!/usr/bin/env python3
"""Writes a large corpus of event files for the corpus benchmark.

The corpus uses the real file names (birthday.jan .. birthday.dec,
events.jan .. events.dec, events.oth, religion, personal) and every form of
the date language, in proportions like those of hand-kept event files: mostly
dated historical entries and birthdays, some continuation lines and comments,
and a sprinkling of weekday rules, Easter offsets and Hebrew, Islamic and
Julian dates. The output is the same for the same arguments.

    make_corpus.py --out DIR [--lines 1000000] [--kldpack build/bin/kldpack]

With --kldpack, every file is also written compressed into DIR/packed.
"""

import argparse
import os
import random
import subprocess
import sys

MONTHS = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"]

WORDS = ("born signed treaty river town charter battle founded opened king queen "
         "bridge first crossing elected poet composer painter storm flood fair "
         "harbour railway university council saint feast fast new moon city").split()


def text(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(3, 11))]
    words[0] = words[0].capitalize()
    return " " + " ".join(words)


def day(rng, month):
    return rng.randint(1, 28 if month == 2 else 30)


def gregorian_line(rng, month):
    """A dated line of a monthly or general file: the common forms first."""
    d = day(rng, month)
    r = rng.random()
    if r < 0.55:
        return f"{month}/{d}/{rng.randint(1, 1999)}"
    if r < 0.75:
        return f"{month}/{d}"
    if r < 0.80:
        return f"{d}.{month}.{rng.randint(1000, 1999)}"
    if r < 0.82:
        return f"{d}.{month}"
    if r < 0.84:
        return f"{month}/{d}/-{rng.randint(1, 800)}"
    if r < 0.87:
        return f"{'UMTWRFS'[rng.randint(0, 6)]}({month}/{d})"
    if r < 0.89:
        return f"{month}/{d}{rng.choice('+-')}{rng.randint(1, 9)}"
    if r < 0.90:
        return f"{month}"
    if r < 0.91:
        return f"{month}/{d}/0"
    if r < 0.92:
        return f" {month} / {d} "
    return f"{month}/{d}/{rng.randint(1900, 2030)}"


def religious_line(rng):
    r = rng.random()
    if r < 0.25:
        return f"E{rng.choice('+-')}{rng.randint(1, 60)}" if rng.random() < 0.8 else "E"
    if r < 0.55:
        return f"H{rng.randint(1, 13)}/{rng.randint(1, 29)}"
    if r < 0.62:
        return f"HF{rng.randint(1, 12)}/{rng.randint(1, 29)}"
    if r < 0.80:
        return f"I{rng.randint(1, 12)}/{rng.randint(1, 29)}"
    if r < 0.90:
        return f"J{rng.randint(1, 12)}/{rng.randint(1, 28)}"
    return gregorian_line(rng, rng.randint(1, 12))


def write_file(path, lines, month, religious, rng):
    with open(path, "w", newline="\n") as out:
        out.write("# generated event file\n")
        written = 1
        while written < lines:
            r = rng.random()
            if r < 0.12 and written > 1:
                out.write(":" + text(rng) + "\n")          # continuation
            elif r < 0.15:
                out.write("# note:" + text(rng) + "\n")    # comment
            else:
                expr = religious_line(rng) if religious else gregorian_line(
                    rng, month or rng.randint(1, 12))
                out.write(expr + ":" + text(rng) + "\n")
            written += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--kldpack")
    parser.add_argument("--seed", type=int, default=1994)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    # Share of the corpus per file: birthdays 30%, monthly events 45%,
    # general events 10%, religion 5%, personal 10%.
    plan = [(f"birthday.{m}", 0.30 / 12, i + 1, False) for i, m in enumerate(MONTHS)]
    plan += [(f"events.{m}", 0.45 / 12, i + 1, False) for i, m in enumerate(MONTHS)]
    plan += [("events.oth", 0.10, 0, False), ("religion", 0.05, 0, True),
             ("personal", 0.10, 0, False)]
    for name, share, month, religious in plan:
        write_file(os.path.join(args.out, name), max(2, int(args.lines * share)), month,
                   religious, rng)

    if args.kldpack:
        packed = os.path.join(args.out, "packed")
        os.makedirs(packed, exist_ok=True)
        for name, *_ in plan:
            subprocess.run([args.kldpack, os.path.join(args.out, name), "-o",
                            os.path.join(packed, name)], check=True)
    print(f"wrote {args.lines} lines into {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
