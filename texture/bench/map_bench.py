#!/usr/bin/python3
"""Palette mapping against its peers: r8tool --map, Pillow's quantize(palette=...) and ImageMagick's
-remap, plain and Floyd-Steinberg dithered, on a fixed set of pictures, all in one run. For each
picture and tool it prints the mean CIEDE2000 per pixel, after a 4 x 4 blur (in linear light) and
the CPU time per picture (one thread, a folder of slightly shifted copies, fastest of the rounds).

usage: map_bench.py R8TOOL MAP_QUALITY
Environment: MAP_BENCH_COPIES (pictures per timed run, default 40), MAP_BENCH_ROUNDS (default 3).
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

SIDE = 256
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONVERT = shutil.which("convert")
MOGRIFY = shutil.which("mogrify")

# Name and the ImageMagick arguments that make it (256 x 256, fixed seeds).
PICTURES = [
    ("rose", ["rose:", "-resize", "256x256!"]),
    ("logo", ["logo:", "-resize", "256x256!"]),
    ("wizard", ["wizard:", "-resize", "256x256!"]),
    ("granite", ["granite:", "-resize", "256x256!"]),
    ("plasma", ["-seed", "24", "-size", "256x256", "plasma:fractal"]),
    ("navy-gold", ["-size", "256x256", "gradient:navy-gold"]),
    ("sky-green", ["-size", "256x256", "radial-gradient:skyblue-green"]),
    ("noise", ["-seed", "24", "-size", "256x256", "xc:gray50", "+noise", "Random"]),
]

MODES = [("plain", [], Image.Dither.NONE, "None"), ("dithered", ["--dither"], Image.Dither.FLOYDSTEINBERG,
                                                      "FloydSteinberg")]


def builtin_palette(r8tool, work):
    bmp = os.path.join(work, "palette.bmp")
    subprocess.run([r8tool, "convert", os.path.join(ROOT, "samples", "texture", "RUNWAY.R8"), bmp], check=True)
    with Image.open(bmp) as im:
        palette = bytes(im.getpalette()[:768])
    strip = Image.frombytes("RGB", (256, 1), palette)
    strip.save(os.path.join(work, "palette.png"))
    return palette


def make_picture(folder, name, args, copies):
    """The picture, and copies of it whose colours are shifted a little each (so that no copy is
    the same picture again, as in a batch of one artist's textures); errors are measured on the first."""
    os.makedirs(folder)
    first = os.path.join(folder, "P000.PNG")
    subprocess.run([CONVERT, *args, "-type", "TrueColor", "PNG24:" + first], check=True)
    with Image.open(first) as im:
        bands = im.convert("RGB").split()
    for i in range(1, copies):
        shifts = (i % 7 - 3, (3 * i) % 7 - 3, (5 * i) % 7 - 3)
        shifted = [band.point(lambda v, d=d: min(255, max(0, v + d))) for band, d in zip(bands, shifts)]
        Image.merge("RGB", shifted).save(os.path.join(folder, "P%03d.PNG" % i))
    return first


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


def run_r8tool(r8tool, extra, src, out):
    subprocess.run([r8tool, "convert", "--map", *extra, "--threads", "1", "-d", out, "--to", "bmp", src],
                   check=True, stdout=subprocess.DEVNULL)


def run_pillow(dither, src, out, palette):
    target = Image.new("P", (1, 1))
    target.putpalette(palette)
    for name in sorted(os.listdir(src)):
        with Image.open(os.path.join(src, name)) as im:
            im.convert("RGB").quantize(palette=target, dither=dither).save(
                os.path.join(out, os.path.splitext(name)[0] + ".BMP"))


def run_magick(dither, src, out, palette_png):
    names = [os.path.join(src, n) for n in sorted(os.listdir(src))]
    subprocess.run([MOGRIFY, "-path", out, "-format", "bmp", "-dither", dither, "-remap", palette_png, *names],
                   check=True)


def cpu_seconds():
    """CPU time of this process and its finished children: on a shared machine far steadier than
    the wall clock, and fair to r8tool, whose durable writes wait for the disk (Pillow's do not)."""
    own = resource.getrusage(resource.RUSAGE_SELF)
    children = resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + children.ru_utime + children.ru_stime


def timed(run, out):
    fresh(out)
    start = cpu_seconds()
    run()
    return cpu_seconds() - start


def raw_rgb(path, into):
    with Image.open(path) as im:
        data = im.convert("RGB").tobytes()
    with open(into, "wb") as f:
        f.write(data)
    return into


def first_output(out):
    return os.path.join(out, sorted(os.listdir(out))[0])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    r8tool, quality = sys.argv[1], sys.argv[2]
    if CONVERT is None or MOGRIFY is None:
        sys.exit("ImageMagick is missing (./dev installs it)")
    copies = int(os.environ.get("MAP_BENCH_COPIES", "40"))
    rounds = int(os.environ.get("MAP_BENCH_ROUNDS", "3"))
    work = tempfile.mkdtemp(prefix="map-bench-")
    tools = ("r8tool", "Pillow", "ImageMagick")
    try:
        palette = builtin_palette(r8tool, work)
        palette_png = os.path.join(work, "palette.png")
        print("== palette mapping, %d copies a run, fastest of %d rounds, one thread" % (copies, rounds))
        print("CIEDE2000: plain = mean per pixel; dithered = mean after a 4 x 4 blur (per pixel in brackets)")
        print("%-10s %-9s %16s %16s %16s %9s %9s %9s" % ("picture", "mode", *tools, "r8 ms", "PIL ms", "r8/PIL"))
        totals = {}
        for name, args in PICTURES:
            src = os.path.join(work, "src-" + name)
            first = make_picture(src, name, args, copies)
            original = raw_rgb(first, os.path.join(work, "original.rgb"))
            for mode, extra, pil_dither, im_dither in MODES:
                runs = {
                    "r8tool": lambda out: run_r8tool(r8tool, extra, src, out),
                    "Pillow": lambda out: run_pillow(pil_dither, src, out, palette),
                    "ImageMagick": lambda out: run_magick(im_dither, src, out, palette_png),
                }
                best = {t: float("inf") for t in tools}
                mapped = []
                for _ in range(rounds):  # interleaved, so that the three see the same machine
                    for t in tools:
                        best[t] = min(best[t], timed(lambda: runs[t](os.path.join(work, "out-" + t)),
                                                     os.path.join(work, "out-" + t)))
                for t in tools:
                    mapped.append(raw_rgb(first_output(os.path.join(work, "out-" + t)),
                                          os.path.join(work, t + ".rgb")))
                lines = subprocess.run([quality, str(SIDE), original, *mapped], check=True, capture_output=True,
                                       text=True).stdout.split("\n")
                errors = [tuple(map(float, line.split())) for line in lines if line.strip()]
                cells = []
                for t, (mean, blurred, _) in zip(tools, errors):
                    key = (mode, t)
                    totals.setdefault(key, [0.0, 0.0, 0.0])
                    totals[key][0] += mean
                    totals[key][1] += blurred
                    totals[key][2] += best[t] / copies
                    cells.append("%.2f" % mean if mode == "plain" else "%.2f (%.2f)" % (blurred, mean))
                r8, pil = 1000 * best["r8tool"] / copies, 1000 * best["Pillow"] / copies
                print("%-10s %-9s %16s %16s %16s %9.2f %9.2f %8.2fx" % (name, mode, *cells, r8, pil, r8 / pil))
            shutil.rmtree(src, ignore_errors=True)
        count = len(PICTURES)
        for mode, *_ in MODES:
            cells = []
            for t in tools:
                mean, blurred, _ = totals[(mode, t)]
                cells.append("%.2f" % (mean / count) if mode == "plain" else
                             "%.2f (%.2f)" % (blurred / count, mean / count))
            r8, pil = totals[(mode, "r8tool")][2], totals[(mode, "Pillow")][2]
            print("%-10s %-9s %16s %16s %16s %9.2f %9.2f %8.2fx" % ("mean", mode, *cells, 1000 * r8 / count,
                                                                 1000 * pil / count, r8 / pil))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
