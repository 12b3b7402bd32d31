"""Runs several imports into one calendar at the same time, as real processes, and another
writer that holds the calendar's lock as a second window would: every import's marks and the
other writer's end up in the file, and an import that waits in vain writes nothing."""
import datetime
import fcntl
import os
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = sys.argv.pop(1)
EPOCH = datetime.date(1899, 12, 30)
TODAY = ["--today", "2026-12-16"]
PASSWORD = "geslo čšž".encode()


def day(date):
    return (date - EPOCH).days


def first_days(count):
    """Distinct first days, one for each writer."""
    start = datetime.date(2025, 1, 6)
    return [start + datetime.timedelta(days=28 * i) for i in range(count)]


def run(*args, status=0):
    result = subprocess.run([PROGRAM, *args], capture_output=True, timeout=120,
                            stdin=subprocess.DEVNULL)
    if result.returncode != status:
        raise AssertionError(f"{args}: exit {result.returncode}, expected {status}\n"
                             f"{result.stderr.decode(errors='replace')}")
    return result


def large_calendar():
    """About 2 MB of other marks: a long read, merge and write, where two imports would
    overlap without the lock."""
    return b"1\r\n" + b"".join(b"x%d\r\n" % (40000 + i % 20000) for i in range(250_000))


def replace(path, content):
    """Another program's save: a new file renamed over the old."""
    with open(path + ".tmp", "wb") as f:
        f.write(content)
    os.rename(path + ".tmp", path)


class ParallelWritersTest(unittest.TestCase):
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

    def start_imports(self, calendar, days, *options):
        processes = []
        for i, first in enumerate(days):
            source = self.file(f"dates{i}.txt", f"{first.isoformat()}\n".encode())
            processes.append(subprocess.Popen(
                [PROGRAM, "--import", source, "--into", calendar, *TODAY, *options],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE))
        return processes

    def expect_all_succeed(self, processes):
        for process in processes:
            _, err = process.communicate(timeout=120)
            self.assertEqual(process.returncode, 0, err.decode(errors="replace"))

    def assert_holds(self, content, days):
        lines = set(content.split(b"\r\n"))
        missing = [first.isoformat() for first in days if b"M%d" % day(first) not in lines]
        self.assertEqual(missing, [], "first days lost")

    def test_parallel_imports_into_one_calendar_keep_every_mark(self):
        cases = {"a large calendar": ("k.tvk", large_calendar()),
                 "a calendar not there yet": ("new.tvk", None)}
        for name, (file_name, before) in cases.items():
            with self.subTest(name):
                calendar = self.path(file_name)
                if before is not None:
                    self.file(file_name, before)
                days = first_days(4)
                self.expect_all_succeed(self.start_imports(calendar, days))
                after = self.read(file_name)
                self.assert_holds(after, days)
                if before is not None:
                    self.assertEqual(after.count(b"\r\nx"), before.count(b"\r\nx"))

    def test_parallel_imports_into_a_locked_calendar_keep_every_mark(self):
        password = self.file("geslo.txt", PASSWORD + b"\n")
        plain = self.file("k.plain", b"1\r\nM46000\r\n")
        calendar = self.path("k.tvkz")
        run("--encrypt", plain, "--output", calendar, "--password-file", password)
        days = first_days(2)
        self.expect_all_succeed(
            self.start_imports(calendar, days, "--password-file", password))
        back = run("--decrypt", calendar, "--password-file", password).stdout
        self.assert_holds(back, days)
        self.assertIn(b"M46000\r\n", back)

    # A window saving the calendar holds its lock: the import waits, then reads the calendar
    # again and merges into what the window wrote.
    def test_an_import_waits_for_the_other_writer_and_merges_into_its_version(self):
        calendar = self.file("k.tvk", b"1\r\nM46000\r\n")
        theirs = b"1\r\nM46000\r\nM46028\r\n"
        with open(calendar, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            [process] = self.start_imports(calendar, first_days(1))
            time.sleep(1.0)
            self.assertIsNone(process.poll(), "the import did not wait for the lock")
            replace(calendar, theirs)
        self.expect_all_succeed([process])
        after = self.read("k.tvk")
        self.assertIn(b"M46028\r\n", after)
        self.assert_holds(after, first_days(1))

    def test_an_import_that_waits_in_vain_writes_nothing(self):
        before = b"1\r\nM46000\r\n"
        calendar = self.file("k.tvk", before)
        source = self.file("dates.txt", b"2025-01-06\n")
        with open(calendar, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            result = run("--import", source, "--into", calendar, *TODAY, status=1)
        self.assertEqual(self.read("k.tvk"), before)
        self.assertIn("drug program jo zapisuje", result.stderr.decode())
        self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    unittest.main()
