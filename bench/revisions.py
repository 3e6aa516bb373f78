#!/usr/bin/env python3
"""Real forms in two versions, with a class filled in as users do, regenerated.

    revisions.py CLI FORM_DIR [--sample N] [--jobs J] [--complete] [--tight]
                 [--compile N] [--keep DIR]

For every form below FORM_DIR (with --sample N, N of them spread over the
sorted list) and every scripted change of a form (a new text, a widget
added to a layout, a widget removed, a new connection, an object renamed,
the form resized):

1. the form as read and written back unchanged is version 1; the class is
   generated into a fresh project folder;
2. the class is edited as users edit it: includes, a member, a slot and a
   function declared in the header; an include, code at the end of the
   constructor (--tight: right after its last generated line, with no blank
   line between), a line in the destructor and the slot's body in the
   source;
3. the form gets the change (version 2) and the class is generated again
   into the same folder (merging, the default);
4. the outcome is counted: a clean merge whose files hold exactly the lines
   of the class generated fresh from version 2 plus the user's lines
   (as multisets; the user's constructor code still before the destructor),
   a conflict (a .merge file, with its first lines shown for its cause), a
   .new, an error, or a clean merge that lost or kept a wrong line (a
   fault).

--compile N compiles the merged class of N clean merges (moc and g++
against Qt 5 Widgets) to show the user's code and the form's change build
together. Prints one line per outcome that is not a clean merge and a table
of counts per change. Exit status 1 when any fault was found.
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from multiprocessing import Pool

USER_HEADER = {
    # anchor line (regular expression) -> lines added after it
    r"^#include [<\"]": ["#include <QTimer>"],
    r"^// MANIPULATORS$": ["\tvoid Fw_Reset(void);"],
    r"^private (slots|Q_SLOTS):$": ["\tvoid Fw_On_Timer(void);"],
    r"^private:$": ["\tint\t\t\t\t\t\t\t\tfw_count;", "\tQTimer\t\t\t\t\t\t\t\t*fw_timer;"],
}
USER_CONSTRUCTOR = [
    "\t// Filled in by hand.",
    "\tfw_count = 0;",
    "\tfw_timer = new QTimer(this);",
    "\tconnect(fw_timer, SIGNAL(timeout()), this, SLOT(Fw_On_Timer()));",
]
USER_DESTRUCTOR = ["\tqDebug() << fw_count;"]
USER_TAIL = [
    "",
    "void {cls}::Fw_Reset(void)",
    "{",
    "\tfw_count = 0;",
    "}",
    "",
    "void {cls}::Fw_On_Timer(void)",
    "{",
    "\t++fw_count;",
    "}",
]


def forms_below(folder, sample):
    forms = sorted(
        os.path.join(root, name)
        for root, _, names in os.walk(folder)
        for name in names
        if name.endswith(".ui")
    )
    if sample and sample < len(forms):
        step = len(forms) / sample
        forms = [forms[int(i * step)] for i in range(sample)]
    return forms


# --- the scripted changes of a form --------------------------------------


def top_widget(ui):
    return ui.find("widget")


def leaf_widgets(ui):
    """(layout item, its layout, the widget) of widgets in layouts that hold
    no widget or layout themselves."""
    found = []
    for layout in ui.iter("layout"):
        for item in layout.findall("item"):
            widget = item.find("widget")
            if widget is not None and widget.find(".//widget") is None and widget.find(".//layout") is None:
                found.append((item, layout, widget))
    return found


def referenced_names(ui):
    names = set()
    for tag in ("sender", "receiver", "tabstop", "zorder", "cstring", "addaction"):
        for element in ui.iter(tag):
            names.add(element.get("name") if tag == "addaction" else (element.text or "").strip())
    return names


def change_retext(ui):
    for prop in ui.iter("property"):
        if prop.get("name") in ("text", "title", "windowTitle", "toolTip"):
            string = prop.find("string")
            if string is not None and (string.text or "").strip():
                string.text = string.text + " (new)"
                return True
    return False


def change_add_widget(ui):
    for layout in ui.iter("layout"):
        kind = layout.get("class")
        if kind not in ("QVBoxLayout", "QHBoxLayout", "QGridLayout"):
            continue
        item = ElementTree.SubElement(layout, "item")
        if kind == "QGridLayout":
            rows = [int(i.get("row", "0")) + int(i.get("rowspan", "1")) for i in layout.findall("item")[:-1]]
            item.set("row", str(max(rows, default=0)))
            item.set("column", "0")
        widget = ElementTree.SubElement(item, "widget", {"class": "QPushButton", "name": "fwAddedButton"})
        prop = ElementTree.SubElement(widget, "property", {"name": "text"})
        ElementTree.SubElement(prop, "string").text = "Added"
        return True
    return False


def change_remove_widget(ui):
    referenced = referenced_names(ui)
    for item, layout, widget in reversed(leaf_widgets(ui)):
        if widget.get("name") not in referenced:
            layout.remove(item)
            return True
    return False


def change_add_connection(ui):
    top = top_widget(ui)
    for widget in ui.iter("widget"):
        if widget.get("class") in ("QPushButton", "QToolButton", "QCheckBox", "QRadioButton"):
            connections = ui.find("connections")
            if connections is None:
                connections = ElementTree.SubElement(ui, "connections")
            connection = ElementTree.SubElement(connections, "connection")
            ElementTree.SubElement(connection, "sender").text = widget.get("name")
            ElementTree.SubElement(connection, "signal").text = "clicked()"
            ElementTree.SubElement(connection, "receiver").text = top.get("name")
            ElementTree.SubElement(connection, "slot").text = "close()"
            return True
    return False


def change_rename(ui):
    leaves = leaf_widgets(ui)
    if not leaves:
        return False
    old = leaves[0][2].get("name")
    if not old:
        return False
    new = old + "Renamed"
    for element in ui.iter():
        if element.get("name") == old and element.tag in ("widget", "addaction"):
            element.set("name", new)
        if element.tag in ("sender", "receiver", "tabstop", "zorder", "cstring") and (element.text or "").strip() == old:
            element.text = new
    return True


def change_resize(ui):
    top = top_widget(ui)
    for prop in top.findall("property"):
        if prop.get("name") == "geometry":
            width = prop.find("rect/width")
            if width is not None and (width.text or "").strip().isdigit():
                width.text = str(int(width.text) + 40)
                return True
    return False


CHANGES = {
    "retext": change_retext,
    "add widget": change_add_widget,
    "remove widget": change_remove_widget,
    "add connection": change_add_connection,
    "rename object": change_rename,
    "resize": change_resize,
}


# --- the user's edits ---------------------------------------------------


def edit_header(text):
    lines = text.split("\n")
    added = []
    out = []
    done = set()
    for line in lines:
        out.append(line)
        for anchor, extra in USER_HEADER.items():
            if anchor not in done and re.search(anchor, line):
                done.add(anchor)
                out.extend(extra)
                added.extend(extra)
    return "\n".join(out), added, len(done) == len(USER_HEADER)


def edit_source(text, cls, tight):
    lines = text.split("\n")
    out = []
    added = []
    state = "head"
    last_include = max(i for i, line in enumerate(lines) if line.startswith("#include"))
    for i, line in enumerate(lines):
        if state == "head" and line.startswith(cls + "::" + cls + "("):
            state = "constructor"
        elif state == "constructor" and line == "}":
            # Tight: right after the last generated statement, where the
            # generator's blank line before the end was.
            at = len(out)
            while tight and out[at - 1] == "":
                at -= 1
            out[at:at] = USER_CONSTRUCTOR
            added.extend(USER_CONSTRUCTOR)
            state = "between"
        elif state == "between" and line.startswith(cls + "::~" + cls):
            state = "destructor"
        elif state == "destructor" and line == "{":
            out.append(line)
            out.extend(USER_DESTRUCTOR)
            added.extend(USER_DESTRUCTOR)
            state = "done"
            continue
        out.append(line)
        if i == last_include:
            out.append("#include <QDebug>")
            added.append("#include <QDebug>")
    # After the namespaces' ends: the functions are written qualified.
    qualified = "::".join(re.findall(r"^namespace (\w+) \{$", text, re.M) + [cls])
    tail = [line.replace("{cls}", qualified) for line in USER_TAIL]
    while out and out[-1] == "":
        out.pop()
    out.extend(tail)
    out.append("")
    added.extend(tail)
    return "\n".join(out), added, state == "done"


# --- one case ------------------------------------------------------------


def run_cli(cli, form, project, complete):
    command = [cli, "--project", project]
    if complete:
        command.append("--complete")
    command.append(form)
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")


def class_files(project):
    src = os.path.join(project, "src")
    names = sorted(n for n in os.listdir(src) if n.endswith((".h", ".cpp"))) if os.path.isdir(src) else []
    return {n: os.path.join(src, n) for n in names}


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        return f.read()


def write(path, text):
    with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
        f.write(text)


def one_case(job):
    cli, form, change, complete, tight, work, keep = job
    outcome = {"form": form, "change": change}
    try:
        ui = ElementTree.parse(form)
    except ElementTree.ParseError:
        outcome["result"] = "unreadable"
        return outcome
    root = ui.getroot()
    if root.tag != "ui" or top_widget(root) is None:
        outcome["result"] = "not a form"
        return outcome
    folder = tempfile.mkdtemp(dir=work)
    try:
        base = os.path.splitext(os.path.basename(form))[0]
        v1 = os.path.join(folder, "v1", base + ".ui")
        v2 = os.path.join(folder, "v2", base + ".ui")
        os.makedirs(os.path.dirname(v1))
        os.makedirs(os.path.dirname(v2))
        ui.write(v1, encoding="utf-8", xml_declaration=True)
        if not CHANGES[change](root):
            outcome["result"] = "change not applicable"
            return outcome
        ui.write(v2, encoding="utf-8", xml_declaration=True)

        project = os.path.join(folder, "project")
        os.makedirs(project)
        first = run_cli(cli, v1, project, complete)
        files = class_files(project)
        if first.returncode != 0 or len(files) != 2:
            outcome["result"] = "refused"
            return outcome
        header = next(p for n, p in files.items() if n.endswith(".h"))
        source = next(p for n, p in files.items() if n.endswith(".cpp"))
        match = re.search(r"^class (\w+) :", read(header), re.M)
        cls = match.group(1)
        header_text, header_added, header_ok = edit_header(read(header))
        source_text, source_added, source_ok = edit_source(read(source), cls, tight)
        if not (header_ok and source_ok):
            outcome["result"] = "no place for the edits"
            return outcome
        write(header, header_text)
        write(source, source_text)

        fresh = os.path.join(folder, "fresh")
        os.makedirs(fresh)
        run_cli(cli, v2, fresh, complete)
        fresh_files = class_files(fresh)

        second = run_cli(cli, v2, project, complete)
        leftovers = sorted(n for n in os.listdir(os.path.dirname(source)) if n.endswith((".merge", ".new")))
        outcome["log"] = second.stdout
        if any(n.endswith(".merge") for n in leftovers):
            merge = os.path.join(os.path.dirname(source), next(n for n in leftovers if n.endswith(".merge")))
            text = read(merge).split("\n")
            start = next(i for i, line in enumerate(text) if line.startswith("<<<<<<<"))
            outcome["result"] = "conflict"
            outcome["region"] = text[start : start + 12]
            return outcome
        if leftovers:
            outcome["result"] = "new file"
            return outcome
        if second.returncode != 0:
            outcome["result"] = "error"
            return outcome
        faults = []
        for name, added in ((os.path.basename(header), header_added), (os.path.basename(source), source_added)):
            merged = read(os.path.join(project, "src", name)).split("\n")
            expected = collections.Counter(read(fresh_files[name]).split("\n")) + collections.Counter(added)
            got = collections.Counter(merged)
            lost = expected - got
            extra = got - expected
            lost.pop("", None)
            extra.pop("", None)
            if lost:
                faults.append("%s lost %r" % (name, sorted(lost)[:3]))
            if extra:
                faults.append("%s kept %r" % (name, sorted(extra)[:3]))
            if name.endswith(".cpp"):
                destructor = next((i for i, line in enumerate(merged) if line.startswith(cls + "::~")), -1)
                if merged.index(USER_CONSTRUCTOR[-1]) > destructor:
                    faults.append("constructor code moved past the destructor")
        outcome["result"] = "fault" if faults else "clean"
        outcome["faults"] = faults
        # Classes of custom widgets need their project's headers: not kept.
        if keep and not faults and root.find("customwidgets") is None:
            shutil.copytree(os.path.join(project, "src"), keep)
            outcome["kept"] = keep
        return outcome
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def compile_class(folder):
    """moc and g++ on the class in folder; returns the compiler's complaint or ''."""
    flags = subprocess.run(["pkg-config", "--cflags", "Qt5Widgets"], stdout=subprocess.PIPE, text=True).stdout.split()
    header = next(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".h"))
    source = next(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".cpp") and not n.startswith("moc_"))
    moc = os.path.join(folder, "moc_class.cpp")
    run = subprocess.run(["moc", "-qt=5", header, "-o", moc], stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        return run.stderr[-300:]
    for unit in (source, moc):
        run = subprocess.run(
            ["g++", "-std=c++17", "-fPIC", "-fsyntax-only", "-I", folder] + flags + [unit],
            stderr=subprocess.PIPE,
            text=True,
        )
        if run.returncode != 0:
            return run.stderr[:600]
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("cli")
    parser.add_argument("forms")
    parser.add_argument("--sample", type=int, default=0)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--complete", action="store_true")
    parser.add_argument("--compile", type=int, default=0)
    parser.add_argument("--tight", action="store_true")
    parser.add_argument("--keep")
    args = parser.parse_args()

    cli = os.path.realpath(args.cli)
    work = tempfile.mkdtemp(prefix="revisions-")
    keep = args.keep
    if args.compile and not keep:
        keep = os.path.join(work, "kept")
    if keep:
        os.makedirs(keep, exist_ok=True)
    cases = [(form, change) for form in forms_below(args.forms, args.sample) for change in CHANGES]
    # The classes kept for compiling: spread over the cases, three times as many
    # as asked for, as some cases end otherwise than in a clean merge.
    every = max(1, len(cases) // (3 * args.compile)) if args.compile else 0
    jobs = []
    for index, (form, change) in enumerate(cases):
        target = None
        if keep and (args.keep or (every and index % every == 0)):
            target = os.path.join(keep, "%05d-%s-%s" % (index, os.path.splitext(os.path.basename(form))[0],
                                                        change.replace(" ", "_")))
        jobs.append((cli, form, change, args.complete, args.tight, work, target))
    table = collections.defaultdict(collections.Counter)
    faults = 0
    kept = []
    with Pool(args.jobs) as pool:
        for outcome in pool.imap_unordered(one_case, jobs, chunksize=4):
            table[outcome["change"]][outcome["result"]] += 1
            result = outcome["result"]
            if result == "fault":
                faults += 1
                print("FAULT %s [%s]: %s" % (outcome["form"], outcome["change"], "; ".join(outcome["faults"])))
            elif result == "conflict":
                print("CONFLICT %s [%s]:" % (outcome["form"], outcome["change"]))
                for line in outcome["region"]:
                    print("    | " + line)
            elif result in ("error", "new file"):
                last = [line for line in outcome.get("log", "").splitlines() if line.startswith(("ERR", "WRN"))]
                print("%s %s [%s]: %s" % (result.upper(), outcome["form"], outcome["change"], " / ".join(last[:2])))
            if "kept" in outcome:
                kept.append(outcome["kept"])

    compiled = failed = 0
    for folder in kept:
        if compiled == args.compile:
            break
        complaint = compile_class(folder)
        # A class of widgets from elsewhere (a designer plugin's) needs its
        # project's headers: another one is compiled instead.
        if re.search(r"fatal error: .*: No such file or directory", complaint):
            continue
        compiled += 1
        if complaint:
            failed += 1
            print("COMPILE %s:\n%s" % (folder, complaint))

    results = ["clean", "conflict", "new file", "error", "fault", "refused", "change not applicable",
               "no place for the edits", "unreadable", "not a form"]
    print("\n| change | " + " | ".join(results) + " |")
    print("|---|" + "---:|" * len(results))
    total = collections.Counter()
    for change in CHANGES:
        total.update(table[change])
        print("| %s | %s |" % (change, " | ".join(str(table[change][r]) for r in results)))
    print("| all | %s |" % " | ".join(str(total[r]) for r in results))
    if args.compile:
        print("\ncompiled %d merged classes, %d failed" % (compiled, failed))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if faults or failed else 0


if __name__ == "__main__":
    sys.exit(main())
