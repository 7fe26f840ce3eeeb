#!/usr/bin/env python3
"""Prints the object records of one class of a binary drawing, item by item.

    dump-records.py DRAWING.krvdwg CLASS

For each object of the class (by its C++ class name, as the class record
names it; a proxy is listed under its original class), in the order the
file holds them, a line "object HANDLE" and then one line per item of its
record (docs/binary-drawing-format.md): the item's kind and its value, a
text of a Bytes item or a String item in double quotes (bytes that are not
printable ASCII as \\xNN), numbers as Python prints them, handles in hex.
Exit status 1 when the file is no binary drawing of a version this reads.
The record blocks are decompressed through the system's libzstd.
"""
import ctypes
import ctypes.util
import struct
import sys

FIXED = {1: ('Int8', '<b'), 2: ('UInt8', '<B'), 3: ('Int16', '<h'), 4: ('UInt16', '<H'), 5: ('Int32', '<i'),
         6: ('UInt32', '<I'), 7: ('Int64', '<q'), 8: ('UInt64', '<Q'), 9: ('Bool', '<B'), 10: ('Boolean', '<i'),
         11: ('Double', '<d'), 12: ('Point2d', '<2d'), 13: ('Point3d', '<3d'), 14: ('Vector2d', '<2d'),
         15: ('Vector3d', '<3d'), 16: ('Scale3d', '<3d'), 20: ('Handle', '<Q'), 21: ('HardOwnershipId', '<Q'),
         22: ('SoftOwnershipId', '<Q'), 23: ('HardPointerId', '<Q'), 24: ('SoftPointerId', '<Q'),
         25: ('Address', '<Q')}
COUNTED = {17: 'String', 18: 'Bytes', 19: 'BChunk'}


def items(data):
    """The (kind, value) items of an item stream."""
    at = 0
    while at < len(data):
        tag = data[at]
        at += 1
        if tag in FIXED:
            kind, form = FIXED[tag]
            values = struct.unpack_from(form, data, at)
            at += struct.calcsize(form)
            yield kind, values[0] if len(values) == 1 else values
        elif tag in COUNTED:
            count = struct.unpack_from('<I', data, at)[0]
            at += 4
            size = count * 2 if tag == 17 else count
            raw = data[at:at + size]
            at += size
            yield COUNTED[tag], raw.decode('utf-16-le') if tag == 17 else raw
        else:
            raise ValueError('unknown item tag %d' % tag)


def shown(kind, value):
    if isinstance(value, bytes):
        return '"%s"' % ''.join(chr(b) if 32 <= b < 127 and b != 0x5c else '\\x%02x' % b for b in value)
    if isinstance(value, str):
        return '"%s"' % value
    if kind in ('Handle', 'HardOwnershipId', 'SoftOwnershipId', 'HardPointerId', 'SoftPointerId'):
        return '%X' % value
    return str(value)


def decompress(frame, size):
    zstd = ctypes.CDLL(ctypes.util.find_library('zstd') or 'libzstd.so.1')
    zstd.ZSTD_decompress.restype = ctypes.c_size_t
    zstd.ZSTD_isError.argtypes = [ctypes.c_size_t]
    out = ctypes.create_string_buffer(size)
    got = zstd.ZSTD_decompress(out, ctypes.c_size_t(size), frame, ctypes.c_size_t(len(frame)))
    if zstd.ZSTD_isError(got) or got != size:
        raise ValueError('a record block does not decompress')
    return out.raw


def main(path, wanted):
    data = open(path, 'rb').read()
    if data[:8] != b'KRVDRAW\x1a':
        raise ValueError('no binary drawing')
    version = struct.unpack_from('<I', data, 8)[0]
    at = 12
    header_size = struct.unpack_from('<I', data, at)[0]
    at += 4 + header_size
    class_size = struct.unpack_from('<I', data, at)[0]
    class_items = [value for _, value in items(data[at + 4:at + 4 + class_size])]
    at += 4 + class_size
    names = [class_items[1 + 7 * i] for i in range(class_items[0])]
    count = struct.unpack_from('<I', data, at)[0]
    at += 4
    if version == 3:
        at += 4
    if version == 1:
        records = data[at:]
    else:
        blocks = []
        while at < len(data):
            packed, size = struct.unpack_from('<II', data, at)
            at += 8
            blocks.append(decompress(data[at:at + packed], size))
            at += packed
        records = b''.join(blocks)
    at = 0
    for _ in range(count):
        size = struct.unpack_from('<I', records, at)[0]
        record = list(items(records[at + 4:at + 4 + size]))
        at += 4 + size
        if names[record[2][1]] != wanted:
            continue
        print('object %X' % record[0][1])
        for kind, value in record:
            print(kind, shown(kind, value))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        main(sys.argv[1], sys.argv[2])
    except (OSError, ValueError, struct.error, IndexError) as fault:
        print('dump-records: %s: %s' % (sys.argv[1], fault), file=sys.stderr)
        sys.exit(1)
