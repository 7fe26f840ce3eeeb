#!/usr/bin/env python3
"""Makes binary drawings whose records truly hold millions of items.

    make-count-cases.py STRUCTURAL.krvdwg ASSOC.krvdwg OUTDIR

From the first structural point (KRV_BEPoint) of STRUCTURAL and the
association network (KRV_AssocNetwork) of ASSOC, each record as its class
writes it, makes in OUTDIR (docs/binary-drawing-format.md; the records
compressed into blocks as the writer does):

- point-tree.krvdwg: the point's property tree with 3,000,000 children;
- point-plugins.krvdwg: the point naming 600,004 plugins (600,000 of a
  type no module registers);
- point-log.krvdwg: the point's log with 3,000,000 entries;
- point-circles.krvdwg: the point's graphics holding 1,500,000 circles
  (a proxy with graphics where its module is not loaded);
- network-dependencies.krvdwg: the network's first action with 800,000
  read dependencies.

Every count is the one its items hold. The record blocks are compressed
through the system's libzstd.
"""
import ctypes
import ctypes.util
import os
import struct
import sys

FIXED = {1: 1, 2: 1, 3: 2, 4: 2, 5: 4, 6: 4, 7: 8, 8: 8, 9: 1, 10: 4, 11: 8, 12: 16, 13: 24, 14: 16, 15: 24,
         16: 24, 20: 8, 21: 8, 22: 8, 23: 8, 24: 8, 25: 8}
BLOCK = 256 << 10
TREE_END = [b'\x05\x01\x00\x00\x00', b'\x01E', struct.pack('<Bi', 5, -889262164)]

zstd = ctypes.CDLL(ctypes.util.find_library('zstd') or 'libzstd.so.1')
zstd.ZSTD_decompress.restype = ctypes.c_size_t
zstd.ZSTD_isError.argtypes = [ctypes.c_size_t]
zstd.ZSTD_compressBound.restype = ctypes.c_size_t
zstd.ZSTD_compressBound.argtypes = [ctypes.c_size_t]
zstd.ZSTD_createCCtx.restype = ctypes.c_void_p
zstd.ZSTD_CCtx_setParameter.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
zstd.ZSTD_compress2.restype = ctypes.c_size_t
zstd.ZSTD_compress2.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t]
ZSTD_C_COMPRESSION_LEVEL, ZSTD_C_CHECKSUM_FLAG = 100, 201


def split(data):
    """The items of an item stream, each as its bytes."""
    out, at = [], 0
    while at < len(data):
        tag = data[at]
        if tag in FIXED:
            size = 1 + FIXED[tag]
        elif tag in (17, 18, 19):
            count = struct.unpack_from('<I', data, at + 1)[0]
            size = 5 + (count * 2 if tag == 17 else count)
        else:
            raise ValueError('unknown item tag %d' % tag)
        out.append(data[at:at + size])
        at += size
    return out


def u32(v):
    return struct.pack('<BI', 6, v)


def i32(v):
    return struct.pack('<Bi', 5, v)


def i8(c):
    return struct.pack('<Bb', 1, ord(c))


def raw(tag, payload):
    return struct.pack('<BI', tag, len(payload)) + payload


def text(s):
    return struct.pack('<BI', 17, len(s)) + s.encode('utf-16-le')


def compress(data):
    ctx = zstd.ZSTD_createCCtx()
    zstd.ZSTD_CCtx_setParameter(ctx, ZSTD_C_COMPRESSION_LEVEL, 19)
    zstd.ZSTD_CCtx_setParameter(ctx, ZSTD_C_CHECKSUM_FLAG, 1)
    room = ctypes.create_string_buffer(zstd.ZSTD_compressBound(len(data)))
    got = zstd.ZSTD_compress2(ctx, room, len(room), data, len(data))
    if zstd.ZSTD_isError(got):
        raise ValueError('cannot compress')
    return room.raw[:got]


def decompress(frame, size):
    out = ctypes.create_string_buffer(size)
    got = zstd.ZSTD_decompress(out, ctypes.c_size_t(size), frame, ctypes.c_size_t(len(frame)))
    if zstd.ZSTD_isError(got) or got != size:
        raise ValueError('a record block does not decompress')
    return out.raw


class Drawing:
    def __init__(self, path):
        data = open(path, 'rb').read()
        if data[:8] != b'KRVDRAW\x1a' or struct.unpack_from('<I', data, 8)[0] != 3:
            raise ValueError('%s: no binary drawing of version 3' % path)
        at = 12
        at += 4 + struct.unpack_from('<I', data, at)[0]
        class_size = struct.unpack_from('<I', data, at)[0]
        classes = split(data[at + 4:at + 4 + class_size])
        self.names = [classes[1 + 7 * i][5:].decode('utf-16-le') for i in range(struct.unpack('<I', classes[0][1:])[0])]
        at += 4 + class_size
        self.lead = data[:at + 8]
        count = struct.unpack_from('<I', data, at)[0]
        at += 8
        records = b''
        while at < len(data):
            packed, size = struct.unpack_from('<II', data, at)
            records += decompress(data[at + 8:at + 8 + packed], size)
            at += 8 + packed
        self.records, at = [], 0
        for _ in range(count):
            size = struct.unpack_from('<I', records, at)[0]
            self.records.append(records[at + 4:at + 4 + size])
            at += 4 + size

    def first(self, name):
        index = self.names.index(name)
        for i, record in enumerate(self.records):
            items = split(record)
            if struct.unpack('<I', items[2][1:])[0] == index:
                return i, items
        raise ValueError('no %s' % name)

    def write(self, path, index, items):
        records = list(self.records)
        records[index] = b''.join(items)
        blocks, block = [], b''
        for record in records:
            whole = struct.pack('<I', len(record)) + record
            if block and len(block) + len(whole) > BLOCK:
                blocks.append(block)
                block = b''
            block += whole
        blocks.append(block)
        with open(path, 'wb') as out:
            out.write(self.lead)
            for block in blocks:
                frame = compress(block)
                out.write(struct.pack('<II', len(frame), len(block)))
                out.write(frame)


def find(items, sequence):
    for i in range(len(items) - len(sequence), -1, -1):
        if items[i:i + len(sequence)] == sequence:
            return i
    raise ValueError('the record lacks the items looked for')


def main(structural, assoc, outdir):
    os.makedirs(outdir, exist_ok=True)
    points = Drawing(structural)
    index, point = points.first('KRV_BEPoint')
    # The element's own tree, its log flag and the element's magic end its part.
    own = find(point, TREE_END + [b'\x09\x00', i32(0x736456af)])

    items = list(point)
    items[own + 1:own + 2] = [i8('C') + u32(0) + i8('N') + i8('E')] * 3000000 + [i8('E')]
    points.write(os.path.join(outdir, 'point-tree.krvdwg'), index, items)

    items = list(point)
    items[own + 3] = struct.pack('<BB', 9, 1)
    entry = u32(1) + u32(7) + u32(0) + u32(0)
    items[own + 4:own + 4] = [i32(1), u32(3000000)] + [entry] * 3000000 + [i32(0x6be6a717)]
    points.write(os.path.join(outdir, 'point-log.krvdwg'), index, items)

    items = list(point)
    plugins = find(items, [i32(6)]) + 1
    count = struct.unpack('<I', items[plugins][1:])[0]
    frame = bytes([1, 0, 0, 0, 8, 0, 0, 0, 0xe5, 0x7d, 0xdb, 0xaf])
    plugin = text('krv.case.plugin') + u32(len(frame)) + raw(18, frame) + u32(0) + u32(0) + u32(0) + b''.join(TREE_END)
    items[plugins] = u32(count + 600000)
    items[plugins + 1:plugins + 1] = [plugin] * 600000
    points.write(os.path.join(outdir, 'point-plugins.krvdwg'), index, items)

    items = list(point)
    graphics = [i for i, item in enumerate(items) if item[0] == 18][0]
    circle = struct.pack('<II3dd3d', 64, 2, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 1.0)
    stream = struct.pack('<II', 8 + 64 * 1500000, 1500000) + circle * 1500000
    items[graphics] = raw(18, stream)
    points.write(os.path.join(outdir, 'point-circles.krvdwg'), index, items)

    networks = Drawing(assoc)
    index, network = networks.first('KRV_AssocNetwork')
    kind = raw(18, b'DependsOnErasedObject')
    at = network.index(kind) - 1
    dependency = b''.join(network[at:at + 4] + TREE_END)
    if network[at - 1] != i32(1) or network[at + 4:at + 7] != TREE_END:
        raise ValueError('the network record is not as written')
    items = list(network)
    items[at - 1] = i32(800000)
    items[at:at + 7] = [dependency] * 800000
    networks.write(os.path.join(outdir, 'network-dependencies.krvdwg'), index, items)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        main(*sys.argv[1:])
    except (OSError, ValueError, struct.error, IndexError) as fault:
        print('make-count-cases: %s' % fault, file=sys.stderr)
        sys.exit(1)
