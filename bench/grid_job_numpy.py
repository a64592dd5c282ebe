#!/usr/bin/python3
"""The grid job's pixel work as a plain NumPy program, the peer that grid_job_bench times the job
against and checks it by, byte for byte.

Usage: grid_job_numpy.py BASE SCALE DY DX TARGET [TARGET...]
  BASE    an 8-bit uncompressed BMP map (bottom-up or top-down)
  SCALE   0 full, 1 half, 2 quarter (grid spacing 8, 4, 2)
  DY, DX  the grid offset in dots, as the job takes them (-3..+4)
  TARGET  each written as the job writes its targets, then flushed to the disk

Every pixel goes through one of two 256-entry tables: its palette colour, or that colour with
white mixed in at 4 parts in 10, each taken to the nearest palette entry (least squared distance
in red, green and blue, lowest index on ties). Grid pixels (the rows y mod S = R and the columns
x mod S = C, counted from the top-left pixel) take the second table. The file written is the
job's: a 14-byte file header, a 40-byte info header (resolution 0, colours used N, important 0),
the N colour entries with reserved bytes 0, then the rows bottom-up with the padding bytes that
the base map's rows hold.

Prints the CPU time (user + system) and the wall time of the work, after the imports, in
seconds: "cpu 0.123 wall 0.456".
"""

import os
import struct
import sys
import time

import numpy as np


def grid_phase(delta, scale):
    phase = (delta % 8 + 8) % 8
    return phase // (2 if scale == 1 else 4 if scale == 2 else 1)


def nearest_entries(colours, table):
    """Index of the nearest entry of table (N x 3) for each row of colours (256 x 3)."""
    diff = colours[:, None, :].astype(np.int32) - table[None, :, :].astype(np.int32)
    distance = (diff * diff).sum(axis=2)
    return distance.argmin(axis=1).astype(np.uint8)  # argmin takes the first of equal minima


def read_map(path):
    data = np.fromfile(path, np.uint8)
    if data[:2].tobytes() != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    (header_size, width, height, _planes, bits, compression, _image, _xr, _yr, used,
     _important) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if bits != 8 or compression != 0 or header_size < 40 or width <= 0 or height == 0:
        sys.exit(f"{path}: not an uncompressed 8-bit map")
    count = min(used or 256, 256)
    table_at = 14 + header_size
    table = data[table_at:table_at + 4 * count].reshape(count, 4)
    stride = (width + 3) // 4 * 4
    rows = abs(height)
    pixels = data[offset:offset + stride * rows].reshape(rows, stride)
    if height < 0:
        pixels = pixels[::-1]  # stored bottom-up from here on
    return width, rows, table, pixels


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    base, scale, dy, dx = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    targets = sys.argv[5:]
    cpu, wall = time.process_time(), time.perf_counter()

    width, height, table, pixels = read_map(base)
    count = len(table)
    bgr = table[:, :3]
    # Colours of all 256 indexes (black beyond the table), plain and lightened.
    colours = np.zeros((256, 3), np.uint16)
    colours[:count] = bgr
    plain = nearest_entries(colours, bgr)
    lightened = nearest_entries((colours * 6 + 255 * 4) // 10, bgr)

    spacing = 2 if scale == 2 else 4 if scale == 1 else 8
    row_phase, column_phase = grid_phase(dy, scale), grid_phase(dx, scale)
    out = np.empty(pixels.shape, np.uint8)
    out[:, width:] = pixels[:, width:]
    np.take(plain, pixels[:, :width], out=out[:, :width])
    columns = slice(column_phase, width, spacing)
    out[:, columns] = np.take(lightened, pixels[:, columns])
    # Stored row s is image row height - 1 - s.
    first = (height - 1 - row_phase) % spacing
    out[first::spacing, :width] = np.take(lightened, pixels[first::spacing, :width])

    colours_bytes = np.zeros((count, 4), np.uint8)
    colours_bytes[:, :3] = bgr
    pixel_offset = 14 + 40 + 4 * count
    header = struct.pack("<2sIHHI", b"BM", pixel_offset + out.size, 0, 0, pixel_offset)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, 0, 0, 0, count, 0)
    header += colours_bytes.tobytes()
    for target in targets:
        with open(target, "wb") as f:
            f.write(header)
            f.write(memoryview(out).cast("B"))
            f.flush()
            os.fsync(f.fileno())

    print(f"cpu {time.process_time() - cpu:.4f} wall {time.perf_counter() - wall:.4f}")


if __name__ == "__main__":
    main()
