"""Runs the modes without a window on calendars locked with a password, as a script would:
--encrypt and --decrypt give the bytes back exactly, --report, --forecast, --export and --import read a
locked calendar as its plain form, --import writes it back locked, and a missing or wrong
password changes nothing. Every key derivation costs about a second, so the cases share them
where they can."""
import datetime
import os
import pty
import select
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

import nacl.bindings
import nacl.pwhash

PROGRAM = sys.argv.pop(1)
MAGIC = b"TVKZ\r\n\x1a\n"
EPOCH = datetime.date(1899, 12, 30)
PASSWORD = "geslo čšž".encode()
CYCLE = b"1\r\nM46000\r\nM46028\r\nM46057\r\nM46085\r\no46071\r\n\xe846072\r\n"


def day(iso):
    return (datetime.date.fromisoformat(iso) - EPOCH).days


def run(*args, status=0, stdin=subprocess.DEVNULL):
    result = subprocess.run([PROGRAM, *args], capture_output=True, timeout=60, stdin=stdin)
    if result.returncode != status:
        raise AssertionError(f"{args}: exit {result.returncode}, expected {status}\n"
                             f"{result.stderr.decode(errors='replace')}")
    return result


def open_independently(sealed, password):
    """Opens a locked calendar by the layout in docs/file-formats.md with another libsodium binding."""
    _, _, ops, mem, salt, nonce = struct.unpack_from("<8sHQQ16s24s", sealed)
    key = nacl.pwhash.argon2id.kdf(32, password, salt, opslimit=ops, memlimit=mem)
    return nacl.bindings.crypto_aead_xchacha20poly1305_ietf_decrypt(
        sealed[66:], sealed[:66], nonce, key)


class LockedModeTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.password = self.file("geslo.txt", PASSWORD + b"\n")
        self.wrong = self.file("napacno.txt", b"geslo\n")

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def file(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def locked(self, content, name="k.tvkz"):
        plain = self.file(name + ".plain", content)
        run("--encrypt", plain, "--output", self.path(name), "--password-file", self.password)
        return self.path(name)

    def test_encrypt_and_decrypt_give_the_bytes_back_exactly(self):
        cases = {
            "a calendar": (CYCLE, "--output"),
            "an empty file": (b"", "--output"),
            "LF lines, a byte-order mark, bytes after Ctrl-Z": (
                b"\xef\xbb\xbf2\nM46000\nM46028\n\x1aold", "--output"),
            "to standard output": (CYCLE, None),
        }
        for name, (content, output) in cases.items():
            with self.subTest(name):
                sealed = self.read(os.path.basename(self.locked(content)))
                self.assertTrue(sealed.startswith(MAGIC))
                self.assertEqual(stat.S_IMODE(os.stat(self.path("k.tvkz")).st_mode), 0o600)
                args = ["--decrypt", self.path("k.tvkz"), "--password-file", self.password]
                if output:
                    out = run(*args, output, self.path("back.tvk"))
                    self.assertEqual(self.read("back.tvk"), content)
                    self.assertEqual(out.stdout, b"")
                else:
                    self.assertEqual(run(*args).stdout, content)
        self.assertEqual(open_independently(sealed, PASSWORD), CYCLE)

    def test_report_and_export_of_a_locked_calendar_equal_the_plain_ones(self):
        plain = self.file("k.tvk", CYCLE)
        locked = self.locked(CYCLE)
        today = ["--today", "2026-03-14"]
        report = run("--report", locked, "--password-file", self.password, *today)
        self.assertEqual(report.stdout, run("--report", plain, *today).stdout)
        self.assertEqual(report.stderr, b"")
        for form in ([], ["--json"]):
            forecast = run("--forecast", locked, "--password-file", self.password, *form, *today)
            self.assertEqual(forecast.stdout, run("--forecast", plain, *form, *today).stdout)
            self.assertEqual(forecast.stderr, b"")
        export = run("--export", "csv", locked, "--password-file", self.password,
                     "--output", self.path("k.csv"))
        run("--export", "csv", plain, "--output", self.path("plain.csv"))
        self.assertEqual(self.read("k.csv"), self.read("plain.csv"))
        # One line says that the export is open to anyone who has it; the status stays 0.
        warning = export.stderr.decode()
        self.assertEqual(warning.count("\n"), 1)
        self.assertIn("ni zaklenjena z geslom", warning)
        self.assertIn("k.csv", warning)

    def test_an_import_into_a_locked_calendar_keeps_it_locked(self):
        locked = self.locked(CYCLE)
        source = self.file("dates.txt", b"2026-04-01\n")
        run("--import", source, "--into", locked, "--password-file", self.password)
        sealed = self.read("k.tvkz")
        self.assertTrue(sealed.startswith(MAGIC))
        for text in (b"46000", str(day("2026-04-01")).encode()):
            self.assertNotIn(text, sealed)
        back = run("--decrypt", locked, "--password-file", self.password).stdout
        self.assertEqual(back, CYCLE.replace(b"M46085\r\n", f"M46085\r\nM{day('2026-04-01')}\r\n"
                                             .encode()))

    def test_an_import_with_a_password_creates_a_locked_calendar(self):
        source = self.file("dates.txt", b"2026-04-01\n")
        run("--import", source, "--into", self.path("new.tvkz"), "--password-file", self.password)
        self.assertTrue(self.read("new.tvkz").startswith(MAGIC))
        self.assertEqual(stat.S_IMODE(os.stat(self.path("new.tvkz")).st_mode), 0o600)
        back = run("--decrypt", self.path("new.tvkz"), "--password-file", self.password).stdout
        self.assertEqual(back, f"1\r\nM{day('2026-04-01')}\r\n".encode())

    def test_a_wrong_password_or_a_changed_byte_changes_nothing(self):
        locked = self.locked(CYCLE)
        before = self.read("k.tvkz")
        flipped = bytearray(before)
        flipped[70] ^= 0x01
        damaged = self.file("d.tvkz", bytes(flipped))
        source = self.file("dates.txt", b"2026-04-01\n")
        cases = {
            "report": ["--report", locked, "--password-file", self.wrong],
            "forecast": ["--forecast", locked, "--password-file", self.wrong],
            "export": ["--export", "csv", locked, "--password-file", self.wrong,
                       "--output", self.path("out")],
            "import": ["--import", source, "--into", locked, "--password-file", self.wrong],
            "decrypt": ["--decrypt", locked, "--password-file", self.wrong,
                        "--output", self.path("out")],
            "a changed byte": ["--decrypt", damaged, "--password-file", self.password,
                               "--output", self.path("out")],
        }
        for name, args in cases.items():
            with self.subTest(name):
                result = run(*args, status=1)
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode()
                self.assertIn("napačno geslo ali poškodovana datoteka", message)
                self.assertIn(os.path.basename(args[args.index("--password-file") - 1]), message)
                self.assertFalse(os.path.exists(self.path("out")))
                self.assertEqual(self.read("k.tvkz"), before)

    def test_without_a_password_and_a_terminal_each_mode_stops(self):
        locked = self.file("k.tvkz", MAGIC + bytes(58 + 16 + 10))
        plain = self.file("k.tvk", CYCLE)
        source = self.file("dates.txt", b"2026-04-01\n")
        cases = {
            "report": (["--report", locked], "je zaklenjen z geslom"),
            "forecast": (["--forecast", locked, "--json"], "je zaklenjen z geslom"),
            "export": (["--export", "ics", locked], "je zaklenjen z geslom"),
            "import": (["--import", source, "--into", locked], "je zaklenjen z geslom"),
            "import into a new .tvkz": (["--import", source, "--into", self.path("out")
                                        + ".tvkz"], "je potrebno geslo"),
            "decrypt": (["--decrypt", locked, "--output", self.path("out")],
                        "je zaklenjen z geslom"),
            "encrypt": (["--encrypt", plain, "--output", self.path("out")],
                        "je potrebno geslo"),
        }
        for name, (args, reason) in cases.items():
            with self.subTest(name):
                result = run(*args, status=1)
                self.assertEqual(result.stdout, b"")
                self.assertIn(reason, result.stderr.decode())
                self.assertIn("--password-file", result.stderr.decode())
                self.assertFalse(os.path.exists(self.path("out")))
                self.assertFalse(os.path.exists(self.path("out.tvkz")))
        self.assertEqual(self.read("k.tvk"), CYCLE)

    def test_conversions_refuse_what_they_cannot_do_before_asking(self):
        plain = self.file("k.tvk", CYCLE)
        locked = self.file("k.tvkz", MAGIC + bytes(58 + 16 + 10))
        os.link(plain, self.path("same.tvk"))
        empty = self.file("empty.txt", b"\n")
        cases = {
            "encrypt a locked calendar": (["--encrypt", locked], 1, "je že zaklenjen"),
            "encrypt into itself": (["--encrypt", plain, "--output", self.path("same.tvk")], 1,
                                    "je ista kot"),
            "encrypt a file that is no calendar": (["--encrypt", self.file("x.tvk", b"1\r\nMx\r\n")],
                                                   2, "ni veljavno celo število"),
            "encrypt a missing file": (["--encrypt", self.path("none.tvk")], 1,
                                       "ni mogoče odpreti"),
            "encrypt with an empty password": (["--encrypt", plain, "--password-file", empty], 1,
                                               "geslo je prazno"),
            "decrypt a plain calendar": (["--decrypt", plain], 1, "ni zaklenjena z geslom"),
            "decrypt into itself": (["--decrypt", locked, "--output", locked], 1, "je ista kot"),
            "encrypt to standard output": (["--encrypt", plain, "--output", "-"], 1,
                                           "potrebuje --output"),
            "a password file for the window": (["--password-file", empty, plain], 1,
                                               "--password-file velja le"),
        }
        for name, (args, status, reason) in cases.items():
            with self.subTest(name):
                if args[0] == "--encrypt" and "--output" not in args:
                    args = [*args, "--output", self.path("out")]
                result = run(*args, status=status)
                self.assertIn(reason, result.stderr.decode())
                self.assertFalse(os.path.exists(self.path("out")))
                self.assertFalse(os.path.exists(self.path("out.tvkz")))
        self.assertEqual(self.read("k.tvk"), CYCLE)

    def on_terminal(self, args, lines):
        """Runs with a pseudo-terminal as standard input, typing a line after each prompt."""
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        process = subprocess.Popen([PROGRAM, *args], stdin=slave, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        os.close(slave)
        prompts = b""
        for asked, line in enumerate(lines):
            while prompts.count(b": ") <= asked:
                ready, _, _ = select.select([process.stderr], [], [], 30)
                self.assertTrue(ready, prompts)
                piece = os.read(process.stderr.fileno(), 4096)
                self.assertTrue(piece, prompts)
                prompts += piece
            os.write(master, line + b"\n")
        out, err = process.communicate(timeout=60)
        return process.returncode, out, (prompts + err).decode()

    def test_a_terminal_is_asked_once_to_open_and_twice_to_lock(self):
        plain = self.file("k.tvk", CYCLE)
        status, _, err = self.on_terminal(
            ["--encrypt", plain, "--output", self.path("k.tvkz")], [b"prvo", b"drugo"])
        self.assertEqual(status, 1)
        self.assertIn("Ponovi geslo: ", err)
        self.assertIn("Gesli se ne ujemata.", err)
        self.assertFalse(os.path.exists(self.path("k.tvkz")))
        status, _, err = self.on_terminal(
            ["--encrypt", plain, "--output", self.path("k.tvkz")], [PASSWORD, PASSWORD])
        self.assertEqual(status, 0, err)
        status, out, err = self.on_terminal(["--report", self.path("k.tvkz")], [PASSWORD])
        self.assertEqual(status, 0, err)
        self.assertIn("Geslo za koledar »", err)
        self.assertTrue(out.startswith("== Pričakovana menstruacija ==\n".encode()))


if __name__ == "__main__":
    unittest.main()
