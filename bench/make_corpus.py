#!/usr/bin/env python3
"""Makes a folder of photo-like JPEGs for the Create benchmark, once: a second call with
the same choices finds the folder's manifest and does nothing.

  make_corpus.py mixed FOLDER [--count 128]
      distinct pictures of 1 to 24 megapixels, in runs from one device each as a user's
      folder holds them (DEVICES): landscape and portrait, 4:3, 3:2, 16:9, 1:1, 5:4 and
      2:1, some grayscale, chroma sampled 2x2, 2x1 or 1x1 as cameras and editors write
      them; one of the largest near the end of the list
  make_corpus.py uniform FOLDER [--count 200] [--size 4000x3000]
      eight distinct pictures of one size, copied under COUNT names

The pictures are smooth gradients and shading under fine texture and sensor-like noise,
so decoding and encoding them costs about what it costs for a photograph (2 to 4 bits
per pixel at quality 90), not what a flat colour would. FOLDER/manifest.txt lists
"name width height components", one picture a line, after a first line naming the choices.
"""

import argparse
import glob
import math
import os
import random
import re
import shutil
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

# Raised whenever the pictures change, so a cached corpus is made anew.
GENERATOR = 2

# Sensor-like grain: each sample gets 0 to NOISE added.
NOISE = 32

def channel_rows(rng, width, count, headroom):
    """count rows of smooth texture in 0..255-headroom, each twice the width so a row can
    start anywhere."""
    rows = []
    scale = (255 - headroom) / 255
    for _ in range(count):
        period = [rng.uniform(3, 40), rng.uniform(60, 400), rng.uniform(500, 3000)]
        weight = [rng.uniform(4, 14), rng.uniform(10, 40), rng.uniform(20, 60)]
        phase = [rng.uniform(0, 6.3) for _ in period]
        base = rng.uniform(60, 150)
        row = bytearray(2 * width)
        for x in range(2 * width):
            value = base
            for p, w, f in zip(period, weight, phase):
                value += w * math.sin(x / p + f)
            row[x] = int(scale * (0 if value < 0 else 255 if value > 255 else value))
        rows.append(bytes(row))
    return rows


def shading_tables(rng, levels):
    """Byte maps that lighten or darken a row: the picture's light from top to bottom."""
    start, end = rng.uniform(-50, 20), rng.uniform(-20, 50)
    tables = []
    for level in range(levels):
        shift = int(start + (end - start) * level / max(1, levels - 1))
        tables.append(bytes(min(255, max(0, b + shift)) for b in range(256)))
    return tables


def write_picture(out, width, height, components, seed):
    """A PPM (components 3) or PGM (1) of a photo-like picture, written row by row."""
    rng = random.Random(seed)
    out.write(b"P%d\n%d %d\n255\n" % (6 if components == 3 else 5, width, height))
    # Noise of 0..headroom is added to texture of 0..255-headroom as one big number per
    # row: no byte carries into the next, and the sum runs at the speed of C.
    headroom = NOISE
    noise = rng.randbytes(1 << 20).translate(bytes(b % (headroom + 1) for b in range(256)))
    textures = [channel_rows(rng, width, 6, headroom) for _ in range(components)]
    tables = [shading_tables(rng, 64) for _ in range(components)]
    # Rows slide along their texture by a slow wave, so the picture has shapes in both directions.
    sway = [(rng.uniform(50, 800), rng.uniform(0.1, 0.6) * width, rng.uniform(0.2, 3)) for _ in range(components)]
    band = max(8, height // rng.randint(6, 20))
    row = bytearray(width * components)
    for y in range(height):
        level = y * 64 // height
        for c in range(components):
            period, reach, slope = sway[c]
            start = int(reach * (1 + math.sin(y / period)) / 2 + y * slope) % width
            texture = textures[c][(y // band + c) % len(textures[c])][start:start + width]
            grain = rng.randrange(len(noise) - width)
            grainy = int.from_bytes(texture, "big") + int.from_bytes(noise[grain:grain + width], "big")
            row[c::components] = grainy.to_bytes(width, "big").translate(tables[c][level])
        out.write(row)


def make_jpeg(task):
    path, width, height, components, sampling, quality, seed = task
    command = ["cjpeg", "-quality", str(quality), "-outfile", path + ".part"]
    if components == 3:
        command[1:1] = ["-sample", sampling]
    with subprocess.Popen(command, stdin=subprocess.PIPE) as encoder:
        write_picture(encoder.stdin, width, height, components, seed)
        encoder.stdin.close()
        if encoder.wait() != 0:
            raise RuntimeError("cjpeg failed for " + path)
    os.replace(path + ".part", path)


# The devices a user's folder gathers pictures from: megapixels (a range where sizes vary),
# aspect ratios, share of portrait shots, share of grayscale, chroma sampling, qualities.
# A folder holds them in sessions: runs of pictures from one device.
DEVICES = [
    ("phone", (12, 12.2), [(4, 3)], 0.4, 0.03, ["2x2"], [90, 92, 95]),
    ("wide phone", (8, 8.3), [(16, 9)], 0.4, 0.0, ["2x2"], [90, 92]),
    ("camera", (24, 24), [(3, 2)], 0.25, 0.05, ["2x1"], [92, 95]),
    ("compact", (16, 16), [(4, 3)], 0.25, 0.0, ["2x1", "2x2"], [90, 92]),
    ("old camera", (5, 8), [(4, 3), (3, 2)], 0.2, 0.0, ["2x1"], [85, 90]),
    ("web and screenshots", (1, 3), [(4, 3), (16, 9), (1, 1), (5, 4)], 0.3, 0.1, ["2x2", "1x1"], [85, 90]),
    ("square crops", (4, 9), [(1, 1)], 0.0, 0.1, ["2x2", "1x1"], [90, 95]),
    ("panoramas", (18, 22), [(2, 1)], 0.0, 0.0, ["2x1"], [90, 92]),
    ("scans", (10, 14), [(5, 4), (4, 3)], 0.5, 0.8, ["1x1"], [90, 95]),
]


def mixed_plan(count):
    rng = random.Random(16)
    plan = []
    sessions = []
    while len(plan) < count:
        if not sessions: # every device has its turn before one comes again
            sessions = rng.sample(DEVICES, len(DEVICES))
        name, (low, high), aspects, portrait, gray, samplings, qualities = sessions.pop()
        for _ in range(min(rng.randint(2, 14), count - len(plan))):
            i = len(plan)
            megapixels = rng.uniform(low, high)
            across, down = rng.choice(aspects)
            if i == 0:
                megapixels = 1 # the smallest first
            if i == count - 3:
                megapixels, across, down = 24, 3, 2 # a large picture late in the list
            if rng.random() < portrait:
                across, down = down, across
            width = int(math.sqrt(megapixels * 1e6 * across / down)) // 2 * 2
            height = int(width * down / across) // 2 * 2
            components = 1 if rng.random() < gray else 3
            plan.append(("img_%04d.jpg" % i, width, height, components, rng.choice(samplings),
                         rng.choice(qualities), i))
    return plan


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["mixed", "uniform"])
    parser.add_argument("folder")
    parser.add_argument("--count", type=int)
    parser.add_argument("--size", default="4000x3000")
    args = parser.parse_args()
    count = args.count or (128 if args.kind == "mixed" else 200)
    width, height = (int(side) for side in args.size.split("x"))
    choices = "quillomar bench corpus %d %s %d%s" % (GENERATOR, args.kind, count,
                                                    " %dx%d" % (width, height) if args.kind == "uniform" else "")
    manifest = os.path.join(args.folder, "manifest.txt")
    if os.path.exists(manifest):
        with open(manifest, encoding="utf-8") as f:
            if f.readline().rstrip("\n") == choices:
                return
    # Only what an earlier call made goes: the folder may hold other files.
    os.makedirs(args.folder, exist_ok=True)
    for old in glob.glob(os.path.join(args.folder, "*.jpg*")) + [manifest]:
        if os.path.exists(old) and re.fullmatch(r"(img_\d+|base-\d+)\.jpg(\.part)?|manifest\.txt",
                                                os.path.basename(old)):
            os.remove(old)

    if args.kind == "mixed":
        plan = mixed_plan(count)
        tasks = [(os.path.join(args.folder, name), w, h, c, s, q, seed) for name, w, h, c, s, q, seed in plan]
    else:
        plan = [("img_%04d.jpg" % i, width, height, 3) for i in range(count)]
        tasks = [(os.path.join(args.folder, "base-%d.jpg" % v), width, height, 3, "2x2", 90, 100 + v)
                 for v in range(8)]
    print("making %d pictures in %s ..." % (len(tasks), args.folder), file=sys.stderr)
    with ProcessPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(make_jpeg, tasks))
    if args.kind == "uniform":
        for i, (name, *_) in enumerate(plan):
            shutil.copyfile(tasks[i % 8][0], os.path.join(args.folder, name))
        for task in tasks:
            os.remove(task[0])

    with open(manifest + ".part", "w", encoding="utf-8") as f:
        f.write(choices + "\n")
        for name, w, h, c, *_ in plan:
            f.write("%s %d %d %d\n" % (name, w, h, c))
    os.replace(manifest + ".part", manifest)


if __name__ == "__main__":
    main()
