#!/usr/bin/env python3
"""Makes the damaged scrambled files of this folder, each named for the fault it carries.

The cipher here is written independently of the program's (traditional PKWARE encryption);
ZipCryptoKnownAnswer.dat, cut from an archive made by `zip -0 -P 4815339271`, checks both.
Run from this folder; the files are committed, so this is needed only to change them.
"""
import struct
import zlib

PASSWORD = b"4815339271"
RANDOM = bytes(range(7, 19))  # any 12 bytes: readers never check them


def crc_step(crc, byte):
    return zlib.crc32(bytes([byte]), crc ^ 0xFFFFFFFF) ^ 0xFFFFFFFF


class Keys:
    def __init__(self, password):
        self.k = [0x12345678, 0x23456789, 0x34567890]
        for b in password:
            self.update(b)

    def update(self, plain):
        k0 = crc_step(self.k[0], plain)
        k1 = ((self.k[1] + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = crc_step(self.k[2], k1 >> 24)
        self.k = [k0, k1, k2]

    def key_byte(self):
        t = (self.k[2] | 2) & 0xFFFF
        return ((t * (t ^ 1)) >> 8) & 0xFF

    def encipher(self, data):
        out = bytearray()
        for b in data:
            out.append(b ^ self.key_byte())
            self.update(b)
        return bytes(out)


def block(body, password=PASSWORD):
    keys = Keys(password)
    header = keys.encipher(RANDOM)
    return struct.pack("<I", zlib.crc32(body)) + header + keys.encipher(body)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


GOOD_TEXT = b'<Root Kind="sample">\r\n<Item Weight=" 7.25000000000000E+0001">apple</Item>\r\n</Root>\r\n'
good = block(GOOD_TEXT)

write("Empty.dat", b"")
write("TruncatedHeader.dat", good[:10])
write("HeaderOnly.dat", good[:16])
write("TruncatedBody.dat", good[:-5])
write("FlippedBodyByte.dat", good[:40] + bytes([good[40] ^ 0x01]) + good[41:])
write("FlippedHeaderRandomByte.dat", good[:9] + bytes([good[9] ^ 0x80]) + good[10:])
write("FlippedCRCByte.dat", bytes([good[0] ^ 0x01]) + good[1:])
write("WrongPassword.dat", block(GOOD_TEXT, b"1234567890"))
write("ExtraBytesAppended.dat", good + b"\x00\x00\x00\x00")
# The checksum matches, but the text inside is broken.
write("UnclosedRoot.dat", block(GOOD_TEXT[: GOOD_TEXT.rindex(b"</Root>")]))
write("GarbageAfterRoot.dat", block(GOOD_TEXT + b"\x00\xffanything <at all"))
write("DamagedCompression.dat", block(b"#" + bytes(range(40))))
write("TruncatedCompression.dat", block(b"#" + zlib.compress(GOOD_TEXT * 20)[:-8]))
write("BinaryBlockPastEnd.dat", block(b">" + struct.pack("<i", 100) + b"abc"))
write("Compressed.dat", block(b"#" + zlib.compress(GOOD_TEXT)))
