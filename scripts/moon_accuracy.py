#!/usr/bin/python3
"""Measures the moon-phase and season times of kld against a modern ephemeris.

PyEphem (Debian's python3-ephem, VSOP87 and ELP2000 theories, accurate to
seconds of time for the phases over these centuries) gives each new moon,
first quarter, full moon and last quarter, and each equinox and solstice, in
universal time. For each, kld is asked for the report of that UTC day in the
zone UTC0, and the time it prints is compared with the ephemeris. Prints the
differences in minutes per span of years, and any event that kld places on
another day or misses.

usage: scripts/moon_accuracy.py KLD FIRST_YEAR LAST_YEAR [STEP]
"""
import datetime
import os
import re
import subprocess
import sys
import tempfile

import ephem

PHASES = [("New Moon", ephem.next_new_moon),
          ("First Quarter Moon", ephem.next_first_quarter_moon),
          ("Full Moon", ephem.next_full_moon),
          ("Last Quarter Moon", ephem.next_last_quarter_moon)]
SEASONS = [("Spring Equinox", ephem.next_vernal_equinox),
           ("Summer Solstice", ephem.next_summer_solstice),
           ("Fall Equinox", ephem.next_autumnal_equinox),
           ("Winter Solstice", ephem.next_winter_solstice)]
LINE = re.compile(r"\t\t(.+?) \((\d+):(\d\d) (am|pm) UTC ")

# Proleptic Gregorian calendar date of a Julian day number (at noon), so that
# days before 1582 are named as kld's -d names them.
def gregorian_of_jdn(jdn):
    return datetime.date.fromordinal(jdn - 1721425)


def run_kld(kld, data, day):
    out = subprocess.run([kld, "-e", "-d", f"{day.month}/{day.day}/{day.year}"],
                         capture_output=True, text=True, cwd=data,
                         env={"KLDDIR": data, "TZ": "UTC0", "PATH": os.environ["PATH"]}).stdout
    found = {}
    for name, hour, minute, half in LINE.findall(out):
        # "am" hours are 0 to 12 as written ("0:05 am" after midnight; noon
        # was once written "12:47 am"), "pm" hours 1 to 12 ("12:47 pm" noon).
        h = int(hour)
        if half == "pm" and h != 12:
            h += 12
        found[name] = h * 60 + int(minute)
    return found


def main():
    kld, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    step = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    with tempfile.TemporaryDirectory() as data:
        for suffix in ("jan feb mar apr may jun jul aug sep oct nov dec").split():
            open(os.path.join(data, "events." + suffix), "w").close()
        for year in range(first, last + 1, step):
            errors = {"phase": [], "season": []}
            misplaced = []
            start = ephem.Date(f"{year}/1/1")
            for kind, table in (("phase", PHASES), ("season", SEASONS)):
                for name, next_event in table:
                    when = next_event(start)
                    while ephem.Date(when).tuple()[0] == year:
                        jd = float(when) + 2415020.0  # PyEphem counts days from 1899 Dec 31.5
                        jdn = int(jd + 0.5)
                        minutes = round((jd + 0.5 - jdn) * 1440)
                        day = gregorian_of_jdn(jdn)
                        if minutes == 1440:
                            day, minutes = day + datetime.timedelta(days=1), 0
                        shown = run_kld(kld, data, day).get(name)
                        if shown is None:
                            misplaced.append(f"{name} {day} {minutes // 60}:{minutes % 60:02d}")
                        else:
                            errors[kind].append(shown - minutes)
                        when = next_event(when)
            for kind in ("phase", "season"):
                e = errors[kind]
                if e:
                    mean = sum(e) / len(e)
                    worst = max(e, key=abs)
                    print(f"{year} {kind}s: {len(e)} events, mean {mean:+.1f} min, "
                          f"worst {worst:+d} min")
            for m in misplaced:
                print(f"{year} not on its UTC day in kld: {m}")


if __name__ == "__main__":
    main()
