"""Runs the program's export mode as a script would and reads its files back with real readers:
the iCalendar through the icalendar package, the CSV through the csv module and the PDF
through pdftotext."""
import csv
import datetime
import io
import os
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
            "no marks": (b"1\r\n", 0, 1),
            "one first day": (b"1\r\nM46000\r\n", 1, 2),
            "out-of-range interval": (b"1\r\nM46000\r\nM46050\r\n", 2 + 3, 3),
        }
        for name, (content, events, rows) in cases.items():
            with self.subTest(name):
                self.assertEqual(len(self.events(self.ics(content))), events)
                text = run("--export", "csv", self.calendar(content)).stdout.decode("utf-8-sig")
                self.assertEqual(len(list(csv.reader(io.StringIO(text, newline="")))), rows)
                pdf = os.path.join(self.dir.name, "sheet.pdf")
                run("--export", "pdf", self.calendar(content), "--output", pdf)
                self.assertIn("Premalo podatkov" if events < 2 else "Napaka v podatkih?",
                              pdf_text(pdf))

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

    def test_pdf_holds_the_first_days_and_both_reports(self):
        path = self.calendar(CYCLE)
        pdf = os.path.join(self.dir.name, "sheet.pdf")
        env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        env.pop("DISPLAY", None)
        subprocess.run([PROGRAM, "--export", "pdf", path, "--today", "2026-03-14", "--output", pdf],
                       check=True, env=env, timeout=60)
        text = pdf_text(pdf)
        # The sheet's own dates in one Slovenian form; the reports keep the system's.
        for day in ("9. 12. 2025", "6. 1. 2026", "4. 2. 2026", "4. 3. 2026"):
            self.assertIn(day, text)
        report = run("--report", path, "--today", "2026-03-14").stdout.decode()
        for line in report.splitlines():
            if line.strip() and not line.startswith("=="):
                self.assertIn(" ".join(line.split()), text)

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
    text = subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout
    return " ".join(text.decode().split())


if __name__ == "__main__":
    unittest.main(verbosity=2)
