#!/usr/bin/env python3
"""One process per form, as a build runs it: formwright-cli against uic.

    per_process.py CLI UIC FORM_DIR [--rounds R] [--sample N] [--jobs 1]

For every form below FORM_DIR (*.ui; with --sample N, N of them spread over
the sorted list), by turns in each round: a fresh run of formwright-cli
into an empty project folder, a fresh run of uic into an empty folder,
then an unchanged rerun of each into the same folder. Each process's CPU
time (user + system, from wait4) and wall time are taken; the figures are
the medians over the forms of the per-form ratios (formwright-cli / uic,
the median of the rounds for each form), and the totals. Forms that either
program refuses are left out and counted.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(command):
    """Runs command, returns (status, cpu seconds, wall seconds)."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, usage.ru_utime + usage.ru_stime, wall


def forms_below(folder, sample):
    forms = sorted(
        os.path.join(root, name)
        for root, _, names in os.walk(folder)
        for name in names
        if name.endswith(".ui"))
    if sample and sample < len(forms):
        step = len(forms) / sample
        forms = [forms[int(i * step)] for i in range(sample)]
    return forms


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli")
    parser.add_argument("uic")
    parser.add_argument("form_dir")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--sample", type=int, default=0)
    arguments = parser.parse_args()

    forms = forms_below(arguments.form_dir, arguments.sample)
    scratch = tempfile.mkdtemp()
    kinds = ("fresh cpu", "fresh wall", "rerun cpu", "rerun wall")
    ratios = {kind: [] for kind in kinds}
    totals = {(who, kind): 0.0 for who in ("ours", "uic") for kind in kinds}
    refused = 0
    try:
        for form in forms:
            figures = {(who, kind): [] for who in ("ours", "uic") for kind in kinds}
            ok = True
            for _ in range(arguments.rounds):
                project = os.path.join(scratch, "project")
                uic_dir = os.path.join(scratch, "uic")
                for folder in (project, uic_dir):
                    shutil.rmtree(folder, ignore_errors=True)
                    os.makedirs(folder)
                ours = [arguments.cli, "--project", project, form]
                theirs = [arguments.uic, "-o", os.path.join(uic_dir, "ui_form.h"), form]
                for step in ("fresh", "rerun"):
                    for who, command in (("ours", ours), ("uic", theirs)):
                        status, cpu, wall = run(command)
                        ok = ok and status == 0
                        figures[(who, step + " cpu")].append(cpu)
                        figures[(who, step + " wall")].append(wall)
            if not ok:
                refused += 1
                continue
            for kind in kinds:
                mine = statistics.median(figures[("ours", kind)])
                other = statistics.median(figures[("uic", kind)])
                totals[("ours", kind)] += mine
                totals[("uic", kind)] += other
                if other > 0:
                    ratios[kind].append(mine / other)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    counted = len(forms) - refused
    print(f"one process per form, {counted} forms ({refused} refused by either program), "
          f"{arguments.rounds} round(s), by turns")
    print(f"{'figure':>12} {'median ratio':>13} {'ours ms/form':>13} {'uic ms/form':>12}")
    for kind in kinds:
        if not ratios[kind]:
            continue
        mine = 1000 * totals[("ours", kind)] / counted
        other = 1000 * totals[("uic", kind)] / counted
        print(f"{kind:>12} {statistics.median(ratios[kind]):13.2f} {mine:13.2f} {other:12.2f}")
    return 0 if counted > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
