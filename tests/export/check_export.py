#!/usr/bin/python3
"""Reads kld's JSON and iCalendar forms back with readers that share nothing
with the engine (Debian's python3-icalendar and python3-jsonschema) and holds
them against kld's text report and agenda of the same days.

  check_export.py ics FILE.ics SECOND_RUN.ics AGENDA.txt REPORT.txt
  check_export.py json FILE.json SCHEMA.json REPORT.txt

Prints one line per failure and exits with status 1 when there is any; the
last line is a summary of what was compared.
"""

import datetime
import json
import re
import sys
from zoneinfo import ZoneInfo

failures = []


def fail(message):
    failures.append(message)


MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
GREGORIAN_LINE = re.compile(r"^Gregorian:\t(\w+), (\w+) (\d+), (\d+) \(day (\d+), (\d+) remaining\)$")
CALENDAR_LINE = re.compile(r"^(Hebrew|Islamic|Julian):\t(.+) (\d+), (-?\d+)$")
ENTRY_WITH_YEAR = re.compile(r"^\tIn (\d+)( BC)?,\t (.*)$")
ASTRO_LINE = re.compile(r"^\t\t(New Moon|First Quarter Moon|Full Moon|Last Quarter Moon|"
                        r"Spring Equinox|Summer Solstice|Fall Equinox|Winter Solstice) "
                        r"\((\d+):(\d\d) (am|pm) (\S+) \+/- \d+ mins\)")


def text_report_days(path):
    """The days of a text report of a range, in order: their calendar lines,
    their entries as (year or None, text) with continuation lines joined by a
    blank, and their moon phases and seasons as (name, "h:mm am", zone)."""
    days = []
    with open(path, encoding="utf-8") as report:
        for line in report.read().split("\n"):
            head = GREGORIAN_LINE.match(line)
            if head:
                weekday, month, day, year, day_of_year, remaining = head.groups()
                days.append({
                    "date": datetime.date(int(year), MONTHS.index(month) + 1, int(day)),
                    "weekday": weekday,
                    "day_of_year": int(day_of_year),
                    "days_remaining": int(remaining),
                    "calendars": {},
                    "entries": [],
                    "astronomy": [],
                })
                continue
            if not days:
                continue
            today = days[-1]
            calendar = CALENDAR_LINE.match(line)
            astro = ASTRO_LINE.match(line)
            with_year = ENTRY_WITH_YEAR.match(line)
            if calendar:
                name, month_name, day, year = calendar.groups()
                today["calendars"][name.lower()] = (month_name, int(day), int(year))
            elif astro:
                name, hour, minute, half, zone = astro.groups()
                today["astronomy"].append((name, f"{int(hour)}:{minute} {half}", zone))
            elif with_year:
                year, bc, text = with_year.groups()
                today["entries"].append((-int(year) if bc else int(year), text.strip()))
            elif line.startswith("\t\t\t"):
                if today["entries"] and line.strip():
                    year, text = today["entries"][-1]
                    today["entries"][-1] = (year, (text + " " + line.strip()).strip())
            elif line.startswith("\t\t "):
                today["entries"].append((None, line[3:].strip()))
    return days


def clock_text(moment):
    """A local time as the text report writes it, rounded to the minute."""
    hour, minute = moment.hour, moment.minute
    if moment.second >= 30:
        rounded = moment + datetime.timedelta(minutes=1)
        hour, minute = rounded.hour, rounded.minute
    shown = hour if hour in (0, 12) else hour % 12
    return f"{shown}:{minute:02d} {'am' if hour < 12 else 'pm'}"


def check_ics(ics_path, again_path, agenda_path, report_path):
    import icalendar

    def events_of(path):
        with open(path, "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        if str(calendar.get("VERSION")) != "2.0":
            fail(f"{path}: VERSION is {calendar.get('VERSION')!r}")
        if not str(calendar.get("PRODID", "")).startswith("-//Daybrim//"):
            fail(f"{path}: PRODID is {calendar.get('PRODID')!r}")
        return calendar.walk("VEVENT")

    events = events_of(ics_path)
    with open(agenda_path, encoding="utf-8") as agenda:
        agenda_lines = [line for line in agenda.read().split("\n") if line]
    if len(events) != len(agenda_lines):
        fail(f"{len(events)} VEVENTs, but the agenda lists {len(agenda_lines)} entries and events")

    uids = [str(e["UID"]) for e in events]
    if len(set(uids)) != len(uids):
        fail(f"{len(uids) - len(set(uids))} UIDs occur more than once")
    again = [str(e["UID"]) for e in events_of(again_path)]
    if again != uids:
        fail("the second run's UIDs differ from the first's")

    christmas = [e for e in events if str(e["SUMMARY"]) == "Christmas Day"]
    if len(christmas) != 1:
        fail(f"{len(christmas)} events named 'Christmas Day'")
    for event in christmas:
        start, end = event["DTSTART"].dt, event["DTEND"].dt
        if isinstance(start, datetime.datetime) or start != datetime.date(2027, 12, 25):
            fail(f"Christmas starts {start!r}, not the all-day 2027-12-25")
        if isinstance(end, datetime.datetime) or end != datetime.date(2027, 12, 26):
            fail(f"Christmas ends {end!r}, not the all-day 2027-12-26")

    # Each full moon's instant, in the zone of the report, on the day and at
    # the minute the text report shows. The text rounds a time whose seconds
    # (truncated) reach 30 up, and the instant is rounded to the second: at
    # exactly :30 either minute is the report's.
    zone = ZoneInfo("EST5EDT")
    shown = {}
    for day in text_report_days(report_path):
        for name, clock, zone_name in day["astronomy"]:
            if name == "Full Moon":
                shown[day["date"]] = (clock, zone_name)
    found = {}
    for event in events:
        if not str(event["SUMMARY"]).startswith("Full Moon"):
            continue
        instant = event["DTSTART"].dt
        if not isinstance(instant, datetime.datetime) or instant.utcoffset() != datetime.timedelta(0):
            fail(f"a full moon starts {instant!r}, not at an instant in UTC")
            continue
        if event["DTEND"].dt != instant:
            fail(f"a full moon ends {event['DTEND'].dt!r}, not at its instant {instant!r}")
        local = instant.astimezone(zone)
        clocks = {clock_text(local)}
        if local.second == 30:
            clocks.add(clock_text(local - datetime.timedelta(seconds=1)))
        found[local.date()] = (clocks, local.tzname())
    if len(shown) < 12:
        fail(f"the text report shows only {len(shown)} full moons")
    if set(found) != set(shown):
        fail(f"full moon days: iCalendar {sorted(set(found) - set(shown))} "
             f"vs text report {sorted(set(shown) - set(found))}")
    for date, (clock, zone_name) in shown.items():
        if date in found and (clock not in found[date][0] or zone_name != found[date][1]):
            fail(f"full moon of {date}: the text report shows {clock} {zone_name}, "
                 f"the iCalendar instant is {sorted(found[date][0])} {found[date][1]}")
    return f"{len(events)} events, {len(shown)} full moons"


def check_json(json_path, schema_path, report_path):
    import jsonschema

    with open(json_path, encoding="utf-8") as f:
        document = json.load(f)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    for error in validator_class(schema).iter_errors(document):
        fail(f"schema: {'/'.join(str(p) for p in error.absolute_path)}: {error.message}")

    report = text_report_days(report_path)
    days = document.get("days", [])
    if len(days) != len(report):
        fail(f"{len(days)} days in the JSON, {len(report)} in the text report")
    entries = events = 0
    for day, shown in zip(days, report):
        where = day.get("date")
        if where != shown["date"].isoformat():
            fail(f"day {where}: the text report has {shown['date']}")
            continue
        greg = day["gregorian"]
        if (day["weekday"], greg["day_of_year"], greg["days_remaining"]) != (
                shown["weekday"], shown["day_of_year"], shown["days_remaining"]):
            fail(f"{where}: weekday or day counts differ from the text report")
        for name, (month_name, number, year) in shown["calendars"].items():
            value = day[name]
            if value is None or (value["month_name"], value["day"], value["year"]) != (month_name, number, year):
                fail(f"{where}: {name} {value} vs the text report's {month_name} {number}, {year}")
        if day["islamic"] is not None and "islamic" not in shown["calendars"]:
            fail(f"{where}: an Islamic date the text report does not show")
        listed = [(e["year"], e["text"]) for e in day["entries"]]
        if listed != shown["entries"]:
            fail(f"{where}: entries {listed} vs the text report's {shown['entries']}")
        astronomy = [(a["name"], a["local_time"], a["zone"]) for a in day["astronomy"]]
        text_astronomy = []
        for name, clock, zone_name in shown["astronomy"]:
            h, rest = clock.split(":")
            minute, half = rest.split(" ")
            hour = int(h) % 12 + (12 if half == "pm" else 0)
            text_astronomy.append((name, f"{hour:02d}:{minute}", zone_name))
        if astronomy != text_astronomy:
            fail(f"{where}: moon phases and seasons {astronomy} vs the text report's {text_astronomy}")
        entries += len(listed)
        events += len(astronomy)
    if entries == 0 or events == 0:
        fail("no entries or no moon phases compared")
    return f"{len(days)} days, {entries} entries, {events} moon phases and seasons"


def main(argv):
    if len(argv) == 6 and argv[1] == "ics":
        summary = check_ics(*argv[2:])
    elif len(argv) == 5 and argv[1] == "json":
        summary = check_json(*argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for message in failures:
        print(message)
    print(f"{argv[1]}: {summary}, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
