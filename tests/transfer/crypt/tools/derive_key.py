#!/usr/bin/env python3
"""Independent reference figures for the chunk cipher tests.

Written from the prose description of the password-to-key derivation, not
from the C++ code, so the two check each other. Standard library only.
Prints: the 256-byte pi seed, the derived DES keys of a few passwords, and
a known-answer encrypted buffer (a small pure-Python DES does the block part).

    python3 tests/transfer/crypt/tools/derive_key.py
"""

MASK = 0xFFFFFFFF


# --- pi -------------------------------------------------------------------

def arctan_inv(x, scale):
    """arctan(1/x) * scale, with integers only (Gregory series)."""
    total = term = scale // x
    x2 = x * x
    n = 1
    sign = -1
    while term:
        term //= x2
        total += sign * (term // (2 * n + 1))
        sign = -sign
        n += 1
    return total


def pi_fraction_bytes(count):
    guard = 64
    bits = 8 * count + guard
    scale = 1 << bits
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    pi_scaled = 16 * arctan_inv(5, scale) - 4 * arctan_inv(239, scale)
    frac = (pi_scaled - 3 * scale) >> guard
    return frac.to_bytes(count, "big")


PI_SEED = pi_fraction_bytes(256)


# --- the derivation, as described ------------------------------------------

def word_at(buf, i):
    return int.from_bytes(bytes(buf[4 * i:4 * i + 4]), "little")


def put_word(buf, i, w):
    buf[4 * i:4 * i + 4] = list((w & MASK).to_bytes(4, "little"))


def mix(a, b, c, d):
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 7
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 13) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= c >> 17
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 9) & MASK
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 3
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 7) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= d >> 15
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 11) & MASK
    return a, b, c, d


def subkey_pairs(key_words):
    pairs = []
    for s in (0x55555555, 0xAAAAAAAA, 0x33333333, 0xCCCCCCCC):
        a, b, c, d, e, f, g, h = key_words[0], s, key_words[1], s, key_words[2], s, key_words[3], s
        for _ in range(8):
            a ^= (b << 11) & MASK; d = (d + a) & MASK; b = (b + c) & MASK
            b ^= c >> 2; e = (e + b) & MASK; c = (c + d) & MASK
            c ^= (d << 8) & MASK; f = (f + c) & MASK; d = (d + e) & MASK
            d ^= e >> 16; g = (g + d) & MASK; e = (e + f) & MASK
            e ^= (f << 10) & MASK; h = (h + e) & MASK; f = (f + g) & MASK
            f ^= g >> 4; a = (a + f) & MASK; g = (g + h) & MASK
            g ^= (h << 8) & MASK; b = (b + g) & MASK; h = (h + a) & MASK
            h ^= a >> 9; c = (c + h) & MASK; a = (a + b) & MASK
        pairs += [(a, b), (c, d), (e, f), (g, h)]
    return pairs


def block_encrypt(block16, pairs):
    w = [word_at(block16, i) for i in range(4)]
    r = [w[0], w[1]]
    l = [w[2], w[3]]
    for j in range(8):
        k0, k1 = pairs[j]
        a, b, c, d = mix(r[0], k0, r[1], k1)
        a, b, c, d = c, d, a, b
        a, b, c, d = mix(a, b, c, d)
        l, r = r, [l[0] ^ a ^ b, l[1] ^ c ^ d]
    out = [0] * 16
    for i, v in enumerate((l[0], l[1], r[0], r[1])):
        put_word(out, i, v)
    return out


def derive_des_key(text):
    raw = text.encode("utf-16-le")
    n = len(raw) // 2  # number of UTF-16 code units
    data = raw[:n]
    digest = list(PI_SEED)
    di = 0
    key = [0x55] * 16
    ki = 0

    def update(byte):
        nonlocal di, ki, key
        digest[di] ^= byte
        di = (di + 1) % 256
        key[ki] ^= byte
        ki += 1
        if ki == 8:
            a, b, c, d = word_at(key, 3), word_at(key, 2), word_at(key, 1), word_at(key, 0)
            for _ in range(4):
                a, b, c, d = mix(a, b, c, d)
            for i, v in enumerate((a, b, c, d)):
                put_word(key, i, v)
            ki = 0

    for byte in data:
        update(byte)
    pad = [1, 0, 0, 0, 0, 0, 0, 0]
    for byte in pad[:8 - ki]:
        update(byte)
    pairs = subkey_pairs([word_at(key, i) for i in range(4)])
    out = []
    for blk in range(16):
        out += block_encrypt(digest[16 * blk:16 * blk + 16], pairs)
    return bytes(out[:8])


# --- DES (FIPS 46-3) --------------------------------------------------------

IP = [58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
      62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
      57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
      61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7]
FP = [IP.index(i) + 1 for i in range(1, 65)]
E = [32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
     16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1]
P = [16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
     2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25]
PC1 = [57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27,
       19, 11, 3, 60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
       14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4]
PC2 = [14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32]
SHIFTS = [1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1]
SBOX = [
    [[14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7], [0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8],
     [4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0], [15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13]],
    [[15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10], [3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5],
     [0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15], [13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9]],
    [[10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8], [13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1],
     [13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7], [1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12]],
    [[7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15], [13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9],
     [10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4], [3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14]],
    [[2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9], [14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6],
     [4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14], [11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3]],
    [[12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11], [10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8],
     [9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6], [4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13]],
    [[4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1], [13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6],
     [1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2], [6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12]],
    [[13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7], [1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2],
     [7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8], [2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11]],
]


def permute(value, table, width):
    out = 0
    for pos in table:
        out = (out << 1) | ((value >> (width - pos)) & 1)
    return out


def des_subkeys(key8):
    k = permute(int.from_bytes(key8, "big"), PC1, 64)
    c, d = k >> 28, k & 0xFFFFFFF
    keys = []
    for s in SHIFTS:
        c = ((c << s) | (c >> (28 - s))) & 0xFFFFFFF
        d = ((d << s) | (d >> (28 - s))) & 0xFFFFFFF
        keys.append(permute((c << 28) | d, PC2, 56))
    return keys


def feistel(r, subkey):
    x = permute(r, E, 32) ^ subkey
    out = 0
    for i in range(8):
        six = (x >> (42 - 6 * i)) & 0x3F
        row = ((six >> 4) & 2) | (six & 1)
        col = (six >> 1) & 0xF
        out = (out << 4) | SBOX[i][row][col]
    return permute(out, P, 32)


def des_block(key8, block8, decrypt=False):
    keys = des_subkeys(key8)
    if decrypt:
        keys = keys[::-1]
    v = permute(int.from_bytes(block8, "big"), IP, 64)
    l, r = v >> 32, v & MASK
    for k in keys:
        l, r = r, l ^ feistel(r, k)
    return permute((r << 32) | l, FP, 64).to_bytes(8, "big")


def encrypt_chunk(text, data):
    key = derive_des_key(text)
    whole = len(data) - len(data) % 8
    out = b"".join(des_block(key, data[i:i + 8]) for i in range(0, whole, 8))
    units = [int.from_bytes(text.encode("utf-16-le")[2 * i:2 * i + 2], "little")
             for i in range(len(text.encode("utf-16-le")) // 2)]
    tail = bytes((b + (units[k % len(units)] & 0xFF)) % 256 for k, b in enumerate(data[whole:]))
    return out + tail


def self_check():
    for box in SBOX:
        for row in box:
            assert sorted(row) == list(range(16))
    kat = [("133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"),
           ("0E329232EA6D0D73", "8787878787878787", "0000000000000000")]
    for key, plain, cipher in kat:
        got = des_block(bytes.fromhex(key), bytes.fromhex(plain))
        assert got.hex().upper() == cipher, (key, got.hex())
        assert des_block(bytes.fromhex(key), got, decrypt=True).hex().upper() == plain
    assert PI_SEED[:8].hex().upper() == "243F6A8885A308D3"


def main():
    self_check()
    print("pi seed:")
    for i in range(0, 256, 16):
        print("  " + ", ".join("0x%02X" % b for b in PI_SEED[i:i + 16]) + ",")
    for text in ["a", "password", "P\u00e4ssw\u00f6rd", "abcdefghijklmnopqrst", "", "\U0001F600x"]:
        print("key %-24r %s" % (text, derive_des_key(text).hex().upper()))
    data = bytes(range(20))
    print("chunk 'password' bytes 00..13: %s" % encrypt_chunk("password", data).hex().upper())
    print("chunk 'ab' bytes 00..0A: %s" % encrypt_chunk("ab", bytes(range(11))).hex().upper())


if __name__ == "__main__":
    main()
