#!/usr/bin/python3
"""Textures exchanged with other programs: Pillow and ImageMagick read what we write, and we read
what they write, with every index (or, where ImageMagick may reorder a palette, every colour) intact.

usage: interop_test.py R8TOOL
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

R8TOOL = None
SIDE = 256


def find_convert():
    for candidate in ("/usr/bin/convert", shutil.which("magick"), shutil.which("convert")):
        if candidate and os.path.exists(candidate):
            return candidate
    return None


CONVERT = find_convert()

# 256 distinct colours, so that a colour names its index.
PALETTE = bytes(v for i in range(256) for v in ((i * 37) % 256, (i * 101 + 7) % 256, (255 - i * 3) % 256))
assert len({PALETTE[3 * i:3 * i + 3] for i in range(256)}) == 256

# Every index appears, in a pattern that differs under every mirroring.
INDICES = bytes((x * 3 + y * 7 + (x * y >> 5)) % 256 for y in range(SIDE) for x in range(SIDE))


def rgb_at(palette, index):
    return tuple(palette[3 * index:3 * index + 3])


class Interop(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="texture-interop-")
        self.r8 = self.path("T.R8")
        self.pal = self.path("T.PAL")
        with open(self.r8, "wb") as f:
            f.write(INDICES)
        with open(self.pal, "wb") as f:
            f.write(PALETTE)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def r8tool(self, *args, ok=True):
        run = subprocess.run([R8TOOL, *args], capture_output=True, text=True)
        if ok:
            self.assertEqual(run.returncode, 0, run.stderr)
        return run

    def export(self, name):
        out = self.path(name)
        # The basic file gives entries 0-191, the scenery file 192-255: together the whole palette.
        self.r8tool("convert", "--basic", self.pal, "--scenery", self.pal, self.r8, out)
        return out

    def import_indices(self, source):
        out = self.path("back.r8")
        if os.path.exists(out):
            os.remove(out)
        self.r8tool("convert", source, out)
        with open(out, "rb") as f:
            return f.read()

    def magick_rgb(self, source):
        data = subprocess.run([CONVERT, source, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        self.assertEqual(len(data), SIDE * SIDE * 3)
        return [tuple(data[3 * i:3 * i + 3]) for i in range(SIDE * SIDE)]

    def assert_pillow_reads_ours(self, source):
        with Image.open(source) as im:
            self.assertEqual(im.mode, "P")
            self.assertEqual(im.size, (SIDE, SIDE))
            self.assertEqual(bytes(im.getpalette()[:768]), PALETTE)
            self.assertEqual(im.tobytes(), INDICES)

    def assert_magick_colours(self, source, palette, indices):
        colours = self.magick_rgb(source)
        wrong = [i for i in range(SIDE * SIDE) if colours[i] != rgb_at(palette, indices[i])]
        self.assertEqual(wrong[:5], [], "pixels whose colour differs")

    # --- our files in other programs ---
    def test_command_line_conventions(self):
        # Help on every command, GNU option forms, usage errors with status 2.
        for args in (["--help"], ["-h"], ["info", "--help"], ["convert", "-h"]):
            with self.subTest(args=args):
                run = self.r8tool(*args)
                self.assertTrue(run.stdout.startswith("usage: r8tool info FILE..."), run.stdout)
        self.assertIn("--threads N", self.r8tool("convert", "--help").stdout)
        wrong = [([], "usage: r8tool"), (["infp", self.r8], "unknown command infp (did you mean 'info'?)"),
                 (["info"], "FILE is required"), (["info", "--bogus", self.r8], "unknown option --bogus"),
                 (["convert", "--basic"], "--basic"), (["convert", self.r8], "usage: r8tool")]
        for args, words in wrong:
            with self.subTest(args=args):
                run = self.r8tool(*args, ok=False)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(words, run.stderr)
        out = self.path("EQUALS.BMP")
        self.r8tool("convert", "--basic=" + self.pal, "--", self.r8, out)
        self.assertTrue(os.path.exists(out))

    def test_our_bmp_in_pillow_and_imagemagick(self):
        bmp = self.export("T.BMP")
        self.assertEqual(os.path.getsize(bmp), 66614)
        self.assert_pillow_reads_ours(bmp)
        self.assert_magick_colours(bmp, PALETTE, INDICES)

    def test_our_pcx_in_pillow_and_imagemagick(self):
        pcx = self.export("T.PCX")
        self.assert_pillow_reads_ours(pcx)
        self.assert_magick_colours(pcx, PALETTE, INDICES)

    def test_our_png_in_pillow_imagemagick_and_ours(self):
        # The writer deflates a texture by its kind (areas of one colour, grain, noise, which it
        # stores): each kind reads back whole everywhere.
        rnd = random.Random(5)
        kinds = {
            "pattern": INDICES,
            "flat": bytes((y // 32) * 16 + x // 64 for y in range(SIDE) for x in range(SIDE)),
            "grain": bytes((x // 2 + y // 4 + rnd.randrange(5)) % 256 for y in range(SIDE) for x in range(SIDE)),
            "noise": rnd.randbytes(SIDE * SIDE),
        }
        for kind, indices in kinds.items():
            with self.subTest(kind):
                r8 = self.path(kind + ".R8")
                with open(r8, "wb") as f:
                    f.write(indices)
                png = self.path(kind + ".PNG")
                self.r8tool("convert", "--basic", self.pal, "--scenery", self.pal, r8, png)
                with Image.open(png) as im:
                    self.assertEqual((im.mode, im.size), ("P", (SIDE, SIDE)))
                    self.assertEqual(bytes(im.getpalette()[:768]), PALETTE)
                    self.assertEqual(im.tobytes(), indices)
                self.assert_magick_colours(png, PALETTE, indices)
                self.assertEqual(self.import_indices(png), indices)

    # --- Pillow's files in ours: indices intact ---
    def test_pillow_bmp_pcx_png_import_with_every_index(self):
        im = Image.frombytes("P", (SIDE, SIDE), INDICES)
        im.putpalette(PALETTE)
        for name in ("P.BMP", "P.PCX", "P.PNG"):
            with self.subTest(name):
                im.save(self.path(name))
                self.assertEqual(self.import_indices(self.path(name)), INDICES)

    def test_pillow_png_of_few_colours_imports_with_every_index(self):
        # A palette of 16 entries or fewer is stored in 4, 2 or 1 bits a pixel.
        for colours in (16, 4, 2):
            with self.subTest(colours):
                indices = bytes(i % colours for i in INDICES)
                im = Image.frombytes("P", (SIDE, SIDE), indices)
                im.putpalette(PALETTE[:3 * colours])
                im.save(self.path("FEW.PNG"))
                self.assertEqual(self.import_indices(self.path("FEW.PNG")), indices)

    # --- ImageMagick's files in ours: colours intact through the file's own palette ---
    def test_imagemagick_bmp_and_pcx_import_with_every_colour(self):
        png = self.export("T.PNG")
        # BMP uncompressed and in ImageMagick's default run-length form, PCX run-length encoded.
        for name, target in (("M.BMP", ["-compress", "None", "BMP3:"]), ("MRLE.BMP", ["BMP:"]),
                             ("M.PCX", ["PCX:"])):
            with self.subTest(name):
                out = self.path(name)
                subprocess.run([CONVERT, png, "-type", "Palette", *target[:-1], target[-1] + out], check=True)
                with Image.open(out) as im:
                    file_palette = bytes(im.getpalette()[:768])
                indices = self.import_indices(out)
                self.assert_magick_colours(out, file_palette, indices)

    # --- our own round trips never touch an index ---
    def test_round_trips_through_every_format(self):
        for ext in ("BMP", "PCX", "PNG"):
            with self.subTest(ext):
                self.assertEqual(self.import_indices(self.export("R." + ext)), INDICES)

    def test_compressed_sample_converts(self):
        root = os.environ.get("PROJECT_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
        raw = os.path.join(root, "samples", "texture", "RUNWAY.R8")
        compressed = os.path.join(root, "samples", "texture", "RUNWAYC.R8")
        with open(raw, "rb") as f:
            self.assertEqual(self.import_indices(compressed), f.read())

    # --- telling files apart and refusing what is no texture ---
    def test_info_names_a_bmp_or_pcx_that_carries_an_r8_name(self):
        for ext in ("BMP", "PCX"):
            with self.subTest(ext):
                disguised = self.path("DISGUISE.R8")
                shutil.copy(self.export("T." + ext), disguised)
                out = self.r8tool("info", disguised, self.r8).stdout.splitlines()
                self.assertIn(ext + " file", out[0])
                self.assertIn("named like", out[0])
                self.assertIn("raw R8", out[1])
                self.assertIn("256 colours", out[1])
                self.assertEqual(self.import_indices(disguised), INDICES)

    def test_bmp_whose_size_field_disagrees_with_the_file(self):
        bmp = self.export("T.BMP")
        with open(bmp, "rb") as f:
            data = f.read()
        padded = self.path("PADDED.BMP")
        with open(padded, "wb") as f:
            f.write(data + b"\0\0")  # trailing bytes some writers add
        self.assertEqual(self.import_indices(padded), INDICES)
        cut = self.path("CUT.BMP")
        with open(cut, "wb") as f:
            f.write(data[:-300])
        run = self.r8tool("convert", cut, self.path("CUT.R8"), ok=False)
        self.assertIn("BMP whose pixel data end early", run.stderr)
        self.assertFalse(os.path.exists(self.path("CUT.R8")))

    def rle8_bmp(self, name, data):
        with open(self.export("H.BMP"), "rb") as f:
            header = bytearray(f.read()[:1078])
        header[30:34] = (1).to_bytes(4, "little")  # BI_RLE8
        header[34:38] = len(data).to_bytes(4, "little")
        header[2:6] = (1078 + len(data)).to_bytes(4, "little")
        out = self.path(name)
        with open(out, "wb") as f:
            f.write(bytes(header) + bytes(data))
        return out

    def test_run_length_bmp_modes(self):
        # Bottom file row: a run of 3 x 7, then 5 indices as they stand (padded to 6), end of line.
        # Next row: move 10 right and 1 up, a run of 2 x 9.
        data = [3, 7, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 0, 2, 10, 1, 2, 9]
        expected = bytearray(SIDE * SIDE)
        bottom = (SIDE - 1) * SIDE
        expected[bottom:bottom + 8] = bytes([7, 7, 7, 1, 2, 3, 4, 5])
        third = (SIDE - 3) * SIDE
        expected[third + 10:third + 12] = bytes([9, 9])
        # More end-of-line marks than rows, then the end of the bitmap.
        data += [0, 0] * 256 + [0, 1]
        self.assertEqual(self.import_indices(self.rle8_bmp("MODES.BMP", data)), bytes(expected))

        for name, bad in (("LONGRUN.BMP", [200, 1, 100, 1, 0, 1]),   # a row of 300
                          ("CUTRUN.BMP", [0, 9, 1, 2])):            # indices missing
            with self.subTest(name):
                run = self.r8tool("convert", self.rle8_bmp(name, bad), self.path(name + ".R8"), ok=False)
                self.assertIn("BMP whose", run.stderr)
                self.assertFalse(os.path.exists(self.path(name + ".R8")))

    def test_wrong_size_or_depth_is_refused_without_output(self):
        cases = {
            "SMALL.BMP": Image.new("P", (320, 200)),
            "RGB.BMP": Image.new("RGB", (SIDE, SIDE)),
            "RGB.PNG": Image.new("RGB", (SIDE, SIDE)),
            "SMALL.PCX": Image.new("P", (128, 128)),
        }
        for name, im in cases.items():
            with self.subTest(name):
                im.save(self.path(name))
                out = self.path(name + ".r8")
                run = self.r8tool("convert", self.path(name), out, ok=False)
                self.assertNotEqual(run.returncode, 0)
                if name.startswith("RGB"):  # the right size, but colours: --map makes a texture of it
                    self.assertIn("true-colour picture: use --map to map it to the palette", run.stderr)
                else:
                    self.assertIn("256 x 256", run.stderr)
                self.assertFalse(os.path.exists(out))

    def test_a_palette_picture_of_other_colours_converts_by_index_with_a_warning(self):
        palette = self.builtin_palette()
        same = Image.frombytes("P", (SIDE, SIDE), INDICES)
        same.putpalette(palette)
        other = Image.frombytes("P", (SIDE, SIDE), INDICES)
        other.putpalette(bytes(255 - b for b in palette))
        for name, im, warned in (("SAME.PNG", same, False), ("SAME.BMP", same, False), ("OTHER.PNG", other, True),
                                 ("OTHER.BMP", other, True), ("OTHER.PCX", other, True)):
            with self.subTest(name):
                im.save(self.path(name))
                out = self.path(name + ".R8")
                run = self.r8tool("convert", self.path(name), out)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), INDICES)
                self.assertEqual("--map" in run.stderr, warned, run.stderr)

    def test_version(self):
        run = self.r8tool("--version")
        self.assertRegex(run.stdout, r"^r8tool \d+\.\d+")

    def test_failed_conversion_leaves_an_existing_output_alone(self):
        out = self.path("KEEP.BMP")
        with open(out, "wb") as f:
            f.write(b"previous")
        broken = self.path("BROKEN.R8")
        with open(broken, "wb") as f:
            f.write(b"\x00\x00\x00")  # two codes, then the data run out
        run = self.r8tool("convert", broken, out, ok=False)
        self.assertIn("does not decode", run.stderr)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"previous")
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(["T.R8", "T.PAL", "KEEP.BMP", "BROKEN.R8"]))

    def test_folder_conversion(self):
        src = self.path("src")
        dst = self.path("dst")
        os.mkdir(src)
        os.mkdir(dst)
        shutil.copy(self.r8, os.path.join(src, "A.R8"))
        Image.frombytes("P", (SIDE, SIDE), INDICES).save(os.path.join(src, "B.PCX"))
        with open(os.path.join(src, "NOTES.TXT"), "w") as f:
            f.write("not a texture")
        self.r8tool("convert", "-d", dst, "--to", "bmp", src)
        self.assertEqual(sorted(os.listdir(dst)), ["A.BMP", "B.BMP"])
        for name in ("A.BMP", "B.BMP"):
            self.assertEqual(self.import_indices(os.path.join(dst, name)), INDICES)

    def test_folder_conversion_never_replaces_an_input_or_its_own_output(self):
        src = self.path("src")
        dst = self.path("dst")
        os.mkdir(src)
        os.mkdir(dst)
        other = bytes(255 - i for i in INDICES)
        shutil.copy(self.r8, os.path.join(src, "A.R8"))
        Image.frombytes("P", (SIDE, SIDE), other).save(os.path.join(src, "A.PCX"))
        # Two inputs of one stem: the second would replace the first one's output.
        run = self.r8tool("convert", "-d", dst, "--to", "bmp", src, ok=False)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("was just made from", run.stderr)
        self.assertEqual(os.listdir(dst), ["A.BMP"])
        self.assertEqual(self.import_indices(os.path.join(dst, "A.BMP")), other)  # from A.PCX, first in order

        # Into the input folder: A.R8 would replace the input A.PCX.
        run = self.r8tool("convert", "-d", src, "--to", "pcx", os.path.join(src, "A.PCX"),
                          os.path.join(src, "A.R8"), ok=False)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("is an input of this conversion", run.stderr)
        self.assertEqual(self.import_indices(os.path.join(src, "A.PCX")), other)

    def test_bad_palette_file_is_reported(self):
        short = self.path("SHORT.PAL")
        with open(short, "wb") as f:
            f.write(PALETTE[:767])
        run = self.r8tool("convert", "--basic", short, self.r8, self.path("X.BMP"), ok=False)
        self.assertIn("Couldn't open basic palette", run.stderr)
        self.assertFalse(os.path.exists(self.path("X.BMP")))

    # --- what a failure says ---
    def test_truncated_images_are_named_with_what_is_missing(self):
        bmp, pcx, png = (self.export("T." + ext) for ext in ("BMP", "PCX", "PNG"))
        cases = [  # (source, bytes kept, words the message holds)
            (bmp, 40000, "truncated BMP: 40000 of 66614 bytes"),
            (bmp, 40, "truncated BMP: 40 of at least 54 bytes"),
            (pcx, 3000, "truncated PCX: the pixel data end at byte 3000"),
            (pcx, 100, "truncated PCX: 100 of at least 128 bytes"),
            (png, 500, "truncated PNG: the data end at byte 500"),
            (png, 6, "truncated PNG: the data end at byte 6"),
        ]
        for source, keep, words in cases:
            with self.subTest(words):
                cut = self.path("CUT" + os.path.splitext(source)[1])
                with open(source, "rb") as f, open(cut, "wb") as g:
                    g.write(f.read()[:keep])
                info = self.r8tool("info", cut).stdout
                self.assertIn(os.path.splitext(source)[1][1:] + " file", info)
                self.assertIn(words, info)
                self.assertNotIn("R8", info)
                run = self.r8tool("convert", cut, self.path("OUT.R8"), ok=False)
                self.assertIn(words, run.stderr)
                self.assertFalse(os.path.exists(self.path("OUT.R8")))

    def test_missing_files_folders_and_palettes_say_so(self):
        missing = self.path("MISSING")
        cases = [
            (["info", missing + ".R8"], "cannot open: No such file or directory"),
            (["convert", missing + ".R8", self.path("X.BMP")], "cannot open: No such file or directory"),
            (["convert", "-d", missing, "--to", "bmp", self.r8], "no such folder"),
            (["convert", "-d", self.r8, "--to", "bmp", self.r8], "not a folder"),
            (["convert", "--basic", missing + ".PAL", self.r8, self.path("X.BMP")],
             "Couldn't open basic palette: %s.PAL (cannot open: No such file or directory)" % missing),
            (["convert", "--scenery", self.dir, self.r8, self.path("X.BMP")], "Couldn't open scenery palette"),
            (["convert", self.r8, os.path.join(missing, "X.BMP")], "No such file or directory"),
        ]
        for args, words in cases:
            with self.subTest(words):
                run = self.r8tool(*args, ok=False)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(words, run.stderr)
        self.assertFalse(os.path.exists(self.path("X.BMP")))

    # --- the longest name a folder takes (255 bytes) is written, alone and in a batch ---
    def test_the_longest_name_is_written(self):
        for ext in ("bmp", "pcx", "png", "r8"):
            out = self.path("n" * (255 - len(ext) - 1) + "." + ext)
            self.r8tool("convert", self.r8, out)
            self.assertTrue(os.path.isfile(out), ext)
        src, dst = self.path("longsrc"), self.path("longdst")
        os.mkdir(src)
        os.mkdir(dst)
        for letter in "ab":
            shutil.copy(self.r8, os.path.join(src, letter * 251 + ".R8"))
        self.r8tool("convert", "-d", dst, "--to", "bmp", src)
        self.assertEqual(sorted(os.listdir(dst)), [letter * 251 + ".BMP" for letter in "ab"])

    # --- a batch changes every target or none of one, and leaves no temporary file ---
    def test_batch_with_failures_writes_the_rest_and_leaves_no_temp_file(self):
        src, dst = self.path("src"), self.path("dst")
        os.mkdir(src)
        os.mkdir(dst)
        for name in ("A.R8", "C.R8"):
            shutil.copy(self.r8, os.path.join(src, name))
        with open(os.path.join(src, "B.R8"), "wb") as f:
            f.write(b"\x00\x00\x00")  # does not decode
        with open(os.path.join(dst, "C.BMP"), "wb") as f:
            f.write(b"old")
        os.chmod(os.path.join(dst, "C.BMP"), 0o444)  # read-only: kept
        run = self.r8tool("convert", "-d", dst, "--to", "bmp", src, ok=False)
        self.assertEqual(run.returncode, 1)
        self.assertIn("B.R8", run.stderr)
        self.assertIn("C.BMP", run.stderr)
        self.assertIn("2 of 3 files not converted", run.stderr)
        self.assertEqual(sorted(os.listdir(dst)), ["A.BMP", "C.BMP"])
        self.assertEqual(self.import_indices(os.path.join(dst, "A.BMP")), INDICES)
        with open(os.path.join(dst, "C.BMP"), "rb") as f:
            self.assertEqual(f.read(), b"old")

    def test_batch_output_of_a_failed_input_is_made_by_the_next_of_its_name(self):
        src, dst = self.path("src"), self.path("dst")
        os.mkdir(src)
        os.mkdir(dst)
        with open(self.export("T.BMP"), "rb") as f, open(os.path.join(src, "A.BMP"), "wb") as g:
            g.write(f.read()[:40000])  # cut short: fails
        shutil.copy(self.r8, os.path.join(src, "A.R8"))
        for threads in ("1", "3"):
            with self.subTest(threads=threads):
                run = self.r8tool("convert", "--threads", threads, "-d", dst, "--to", "pcx", src, ok=False)
                self.assertIn("truncated BMP", run.stderr)
                self.assertNotIn("was just made from", run.stderr)
                self.assertIn("1 of 2 files not converted", run.stderr)
                self.assertEqual(self.import_indices(os.path.join(dst, "A.PCX")), INDICES)

    def test_batch_through_a_link_and_into_two_names_of_one_file(self):
        src, dst = self.path("src"), self.path("dst")
        os.mkdir(src)
        os.mkdir(dst)
        shutil.copy(self.r8, os.path.join(src, "A.R8"))
        shutil.copy(self.r8, os.path.join(src, "B.R8"))
        with open(self.path("REAL.BMP"), "wb") as f:
            f.write(b"old")
        os.symlink(self.path("REAL.BMP"), os.path.join(dst, "A.BMP"))
        os.symlink(self.path("REAL.BMP"), os.path.join(dst, "B.BMP"))
        run = self.r8tool("convert", "-d", dst, "--to", "bmp", src, ok=False)
        self.assertIn("was just made from", run.stderr)  # B.BMP is the same file as A.BMP
        self.assertTrue(os.path.islink(os.path.join(dst, "A.BMP")))  # written through, link kept
        self.assertEqual(self.import_indices(self.path("REAL.BMP")), INDICES)
        self.assertEqual(sorted(os.listdir(dst)), ["A.BMP", "B.BMP"])

    # --- true-colour pictures mapped onto the palette ---
    def builtin_palette(self):
        out = self.path("BUILTIN.BMP")
        self.r8tool("convert", self.r8, out)
        with Image.open(out) as im:
            return bytes(im.getpalette()[:768])

    def mapped_indices(self, source, *options):
        out = self.path("MAPPED.R8")
        if os.path.exists(out):
            os.remove(out)
        run = self.r8tool("convert", "--map", *options, source, out)
        with open(out, "rb") as f:
            return f.read(), run.stdout

    def test_map_reads_true_colour_and_foreign_palette_pictures_of_exact_colours(self):
        palette = self.builtin_palette()
        colours = [rgb_at(palette, i) for i in INDICES]
        rgb = Image.new("RGB", (SIDE, SIDE))
        rgb.putdata(colours)
        rgb.save(self.path("RGB.PNG"))
        rgb.save(self.path("RGB.BMP"))  # 24-bit
        rgb.convert("RGBA").save(self.path("RGBA.BMP"))  # 32-bit
        rgb.convert("RGBA").save(self.path("RGBA.PNG"))
        subprocess.run([CONVERT, self.path("RGB.PNG"), "-type", "TrueColorAlpha", self.path("MAGICK32.BMP")],
                       check=True)  # 32-bit with colour masks
        rgb.transpose(Image.Transpose.FLIP_TOP_BOTTOM).save(self.path("FLIP.PNG"))
        # A palette image whose palette is another order of the same colours.
        order = list(reversed(range(256)))
        foreign = Image.frombytes("P", (SIDE, SIDE), bytes(order.index(i) for i in INDICES))
        foreign.putpalette(b"".join(bytes(rgb_at(palette, order[k])) for k in range(256)))
        foreign.save(self.path("FOREIGN.PNG"))
        foreign.save(self.path("FOREIGN.BMP"))
        foreign.save(self.path("FOREIGN.PCX"))
        for name in ("RGB.PNG", "RGB.BMP", "RGBA.BMP", "RGBA.PNG", "MAGICK32.BMP", "FOREIGN.PNG", "FOREIGN.BMP",
                     "FOREIGN.PCX"):
            with self.subTest(name):
                indices, _ = self.mapped_indices(self.path(name))
                # The palette repeats some colours; either index of such a colour is right.
                wrong = [i for i in range(SIDE * SIDE) if rgb_at(palette, indices[i]) != colours[i]]
                self.assertEqual(wrong[:5], [])
        flipped, _ = self.mapped_indices(self.path("FLIP.PNG"))
        self.assertEqual(rgb_at(palette, flipped[0]), colours[(SIDE - 1) * SIDE])

    def corner_colours(self, rgb_name, grey_name):
        """A picture of colours whose channels are 0 or 255, which survive every depth and layout
        exactly, saved in colour and in grey (its red channel); returns the mapping of each."""
        corners = [((x // 32) % 2 * 255, (y // 32) % 2 * 255, ((x + y) // 64) % 2 * 255)
                   for y in range(SIDE) for x in range(SIDE)]
        rgb = Image.new("RGB", (SIDE, SIDE))
        rgb.putdata(corners)
        rgb.save(self.path(rgb_name))
        rgb.getchannel("R").convert("RGB").save(self.path(grey_name))
        return self.mapped_indices(self.path(rgb_name))[0], self.mapped_indices(self.path(grey_name))[0]

    def test_map_reads_bmp_of_every_depth(self):
        # Each file maps as the 24-bit one does.
        want, want_grey = self.corner_colours("RGB24.BMP", "GREY24.BMP")
        made = {
            "RGB565.BMP": ([self.path("RGB24.BMP"), "-define", "bmp:subtype=RGB565"], want),
            "RGB555.BMP": ([self.path("RGB24.BMP"), "-define", "bmp:subtype=RGB555"], want),
            "PAL4.BMP": ([self.path("RGB24.BMP"), "-type", "Palette", "-compress", "None"], want),
            "MONO.BMP": ([self.path("GREY24.BMP"), "-type", "Bilevel"], want_grey),
            "TOPDOWN.BMP": None,
        }
        for name, how in made.items():
            with self.subTest(name):
                if how is None:  # a negative height: rows stored top row first
                    with open(self.path("RGB24.BMP"), "rb") as f:
                        data = bytearray(f.read())
                    stride = SIDE * 3
                    rows = [data[54 + r * stride:54 + (r + 1) * stride] for r in range(SIDE)]
                    data[54:] = b"".join(reversed(rows))
                    data[22:26] = (-SIDE).to_bytes(4, "little", signed=True)
                    with open(self.path(name), "wb") as f:
                        f.write(data)
                    expected = want
                else:
                    args, expected = how
                    subprocess.run([CONVERT, *args, "BMP3:" + self.path(name) if "subtype" not in " ".join(args)
                                    else self.path(name)], check=True)
                indices, _ = self.mapped_indices(self.path(name))
                self.assertEqual(indices, expected)

    def test_map_reads_png_of_every_colour_type_and_depth(self):
        # Each file maps as the 8-bit RGB one does (its grey ones as the grey one).
        want, want_grey = self.corner_colours("RGB8.PNG", "GREYRGB.PNG")
        grey_png = ["-colorspace", "Gray", "-define", "png:color-type=0"]
        made = {  # from which picture, by what ImageMagick arguments
            "RGB16.PNG": ("RGB8.PNG", ["-depth", "16"], "PNG48:", want),
            "RGBA8.PNG": ("RGB8.PNG", ["-alpha", "on"], "PNG32:", want),
            "RGBA16.PNG": ("RGB8.PNG", ["-depth", "16", "-alpha", "on"], "PNG64:", want),
            "GREY1.PNG": ("GREYRGB.PNG", grey_png + ["-depth", "1", "-define", "png:bit-depth=1"], "PNG:", want_grey),
            "GREY8.PNG": ("GREYRGB.PNG", grey_png + ["-define", "png:bit-depth=8"], "PNG:", want_grey),
            "GREY16.PNG": ("GREYRGB.PNG", grey_png + ["-depth", "16", "-define", "png:bit-depth=16"], "PNG:",
                           want_grey),
            "GREYALPHA16.PNG": ("GREYRGB.PNG", ["-colorspace", "Gray", "-alpha", "on", "-define", "png:color-type=4",
                                                "-define", "png:bit-depth=16"], "PNG:", want_grey),
        }
        for name, (source, args, prefix, expected) in made.items():
            with self.subTest(name):
                subprocess.run([CONVERT, self.path(source), *args, prefix + self.path(name)], check=True)
                indices, _ = self.mapped_indices(self.path(name))
                self.assertEqual(indices, expected)

    def test_map_keeps_an_r8_and_limits_indices_to_the_classes_asked(self):
        indices, _ = self.mapped_indices(self.r8)
        self.assertEqual(indices, INDICES)  # every index is already its own colour's
        gradient = Image.new("RGB", (SIDE, SIDE))
        gradient.putdata([(x, y, (x + y) // 2) for y in range(SIDE) for x in range(SIDE)])
        gradient.save(self.path("GRADIENT.PNG"))
        classes = {"dimmed": set(range(116)) | set(range(160, 192)), "fixed": set(range(116, 128)),
                   "red": set(range(128, 160)), "scenery": set(range(192, 256))}
        for chosen in ("dimmed", "fixed,red", "scenery,dimmed"):
            allowed = set().union(*(classes[c] for c in chosen.split(",")))
            for extra in ([], ["--dither"]):
                with self.subTest(chosen, dither=bool(extra)):
                    indices, _ = self.mapped_indices(self.path("GRADIENT.PNG"), "--classes", chosen, *extra)
                    self.assertLessEqual(set(indices), allowed)
        run = self.r8tool("convert", "--map", "--classes", "dimmed,night", self.r8, self.path("X.R8"), ok=False)
        self.assertEqual(run.returncode, 2)
        self.assertIn('unknown index class "night"', run.stderr)
        run = self.r8tool("convert", "--dither", self.r8, self.path("X.R8"), ok=False)
        self.assertIn("go with --map", run.stderr)

    def test_map_report_and_dithering_of_a_gradient(self):
        gradient = Image.new("RGB", (SIDE, SIDE))
        gradient.putdata([(x, x // 2, 255 - x) for y in range(SIDE) for x in range(SIDE)])
        gradient.save(self.path("GRADIENT.BMP"))

        def report(*extra):
            _, out = self.mapped_indices(self.path("GRADIENT.BMP"), "--report", *extra)
            found = re.search(r"mapped to the palette, (not dithered|dithered): mean CIEDE2000 ([\d.]+) per pixel, "
                              r"([\d.]+) after a 4 x 4 blur, maximum ([\d.]+)", out)
            self.assertIsNotNone(found, out)
            self.assertEqual(found.group(1), "dithered" if extra else "not dithered")
            return dict(zip(("mean", "areas", "maximum"), map(float, found.groups()[1:])))

        plain, dithered = report(), report("--dither")
        self.assertLessEqual(plain["mean"], plain["maximum"])
        self.assertLess(dithered["areas"], plain["areas"])
        # Mapped to a texture, written as PNG and read back by Pillow, the colours are the palette's.
        out = self.path("MAPPED.PNG")
        self.r8tool("convert", "--map", "--dither", self.path("GRADIENT.BMP"), out)
        with Image.open(out) as im:
            self.assertEqual(im.mode, "P")
            self.assertEqual(bytes(im.getpalette()[:768]), self.builtin_palette())

    def test_map_of_a_folder_is_the_same_on_one_thread_or_several(self):
        src = self.path("src")
        os.mkdir(src)
        for i in range(6):
            im = Image.new("RGB", (SIDE, SIDE))
            im.putdata([((x * (i + 1)) % 256, (y + 40 * i) % 256, (x ^ y) % 256) for y in range(SIDE) for x in range(SIDE)])
            im.save(os.path.join(src, "P%d.PNG" % i))
        results = {}
        for threads in ("1", "4"):
            out = self.path("out" + threads)
            os.mkdir(out)
            run = self.r8tool("convert", "--map", "--dither", "--report", "--threads", threads, "-d", out, "--to", "r8", src)
            results[threads] = ({name: open(os.path.join(out, name), "rb").read() for name in os.listdir(out)},
                                [line.split(": ", 1)[1] for line in run.stdout.splitlines()])
        self.assertEqual(len(results["1"][0]), 6)
        self.assertEqual(results["1"], results["4"])  # files, and the report lines in input order

    def test_dithered_folder_gives_what_each_file_gives_alone(self):
        # A folder is dithered several pictures at a time: among them a texture, files that fail and
        # two inputs of one name; every output, report line and message is what that file gives alone.
        src = self.path("src")
        os.mkdir(src)

        def picture(i):
            im = Image.new("RGB", (SIDE, SIDE))
            im.putdata([((x * (i + 2)) % 256, (y * 3 + 50 * i) % 256, (x * y >> 6) % 256)
                        for y in range(SIDE) for x in range(SIDE)])
            return im

        for i, name in enumerate(["A.PNG", "C.BMP", "F.PNG", "G.PNG", "G.BMP", "H.PNG", "I.PNG", "J.PNG"]):
            picture(i).save(os.path.join(src, name))
        picture(9).save(self.path("whole.png"))
        with open(self.path("whole.png"), "rb") as f, open(os.path.join(src, "B.PNG"), "wb") as g:
            g.write(f.read()[:5000])  # cut short: fails to decode
        shutil.copy(self.r8, os.path.join(src, "D.R8"))
        Image.new("RGB", (320, 200)).save(os.path.join(src, "E.PNG"))  # of another size: refused
        names = sorted(os.listdir(src))
        self.maxDiff = None

        alone = self.path("alone")
        os.mkdir(alone)
        expected_errors, expected_reports, expected_files = [], [], {}
        for name in names:
            source, stem = os.path.join(src, name), os.path.splitext(name)[0]
            if stem + ".R8" in expected_files:  # G.BMP, before G.PNG, has made G.R8
                expected_errors.append("r8tool: %s: %s was just made from %s; convert this file on its own"
                                       % (source, os.path.join(self.path("out"), "G.R8"), os.path.join(src, "G.BMP")))
                continue
            out = os.path.join(alone, stem + ".R8")
            run = self.r8tool("convert", "--map", "--dither", "--report", source, out, ok=False)
            expected_errors += run.stderr.splitlines()
            expected_reports += run.stdout.splitlines()
            if run.returncode == 0:
                with open(out, "rb") as f:
                    expected_files[stem + ".R8"] = f.read()
        failed = len(names) - len(expected_files)
        self.assertEqual(failed, 3)  # B, E and the second G
        for threads in ("1", "2"):
            with self.subTest(threads=threads):
                out = self.path("out")
                shutil.rmtree(out, ignore_errors=True)
                os.mkdir(out)
                run = self.r8tool("convert", "--map", "--dither", "--report", "--threads", threads, "-d", out,
                                  "--to", "r8", src, ok=False)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stderr.splitlines(),
                                 expected_errors + ["r8tool: %d of %d files not converted" % (failed, len(names))])
                self.assertEqual(run.stdout.splitlines(), expected_reports)
                made = {}
                for name in os.listdir(out):
                    with open(os.path.join(out, name), "rb") as f:
                        made[name] = f.read()
                self.assertEqual(made, expected_files)

    def test_map_refuses_pictures_of_another_size(self):
        Image.new("RGB", (320, 200)).save(self.path("WIDE.PNG"))
        Image.new("RGB", (320, 200)).save(self.path("WIDE.BMP"))
        for name in ("WIDE.PNG", "WIDE.BMP"):
            with self.subTest(name):
                run = self.r8tool("convert", "--map", self.path(name), self.path("X.R8"), ok=False)
                self.assertIn("of 320 x 200: a texture needs 256 x 256", run.stderr)
                self.assertFalse(os.path.exists(self.path("X.R8")))


if __name__ == "__main__":
    R8TOOL = sys.argv.pop(1)
    if CONVERT is None:
        sys.exit("ImageMagick's convert is missing (./dev installs it)")
    unittest.main()
