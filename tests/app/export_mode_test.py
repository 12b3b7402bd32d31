"""Runs the program's export mode as a script would and reads its files back with real readers:
the iCalendar through the icalendar package, the CSV through the csv module and the PDF
through pdftotext."""
import csv
import datetime
import io
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest

import icalendar

PROGRAM = sys.argv.pop(1)
D = datetime.date

# First days 28, 29 and 28 days apart (the last on 4 March 2026), an ovulation mark and a
# windows-1250 kind (0xE8, "č") from an old file.
CYCLE = b"1\r\nM46000\r\nM46028\r\nM46057\r\nM46085\r\no46071\r\n\xe846072\r\n"


def run(*args, status=0):
    result = subprocess.run([PROGRAM, *args], capture_output=True, timeout=60)
    if result.returncode != status:
        raise AssertionError(f"{args}: exit {result.returncode}, expected {status}\n"
                             f"{result.stderr.decode(errors='replace')}")
    return result


class ExportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def calendar(self, content, name="cycle.tvk"):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(content)
        return path

    def ics(self, content, name="cycle.tvk"):
        raw = run("--export", "ics", self.calendar(content, name)).stdout
        for line in raw.split(b"\r\n")[:-1]:
            self.assertLessEqual(len(line), 75)
            self.assertNotIn(b"\n", line)
        self.assertTrue(raw.endswith(b"END:VCALENDAR\r\n"))
        parsed = icalendar.Calendar.from_ical(raw)
        self.assertEqual(str(parsed["VERSION"]), "2.0")
        self.assertIn("PRODID", parsed)
        return parsed

    @staticmethod
    def events(parsed):
        return [(str(e["SUMMARY"]), e["DTSTART"].dt, e["DTEND"].dt) for e in parsed.walk("VEVENT")]

    def test_icalendar_holds_marks_and_the_predictions_of_the_worked_example(self):
        parsed = self.ics(CYCLE)
        events = self.events(parsed)
        day = datetime.timedelta(days=1)
        marks = [("Prvi dan menstruacije", d, d + day)
                 for d in (D(2025, 12, 9), D(2026, 1, 6), D(2026, 2, 4), D(2026, 3, 4))]
        marks += [("Ovulacija", D(2026, 2, 18), D(2026, 2, 19)),
                  ("Oznaka č", D(2026, 2, 19), D(2026, 2, 20))]
        predictions = []
        for first in (D(2026, 4, 1), D(2026, 4, 30)):  # last + 28 and last + 57
            ovulation = first - 11 * day
            predictions += [("Pričakovani prvi dan menstruacije", first, first + day),
                            ("Pričakovana ovulacija", ovulation, ovulation + day),
                            ("Pričakovani plodni dnevi", first - 16 * day, first - 8 * day)]
        self.assertEqual(events, marks + predictions)
        alarms = [(str(a["ACTION"]), a["TRIGGER"].dt, "DESCRIPTION" in a)
                  for a in parsed.walk("VALARM")]
        self.assertEqual(alarms, [("DISPLAY", -datetime.timedelta(hours=15), True)] * 2)
        for event in parsed.walk("VEVENT"):
            self.assertIn("DTSTAMP", event)
            self.assertEqual(str(event["CLASS"]), "PRIVATE")

    def test_a_second_export_keeps_the_uids(self):
        def uids(content):
            return [str(e["UID"]) for e in self.ics(content).walk("VEVENT")]
        first = uids(CYCLE)
        self.assertEqual(len(set(first)), len(first))
        self.assertEqual(uids(CYCLE), first)
        # One more first day: the marks keep theirs, and the prediction slots keep theirs.
        later = uids(CYCLE + b"M46113\r\n")
        self.assertEqual(later[:4] + later[5:7], first[:6])
        self.assertEqual(later[7:], first[6:] + later[13:])
        # Saved under another name: the same events; another calendar: none of them.
        self.assertEqual([str(e["UID"]) for e in self.ics(CYCLE, "other.tvk").walk("VEVENT")],
                         first)
        another = uids(CYCLE.replace(b"M46000", b"M45999"))
        self.assertFalse(set(another) & set(first))

    def test_unusual_calendars_give_sensible_files(self):
        cases = {
            "no marks": (b"1\r\n", 0, 1, "V koledarju ni zabeleženega prvega dneva"),
            "one first day": (b"1\r\nM46000\r\n", 1, 2, "Zadnja menstruacija 9. 12. 2025"),
            "out-of-range interval": (b"1\r\nM46000\r\nM46050\r\n", 2 + 3, 3,
                                      "Zunaj 15–45 dni 1"),
        }
        for name, (content, events, rows, sheet) in cases.items():
            with self.subTest(name):
                self.assertEqual(len(self.events(self.ics(content))), events)
                text = run("--export", "csv", self.calendar(content)).stdout.decode("utf-8-sig")
                self.assertEqual(len(list(csv.reader(io.StringIO(text, newline="")))), rows)
                pdf = os.path.join(self.dir.name, "sheet.pdf")
                run("--export", "pdf", self.calendar(content), "--output", pdf,
                    "--today", "2026-01-01")
                self.assertIn(sheet, pdf_text(pdf))

    def test_csv_reads_back_in_date_order(self):
        out = os.path.join(self.dir.name, "cycle.csv")
        run("--export", "csv", self.calendar(CYCLE), "--output", out)
        with open(out, encoding="utf-8-sig", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows, [
            ["Datum", "Oznaka", "Opis", "Dolžina ciklusa (dni)"],
            ["2025-12-09", "M", "prvi dan menstruacije", "28"],
            ["2026-01-06", "M", "prvi dan menstruacije", "29"],
            ["2026-02-04", "M", "prvi dan menstruacije", "28"],
            ["2026-02-18", "o", "ovulacija", ""],
            ["2026-02-19", "č", "oznaka č", ""],
            ["2026-03-04", "M", "prvi dan menstruacije", "še traja"],
        ])

    def sheet(self, content, today, name="cycle.tvk"):
        pdf = os.path.join(self.dir.name, "sheet.pdf")
        env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        env.pop("DISPLAY", None)
        subprocess.run([PROGRAM, "--export", "pdf", self.calendar(content, name), "--today", today,
                        "--output", pdf], check=True, env=env, timeout=60)
        return pdf

    def test_pdf_states_facts_not_the_reports(self):
        path = self.calendar(CYCLE)
        text = pdf_text(self.sheet(CYCLE, "2026-03-14"))
        # The sheet's own dates in one Slovenian form.
        for day in ("9. 12. 2025", "6. 1. 2026", "4. 2. 2026", "4. 3. 2026"):
            self.assertIn(day, text)
        for fact in ("Koledar: cycle · Datum izpisa: 14. 3. 2026", "Zadnja menstruacija 4. 3. 2026",
                     "Dan ciklusa ob izpisu 11.", "Pričakovana naslednja 1. 4. 2026 ± 1 dan",
                     "Število ciklusov 3", "Povprečna dolžina 28,3 dneva",
                     "Vzorčni standardni odklon 0,58 dneva", "Mediana 28 dni", "Graf ciklusov",
                     "Stran 1 od 1", "Quindra · Koledar: cycle",
                     "80-odstotni razpon", "Natančnost dosedanjih napovedi"):
            self.assertIn(fact, text)
        # Not one line of the reports, which speak to the woman herself.
        report = run("--report", path, "--today", "2026-03-14").stdout.decode()
        for line in report.splitlines():
            if line.strip() and not line.startswith("=="):
                self.assertNotIn(" ".join(line.split()), text)
        self.assertNotIn("Ob morebitni nosečnosti", text)

    def test_an_overdue_calendar_dates_the_pregnancy_from_the_last_first_day(self):
        # Worked by hand: 4 March 2026 + 289 days is 18 December 2026, 41 weeks and 2 days;
        # + 280 days is 9 December 2026, the average 28.3 days moving it by none.
        text = pdf_text(self.sheet(CYCLE, "2026-12-18"))
        self.assertIn("Ob morebitni nosečnosti", text)
        self.assertIn("Gestacijska starost 41 tednov in 2 dneva (41 + 2)", text)
        self.assertIn("Pričakovani datum poroda 9. 12. 2026 (Naegelejevo pravilo, prilagojeno "
                      "povprečni dolžini ciklusa 28,3 dneva)", text)
        for word in ("Zamujaš", "Prenositev", "Starost otroka", "najhujše"):
            self.assertNotIn(word, text)

    def test_short_calendars_print_no_empty_heading(self):
        headings = ("Prvi dnevi menstruacije in dolžine ciklusov", "Graf ciklusov",
                    "Ob morebitni nosečnosti", "Poročil")
        empty = pdf_text(self.sheet(b"1\r\n", "2026-03-14"))
        for heading in headings:
            self.assertNotIn(heading, empty)
        self.assertIn("V koledarju ni zabeleženega prvega dneva menstruacije.", empty)
        self.assertIn("Koledar od", empty)
        one = pdf_text(self.sheet(b"1\r\nM46000\r\nM46028\r\n", "2026-01-10"))
        self.assertIn("Prvi dnevi menstruacije in dolžine ciklusov Št. Prvi dan Dolžina", one)
        self.assertIn("Število ciklusov 1", one)
        self.assertIn("Graf ciklusov", one)
        self.assertNotIn("Ob morebitni nosečnosti", one)
        # No dash stands for a missing number; dashes join only bounds and ranges of days.
        self.assertIn("80-odstotni razpon 28. 1.–9. 2. 2026", one)
        self.assertNotIn("–", re.sub(r"\.–\d", "", one.replace("15–45", "").replace(" – ", "")))

    def test_two_years_of_cycles_fit_one_page(self):
        days = [46000 + i * 28 + i % 3 for i in range(25)]  # 24 cycles
        content = b"1\r\n" + b"".join(b"M%d\r\n" % d for d in days)
        pdf = self.sheet(content, "2027-12-20")  # overdue: the pregnancy block too
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
        self.assertRegex(info, r"Pages:\s+1\n")
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)")
        text = pdf_text(pdf)
        self.assertIn("Število ciklusov 10 24", text)  # the last year, then all
        self.assertIn("Ob morebitni nosečnosti", text)
        self.assertIn("Stran 1 od 1", text)

    def test_discreet_icalendar_names_no_mark(self):
        raw = run("--export", "ics", self.calendar(CYCLE), "--discreet").stdout
        parsed = icalendar.Calendar.from_ical(raw)
        plain = self.ics(CYCLE)
        self.assertEqual([str(e["UID"]) for e in parsed.walk("VEVENT")],
                         [str(e["UID"]) for e in plain.walk("VEVENT")])
        self.assertEqual({str(e["SUMMARY"]) for e in parsed.walk("VEVENT")}, {"Opomnik"})
        text = raw.decode().lower()
        for word in ("menstruacij", "ovulacij", "plodn", "izcedek", "oznaka", "pričakovan",
                     "cycle"):
            self.assertNotIn(word, text)
        err = run("--export", "csv", self.calendar(CYCLE), "--discreet", status=1).stderr
        self.assertIn("--discreet", err.decode())

    def test_help_and_errors_speak_the_users_language(self):
        # The catalogue follows the locale Qt reads from the environment, installed or not.
        env = dict(os.environ, LC_ALL="sl_SI.UTF-8", LANGUAGE="sl")
        help_text = subprocess.run([PROGRAM, "--help"], capture_output=True, env=env,
                                   timeout=60).stdout.decode()
        self.assertTrue(help_text.startswith("Uporaba: "), help_text)
        words = set(re.findall(r"[A-Za-zčšžČŠŽ]+",
                               re.sub(r"(^|\s)-[-\w]+", " ", help_text)))
        english = {"Usage", "Options", "Arguments", "Displays", "help", "version",
                   "information", "commandline", "options", "calendar"}
        self.assertFalse(words & english, help_text)
        err = subprocess.run([PROGRAM, "--bogus"], capture_output=True, env=env,
                             timeout=60).stderr.decode()
        self.assertIn("Neznana možnost »bogus«", err)

    def test_errors_have_the_report_statuses(self):
        missing = os.path.join(self.dir.name, "missing.tvk")
        self.assertIn("missing.tvk", run("--export", "ics", missing, status=1).stderr.decode())
        run("--export", "csv", self.calendar(b"1\r\nM4600x\r\n"), status=2)
        run("--export", "pdf", self.calendar(CYCLE), status=1)  # no --output
        run("--export", "xml", self.calendar(CYCLE), status=1)
        self.assertEqual(run("--export", "ics", missing, status=1).stdout, b"")
        self.assertIn(b"--export", run("--help").stdout)

    def test_output_never_replaces_the_calendar_a_device_or_a_pipe(self):
        path = self.calendar(CYCLE)
        link = os.path.join(self.dir.name, "link.ics")
        os.symlink(path, link)
        pipe = os.path.join(self.dir.name, "pipe\x1b[31m.pdf")
        os.mkfifo(pipe)
        null_before = os.stat("/dev/null")
        for kind, out in (("ics", path), ("csv", link), ("pdf", pipe), ("ics", "/dev/null"),
                          ("pdf", "/dev/null")):
            err = run("--export", kind, path, "--output", out, status=1).stderr.decode()
            self.assertIn("ni mogoče shraniti", err)
            self.assertNotIn("\x1b", err)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), CYCLE)
        self.assertTrue(os.path.islink(link))
        self.assertTrue(stat.S_ISFIFO(os.stat(pipe).st_mode))
        self.assertEqual(os.stat("/dev/null").st_ino, null_before.st_ino)
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/null").st_mode))

    def test_new_exports_are_the_owners_alone(self):
        path = self.calendar(CYCLE)
        for kind in ("ics", "csv", "pdf"):
            out = os.path.join(self.dir.name, "new." + kind)
            run("--export", kind, path, "--output", out)
            self.assertEqual(stat.S_IMODE(os.stat(out).st_mode), 0o600)
        self.assertEqual(sorted(os.listdir(self.dir.name)),
                         ["cycle.tvk", "new.csv", "new.ics", "new.pdf"])

    def test_dash_is_standard_output_and_a_full_one_fails(self):
        path = self.calendar(CYCLE)
        self.assertEqual(run("--export", "csv", path, "--output", "-").stdout,
                         run("--export", "csv", path).stdout)
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAM, "--export", "ics", path], stdout=full,
                                    stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("standardni izhod", result.stderr.decode())

    def test_options_of_another_mode_are_refused(self):
        path = self.calendar(CYCLE)
        out = os.path.join(self.dir.name, "out.csv")
        for args in (["--output", out, path], ["--report", path, "--output", out],
                     ["--export", "csv", path, "--report", path],
                     ["--export", "pdf", path, "--output", "-"]):
            with self.subTest(args=args):
                result = run(*args, status=1)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.strip())
                self.assertFalse(os.path.exists(out))


def pdf_text(path):
    # In layout order, so that a label and its value stay together.
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                          check=True).stdout
    return " ".join(text.decode().split())


if __name__ == "__main__":
    unittest.main(verbosity=2)
