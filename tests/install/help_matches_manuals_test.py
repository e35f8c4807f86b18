#!/usr/bin/python3
"""The manual page and the shell completions of a program name the options and subcommands its
--help names, no more and no fewer. The help is read from the program at test time.

  help_matches_manuals_test.py SOURCE_DIR PROGRAM_PATH
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")
# Flags of zsh itself and its completion functions (local -a, _files -g, _values -s), not ours.
ZSH_FUNCTION_FLAGS = {"-a", "-g", "-s"}


def run_help(program, args, env, cwd):
    """The help text, or "" when the program does not answer with a help (non-zero status)."""
    done = subprocess.run([program, *args], capture_output=True, text=True, env=env, cwd=cwd,
                          timeout=60, stdin=subprocess.DEVNULL)
    return done.stdout + done.stderr if done.returncode == 0 else ""


def subcommands_in(text, name):
    return set(re.findall(rf"^\s*(?:usage:\s*)?{re.escape(name)} ([a-z][a-z0-9-]*)\b", text, re.M))


def program_help(program, name, sandbox):
    """--help of the program and of each subcommand it lists. TEXFAB keeps its settings beside
    its binary, so the program runs as a copy in a folder of its own."""
    copy = os.path.join(sandbox, "bin", name)
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    shutil.copy2(program, copy)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": sandbox,
           "XDG_CONFIG_HOME": os.path.join(sandbox, "config"), "QT_QPA_PLATFORM": "offscreen",
           "TEXFAB_BACKEND": "headless", "TEXFAB_KEYS": "{Alt+X}"}
    for passed in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if passed in os.environ:
            env[passed] = os.environ[passed]
    text = run_help(copy, ["--help"], env, sandbox)
    subcommands = subcommands_in(text, name)
    for sub in sorted(subcommands):
        text += run_help(copy, [sub, "--help"], env, sandbox)
    return text, subcommands


def rendered_manual(path):
    done = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-rLL=250n", "-rHY=0", path],
                          capture_output=True, text=True, check=True)
    return done.stdout


def section(text, title):
    match = re.search(rf"^{title}\n(.*?)(?=^\S)", text, re.M | re.S)
    return match.group(1) if match else ""


def bash_words(text):
    """Options in the script's quoted word lists and case labels."""
    words = set()
    for quoted in re.findall(r'"([^"]*)"', text):
        words |= set(OPTION.findall(quoted))
    for label in re.findall(r"^\s*([-\w|]+)\)", text, re.M):
        words |= {w for w in label.split("|") if w.startswith("-")}
    return words


def zsh_words(text):
    return {w for w in re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)(?=[\[')\s])", text)} - ZSH_FUNCTION_FLAGS


def compare(what, named, expected, problems):
    for missing in sorted(expected - named):
        problems.append(f"{what} does not name {missing}")
    for extra in sorted(named - expected):
        problems.append(f"{what} names {extra}, which --help does not")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, program = sys.argv[1], sys.argv[2]
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as sandbox:
        help_text, subcommands = program_help(program, name, sandbox)
    options = set(OPTION.findall(help_text))

    manual = rendered_manual(os.path.join(source, "install", "man", f"{name}.1"))
    bash = open(os.path.join(source, "install", "completion", f"{name}.bash")).read()
    zsh = open(os.path.join(source, "install", "completion", f"_{name}")).read()

    problems = []
    compare(f"{name}(1)", set(OPTION.findall(manual)), options, problems)
    compare(f"the SYNOPSIS of {name}(1)", subcommands_in(section(manual, "SYNOPSIS"), name), subcommands, problems)
    compare(f"the bash completion of {name}", bash_words(bash), options, problems)
    compare(f"the zsh completion of {name}", zsh_words(zsh), options, problems)
    for sub in sorted(subcommands):
        for shell, script in (("bash", bash), ("zsh", zsh)):
            if not re.search(rf"\b{re.escape(sub)}\b", script):
                problems.append(f"the {shell} completion of {name} does not offer {sub}")

    for problem in problems:
        print(problem)
    print(f"{name}: {len(options)} options, {len(subcommands)} subcommands in --help; "
          f"{'differences: ' + str(len(problems)) if problems else 'manual and completions agree'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
