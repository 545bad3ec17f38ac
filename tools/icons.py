#!/usr/bin/env python3
"""The icon's pixels, worked in whole numbers so that every machine gets the same from the same drawings:
librsvg renders the drawings (alike on Debian 12 and 13 at the sizes this is given), and this reads and
writes PNG and ICO itself, averages blocks, trims a margin and reduces to 16 colours.

Usage: icons.py average LARGE.png OUT.png SIZE (SIZE by SIZE, each pixel the mean of a block of LARGE)
       icons.py trim IN.png OUT.png            (one pixel off each side)
       icons.py colours16 IN.png OUT.png       (16 colours, by median cut)
       icons.py ico OUT.ico IN.png...          (the Windows icon, 32-bit images)
       icons.py same A.png B.png               (exit status 0 where the pixels are the same)"""
import struct
import sys
import zlib


def read_png(path):
    """(width, height, rows of RGBA tuples) of an 8-bit RGB or RGBA PNG that is not interlaced."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                estimate = left + up - corner
                nearest = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up),
                              (abs(estimate - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 255
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def png_bytes(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def write_png(path, rows):
    with open(path, "wb") as file:
        file.write(png_bytes(rows))


def average(rows, size):
    """Each block of the picture as one pixel of a picture size by size, its channels the rounded means;
    colour weighted by opacity, so that a transparent pixel's colour adds nothing."""
    factor = len(rows) // size
    area = factor * factor
    out = []
    for y in range(0, size * factor, factor):
        line = []
        for x in range(0, size * factor, factor):
            block = [rows[y + dy][x + dx] for dy in range(factor) for dx in range(factor)]
            alpha = sum(pixel[3] for pixel in block)
            colour = [(sum(pixel[c] * pixel[3] for pixel in block) + alpha // 2) // alpha if alpha else 0
                      for c in range(3)]
            line.append(tuple(colour) + ((alpha + area // 2) // area,))
        out.append(line)
    return out


def colours16(rows):
    """Fully transparent, and 15 colours by median cut over RGBA: each other pixel its box's mean."""
    counts = {}
    for row in rows:
        for pixel in row:
            if pixel[3]:
                counts[pixel] = counts.get(pixel, 0) + 1
    boxes = [sorted(counts)]
    while len(boxes) < 15:
        splittable = [box for box in boxes if len(box) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: (max(max(p[c] for p in b) - min(p[c] for p in b) for c in range(4)),
                                             -boxes.index(b)))
        channel = max(range(4), key=lambda c: (max(p[c] for p in box) - min(p[c] for p in box), -c))
        ordered = sorted(box, key=lambda p: (p[channel], p))
        weight, half, cut = sum(counts[p] for p in ordered), 0, 1
        for cut in range(1, len(ordered)):
            half += counts[ordered[cut - 1]]
            if 2 * half >= weight:
                break
        boxes[boxes.index(box):boxes.index(box) + 1] = [ordered[:cut], ordered[cut:]]
    mean = {}
    for box in boxes:
        if not box:
            continue
        weight = sum(counts[p] for p in box)
        colour = tuple((sum(p[c] * counts[p] for p in box) + weight // 2) // weight for c in range(4))
        mean.update((p, colour) for p in box)
    return [[mean[pixel] if pixel[3] else (0, 0, 0, 0) for pixel in row] for row in rows]


def ico_bytes(images):
    """Each image as a 32-bit DIB with its AND mask (a pixel fully transparent is masked out)."""
    entries, bodies, offset = b"", b"", 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        mask_stride = ((size + 31) // 32) * 4
        colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
        mask = b""
        for row in reversed(rows):
            bits = 0
            for x, pixel in enumerate(row):
                bits |= (pixel[3] == 0) << (mask_stride * 8 - 1 - x)
            mask += bits.to_bytes(mask_stride, "big")
        body = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
        body += colour + mask
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return struct.pack("<HHH", 0, 1, len(images)) + entries + bodies


def main(command, *paths):
    if command == "same":
        return 0 if read_png(paths[0]) == read_png(paths[1]) else 1
    if command == "ico":
        with open(paths[0], "wb") as file:
            file.write(ico_bytes([read_png(path)[2] for path in paths[1:]]))
        return 0
    rows = read_png(paths[0])[2]
    worked = {"average": lambda r: average(r, int(paths[2])), "colours16": colours16,
              "trim": lambda r: [row[1:-1] for row in r[1:-1]]}
    write_png(paths[1], worked[command](rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
