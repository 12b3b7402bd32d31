#!/usr/bin/python3
"""A locked calendar read and written by another libsodium binding (PyNaCl), from the layout
docs/file-formats.md documents, both ways: ours opened there, one made there opened by ours."""
import os
import struct
import subprocess
import sys
import tempfile

import nacl.bindings
import nacl.exceptions
import nacl.pwhash
import nacl.utils

TOOL = sys.argv[1]
PASSWORD = "geslo čšž ✓".encode("utf-8")
PLAIN = b"1\r\nM45000\r\nM45028\r\no45014\r\ni45016\r\n"
MAGIC = b"TVKZ\r\n\x1a\n"
HEADER = struct.Struct("<8sHQQ16s24s")  # magic, version, opslimit, memlimit, salt, nonce


def derive(salt, opslimit, memlimit):
    return nacl.pwhash.argon2id.kdf(32, PASSWORD, salt, opslimit=opslimit, memlimit=memlimit)


def open_ours(sealed):
    magic, version, opslimit, memlimit, salt, nonce = HEADER.unpack_from(sealed)
    assert magic == MAGIC and version == 1, (magic, version)
    key = derive(salt, opslimit, memlimit)
    header = sealed[: HEADER.size]
    return nacl.bindings.crypto_aead_xchacha20poly1305_ietf_decrypt(
        sealed[HEADER.size :], header, nonce, key
    )


def seal_here(plain, opslimit, memlimit):
    salt = nacl.utils.random(16)
    nonce = nacl.utils.random(24)
    header = HEADER.pack(MAGIC, 1, opslimit, memlimit, salt, nonce)
    key = derive(salt, opslimit, memlimit)
    return header + nacl.bindings.crypto_aead_xchacha20poly1305_ietf_encrypt(
        plain, header, nonce, key
    )


def run(*args):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{args[0]} failed: {result.stderr}")


def main():
    with tempfile.TemporaryDirectory() as work:
        path = lambda name: os.path.join(work, name)
        with open(path("geslo"), "wb") as f:
            f.write(PASSWORD + b"\n")
        with open(path("plain.tvk"), "wb") as f:
            f.write(PLAIN)

        run("seal", path("geslo"), path("plain.tvk"), path("ours.tvkz"))
        with open(path("ours.tvkz"), "rb") as f:
            ours = f.read()
        assert open_ours(ours) == PLAIN, "our file decrypted to other bytes"
        assert b"45016" not in ours

        # The header is authenticated: a changed salt byte must fail here as well.
        tampered = bytearray(ours)
        tampered[26] ^= 1
        try:
            open_ours(bytes(tampered))
            sys.exit("a changed header was accepted")
        except nacl.exceptions.CryptoError:
            pass

        with open(path("theirs.tvkz"), "wb") as f:
            f.write(seal_here(PLAIN, 2, 64 << 20))
        run("open", path("geslo"), path("theirs.tvkz"), path("opened.tvk"))
        with open(path("opened.tvk"), "rb") as f:
            assert f.read() == PLAIN, "a file sealed elsewhere opened to other bytes"
    print("both ways byte-identical")


main()
