#!/usr/bin/env python3
"""Checks the bundled event files without trusting the people who wrote them.

    check_data.py KLD DATADIR [--only format|observances|coverage]

Three parts, all run by default:

format       every file in DATADIR: 7-bit printable ASCII, line lengths, a
             comment header, continuation lines only after an entry, the
             monthly files in their month and sorted by (day, year), no
             duplicate entries, one spelling per name across the files.
observances  every line of "religion" and "events.oth" has an expected rule
             below, computed here by our own calendar arithmetic (Julian,
             Easter, tabular Islamic, Hebrew, weekday rules); for each year
             2025-2030 the days on which kld prints the line must be exactly
             the days the rule gives.
coverage     kld's report of every day of 2027 and 2028 runs cleanly and
             lists at least three birthdays and three historical events.

kld runs with KLDDIR set to DATADIR and TZ=EST5EDT, in an empty temporary
directory so that no stray event file is read. The script prints what fails,
day by day, and the entries per month, and exits 1 when any part fails.
Python 3 standard library only.
"""

import argparse
import collections
import concurrent.futures
import datetime
import os
import re
import subprocess
import sys
import tempfile

MONTHS = ["jan", "feb", "mar", "apr", "may", "jun",
          "jul", "aug", "sep", "oct", "nov", "dec"]
OBSERVANCE_YEARS = range(2025, 2031)
COVERAGE_YEARS = (2027, 2028)
NEEDED_PER_DAY = 3

date = datetime.date


# ---------------------------------------------------------------------------
# Calendar arithmetic of our own. Days are proleptic Gregorian ordinals
# (Python's date.toordinal: 1 is January 1 of year 1), so that every calendar
# converts to and from datetime.date.

def weekday(d):
    """0 Sunday ... 6 Saturday."""
    return (d.weekday() + 1) % 7


SUN, MON, TUE, WED, THU, FRI, SAT = range(7)


def julian_to_ordinal(year, month, day):
    """A Julian calendar date through its Julian day number (astronomical
    year numbering: 0 is 1 BC)."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    jdn = day + (153 * m + 2) // 5 + 365 * y + y // 4 - 32083
    return jdn - 1721425


def julian_to_date(year, month, day):
    return date.fromordinal(julian_to_ordinal(year, month, day))


def easter(year):
    """Western Easter Sunday by the epact of the Gregorian reform: the
    paschal full moon is April 19 less the adjusted epact, and Easter is the
    Sunday after it."""
    century = year // 100 + 1
    golden = year % 19
    shifted_epact = (14 + 11 * golden - (3 * century) // 4
                     + (5 + 8 * century) // 25) % 30
    if shifted_epact == 0 or (shifted_epact == 1 and golden > 10):
        shifted_epact += 1
    full_moon = date(year, 4, 19) - datetime.timedelta(days=shifted_epact)
    return full_moon + datetime.timedelta(days=7 - weekday(full_moon))


# Tabular Islamic calendar: 30-year cycles with eleven leap years, months of
# 30 and 29 days in turn, and a 30th day of Dhu al-Hijjah in leap years.
ISLAMIC_LEAP_YEARS_OF_CYCLE = (2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29)
ISLAMIC_EPOCH = julian_to_date(622, 7, 16)  # 1 Muharram 1 AH


def islamic_month_length(year, month):
    if month == 12:
        return 30 if (year - 1) % 30 + 1 in ISLAMIC_LEAP_YEARS_OF_CYCLE else 29
    return 30 if month % 2 == 1 else 29


def islamic_to_date(year, month, day):
    cycles, years_into_cycle = divmod(year - 1, 30)
    leap_days = 11 * cycles + sum(
        1 for k in ISLAMIC_LEAP_YEARS_OF_CYCLE if k <= years_into_cycle)
    days = 354 * (year - 1) + leap_days
    days += sum(islamic_month_length(year, m) for m in range(1, month))
    return ISLAMIC_EPOCH + datetime.timedelta(days=days + day - 1)


# Hebrew calendar: the new year from the molad of Tishri with the delays
# written as in the arithmetical calendar literature (a day when the molad
# would put 1 Tishri on a Sunday, Wednesday or Friday, then the corrections
# that keep every year between 353 and 385 days).
HEBREW_EPOCH = julian_to_ordinal(-3760, 10, 7)  # 1 Tishri of year 1, 3761 BC


def hebrew_leap(year):
    return (7 * year + 1) % 19 < 7


def _hebrew_elapsed(year):
    months = (235 * year - 234) // 19
    parts = 12084 + 13753 * months
    days = 29 * months + parts // 25920
    if (3 * (days + 1)) % 7 < 3:
        days += 1
    return days


def hebrew_new_year(year):
    correction = 0
    if _hebrew_elapsed(year + 1) - _hebrew_elapsed(year) == 356:
        correction = 2
    elif _hebrew_elapsed(year) - _hebrew_elapsed(year - 1) == 382:
        correction = 1
    return date.fromordinal(HEBREW_EPOCH + _hebrew_elapsed(year) + correction)


def hebrew_month_length(year, month):
    year_days = (hebrew_new_year(year + 1) - hebrew_new_year(year)).days
    if month in (2, 4, 6, 10, 13):
        return 29
    if month == 12:
        return 30 if hebrew_leap(year) else 29
    if month == 8:
        return 30 if year_days % 10 == 5 else 29
    if month == 9:
        return 29 if year_days % 10 == 3 else 30
    return 30


def hebrew_to_date(year, month, day):
    """None for a day the year lacks (Adar II in a common year, a 30th day
    of a month that has 29)."""
    last = 13 if hebrew_leap(year) else 12
    if month > last or day > hebrew_month_length(year, month):
        return None
    order = list(range(7, last + 1)) + list(range(1, 7))  # Tishri first
    days = sum(hebrew_month_length(year, m) for m in order[:order.index(month)])
    return hebrew_new_year(year) + datetime.timedelta(days=days + day - 1)


# Dates we are certain of, from published calendars. The arithmetic above
# must reproduce them, or nothing that rests on it can be believed.
KNOWN_DATES = [
    ("Easter 1818", lambda: easter(1818), date(1818, 3, 22)),
    ("Easter 1943", lambda: easter(1943), date(1943, 4, 25)),
    ("Easter 2000", lambda: easter(2000), date(2000, 4, 23)),
    ("Easter 2024", lambda: easter(2024), date(2024, 3, 31)),
    ("Easter 2025", lambda: easter(2025), date(2025, 4, 20)),
    ("Easter 2026", lambda: easter(2026), date(2026, 4, 5)),
    ("Easter 2027", lambda: easter(2027), date(2027, 3, 28)),
    ("Easter 2028", lambda: easter(2028), date(2028, 4, 16)),
    ("Easter 2029", lambda: easter(2029), date(2029, 4, 1)),
    ("Easter 2030", lambda: easter(2030), date(2030, 4, 21)),
    ("Easter 2038", lambda: easter(2038), date(2038, 4, 25)),
    ("Easter 2285", lambda: easter(2285), date(2285, 3, 22)),
    ("Julian 12/25/1999", lambda: julian_to_date(1999, 12, 25), date(2000, 1, 7)),
    ("Julian 10/5/1582", lambda: julian_to_date(1582, 10, 5), date(1582, 10, 15)),
    ("Julian 2/29/2100", lambda: julian_to_date(2100, 2, 29), date(2100, 3, 14)),
    ("1 Muharram 1 AH", lambda: islamic_to_date(1, 1, 1), date(622, 7, 19)),
    ("24 Ramadan 1420", lambda: islamic_to_date(1420, 9, 24), date(2000, 1, 1)),
    ("1 Muharram 1429", lambda: islamic_to_date(1429, 1, 1), date(2008, 1, 10)),
    ("1 Muharram 1430", lambda: islamic_to_date(1430, 1, 1), date(2008, 12, 29)),
    ("1 Shawwal 1445", lambda: islamic_to_date(1445, 10, 1), date(2024, 4, 10)),
    ("10 Dhu al-Hijjah 1445", lambda: islamic_to_date(1445, 12, 10), date(2024, 6, 17)),
    ("1 Muharram 1446", lambda: islamic_to_date(1446, 1, 1), date(2024, 7, 8)),
    ("1 Tishri 5761", lambda: hebrew_to_date(5761, 7, 1), date(2000, 9, 30)),
    ("23 Teveth 5760", lambda: hebrew_to_date(5760, 10, 23), date(2000, 1, 1)),
    ("1 Tishri 5786", lambda: hebrew_to_date(5786, 7, 1), date(2025, 9, 23)),
    ("1 Tishri 5787", lambda: hebrew_to_date(5787, 7, 1), date(2026, 9, 12)),
    ("1 Tishri 5788", lambda: hebrew_to_date(5788, 7, 1), date(2027, 10, 2)),
    ("1 Tishri 5789", lambda: hebrew_to_date(5789, 7, 1), date(2028, 9, 21)),
    ("1 Tishri 5790", lambda: hebrew_to_date(5790, 7, 1), date(2029, 9, 10)),
    ("1 Tishri 5791", lambda: hebrew_to_date(5791, 7, 1), date(2030, 9, 28)),
    ("15 Nisan 5785", lambda: hebrew_to_date(5785, 1, 15), date(2025, 4, 13)),
    ("15 Nisan 5786", lambda: hebrew_to_date(5786, 1, 15), date(2026, 4, 2)),
    ("15 Nisan 5787", lambda: hebrew_to_date(5787, 1, 15), date(2027, 4, 22)),
    ("15 Nisan 5788", lambda: hebrew_to_date(5788, 1, 15), date(2028, 4, 11)),
    ("15 Nisan 5789", lambda: hebrew_to_date(5789, 1, 15), date(2029, 3, 31)),
    ("15 Nisan 5790", lambda: hebrew_to_date(5790, 1, 15), date(2030, 4, 18)),
    ("14 Adar II 5784", lambda: hebrew_to_date(5784, 13, 14), date(2024, 3, 24)),
    ("14 Adar 5785", lambda: hebrew_to_date(5785, 12, 14), date(2025, 3, 14)),
    ("25 Kislev 5786", lambda: hebrew_to_date(5786, 9, 25), date(2025, 12, 15)),
    ("Adar II in the common year 5785", lambda: hebrew_to_date(5785, 13, 1), None),
]


# ---------------------------------------------------------------------------
# Expected days. Each rule is a function of a Gregorian year that returns
# every day of that year on which the entry belongs, written from what the
# observance is (the second Sunday of May), not from the file's expression.

def days(n):
    return datetime.timedelta(days=n)


def in_year(year, candidates):
    return sorted(d for d in candidates if d is not None and d.year == year)


def fixed(month, day):
    def rule(year):
        try:
            return [date(year, month, day)]
        except ValueError:  # February 29 of a common year
            return []
    return rule


def month_long(month):
    """A month-long observance: listed on the first day of its month."""
    return fixed(month, 1)


def julian(month, day):
    return lambda year: in_year(
        year, [julian_to_date(y, month, day) for y in (year - 1, year)])


def islamic(month, day):
    def rule(year):
        first = round((year - 622) * 33 / 32)
        return in_year(year, [islamic_to_date(y, month, day)
                              for y in range(first - 2, first + 3)])
    return rule


def hebrew(month, day, fast=False):
    """A Hebrew date; a fast that falls on the Sabbath is kept on Sunday."""
    def on(y):
        d = hebrew_to_date(y, month, day)
        if d is not None and fast and weekday(d) == SAT:
            d += days(1)
        return d
    return lambda year: in_year(year, [on(y) for y in (year + 3760, year + 3761)])


def purim(day):
    """The 14th (Purim) or 15th (Shushan Purim) of Adar, of Adar II in a
    leap year."""
    def on(y):
        return hebrew_to_date(y, 13 if hebrew_leap(y) else 12, day)
    return lambda year: in_year(year, [on(y) for y in (year + 3760, year + 3761)])


def from_easter(offset):
    return lambda year: [easter(year) + days(offset)]


def nth_weekday(month, wday, n, offset=0):
    """The n-th weekday of a month (n = -1: the last), plus offset days."""
    def rule(year):
        if n > 0:
            first = date(year, month, 1)
            d = first + days((wday - weekday(first)) % 7 + 7 * (n - 1))
        else:
            last = date(year + month // 12, month % 12 + 1, 1) - days(1)
            d = last - days((weekday(last) - wday) % 7)
        return [d + days(offset)]
    return rule


def weekday_before(month, day, wday):
    """The last such weekday strictly before a date."""
    def rule(year):
        d = date(year, month, day) - days(1)
        return [d - days((weekday(d) - wday) % 7)]
    return rule


def weekday_between(month, first_day, last_day, wday):
    """The one such weekday in a week of days of a month."""
    def rule(year):
        return [date(year, month, d) for d in range(first_day, last_day + 1)
                if weekday(date(year, month, d)) == wday]
    return rule


def advent(sunday):
    """The n-th Sunday of Advent (0: the Sunday before Advent): Advent Sunday
    is the fourth Sunday before Christmas."""
    def rule(year):
        sunday_before_christmas = weekday_before(12, 25, SUN)(year)[0]
        return [sunday_before_christmas + days(7 * (sunday - 4))]
    return rule


R, O = "religion", "events.oth"

OBSERVANCES = [
    # ---- religion: fixed feasts of the Western churches ----
    (R, "Solemnity of Mary, Mother of God (Roman Catholic)", fixed(1, 1)),
    (R, "Epiphany", fixed(1, 6)),
    (R, "Armenian Christmas and Theophany (Armenian Apostolic Church)", fixed(1, 6)),
    (R, "Conversion of Saint Paul", fixed(1, 25)),
    (R, "Saint Brigid of Kildare (Ireland)", fixed(2, 1)),
    (R, "Candlemas (Presentation of the Lord)", fixed(2, 2)),
    (R, "Chair of Saint Peter", fixed(2, 22)),
    (R, "Saint Joseph, husband of Mary", fixed(3, 19)),
    (R, "Annunciation of the Lord", fixed(3, 25)),
    (R, "Saint Mark, Evangelist", fixed(4, 25)),
    (R, "Visitation of Mary", fixed(5, 31)),
    (R, "Saint Anthony of Padua", fixed(6, 13)),
    (R, "Nativity of Saint John the Baptist", fixed(6, 24)),
    (R, "Saints Peter and Paul", fixed(6, 29)),
    (R, "Saint Benedict, patron of Europe", fixed(7, 11)),
    (R, "Saint Mary Magdalene", fixed(7, 22)),
    (R, "Saint James the Greater, Apostle (Santiago)", fixed(7, 25)),
    (R, "Saints Joachim and Anne, parents of Mary", fixed(7, 26)),
    (R, "Transfiguration of the Lord", fixed(8, 6)),
    (R, "Saint Lawrence, deacon and martyr", fixed(8, 10)),
    (R, "Assumption of Mary (Dormition of the Mother of God in the East)", fixed(8, 15)),
    (R, "Saint Bartholomew, Apostle", fixed(8, 24)),
    (R, "Nativity of Mary", fixed(9, 8)),
    (R, "Exaltation of the Holy Cross", fixed(9, 14)),
    (R, "Saint Matthew, Apostle and Evangelist", fixed(9, 21)),
    (R, "Michaelmas (Saints Michael, Gabriel and Raphael, Archangels)", fixed(9, 29)),
    (R, "Saint Francis of Assisi", fixed(10, 4)),
    (R, "Saint Luke, Evangelist", fixed(10, 18)),
    (R, "Saints Simon and Jude, Apostles", fixed(10, 28)),
    (R, "Reformation Day (Lutheran and Reformed churches)", fixed(10, 31)),
    (R, "All Saints' Day", fixed(11, 1)),
    (R, "All Souls' Day", fixed(11, 2)),
    (R, "Martinmas (Saint Martin of Tours)", fixed(11, 11)),
    (R, "Saint Cecilia, patron of musicians", fixed(11, 22)),
    (R, "Saint Nicholas", fixed(12, 6)),
    (R, "Immaculate Conception of Mary (Roman Catholic)", fixed(12, 8)),
    (R, "Our Lady of Guadalupe (Mexico and the Americas)", fixed(12, 12)),
    (R, "Saint Lucy (Santa Lucia)", fixed(12, 13)),
    (R, "Christmas Eve", fixed(12, 24)),
    (R, "Christmas Day", fixed(12, 25)),
    (R, "Saint Stephen, first martyr", fixed(12, 26)),
    (R, "Saint John, Apostle and Evangelist", fixed(12, 27)),
    (R, "Holy Innocents", fixed(12, 28)),
    # ---- religion: the Sundays before Christmas ----
    (R, "Christ the King (last Sunday before Advent)", advent(0)),
    (R, "First Sunday of Advent", advent(1)),
    (R, "Second Sunday of Advent", advent(2)),
    (R, "Third Sunday of Advent (Gaudete Sunday)", advent(3)),
    (R, "Fourth Sunday of Advent", advent(4)),
    # ---- religion: days counted from Western Easter ----
    (R, "Septuagesima Sunday", from_easter(-63)),
    (R, "Sexagesima Sunday", from_easter(-56)),
    (R, "Fat Thursday, the last Thursday before Lent", from_easter(-52)),
    (R, "Quinquagesima Sunday", from_easter(-49)),
    (R, "Rose Monday (Rosenmontag), the carnival of the Rhineland", from_easter(-48)),
    (R, "Shrove Tuesday (Mardi Gras, Carnival)", from_easter(-47)),
    (R, "Ash Wednesday, Lent begins", from_easter(-46)),
    (R, "Laetare Sunday; Mothering Sunday (United Kingdom, Ireland)", from_easter(-21)),
    (R, "Palm Sunday", from_easter(-7)),
    (R, "Maundy Thursday", from_easter(-3)),
    (R, "Good Friday", from_easter(-2)),
    (R, "Holy Saturday", from_easter(-1)),
    (R, "Easter Sunday", from_easter(0)),
    (R, "Easter Monday", from_easter(1)),
    (R, "Second Sunday of Easter (Divine Mercy Sunday)", from_easter(7)),
    (R, "Ascension Day", from_easter(39)),
    (R, "Pentecost (Whitsunday)", from_easter(49)),
    (R, "Whit Monday", from_easter(50)),
    (R, "Trinity Sunday", from_easter(56)),
    (R, "Corpus Christi", from_easter(60)),
    (R, "Sacred Heart of Jesus (Roman Catholic)", from_easter(68)),
    # ---- religion: the churches that keep the Julian calendar ----
    (R, "Old New Year, January 1 of the Julian calendar", julian(1, 1)),
    (R, "Theophany (Epiphany) by the Julian calendar", julian(1, 6)),
    (R, "Saint Sava, first Archbishop of the Serbs, by the Julian calendar", julian(1, 14)),
    (R, "Meeting of the Lord (Presentation) by the Julian calendar", julian(2, 2)),
    (R, "Annunciation by the Julian calendar", julian(3, 25)),
    (R, "Saint George by the Julian calendar (Djurdjevdan in Serbia)", julian(4, 23)),
    (R, "Saints Cyril and Methodius by the Julian calendar", julian(5, 11)),
    (R, "Nativity of Saint John the Baptist by the Julian calendar", julian(6, 24)),
    (R, "Saints Peter and Paul by the Julian calendar", julian(6, 29)),
    (R, "Saint Vladimir the Great, baptizer of Rus, by the Julian calendar", julian(7, 15)),
    (R, "Transfiguration by the Julian calendar", julian(8, 6)),
    (R, "Dormition of the Mother of God by the Julian calendar", julian(8, 15)),
    (R, "Beheading of Saint John the Baptist by the Julian calendar", julian(8, 29)),
    (R, "Church New Year (the Indiction) by the Julian calendar", julian(9, 1)),
    (R, "Nativity of the Mother of God by the Julian calendar", julian(9, 8)),
    (R, "Exaltation of the Holy Cross by the Julian calendar", julian(9, 14)),
    (R, "Protection of the Mother of God (Pokrov) by the Julian calendar", julian(10, 1)),
    (R, "Saint Demetrius of Thessaloniki by the Julian calendar", julian(10, 26)),
    (R, "Synaxis of the Archangel Michael by the Julian calendar", julian(11, 8)),
    (R, "Entry of the Mother of God into the Temple by the Julian calendar", julian(11, 21)),
    (R, "Saint Nicholas by the Julian calendar", julian(12, 6)),
    (R, "Orthodox Christmas Eve (Christmas Eve by the Julian calendar)", julian(12, 24)),
    (R, "Orthodox Christmas (Christmas by the Julian calendar)", julian(12, 25)),
    # ---- religion: Jewish ----
    (R, "Rosh Hashanah, Jewish New Year (first day)", hebrew(7, 1)),
    (R, "Rosh Hashanah (second day)", hebrew(7, 2)),
    (R, "Fast of Gedaliah", hebrew(7, 3, fast=True)),
    (R, "Yom Kippur, Day of Atonement", hebrew(7, 10)),
    (R, "Sukkot, Feast of Tabernacles (first day)", hebrew(7, 15)),
    (R, "Sukkot (second day, a full holiday outside Israel)", hebrew(7, 16)),
    (R, "Hoshana Rabbah", hebrew(7, 21)),
    (R, "Shemini Atzeret", hebrew(7, 22)),
    (R, "Simchat Torah (outside Israel; in Israel with Shemini Atzeret)", hebrew(7, 23)),
    (R, "Hanukkah (first day; the first candle is lit the evening before)", hebrew(9, 25)),
    (R, "Fast of the Tenth of Tevet", hebrew(10, 10)),
    (R, "Tu BiShvat, New Year of the Trees", hebrew(11, 15)),
    (R, "Purim", purim(14)),
    (R, "Shushan Purim (Purim in Jerusalem)", purim(15)),
    (R, "Eve of Passover (the first seder is held in the evening)", hebrew(1, 14)),
    (R, "Passover, Pesach (first day)", hebrew(1, 15)),
    (R, "Passover (second day, outside Israel); the Omer count begins", hebrew(1, 16)),
    (R, "Seventh day of Passover (last day in Israel)", hebrew(1, 21)),
    (R, "Last day of Passover (outside Israel)", hebrew(1, 22)),
    (R, "Pesach Sheni, the Second Passover", hebrew(2, 14)),
    (R, "Lag BaOmer", hebrew(2, 18)),
    (R, "Shavuot, Feast of Weeks (first day)", hebrew(3, 6)),
    (R, "Second day of Shavuot (outside Israel)", hebrew(3, 7)),
    (R, "Fast of the Seventeenth of Tammuz", hebrew(4, 17, fast=True)),
    (R, "Tisha B'Av, fast of the Ninth of Av", hebrew(5, 9, fast=True)),
    (R, "Tu B'Av", hebrew(5, 15)),
    # ---- religion: Islamic (tabular calendar) ----
    (R, "Islamic New Year (1 Muharram)", islamic(1, 1)),
    (R, "Tasu'a, the day before Ashura", islamic(1, 9)),
    (R, "Ashura", islamic(1, 10)),
    (R, "Arba'een, forty days after Ashura (Shia)", islamic(2, 20)),
    (R, "Mawlid an-Nabi, birthday of the Prophet Muhammad (Sunni date)", islamic(3, 12)),
    (R, "Mawlid an-Nabi, birthday of the Prophet Muhammad (Shia date)", islamic(3, 17)),
    (R, "Birthday of Ali ibn Abi Talib (Shia)", islamic(7, 13)),
    (R, "Isra and Mi'raj, the Night Journey (kept on the night before)", islamic(7, 27)),
    (R, "Mid-Sha'ban (Laylat al-Bara'at is kept on the night before)", islamic(8, 15)),
    (R, "First day of Ramadan", islamic(9, 1)),
    (R, "Martyrdom of Ali ibn Abi Talib (Shia)", islamic(9, 21)),
    (R, "Laylat al-Qadr, Night of Power (most often kept on the night before)", islamic(9, 27)),
    (R, "Eid al-Fitr, end of Ramadan", islamic(10, 1)),
    (R, "Hajj begins (Day of Tarwiyah)", islamic(12, 8)),
    (R, "Day of Arafah", islamic(12, 9)),
    (R, "Eid al-Adha, Feast of the Sacrifice", islamic(12, 10)),
    (R, "Eid al-Ghadir (Shia)", islamic(12, 18)),

    # ---- events.oth: January ----
    (O, "New Year's Day", fixed(1, 1)),
    (O, "Independence Day (Haiti, Sudan); Triumph of the Revolution (Cuba)", fixed(1, 1)),
    (O, "Independence Day (Myanmar)", fixed(1, 4)),
    (O, "Coming of Age Day (Japan), second Monday of January", nth_weekday(1, MON, 2)),
    (O, "Martin Luther King Jr. Day (United States), third Monday of January",
     nth_weekday(1, MON, 3)),
    (O, "International Day of Education", fixed(1, 24)),
    (O, "Burns Night (Scotland)", fixed(1, 25)),
    (O, "Australia Day; Republic Day (India)", fixed(1, 26)),
    (O, "International Holocaust Remembrance Day", fixed(1, 27)),
    # ---- February ----
    (O, "Black History Month (United States, Canada)", month_long(2)),
    (O, "Groundhog Day (United States, Canada)", fixed(2, 2)),
    (O, "Independence Day (Sri Lanka); World Cancer Day", fixed(2, 4)),
    (O, "Waitangi Day (New Zealand)", fixed(2, 6)),
    (O, "Sami National Day (Norway, Sweden, Finland, Russia)", fixed(2, 6)),
    (O, "Constitution Day (Mexico), first Monday of February", nth_weekday(2, MON, 1)),
    (O, "National Foundation Day (Japan)", fixed(2, 11)),
    (O, "Valentine's Day", fixed(2, 14)),
    (O, "Statehood Day (Serbia)", fixed(2, 15)),
    (O, "Restoration of the State Day (Lithuania)", fixed(2, 16)),
    (O, "Independence Day (The Gambia)", fixed(2, 18)),
    (O, "International Mother Language Day", fixed(2, 21)),
    (O, "Presidents' Day, Washington's Birthday (United States)", nth_weekday(2, MON, 3)),
    (O, "Family Day (several provinces of Canada), third Monday of February",
     nth_weekday(2, MON, 3)),
    (O, "Emperor's Birthday (Japan); Defender of the Fatherland Day (Russia)", fixed(2, 23)),
    (O, "Independence Day (Estonia); Flag Day (Mexico)", fixed(2, 24)),
    (O, "National Day (Kuwait)", fixed(2, 25)),
    (O, "Liberation Day (Kuwait)", fixed(2, 26)),
    (O, "Independence Day (Dominican Republic)", fixed(2, 27)),
    (O, "Leap Day", fixed(2, 29)),
    # ---- March ----
    (O, "Women's History Month (United States, United Kingdom, Australia)", month_long(3)),
    (O, "Saint David's Day (Wales)", fixed(3, 1)),
    (O, "Independence Movement Day (South Korea)", fixed(3, 1)),
    (O, "Liberation Day (Bulgaria)", fixed(3, 3)),
    (O, "Independence Day (Ghana)", fixed(3, 6)),
    (O, "International Women's Day", fixed(3, 8)),
    (O, "Restoration of Independence Day (Lithuania)", fixed(3, 11)),
    (O, "National Day (Mauritius)", fixed(3, 12)),
    (O, "Daylight saving time begins (United States, Canada)", nth_weekday(3, SUN, 2)),
    (O, "National Day (Hungary), the revolution of 1848", fixed(3, 15)),
    (O, "Saint Patrick's Day (Ireland)", fixed(3, 17)),
    (O, "Independence Day (Tunisia); International Day of Happiness", fixed(3, 20)),
    (O, "Birthday of Benito Juarez (Mexico), third Monday of March", nth_weekday(3, MON, 3)),
    (O, "Independence Day (Namibia); Human Rights Day (South Africa)", fixed(3, 21)),
    (O, "International Day for the Elimination of Racial Discrimination", fixed(3, 21)),
    (O, "World Water Day", fixed(3, 22)),
    (O, "Pakistan Day", fixed(3, 23)),
    (O, "Independence Day (Greece)", fixed(3, 25)),
    (O, "Independence Day (Bangladesh)", fixed(3, 26)),
    (O, "Summer time begins (European Union, United Kingdom)", nth_weekday(3, SUN, -1)),
    # ---- April ----
    (O, "April Fools' Day", fixed(4, 1)),
    (O, "World Autism Awareness Day", fixed(4, 2)),
    (O, "Independence Day (Senegal)", fixed(4, 4)),
    (O, "World Health Day", fixed(4, 7)),
    (O, "Songkran, Thai New Year (Thailand), kept from April 13 to 15", fixed(4, 13)),
    (O, "Pan American Day", fixed(4, 14)),
    (O, "Independence Day (Zimbabwe)", fixed(4, 18)),
    (O, "Patriots' Day (Massachusetts, Maine), third Monday of April", nth_weekday(4, MON, 3)),
    (O, "Tiradentes Day (Brazil)", fixed(4, 21)),
    (O, "Earth Day", fixed(4, 22)),
    (O, "Saint George's Day (England); World Book and Copyright Day", fixed(4, 23)),
    (O, "Armenian Genocide Remembrance Day", fixed(4, 24)),
    (O, "Anzac Day (Australia, New Zealand); Liberation Day (Italy)", fixed(4, 25)),
    (O, "Freedom Day (Portugal), the Carnation Revolution of 1974", fixed(4, 25)),
    (O, "Union Day (Tanzania)", fixed(4, 26)),
    (O, "Freedom Day (South Africa)", fixed(4, 27)),
    (O, "Showa Day (Japan)", fixed(4, 29)),
    (O, "Arbor Day (United States), last Friday of April", nth_weekday(4, FRI, -1)),
    # ---- May ----
    (O, "Asian American and Pacific Islander Heritage Month (United States)", month_long(5)),
    (O, "International Workers' Day, May Day", fixed(5, 1)),
    (O, "Constitution Day (Poland); Constitution Memorial Day (Japan)", fixed(5, 3)),
    (O, "World Press Freedom Day", fixed(5, 3)),
    (O, "Greenery Day (Japan)", fixed(5, 4)),
    (O, "Children's Day (Japan, South Korea); Cinco de Mayo (Mexico)", fixed(5, 5)),
    (O, "Liberation Day (Netherlands)", fixed(5, 5)),
    (O, "Early May bank holiday (United Kingdom, Ireland), first Monday of May",
     nth_weekday(5, MON, 1)),
    (O, "Victory in Europe Day (France, Czech Republic, Slovakia)", fixed(5, 8)),
    (O, "Europe Day; Victory Day (Russia)", fixed(5, 9)),
    (O, "Mother's Day (Mexico)", fixed(5, 10)),
    (O, "Mother's Day (United States, Canada and many others), second Sunday",
     nth_weekday(5, SUN, 2)),
    (O, "Independence Day (Paraguay); International Day of Families", fixed(5, 15)),
    (O, "Constitution Day (Norway)", fixed(5, 17)),
    (O, "National Day (Cameroon)", fixed(5, 20)),
    (O, "Armed Forces Day (United States), third Saturday of May", nth_weekday(5, SAT, 3)),
    (O, "Victoria Day (Canada), the Monday before May 25", weekday_before(5, 25, MON)),
    (O, "Independence Day (Eritrea)", fixed(5, 24)),
    (O, "Day of Slavonic Script and Bulgarian Culture (Bulgaria)", fixed(5, 24)),
    (O, "Africa Day; May Revolution Day (Argentina)", fixed(5, 25)),
    (O, "Independence Day (Jordan)", fixed(5, 25)),
    (O, "Independence Day (Georgia, Guyana)", fixed(5, 26)),
    (O, "Independence Day (Azerbaijan); First Republic Day (Armenia)", fixed(5, 28)),
    (O, "Memorial Day (United States), last Monday of May", nth_weekday(5, MON, -1)),
    (O, "Spring bank holiday (United Kingdom), last Monday of May", nth_weekday(5, MON, -1)),
    # ---- June ----
    (O, "Pride Month", month_long(6)),
    (O, "International Children's Day", fixed(6, 1)),
    (O, "Madaraka Day (Kenya); Independence Day (Samoa)", fixed(6, 1)),
    (O, "Republic Day (Italy)", fixed(6, 2)),
    (O, "Emancipation Day (Tonga)", fixed(6, 4)),
    (O, "World Environment Day", fixed(6, 5)),
    (O, "Constitution Day (Denmark)", fixed(6, 5)),
    (O, "National Day of Sweden", fixed(6, 6)),
    (O, "King's Birthday (New Zealand), first Monday of June", nth_weekday(6, MON, 1)),
    (O, "June bank holiday (Ireland), first Monday of June", nth_weekday(6, MON, 1)),
    (O, "World Oceans Day", fixed(6, 8)),
    (O, "Portugal Day", fixed(6, 10)),
    (O, "Russia Day; Independence Day (Philippines)", fixed(6, 12)),
    (O, "Flag Day (United States)", fixed(6, 14)),
    (O, "King's Birthday (most Australian states), second Monday of June",
     nth_weekday(6, MON, 2)),
    (O, "Youth Day (South Africa)", fixed(6, 16)),
    (O, "National Day (Iceland)", fixed(6, 17)),
    (O, "Juneteenth (United States)", fixed(6, 19)),
    (O, "World Refugee Day", fixed(6, 20)),
    (O, "Father's Day (United States, Canada, United Kingdom), third Sunday",
     nth_weekday(6, SUN, 3)),
    (O, "International Day of Yoga", fixed(6, 21)),
    (O, "National Day (Luxembourg)", fixed(6, 23)),
    (O, "Fete nationale (Quebec), Saint John the Baptist Day", fixed(6, 24)),
    (O, "Midsummer Eve (Sweden, Finland), the Friday from June 19 to 25",
     weekday_between(6, 19, 25, FRI)),
    (O, "Independence Day (Mozambique); Statehood Day (Slovenia)", fixed(6, 25)),
    (O, "Independence Day (Madagascar)", fixed(6, 26)),
    (O, "Independence Day (Democratic Republic of the Congo)", fixed(6, 30)),
    # ---- July ----
    (O, "Canada Day", fixed(7, 1)),
    (O, "Independence Day (Rwanda, Burundi)", fixed(7, 1)),
    (O, "Independence Day (Belarus)", fixed(7, 3)),
    (O, "Independence Day (United States)", fixed(7, 4)),
    (O, "Independence Day (Algeria, Cape Verde, Venezuela)", fixed(7, 5)),
    (O, "Independence Day (Malawi)", fixed(7, 6)),
    (O, "Independence Day (Solomon Islands)", fixed(7, 7)),
    (O, "Independence Day (Argentina)", fixed(7, 9)),
    (O, "Independence Day (Bahamas)", fixed(7, 10)),
    (O, "Naadam, the national festival of Mongolia, begins", fixed(7, 11)),
    (O, "Independence Day (Kiribati)", fixed(7, 12)),
    (O, "Bastille Day, National Day (France)", fixed(7, 14)),
    (O, "Nelson Mandela International Day", fixed(7, 18)),
    (O, "Independence Day (Colombia)", fixed(7, 20)),
    (O, "Marine Day (Japan), third Monday of July", nth_weekday(7, MON, 3)),
    (O, "National Day (Belgium)", fixed(7, 21)),
    (O, "Revolution Day (Egypt)", fixed(7, 23)),
    (O, "Independence Day (Liberia, Maldives); National Rebellion Day (Cuba)", fixed(7, 26)),
    (O, "Independence Day (Peru)", fixed(7, 28)),
    (O, "Throne Day (Morocco); Independence Day (Vanuatu)", fixed(7, 30)),
    # ---- August ----
    (O, "Swiss National Day", fixed(8, 1)),
    (O, "Independence Day (Benin)", fixed(8, 1)),
    (O, "Independence Day (Bolivia, Jamaica)", fixed(8, 6)),
    (O, "Civic Holiday (most of Canada), first Monday of August", nth_weekday(8, MON, 1)),
    (O, "August bank holiday (Ireland, Scotland)", nth_weekday(8, MON, 1)),
    (O, "Independence Day (Cote d'Ivoire)", fixed(8, 7)),
    (O, "International Day of the World's Indigenous Peoples", fixed(8, 9)),
    (O, "National Day (Singapore)", fixed(8, 9)),
    (O, "Independence Day (Ecuador), the First Cry of Independence of 1809", fixed(8, 10)),
    (O, "Mountain Day (Japan)", fixed(8, 11)),
    (O, "International Youth Day", fixed(8, 12)),
    (O, "Independence Day (Pakistan)", fixed(8, 14)),
    (O, "Independence Day (India); Liberation Day (Korea)", fixed(8, 15)),
    (O, "Independence Day (Indonesia)", fixed(8, 17)),
    (O, "World Humanitarian Day", fixed(8, 19)),
    (O, "Saint Stephen's Day, State Foundation Day (Hungary)", fixed(8, 20)),
    (O, "Independence Day (Ukraine)", fixed(8, 24)),
    (O, "Independence Day (Uruguay)", fixed(8, 25)),
    (O, "Independence Day (Moldova)", fixed(8, 27)),
    (O, "Merdeka Day (Malaysia)", fixed(8, 31)),
    (O, "Independence Day (Trinidad and Tobago, Kyrgyzstan)", fixed(8, 31)),
    (O, "Summer bank holiday (England, Wales, Northern Ireland), last Monday",
     nth_weekday(8, MON, -1)),
    # ---- September ----
    (O, "Independence Day (Uzbekistan)", fixed(9, 1)),
    (O, "National Day (Vietnam)", fixed(9, 2)),
    (O, "Independence Day (Eswatini); Unification Day (Bulgaria)", fixed(9, 6)),
    (O, "Father's Day (Australia, New Zealand), first Sunday of September",
     nth_weekday(9, SUN, 1)),
    (O, "Labor Day (United States), Labour Day (Canada), first Monday", nth_weekday(9, MON, 1)),
    (O, "Independence Day (Brazil)", fixed(9, 7)),
    (O, "Independence Day (North Macedonia); International Literacy Day", fixed(9, 8)),
    (O, "Patriot Day (United States)", fixed(9, 11)),
    (O, "Grandparents Day (United States), the Sunday after Labor Day",
     nth_weekday(9, MON, 1, offset=6)),
    (O, "Hispanic Heritage Month begins (United States, to October 15)", fixed(9, 15)),
    (O, "Independence Day (Costa Rica, El Salvador, Guatemala, Honduras, Nicaragua)",
     fixed(9, 15)),
    (O, "Independence Day (Mexico)", fixed(9, 16)),
    (O, "Malaysia Day; Independence Day (Papua New Guinea)", fixed(9, 16)),
    (O, "Constitution Day (United States)", fixed(9, 17)),
    (O, "National Day (Chile)", fixed(9, 18)),
    (O, "Respect for the Aged Day (Japan), third Monday of September", nth_weekday(9, MON, 3)),
    (O, "Federal Day of Thanksgiving (Switzerland), third Sunday of September",
     nth_weekday(9, SUN, 3)),
    (O, "Prinsjesdag (Netherlands), third Tuesday of September", nth_weekday(9, TUE, 3)),
    (O, "International Day of Peace", fixed(9, 21)),
    (O, "Independence Day (Armenia, Belize, Malta)", fixed(9, 21)),
    (O, "Independence Day (Bulgaria, Mali)", fixed(9, 22)),
    (O, "National Day (Saudi Arabia)", fixed(9, 23)),
    (O, "Heritage Day (South Africa)", fixed(9, 24)),
    (O, "Statehood Day (Czech Republic), the feast of Saint Wenceslas", fixed(9, 28)),
    (O, "National Day for Truth and Reconciliation (Canada)", fixed(9, 30)),
    (O, "Botswana Day, the day of independence (Botswana)", fixed(9, 30)),
    # ---- October ----
    (O, "Black History Month (United Kingdom)", month_long(10)),
    (O, "National Day (China); Independence Day (Nigeria)", fixed(10, 1)),
    (O, "Independence Day (Cyprus)", fixed(10, 1)),
    (O, "Gandhi Jayanti (India); International Day of Non-Violence", fixed(10, 2)),
    (O, "German Unity Day; National Foundation Day (South Korea)", fixed(10, 3)),
    (O, "Independence Day (Lesotho)", fixed(10, 4)),
    (O, "World Teachers' Day", fixed(10, 5)),
    (O, "Hangul Day (South Korea)", fixed(10, 9)),
    (O, "Independence Day (Uganda)", fixed(10, 9)),
    (O, "World Mental Health Day", fixed(10, 10)),
    (O, "Double Ten Day, National Day (Taiwan); Fiji Day (Fiji)", fixed(10, 10)),
    (O, "International Day of the Girl Child", fixed(10, 11)),
    (O, "National Day (Spain)", fixed(10, 12)),
    (O, "Thanksgiving Day (Canada), second Monday of October", nth_weekday(10, MON, 2)),
    (O, "Columbus Day; Indigenous Peoples' Day (United States)", nth_weekday(10, MON, 2)),
    (O, "Sports Day (Japan), second Monday of October", nth_weekday(10, MON, 2)),
    (O, "World Food Day", fixed(10, 16)),
    (O, "National Day (Hungary), the revolution of 1956", fixed(10, 23)),
    (O, "United Nations Day", fixed(10, 24)),
    (O, "Independence Day (Zambia)", fixed(10, 24)),
    (O, "National Day (Austria)", fixed(10, 26)),
    (O, "Labour Day (New Zealand), fourth Monday of October", nth_weekday(10, MON, 4)),
    (O, "Ohi Day (Greece); Independent Czechoslovak State Day (Czech Republic)",
     fixed(10, 28)),
    (O, "Republic Day (Turkey)", fixed(10, 29)),
    (O, "Summer time ends (European Union, United Kingdom)", nth_weekday(10, SUN, -1)),
    (O, "October bank holiday (Ireland), last Monday of October", nth_weekday(10, MON, -1)),
    (O, "Halloween", fixed(10, 31)),
    # ---- November ----
    (O, "Day of the Dead (Mexico)", fixed(11, 2)),
    (O, "Culture Day (Japan)", fixed(11, 3)),
    (O, "Independence Day (Panama), separation from Colombia in 1903", fixed(11, 3)),
    (O, "Unity Day (Russia)", fixed(11, 4)),
    (O, "Guy Fawkes Night, Bonfire Night (United Kingdom)", fixed(11, 5)),
    (O, "Daylight saving time ends (United States, Canada)", nth_weekday(11, SUN, 1)),
    (O, "Melbourne Cup Day (Victoria, Australia), first Tuesday of November",
     nth_weekday(11, TUE, 1)),
    (O, "Election Day (United States), the Tuesday after the first Monday",
     nth_weekday(11, MON, 1, offset=1)),
    (O, "Independence Day (Cambodia)", fixed(11, 9)),
    (O, "Veterans Day (United States); Remembrance Day (Commonwealth)", fixed(11, 11)),
    (O, "Armistice Day (France, Belgium); Independence Day (Poland)", fixed(11, 11)),
    (O, "Independence Day (Angola)", fixed(11, 11)),
    (O, "Remembrance Sunday (United Kingdom), second Sunday of November",
     nth_weekday(11, SUN, 2)),
    (O, "Proclamation of the Republic (Brazil)", fixed(11, 15)),
    (O, "International Day for Tolerance", fixed(11, 16)),
    (O, "Struggle for Freedom and Democracy Day (Czech Republic, Slovakia)", fixed(11, 17)),
    (O, "Proclamation Day (Latvia)", fixed(11, 18)),
    (O, "World Children's Day; Black Consciousness Day (Brazil)", fixed(11, 20)),
    (O, "Revolution Day (Mexico), third Monday of November", nth_weekday(11, MON, 3)),
    (O, "Independence Day (Lebanon)", fixed(11, 22)),
    (O, "Labour Thanksgiving Day (Japan)", fixed(11, 23)),
    (O, "Independence Day (Suriname)", fixed(11, 25)),
    (O, "International Day for the Elimination of Violence against Women", fixed(11, 25)),
    (O, "Thanksgiving Day (United States), fourth Thursday of November",
     nth_weekday(11, THU, 4)),
    (O, "Independence Day (Albania); independence from Spain (Panama)", fixed(11, 28)),
    (O, "Saint Andrew's Day (Scotland)", fixed(11, 30)),
    (O, "Independence Day (Barbados)", fixed(11, 30)),
    # ---- December ----
    (O, "World AIDS Day", fixed(12, 1)),
    (O, "Great Union Day (Romania); Restoration of Independence (Portugal)", fixed(12, 1)),
    (O, "Antarctica Day, the anniversary of the Antarctic Treaty", fixed(12, 1)),
    (O, "National Day (United Arab Emirates, Laos)", fixed(12, 2)),
    (O, "International Day of Persons with Disabilities", fixed(12, 3)),
    (O, "Independence Day (Finland)", fixed(12, 6)),
    (O, "Pearl Harbor Remembrance Day (United States)", fixed(12, 7)),
    (O, "Independence Day (Tanzania)", fixed(12, 9)),
    (O, "Human Rights Day; the Nobel Prizes are presented", fixed(12, 10)),
    (O, "Jamhuri Day (Kenya)", fixed(12, 12)),
    (O, "Day of Reconciliation (South Africa); Victory Day (Bangladesh)", fixed(12, 16)),
    (O, "National Day (Bahrain); Independence Day (Kazakhstan)", fixed(12, 16)),
    (O, "National Day (Bhutan)", fixed(12, 17)),
    (O, "National Day (Qatar); International Migrants Day", fixed(12, 18)),
    (O, "Independence Day (Libya)", fixed(12, 24)),
    (O, "Boxing Day", fixed(12, 26)),
    (O, "New Year's Eve; Hogmanay (Scotland)", fixed(12, 31)),
]


# ---------------------------------------------------------------------------
# Reading the files as written.

class Line:
    def __init__(self, number, raw):
        self.number = number
        self.raw = raw
        self.comment = raw.startswith("#")
        colon = raw.find(":")
        self.has_colon = colon >= 0
        self.expression = raw if colon < 0 else raw[:colon]
        self.text = "" if colon < 0 else raw[colon + 1:]
        self.continuation = not self.comment and self.has_colon and not self.expression.strip()

    @property
    def words(self):
        """The text without the blank that follows the colon."""
        return self.text[1:] if self.text.startswith(" ") else self.text


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("latin-1")
    body = text[:-1] if text.endswith("\n") else text
    return data, [Line(i + 1, raw) for i, raw in enumerate(body.split("\n"))] if body else []


def monthly_file(name):
    """(kind, month) of birthday.<mon> and events.<mon>, else None."""
    m = re.fullmatch(r"(birthday|events)\.([a-z]{3})", name)
    if m and m.group(2) in MONTHS:
        return m.group(1), MONTHS.index(m.group(2)) + 1
    return None


MONTHLY_DATE = re.compile(r"\s*(\d+)\s*/\s*(\d+)\s*/\s*(-?)\s*(\d+)\s*")


def month_days(month):
    return [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]


# Spelling variants of one name; only one of each pair may be used.
VARIANT_PAIRS = [
    ("Roentgen", "Rontgen"), ("Goethe", "Gothe"), ("Schroedinger", "Schrodinger"),
    ("Moebius", "Mobius"), ("Duerer", "Durer"), ("Haendel", "Handel"),
    ("Goedel", "Godel"), ("Loewe", "Lowe"), ("Boehm", "Bohm"),
    ("Tchaikovsky", "Tchaikowsky"), ("Dostoevsky", "Dostoyevsky"),
    ("Tolstoi", "Tolstoy"), ("Rachmaninoff", "Rachmaninov"),
    ("Prokofieff", "Prokofiev"), ("Khrushchev", "Khruschev"),
    ("Gorbachev", "Gorbachov"), ("Mussorgsky", "Moussorgsky"),
    ("Chekhov", "Tchekhov"), ("Gandhi", "Ghandi"), ("Shakespeare", "Shakspere"),
    ("Nietzsche", "Nietzche"), ("Tutankhamun", "Tutankhamen"),
    ("Mao Zedong", "Mao Tse-tung"), ("Kyiv", "Kiev"), ("Nuremberg", "Nurnberg"),
]

# Words that differ by an "e" after a vowel and yet are different names,
# each pair checked by hand.
DIFFERENT_NAMES = {
    ("Christie", "Christi"),  # Agatha Christie; Corpus Christi
    ("Antonie", "Antoni"),    # Antonie van Leeuwenhoek; Antoni Gaudi
    ("Pelee", "Pele"),        # Mount Pelee; the footballer Pele
}


def check_format(data_dir, report):
    """Returns the list of failures and the entries per day of each monthly
    file, keyed by (kind, month)."""
    failures = []
    per_day = {}
    names = sorted(n for n in os.listdir(data_dir)
                   if os.path.isfile(os.path.join(data_dir, n)))
    if not names:
        failures.append(f"{data_dir}: no data files")
    texts_by_file = {}
    birthdays_seen = {}
    event_texts_seen = {}
    word_places = collections.defaultdict(list)
    phrase_places = collections.defaultdict(list)
    for name in names:
        data, lines = read_lines(os.path.join(data_dir, name))

        def fail(line, why):
            failures.append(f"{name}:{line.number}: {why}: {line.raw!r}")

        if not data:
            failures.append(f"{name}: empty file")
            continue
        if not data.endswith(b"\n"):
            failures.append(f"{name}: the last line has no line feed")
        if not lines or not lines[0].comment:
            failures.append(f"{name}:1: the file does not open with a '#' comment header")
        kind_month = monthly_file(name)
        previous = None
        last_key = None
        seen_pairs = set()
        seen_texts = {}
        counts = collections.Counter()
        for line in lines:
            bad = [c for c in line.raw if not " " <= c <= "~"]
            if bad:
                fail(line, f"not printable 7-bit ASCII ({bad[0]!r})")
            if len(line.raw) + 1 > 127:
                fail(line, f"{len(line.raw) + 1} characters with the line feed, over 127")
            elif len(line.raw) > 120:
                fail(line, f"{len(line.raw)} characters, over 120")
            if not line.raw.strip():
                fail(line, "blank line")
                previous = None
                continue
            for word in re.findall(r"\b[A-Z][A-Za-z]+\b", line.raw):
                word_places[word].append(f"{name}:{line.number}")
            for a, b in VARIANT_PAIRS:
                for spelling in (a, b):
                    if re.search(r"\b" + re.escape(spelling) + r"\b", line.raw):
                        phrase_places[spelling].append(f"{name}:{line.number}")
            if line.comment:
                if len(line.raw) > 80:
                    fail(line, "comment over 80 characters")
                previous = None  # a continuation line follows its entry directly
                continue
            if not line.has_colon:
                fail(line, "no colon")
                previous = None
                continue
            if len(line.expression) > 81:
                fail(line, "date expression over 81 characters")
            if len(line.text) + 1 > 80:
                fail(line, "text over 80 characters with its line feed")
            elif len(line.text) > 78:
                fail(line, "text over 78 characters")
            if not line.text.startswith(" ") or line.text.startswith("  "):
                fail(line, "the text does not begin with exactly one blank")
            if line.continuation:
                if previous is None:
                    fail(line, "continuation line that follows no entry")
            # A continuation line is a duplicate only under the same entry.
            parent = previous.raw if line.continuation and previous else ""
            key = (parent or line.expression.strip(), line.words)
            if key in seen_pairs:
                fail(line, "duplicate entry")
            seen_pairs.add(key)
            if not kind_month and line.words in seen_texts:
                fail(line, f"the same text as line {seen_texts[line.words]}")
            seen_texts.setdefault(line.words, line.number)
            previous = line
            if not kind_month or line.continuation:
                continue
            kind, month = kind_month
            m = MONTHLY_DATE.fullmatch(line.expression)
            if not m:
                fail(line, "a dated line of a monthly file must be written month/day/year")
                continue
            mon, day = int(m.group(1)), int(m.group(2))
            year = -int(m.group(4)) if m.group(3) else int(m.group(4))
            if mon != month:
                fail(line, f"month {mon} in the file of month {month}")
                continue
            if not 1 <= day <= month_days(month) or year == 0:
                fail(line, "no such day, or year 0")
                continue
            if last_key is not None and (day, year) < last_key:
                fail(line, "not sorted by day and year")
            last_key = (day, year)
            counts[day] += 1
            if kind == "birthday":
                person = (line.words.split(",")[0].strip(), year)
                if person in birthdays_seen:
                    fail(line, f"{person[0]} ({year}) is already born at {birthdays_seen[person]}")
                birthdays_seen.setdefault(person, f"{name}:{line.number}")
            else:
                if line.words in event_texts_seen:
                    fail(line, f"the same event as {event_texts_seen[line.words]}")
                event_texts_seen.setdefault(line.words, f"{name}:{line.number}")
        if kind_month:
            per_day[kind_month] = counts
        texts_by_file[name] = lines

    # One spelling per name: the known pairs, then any two capitalised words
    # that differ only by an "e" after a vowel (Roentgen and Rontgen).
    spellings = [(a, b) for a, b in VARIANT_PAIRS if phrase_places[a] and phrase_places[b]]
    for word in list(word_places):
        for i in range(1, len(word)):
            if word[i] == "e" and word[i - 1] in "aeiou":
                other = word[:i] + word[i + 1:]
                if (len(other) >= 4 and other in word_places
                        and (word, other) not in DIFFERENT_NAMES
                        and (word, other) not in spellings):
                    spellings.append((word, other))
    places = {**word_places, **phrase_places}
    for a, b in spellings:
        failures.append(f"two spellings of one name: {a!r} ({', '.join(places[a][:3])})"
                        f" and {b!r} ({', '.join(places[b][:3])})")
    report.append(f"format: {len(names)} files checked")
    return failures, per_day, texts_by_file


# ---------------------------------------------------------------------------
# Running kld.

def run_days(kld, data_dir, days_wanted):
    """kld -b -e -r for each day: {day: (status, stdout, stderr)}."""
    env = dict(os.environ, KLDDIR=data_dir, TZ="EST5EDT")
    results = {}
    with tempfile.TemporaryDirectory(prefix="check-data-") as empty:
        def one(d):
            run = subprocess.run(
                [kld, "-b", "-e", "-r", "-d", f"{d.month}/{d.day}/{d.year}"],
                cwd=empty, env=env, capture_output=True, text=True,
                encoding="latin-1", timeout=60)
            return d, (run.returncode, run.stdout, run.stderr)
        workers = max(2, os.cpu_count() or 2)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            for d, result in pool.map(one, days_wanted):
                results[d] = result
    return results


HEADINGS = {"Born today ...": "birthdays", "Events today ...": "events",
            "Religious events today ...": "religion",
            "Personal events today ...": "personal"}


def sections(report_text):
    """The lines of each section of a report, by section."""
    out = collections.defaultdict(list)
    current = None
    for raw in report_text.split("\n"):
        if raw in HEADINGS:
            current = HEADINGS[raw]
        elif current and raw:
            out[current].append(raw)
    return out


def printed_text(raw):
    """The entry text of a printed line: after the tabs and any "In 1992,"."""
    m = re.fullmatch(r"\tIn \d+(?: BC)?,\t(.*)|\t\t\t?(.*)", raw)
    if not m:
        return None
    text = m.group(1) if m.group(1) is not None else m.group(2)
    return text[1:] if text.startswith(" ") else None


HISTORICAL = re.compile(r"\tIn \d+(?: BC)?,\t")


def all_days(year):
    d = date(year, 1, 1)
    while d.year == year:
        yield d
        d += days(1)


def check_runs(results, wanted):
    failures = []
    for d in wanted:
        status, _, err = results[d]
        if status != 0 or err:
            failures.append(f"{d}: kld exited {status}, standard error {err.strip()!r}")
    return failures


def check_observances(results, texts_by_file, report):
    failures = []
    for label, compute, expected in KNOWN_DATES:
        got = compute()
        if got != expected:
            failures.append(f"our own arithmetic gives {got} for {label}, known: {expected}")

    # Every entry line of the two files has one rule, and every rule a line.
    rules = {}
    for file, text, rule in OBSERVANCES:
        if (file, text) in rules:
            failures.append(f"{file}: two rules for {text!r}")
        rules[(file, text)] = rule
    for file in (R, O):
        written = {line.words for line in texts_by_file.get(file, []) if not line.comment}
        for line in texts_by_file.get(file, []):
            if not line.comment and (file, line.words) not in rules:
                failures.append(f"{file}:{line.number}: no expected rule for {line.words!r}")
        for f, text in rules:
            if f == file and text not in written:
                failures.append(f"{file}: no line for the rule {text!r}")

    section_of = {R: "religion", O: "events"}
    printed = collections.defaultdict(set)  # (file, text) -> days
    for d, (_, out, _) in results.items():
        for file in (R, O):
            for raw in sections(out)[section_of[file]]:
                text = printed_text(raw)
                if text is not None and (file, text) in rules:
                    printed[(file, text)].add(d)
    checked = 0
    for (file, text), rule in rules.items():
        for year in OBSERVANCE_YEARS:
            expected = set(rule(year))
            got = {d for d in printed[(file, text)] if d.year == year}
            checked += 1
            if got != expected:
                failures.append(
                    f"{file}: {text!r} in {year}: kld prints it on "
                    f"{', '.join(map(str, sorted(got))) or 'no day'}, expected "
                    f"{', '.join(map(str, sorted(expected))) or 'no day'}")
    report.append(f"observances: {len(rules)} lines of religion and events.oth, "
                  f"each checked in {OBSERVANCE_YEARS[0]}-{OBSERVANCE_YEARS[-1]} "
                  f"({checked} line-years), {len(KNOWN_DATES)} known dates")
    return failures


def check_coverage(results, per_day, report):
    failures = []
    short = collections.Counter()
    fewest = {}
    for year in COVERAGE_YEARS:
        for d in all_days(year):
            status, out, err = results[d]
            if status != 0 or err:
                continue  # reported with the runs
            parts = sections(out)
            born = sum(1 for raw in parts["birthdays"] if HISTORICAL.match(raw))
            happened = sum(1 for raw in parts["events"] if HISTORICAL.match(raw))
            key = MONTHS[d.month - 1]
            b, e = fewest.get(key, (born, happened))
            fewest[key] = (min(b, born), min(e, happened))
            if born < NEEDED_PER_DAY or happened < NEEDED_PER_DAY:
                short[key] += 1
                failures.append(f"{d} ({d.strftime('%a')}): {born} birthdays, {happened} "
                                f"historical events; at least {NEEDED_PER_DAY} of each needed")
    report.append("entries per month (lines in the files; fewest printed on one day "
                  f"of {COVERAGE_YEARS[0]}/{COVERAGE_YEARS[1]}; days short of "
                  f"{NEEDED_PER_DAY} and {NEEDED_PER_DAY}):")
    report.append("  month  birthdays  fewest  events  fewest  days short")
    totals = [0, 0]
    for i, key in enumerate(MONTHS, start=1):
        born = sum(per_day.get(("birthday", i), {}).values())
        happened = sum(per_day.get(("events", i), {}).values())
        totals[0] += born
        totals[1] += happened
        b, e = fewest.get(key, (0, 0))
        report.append(f"  {key:5}  {born:9}  {b:6}  {happened:6}  {e:6}  {short[key]:10}")
    report.append(f"  total  {totals[0]:9}          {totals[1]:6}          "
                  f"{sum(short.values()):10}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("kld", help="the kld program")
    parser.add_argument("data_dir", help="the folder of the event files")
    parser.add_argument("--only", choices=["format", "observances", "coverage"],
                        help="run one part")
    args = parser.parse_args()
    parts = [args.only] if args.only else ["format", "observances", "coverage"]
    data_dir = os.path.abspath(args.data_dir)
    kld = os.path.abspath(args.kld)

    report = []
    failed = {}
    fmt_failures, per_day, texts_by_file = check_format(data_dir, report)
    if "format" in parts:
        failed["format"] = fmt_failures

    wanted = set()
    if "observances" in parts:
        for year in OBSERVANCE_YEARS:
            wanted.update(all_days(year))
    if "coverage" in parts:
        for year in COVERAGE_YEARS:
            wanted.update(all_days(year))
    results = run_days(kld, data_dir, sorted(wanted)) if wanted else {}
    if "observances" in parts:
        years = [d for d in sorted(wanted) if d.year in OBSERVANCE_YEARS]
        failed["observances"] = (check_runs(results, years)
                                 + check_observances(results, texts_by_file, report))
    if "coverage" in parts:
        years = [d for d in sorted(wanted) if d.year in COVERAGE_YEARS]
        failed["coverage"] = (check_runs(results, years)
                              + check_coverage(results, per_day, report))

    for line in report:
        print(line)
    for part in parts:
        problems = failed[part]
        print(f"\n{part}: {'FAILED, ' + str(len(problems)) + ' problems' if problems else 'ok'}")
        for p in problems:
            print(f"  {p}")
    bad = [p for p in parts if failed[p]]
    print(f"\n{len(parts) - len(bad)} passed, {len(bad)} failed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
