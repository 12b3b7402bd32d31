"""Runs the program's import mode as a script would: the merge into a calendar file, the summary,
the exit statuses, a calendar left byte for byte as it was after every failure, and the
options that belong to the import refused elsewhere."""
import datetime
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1)
EPOCH = datetime.date(1899, 12, 30)


def day(iso):
    return (datetime.date.fromisoformat(iso) - EPOCH).days


CLUE = b"""[{"type":"period","id":"a1","date":"2025-01-06","value":{"option":"medium"}},
 {"type":"period","id":"a2","date":"2025-01-07","value":{"option":"heavy"}},
 {"type":"discharge","id":"a3","date":"2025-01-18","value":[{"option":"egg_white"}]},
 {"type":"tests","id":"a4","date":"2025-01-20","value":[{"option":"ovulation_positive"}]},
 {"type":"spotting","id":"a5","date":"2025-01-30","value":{"option":"spotting"}},
 {"type":"period","id":"a6","date":"2025-01-31","value":{"option":"very_heavy"}}]
"""
DATES = "Prvi dnevi\n2025-01-06\n\n6. 2. 2025\n6.3.2025\n".encode()


def run(*args, status=0, stdin=subprocess.DEVNULL):
    result = subprocess.run([PROGRAM, *args], capture_output=True, timeout=60, stdin=stdin)
    if result.returncode != status:
        raise AssertionError(f"{args}: exit {result.returncode}, expected {status}\n"
                             f"{result.stderr.decode(errors='replace')}")
    return result


class ImportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def file(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_a_missing_calendar_is_created_with_the_first_days_in_order(self):
        source = self.file("dates.txt", DATES)
        out = run("--import", source, "--into", self.path("new.tvk"), "--today", "2026-12-16")
        expected = "1\r\n" + "".join(f"M{day(d)}\r\n" for d in
                                     ("2025-01-06", "2025-02-06", "2025-03-06"))
        self.assertEqual(self.read("new.tvk"), expected.encode())
        summary = out.stdout.decode()
        self.assertIn("Prvi dnevi menstruacije: dodano 3, že v koledarju 0", summary)
        self.assertIn("Obdobje: 6. 1. 2025 – 6. 3. 2025", summary)
        self.assertEqual(out.stderr, b"")

    def test_marks_are_merged_kept_and_never_doubled(self):
        before = f"2\r\nM{day('2025-01-06')}\r\no45600\r\nx{day('2025-01-18')}\r\n".encode()
        calendar = self.file("k.tvk", before)
        source = self.file("measurements.json", CLUE)
        summary = run("--import", source, "--into", calendar).stdout.decode()
        # The tab line and every mark stay; the new first day goes in order, the new other
        # mark after the old ones.
        self.assertEqual(self.read("k.tvk"), (
            f"2\r\nM{day('2025-01-06')}\r\nM{day('2025-01-31')}\r\no45600\r\n"
            f"x{day('2025-01-18')}\r\ni{day('2025-01-18')}\r\n").encode())
        self.assertIn("Prvi dnevi menstruacije: dodano 1, že v koledarju 1", summary)
        self.assertIn("Druge oznake: dodano 1, že v koledarju 0", summary)
        self.assertIn("testi ovulacije", summary)
        self.assertIn("madeži", summary)
        # Again: nothing new, and the file is not even rewritten.
        stamp = os.stat(calendar).st_ino
        summary = run("--import", source, "--into", calendar).stdout.decode()
        self.assertIn("Prvi dnevi menstruacije: dodano 0, že v koledarju 2", summary)
        self.assertEqual(os.stat(calendar).st_ino, stamp)

    def test_the_calendar_keeps_its_day_journal(self):
        journal = (b"\x1aQuindra-dnevnik 1.0\r\n2025-01-06 bleeding heavy\r\n"
                   b"2025-01-06 note \xc5\xa1ibko\\nspanje\r\n2025-01-07 weight 61.5\r\n")
        calendar = self.file("k.tvk", f"1\r\nM{day('2025-01-06')}\r\n".encode() + journal)
        run("--import", self.file("dates.txt", DATES), "--into", calendar, "--today", "2026-12-16")
        marks = "1\r\n" + "".join(f"M{day(d)}\r\n" for d in
                                  ("2025-01-06", "2025-02-06", "2025-03-06"))
        self.assertEqual(self.read("k.tvk"), marks.encode() + journal)

    def test_sources_in_gzip_and_in_a_zip_with_a_password(self):
        gz = self.file("dates.txt.gz", gzip.compress(DATES))
        run("--import", gz, "--into", self.path("a.tvk"))
        self.assertEqual(self.read("a.tvk").count(b"M"), 3)
        if shutil.which("zip") is None:
            self.skipTest("zip is not installed")
        self.file("measurements.json", CLUE)
        subprocess.run(["zip", "-q", "-j", "-P", "skrivnost", self.path("clue.zip"),
                        self.path("measurements.json")], check=True)
        calendar = self.file("b.tvk", b"1\r\n")
        no_password = run("--import", self.path("clue.zip"), "--into", calendar, status=1)
        self.assertIn("--zip-password-file", no_password.stderr.decode())
        wrong = self.file("wrong", b"napak\n")
        run("--import", self.path("clue.zip"), "--into", calendar, "--zip-password-file", wrong,
            status=1)
        self.assertEqual(self.read("b.tvk"), b"1\r\n")
        right = self.file("right", b"skrivnost\r\n")
        run("--import", self.path("clue.zip"), "--into", calendar, "--zip-password-file", right)
        self.assertEqual(self.read("b.tvk").count(b"M"), 2)

    def test_our_csv_export_imports_back_into_the_same_marks(self):
        content = (f"1\r\nM{day('2025-12-09')}\r\nM{day('2026-01-06')}\r\n"
                   f"o{day('2025-12-23')}\r\ni{day('2025-12-24')}\r\nx{day('2026-01-01')}\r\n")
        calendar = self.file("k.tvk", content.encode())
        csv = self.path("k.csv")
        run("--export", "csv", calendar, "--output", csv)
        run("--import", csv, "--into", self.path("back.tvk"))
        self.assertEqual(self.read("back.tvk"), content.encode())

    def test_future_days_are_skipped_with_their_reason(self):
        source = self.file("dates.txt", DATES)
        summary = run("--import", source, "--into", self.path("k.tvk"), "--today",
                      "2025-02-10").stdout.decode()
        self.assertIn("Prvi dnevi menstruacije: dodano 2", summary)
        self.assertIn("datum v prihodnosti", summary)
        self.assertIn("6. 3. 2025", summary)

    def test_failures_leave_the_calendar_byte_for_byte(self):
        before = b"2\nM45000\no45001\r\n"
        cases = {
            "no such source": (self.path("missing.json"), [], 1),
            "a directory as source": (self.dir.name, [], 1),
            "not a format we read": (self.file("notes.txt", b"hello\nworld\n"), [], 2),
            "broken JSON": (self.file("cut.json", CLUE[:90]), [], 2),
            "a JSON of another kind": (self.file("other.json", b'{"a": 1}'), [], 2),
            "an unknown --from": (self.file("d.txt", DATES), ["--from", "kindle"], 1),
        }
        for name, (source, options, status) in cases.items():
            with self.subTest(name):
                calendar = self.file("k.tvk", before)
                result = run("--import", source, "--into", calendar, *options, status=status)
                self.assertEqual(self.read("k.tvk"), before)
                self.assertEqual(result.stdout, b"")
                self.assertNotEqual(result.stderr, b"")
        # A pipe with no writer, as process substitution gives, is refused at once.
        os.mkfifo(self.path("fifo"))
        calendar = self.file("k.tvk", before)
        result = run("--import", self.path("fifo"), "--into", calendar, status=1)
        self.assertIn("cev", result.stderr.decode())
        self.assertEqual(self.read("k.tvk"), before)
        broken = self.file("cut.json", CLUE[:90])
        self.assertIn("cut.json", run("--import", broken, "--into", self.path("k.tvk"),
                                      status=2).stderr.decode())

    def test_a_calendar_that_cannot_be_read_or_rewritten_whole_is_left_alone(self):
        source = self.file("dates.txt", DATES)
        cases = {
            "a day that does not convert": b"1\r\nM4500x\r\n",
            "bytes after a Ctrl-Z": b"1\r\nM45000\r\n\x1agarbage",
            "a day beyond the calendar": b"1\r\nM70000\r\n",
        }
        for name, before in cases.items():
            with self.subTest(name):
                calendar = self.file("k.tvk", before)
                result = run("--import", source, "--into", calendar, status=1)
                self.assertEqual(self.read("k.tvk"), before)
                self.assertIn("k.tvk", result.stderr.decode())
        os.mkdir(self.path("folder.tvk"))
        run("--import", source, "--into", self.path("folder.tvk"), status=1)
        run("--import", source, "--into", self.path("no/such/dir.tvk"), status=1)
        self.assertFalse(os.path.exists(self.path("no")))

    def test_options_of_the_import_are_refused_elsewhere_and_others_with_it(self):
        source = self.file("dates.txt", DATES)
        calendar = self.path("k.tvk")
        refused = [
            ["--into", calendar],
            ["--from", "dates", calendar],
            ["--zip-password-file", source, calendar],
            ["--export", "csv", calendar, "--into", calendar],
            ["--report", calendar, "--from", "clue"],
            ["--import", source],
            ["--import", source, "--into", calendar, "--export", "csv"],
            ["--import", source, "--into", calendar, "--report", calendar],
            ["--import", source, "--into", calendar, "--output", "x"],
            ["--import", source, "--into", calendar, "extra.tvk"],
            ["--import", source, "--into", calendar, "--today", "16.12.2026"],
        ]
        for arguments in refused:
            with self.subTest(" ".join(os.path.basename(a) for a in arguments)):
                result = run(*arguments, status=1)
                self.assertNotEqual(result.stderr, b"")
                self.assertFalse(os.path.exists(calendar))
        self.assertIn(b"--import", run("--help").stdout)

    def test_a_name_not_valid_in_the_systems_encoding_is_refused_escaped(self):
        source = self.file("dates.txt", DATES)
        target = os.fsencode(self.dir.name) + b"/ko\xe8a.tvk"
        result = run(b"--import", os.fsencode(source), b"--into", target, status=1)
        self.assertIn("ko\\xE8a.tvk", result.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["dates.txt"])


if __name__ == "__main__":
    unittest.main()
