#!/usr/bin/python3
"""Batch conversion speed of `r8tool convert -d`, against Pillow in one process and against the
limit: a C loop that reads each input and writes r8tool's own output bytes durably (temp file, one
sync for the batch, rename, folder sync; build/bench-tools/durable-write-limit), all in one run on
one file set. Each count runs on three kinds of texture: flat (the runway sample), photo-like
(smooth patches with grain, mapped onto the palette) and noisy (random indices). Prints times and
ratios, r8tool with --threads 1 against its default, and for PNG the total bytes against Pillow's;
every r8tool output of a sample is checked pixel for pixel against Pillow's. Compressed R8 inputs
(build/bench-tools/compress-r8) are read by r8tool and the limit; Pillow, which cannot decode them,
reads the same textures raw.

usage: r8tool_batch_bench.py R8TOOL [COUNT...]
Environment: R8TOOL_BENCH_COUNTS (file counts when none are given, default "1000 10000"),
R8TOOL_BENCH_KINDS (default "flat photo noisy"), R8TOOL_BENCH_ROUNDS (default 3; the fastest
round counts), R8TOOL_BENCH_MAP_FILES (default 1000; 0 skips the --map benchmark).
"""
import ctypes
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

SIDE = 256
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LIBC = ctypes.CDLL(None, use_errno=True)

# Which r8tool conversion, the input set it (and the limit) reads, the set Pillow reads and the
# file extension it writes.
CONVERSIONS = [
    ("BMP->PCX", "bmp", "bmp", "pcx"),
    ("BMP->R8", "bmp", "bmp", "r8"),
    ("R8->BMP", "r8", "r8", "bmp"),
    ("BMP->PNG", "bmp", "bmp", "png"),
    ("cR8->BMP", "cr8", "r8", "bmp"),
]


def flat_base(palette):
    with open(os.path.join(ROOT, "samples", "texture", "RUNWAY.R8"), "rb") as f:
        return f.read()


def photo_base(palette):
    """Smooth patches of colour with fine grain, mapped onto the palette as a painted or
    photographed surface would be."""
    target = Image.new("P", (1, 1))
    target.putpalette(palette)
    rnd = random.Random(1)
    patches = Image.frombytes("RGB", (8, 8), bytes(rnd.randrange(256) for _ in range(8 * 8 * 3)))
    smooth = patches.resize((SIDE, SIDE), Image.Resampling.BICUBIC)
    grain = Image.effect_noise((SIDE, SIDE), 14).convert("RGB")
    return ImageChops.add(smooth, grain, scale=1.0, offset=-128).quantize(palette=target, dither=Image.Dither.NONE).tobytes()


def noisy_base(palette):
    return random.Random(2).randbytes(SIDE * SIDE)


KINDS = {"flat": flat_base, "photo": photo_base, "noisy": noisy_base}


def variant(base, i):
    """A distinct texture per file: the sample shifted by a per-file amount, with a stripe of its own."""
    shift = (i * 7919) % len(base)
    data = bytearray(base[shift:] + base[:shift])
    row = (i * 37) % SIDE
    for x in range(0, SIDE, 3):
        data[row * SIDE + x] = (i + x) % 256
    data[:4] = (i % 2**32).to_bytes(4, "little")
    return bytes(data)


def make_sets(folder, count, palette, kind, compress):
    """The input sets by name; the compressed set only when every texture has a compressed form."""
    base = KINDS[kind](palette)
    sets = {name: os.path.join(folder, name) for name in ("bmp", "r8", "cr8")}
    for path in sets.values():
        os.makedirs(path)
    for i in range(count):
        indices = variant(base, i)
        im = Image.frombytes("P", (SIDE, SIDE), indices)
        im.putpalette(palette)
        im.save(os.path.join(sets["bmp"], "T%05d.BMP" % i))
        with open(os.path.join(sets["r8"], "T%05d.R8" % i), "wb") as f:
            f.write(indices)
    made = subprocess.run([compress, sets["r8"], sets["cr8"]], check=True, capture_output=True, text=True)
    if int(made.stdout) != count:
        del sets["cr8"]
    return sets


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    sync_folder_fs(os.path.dirname(folder))  # start every round with nothing dirty of earlier rounds


def sync_folder_fs(folder):
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        if LIBC.syncfs(fd) != 0:
            os.sync()
    finally:
        os.close(fd)


def run_r8tool(r8tool, src, out, ext, extra=()):
    subprocess.run([r8tool, "convert", *extra, "-d", out, "--to", ext, src], check=True,
                   stdout=subprocess.DEVNULL)


def run_pillow(src, out, ext, palette):
    for name in sorted(os.listdir(src)):
        stem = os.path.splitext(name)[0]
        target = os.path.join(out, stem + "." + ext.upper())
        path = os.path.join(src, name)
        if name.upper().endswith(".R8"):
            with open(path, "rb") as f:
                im = Image.frombytes("P", (SIDE, SIDE), f.read())
            im.putpalette(palette)
        else:
            im = Image.open(path)
        if ext == "r8":
            with open(target, "wb") as f:
                f.write(im.tobytes())
        else:
            im.save(target)
        im.close()


def limit_time(limit, src, outputs, out):
    """Seconds the limit takes to read the inputs and write these outputs durably (its own clock)."""
    fresh(out)
    done = subprocess.run([limit, src, outputs, out], check=True, capture_output=True, text=True)
    return float(done.stdout)


def total_bytes(folder):
    return sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder))


def timed(fn, folder):
    fresh(folder)
    start = time.perf_counter()
    fn()
    return time.perf_counter() - start


def check_same_pixels(ours, pillows, every):
    names = sorted(os.listdir(pillows))
    if sorted(os.listdir(ours)) != names:
        sys.exit("r8tool and Pillow wrote different file names in " + ours)
    for name in names[::every]:
        a, b = os.path.join(ours, name), os.path.join(pillows, name)
        if name.endswith(".R8"):
            with open(a, "rb") as f, open(b, "rb") as g:
                same = f.read() == g.read()
        else:
            with Image.open(a) as x, Image.open(b) as y:
                same = x.tobytes() == y.tobytes() and x.getpalette() == y.getpalette()
        if not same:
            sys.exit("r8tool's %s differs from Pillow's" % a)


def bench_batch(r8tool, tools, work, count, rounds, palette, kind):
    print("== %d %s files, 256 x 256, fastest of %d rounds" % (count, kind, rounds))
    sets = make_sets(os.path.join(work, "in%d" % count), count, palette, kind, tools["compress"])
    ours, pillows, limits, made = (os.path.join(work, n) for n in ("ours", "pillow", "limit", "made"))
    print("%-9s %9s %9s %9s %9s %11s %11s %11s %11s" % ("", "r8tool", "Pillow", "limit", "ms/file", "r8/Pillow",
                                                         "r8/limit", "1 thread/d.", "bytes/Pil."))
    results = {}
    for label, src_kind, pillow_kind, ext in CONVERSIONS:
        if src_kind not in sets:
            print("%-9s (no compressed form for these textures)" % label)
            continue
        src, pillow_src = sets[src_kind], sets[pillow_kind]
        # The limit writes exactly the bytes r8tool makes.
        timed(lambda: run_r8tool(r8tool, src, made, ext), made)
        best = {"ours": float("inf"), "one": float("inf"), "pillow": float("inf"), "limit": float("inf")}
        for _ in range(rounds):  # interleaved, so that they all see the same machine
            best["ours"] = min(best["ours"], timed(lambda: run_r8tool(r8tool, src, ours, ext), ours))
            best["one"] = min(best["one"], timed(lambda: run_r8tool(r8tool, src, ours, ext, ("--threads", "1")), ours))
            best["pillow"] = min(best["pillow"], timed(lambda: run_pillow(pillow_src, pillows, ext, palette), pillows))
            best["limit"] = min(best["limit"], limit_time(tools["limit"], src, made, limits))
        check_same_pixels(ours, pillows, max(1, count // 100))
        results[label] = best["ours"] / count
        print("%-9s %8.3fs %8.3fs %8.3fs %9.3f %10.2fx %10.2fx %10.2fx %10.3fx" % (
            label, best["ours"], best["pillow"], best["limit"], 1000 * best["ours"] / count,
            best["ours"] / best["pillow"], best["ours"] / best["limit"], best["one"] / best["ours"],
            total_bytes(ours) / total_bytes(pillows)))
    shutil.rmtree(os.path.join(work, "in%d" % count), ignore_errors=True)
    return results


def map_pictures(folder, count):
    """True-colour pictures as an artist paints them: smooth shading with fine grain, distinct per file."""
    os.makedirs(folder)
    down = Image.linear_gradient("L")
    across = down.transpose(Image.Transpose.ROTATE_90)
    diagonal = Image.blend(down, across, 0.5)
    for i in range(count):
        grain = Image.effect_noise((SIDE, SIDE), 6 + i % 20)  # around 128
        red = across.point(lambda v, i=i: (v + i) % 256)
        green = ImageChops.add(down, grain, scale=2.0)
        blue = diagonal.point(lambda v, i=i: (v + 5 * i) % 256)
        Image.merge("RGB", (red, green, blue)).save(os.path.join(folder, "P%05d.PNG" % i))


def run_pillow_quantize(src, out, palette, dither):
    target_palette = Image.new("P", (1, 1))
    target_palette.putpalette(palette)
    for name in sorted(os.listdir(src)):
        with Image.open(os.path.join(src, name)) as im:
            q = im.convert("RGB").quantize(palette=target_palette, dither=dither)
            q.save(os.path.join(out, os.path.splitext(name)[0] + ".BMP"))


def bench_map(r8tool, work, count, rounds, palette):
    print("== --map: %d true-colour 256 x 256 PNGs to BMP, fastest of %d rounds" % (count, rounds))
    src = os.path.join(work, "map-in")
    map_pictures(src, count)
    ours, pillows = os.path.join(work, "ours"), os.path.join(work, "pillow")
    print("%-22s %9s %9s %11s" % ("", "r8tool", "Pillow", "r8/Pillow"))
    for label, extra, dither in (("plain", ["--map"], Image.Dither.NONE),
                                 ("Floyd-Steinberg", ["--map", "--dither"], Image.Dither.FLOYDSTEINBERG)):
        best_ours = best_pillow = float("inf")
        for _ in range(rounds):
            best_ours = min(best_ours, timed(lambda: run_r8tool(r8tool, src, ours, "bmp", extra), ours))
            best_pillow = min(best_pillow, timed(lambda: run_pillow_quantize(src, pillows, palette, dither), pillows))
        print("%-22s %8.3fs %8.3fs %10.2fx" % (label, best_ours, best_pillow, best_ours / best_pillow))
    shutil.rmtree(src, ignore_errors=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    r8tool = os.path.abspath(sys.argv[1])
    bench_tools = os.path.join(os.path.dirname(os.path.dirname(r8tool)), "bench-tools")
    tools = {"limit": os.path.join(bench_tools, "durable-write-limit"), "compress": os.path.join(bench_tools, "compress-r8")}
    for path in tools.values():
        if not os.access(path, os.X_OK):
            sys.exit("r8tool_batch_bench.py: %s is missing; build first" % path)
    counts = [int(c) for c in (sys.argv[2:] or os.environ.get("R8TOOL_BENCH_COUNTS", "1000 10000").split())]
    rounds = int(os.environ.get("R8TOOL_BENCH_ROUNDS", "3"))
    map_files = int(os.environ.get("R8TOOL_BENCH_MAP_FILES", "1000"))
    kinds = os.environ.get("R8TOOL_BENCH_KINDS", "flat photo noisy").split()
    build = os.path.join(ROOT, "build")
    work = tempfile.mkdtemp(prefix="r8tool-bench-", dir=build if os.path.isdir(build) else None)
    try:
        # The palette r8tool writes when given none: Pillow's files are to carry the same.
        probe = os.path.join(work, "probe.bmp")
        with open(os.path.join(work, "probe.r8"), "wb") as f:
            f.write(bytes(SIDE * SIDE))
        subprocess.run([r8tool, "convert", os.path.join(work, "probe.r8"), probe], check=True)
        with Image.open(probe) as im:
            palette = im.getpalette()[:768]
        per_file = {}
        for kind in kinds:
            for count in counts:
                per_file[kind, count] = bench_batch(r8tool, tools, work, count, rounds, palette, kind)
            if len(counts) > 1:
                small, large = min(counts), max(counts)
                print("== %s: time per file at %d files / at %d files" % (kind, large, small))
                for label in per_file[kind, small].keys() & per_file[kind, large].keys():
                    print("%-9s %6.2fx" % (label, per_file[kind, large][label] / per_file[kind, small][label]))
        if map_files > 0:
            bench_map(r8tool, work, map_files, rounds, palette)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
