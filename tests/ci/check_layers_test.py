#!/usr/bin/python3
"""The layer check on small trees: a clean one passes, each kind of offence is named by file:line."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.environ.get("PROJECT_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                      ".ci", "check-layers")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


CLEAN = {
    "aircraft/model.cpp": '#include "aircraft/model.h"\n#include <vector>\n#include <unistd.h>\n',
    "aircraft/samples/s.cpp": '#include "aircraft/samples/s.h"\n#include "aircraft/model.h"\n',
    "texture/r8tool/png_image.cpp": '#include <png.h>\n#include "texture/r8_bitmap.h"\n',
    "toolkit/qt/form_view.cpp": "#include <QWidget>\n",
    "editor/gui/gui_app.cpp": "#include <QApplication>\n",
    "texeditor/platform/sdl/window_backend.cpp": "#include <SDL.h>\n",
    "editor/tabs/t.cpp": '#include "aircraft/model.h"\n#include "toolkit/form.h"\n',
    "editor/gui/w.cpp": '#include "toolkit/qt/form_view.h"\n#include "editor/tabs/t.h"\n',
    "fileio/file_writer.cpp": '#include "fileio/file_writer.h"\n#include <fcntl.h>\n',
    "texture/file_writer.cpp": '#include "texture/temp_files.h"\n#include "texture/file_writer.h"\n',
    "toolkit/config_file.cpp": '#include "fileio/file_writer.h"\n#include "config_file.h"\n',
    "toolkit/config_file.h": "",
    "toolkit/qt/qt_dialogs.cpp": '#include "toolkit/dialogs.h"\n#include "qt_dialogs.h"\n',
    "toolkit/qt/qt_dialogs.h": "",
    "messages/message_boxes.cpp": '#include "toolkit/dialogs.h"\n',
    "report/report_writer.cpp": '#include "aircraft/model.h"\n#include "messages/message_boxes.h"\n',
    "editor/script/script_runner.cpp": '#include "editor/json/model_json.h"\n#include "editor/commands/c.h"\n',
    "editor/cli/headless.cpp": '#include "editor/script/script_runner.h"\n#include <CLI/CLI.hpp>\n',
    "texture/r8tool/command_line.cpp": "#include <CLI/CLI.hpp>\n",
    "build/x/aircraft/bad.cpp": "#include <QWidget>\n",  # build trees are not sources
}


class CheckLayersTest(unittest.TestCase):
    def assert_each_reported(self, tree, cases):
        """Each (path, text, line) put into the tree is the one offence, named by file and line."""
        for path, text, line in cases:
            with self.subTest(path=path, text=text):
                status, out = run({**tree, path: text})
                self.assertEqual(status, 1, out)
                self.assertEqual(len(out), 1, out)
                self.assertTrue(out[0].startswith(f"{path}:{line}: "), out)

    def test_clean_tree_passes(self):
        self.assertEqual(run(CLEAN), (0, []))

    def test_each_offence_is_reported_with_file_and_line(self):
        cases = [
            ("aircraft/open_save.cpp", '#include <string>\n#include "toolkit/form.h"\n', 2),
            ("aircraft/fs6.cpp", '#include "../messages/message_boxes.h"\n', 1),
            ("aircraft/fs5.cpp", "\n\n#include <png.h>\n", 3),
            ("aircraft/samples/s.cpp", '#include "texture/palette.h"\n', 1),
            ("texture/palette.cpp", '#  include "texeditor/screen/font.h"\n', 1),
            ("fileio/temp_files.cpp", '#include "texture/file_writer.h"\n', 1),
            ("texture/file_writer.cpp", '#include "fileio/temp_files.h"\n', 1),  # the programs share no code
            ("texture/bench/b.cpp", "#include <png.h>\n", 1),
            ("messages/message_boxes.cpp", "#include <QMessageBox>\n", 1),
            ("editor/window/main_window.cpp", "#include <QtWidgets/QWidget>\n", 1),
            ("tests/editor/window/t.cpp", "#include <QTest>\n", 1),
            ("texeditor/platform/machine.cpp", "#include <SDL2/SDL.h>\n", 1),
            ("texeditor/app/main.cpp", "#include <SDL_keycode.h>\n", 1),
        ]
        self.assert_each_reported(CLEAN, cases)

    def test_layer_holes_are_closed(self):
        # Each of these passed an earlier version of the check.
        cases = [
            ("editor/window/form.cpp", '#include "QtCore/QString"\n', 1),  # quoted Qt
            ("texeditor/app/main.cpp", '#include "SDL.h"\n', 1),  # quoted SDL
            ("editor/cli/dump.cpp", '#include "toolkit/qt/form_view.h"\n', 1),  # renderer outside gui
            ("toolkit/qt/form_view.cpp", '#include "aircraft/model.h"\n', 1),  # renderer knows no aircraft
            ("report/report_writer.cpp", '#include "editor/tabs/t.h"\n', 1),  # report below editor
            ("toolkit/config_file.cpp", '#include "aircraft/file_writer.h"\n', 1),  # toolkit below aircraft
            ("messages/help_topics.cpp", '#include "report/report_layout.h"\n', 1),  # messages below report
            ("fileio/file_writer.cpp", '#include "aircraft/errors.h"\n', 1),  # the lowest layer
            ("toolkit/form.cpp", '#include "../editor/window/w.h"\n', 1),  # relative climb
            ("editor/script/script_runner.cpp", '#include "editor/cli/model_json.h"\n', 1),  # script below cli
        ]
        self.assert_each_reported(CLEAN, cases)

    def test_quoted_project_header_beside_the_file_is_not_foreign(self):
        # "qt_dialogs.h" looks like a Qt header name but is the renderer's own file.
        tree = {**CLEAN, "editor/tabs/qsorting.h": "", "editor/tabs/t.cpp": '#include "qsorting.h"\n'}
        self.assertEqual(run(tree), (0, []))

    def test_texfab_layer_holes(self):
        # Each passed an earlier version of the check: quoted SDL headers, the SDL backend's own
        # headers by path, and host headers in texeditor/ outside its platform layer.
        clean = {
            **CLEAN,
            "texeditor/platform/dos_files.cpp": "#include <dirent.h>\n#include <sys/stat.h>\n#include <filesystem>\n",
            "texeditor/platform/sdl/window_backend.cpp":
                '#include <SDL.h>\n#include "texeditor/platform/sdl/key_translation.h"\n',
            "tests/texeditor/platform/sdl/t.cpp": '#include "SDL.h"\n#include "texeditor/platform/sdl/present_pacer.h"\n',
            "tests/texeditor/app/t.cpp": "#include <filesystem>\n#include <unistd.h>\n",
            "texeditor/app/startup.cpp": '#include <cstdlib>\n#include "texeditor/platform/dos_paths.h"\n',
        }
        self.assertEqual(run(clean), (0, []))
        cases = [
            ("texeditor/platform/headless_backend.cpp", '#include "SDL.h"\n', 1),
            ("texeditor/app/main.cpp", '#include <vector>\n#include "SDL2/SDL_events.h"\n', 2),
            ("texeditor/app/program.cpp", '#include "texeditor/platform/sdl/key_translation.h"\n', 1),
            ("texeditor/platform/machine.cpp", '#include "./sdl/present_pacer.h"\n', 1),
            ("texeditor/app/startup.cpp", '#include "../platform/sdl/key_translation.h"\n', 1),
            ("texeditor/menu/menu.cpp", "#include <string>\n#include <unistd.h>\n", 2),
            ("texeditor/app/file_list.cpp", "#include <dirent.h>\n", 1),
            ("texeditor/app/startup.cpp", "#include <filesystem>\n", 1),
            ("texeditor/screen/font.cpp", "#include <sys/stat.h>\n", 1),
            ("texeditor/dialogs/file_selector.cpp", "#include <pthread.h>\n", 1),
        ]
        self.assert_each_reported(clean, cases)

    def test_bad_command_line(self):
        done = subprocess.run([sys.executable, SCRIPT, "--root"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
