#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
"""Measures hirei side by side with the floor program and prints one table.

Start-up, memory, idle CPU and the on-screen ticks come from the real binaries on an Xvfb display
with a window manager, watched from outside by hirei_observe; the precise tick times come from
hirei_tickprobe and the handler costs from hirei_handlers (Google Benchmark), both in-process on
the offscreen platform. The two programs take turns in every series, so that the noise of the
machine falls on both alike. Run through bench/run, which builds everything first.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLIENT_HEIGHT = 401  # the question window's client area, below its menu bar
TICKS = 11  # ten points counted down and the time-out, every 2 s
TICK_MS = 2000
TITLE = "比例・反比例ゲーム"


def twips(value):
    return value // 15


class Display:
    """Xvfb and openbox, as the end-to-end tests use them."""

    def __init__(self, work):
        self.work = work
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        self.name = ":" + number
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        self.env.update(DISPLAY=self.name, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        for _ in range(200):
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return
            time.sleep(0.05)
        sys.exit("the window manager did not start")

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True)

    def window_named(self, pattern):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", pattern).stdout.split()
        return found[-1] if found else None

    def wait_for(self, condition, what, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        raise RuntimeError("timed out waiting for " + what)


class Program:
    """One start of a program under hirei_observe, which reports its start-up."""

    def __init__(self, display, observe, command, settle_ms):
        self.observer = subprocess.Popen([observe, "start", str(settle_ms)] + command,
                                         env=display.env, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, text=True)
        line = self.observer.stdout.readline()
        if not line:
            self.observer.wait()
            raise RuntimeError("no start-up report for " + " ".join(command))
        self.report = dict(item.split("=", 1) for item in line.split())
        self.pid = int(self.report["pid"])
        self.window = self.report["window"]
        self.width = int(self.report["width"])
        self.height = int(self.report["height"])

    def cpu_seconds(self):
        """CPU time used so far, summed over the threads (nanosecond counts, unlike /proc/PID/stat)."""
        tasks = f"/proc/{self.pid}/task"
        total = 0
        for task in os.listdir(tasks):
            with open(os.path.join(tasks, task, "schedstat")) as schedstat:
                total += int(schedstat.read().split()[0])
        return total / 1e9

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.observer.wait()


def install_copy(build, work, env):
    """Installs the game into a prefix under work, its desktop entry and icons included, and puts
    that prefix's data folder first on env's XDG_DATA_DIRS; returns the installed program."""
    prefix = os.path.join(work, "prefix")
    # What the install takes besides the program (icon sizes, compressed documents) is built by
    # targets of its own.
    subprocess.run(["cmake", "--build", build, "-j8"], check=True, capture_output=True)
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   capture_output=True)
    env["XDG_DATA_DIRS"] = os.pathsep.join(
        [os.path.join(prefix, "share"), env.get("XDG_DATA_DIRS", "/usr/local/share:/usr/share")])
    return os.path.join(prefix, "bin", "hirei")


def instructions(display, observe, command, stop, work):
    """Instructions the program executes, in every thread, until its window is mapped or painted
    (stop = "map" or "paint"), counted by callgrind; hirei_observe ends it at that moment."""
    out = os.path.join(work, "callgrind.out")
    profiled = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command
    result = subprocess.run([observe, "stop", stop] + profiled, env=display.env,
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f"callgrind run failed: {result.stderr.strip()[-500:]}")
    try:
        with open(out) as profile:
            for line in profile:
                if line.startswith(("totals:", "summary:")):
                    return int(line.split()[1])
    finally:
        os.remove(out)
    raise RuntimeError("no totals in the callgrind output")


def measure_instructions(display, programs, observe, runs, work):
    """Millions of instructions until mapped and until painted, runs of each program and stop."""
    return {name: {stop: [instructions(display, observe, command, stop, work) / 1e6
                          for _ in range(runs)] for stop in ("map", "paint")}
            for name, command in programs.items()}


def slope(errors):
    """Least-squares growth of the tick errors, in ms per tick."""
    ticks = range(1, len(errors) + 1)
    mean_tick, mean_error = statistics.mean(ticks), statistics.mean(errors)
    return (sum((t - mean_tick) * (e - mean_error) for t, e in zip(ticks, errors)) /
            sum((t - mean_tick) ** 2 for t in ticks))


def summary(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values)}


def alternate(runs, names):
    """The order of the programs in each run: A B, B A, A B, ..."""
    for i in range(runs):
        yield names if i % 2 == 0 else names[::-1]


def measure_start_up(display, programs, observe, runs):
    results = {name: {"paint": [], "map": [], "cpu": [], "hwm": []} for name in programs}
    for order in alternate(runs, list(programs)):
        for name in order:
            program = Program(display, observe, programs[name], settle_ms=1000)
            program.stop()
            r = results[name]
            r["paint"].append(int(program.report["paint_us"]) / 1000)
            r["map"].append(int(program.report["map_us"]) / 1000)
            r["cpu"].append(int(program.report["cpu_us"]) / 1000)
            r["hwm"].append(int(program.report["hwm_kib"]) / 1024)
            time.sleep(0.2)
    return results


def countdown_once(display, observe, command, answer_prompt):
    """Starts a question and watches its points for eleven ticks; returns (cpu %, tick errors)."""
    program = Program(display, observe, command, settle_ms=200)
    try:
        if answer_prompt:
            prompt = display.wait_for(lambda: display.window_named("^スタート$"), "the Start prompt")
            display.wait_for(lambda: display.run("xdotool", "getwindowfocus").stdout.strip() == prompt,
                             "the Start prompt's focus")
            display.run("xdotool", "key", "Return")
            display.wait_for(lambda: not display.window_named("^スタート$"), "the prompt to close")
            time.sleep(0.3)
        top = program.height - CLIENT_HEIGHT
        points = [twips(120), top + twips(2160), twips(2655), twips(2415)]
        watcher = subprocess.Popen(
            [observe, "ticks", program.window] + [str(v) for v in points] +
            [str(TICKS + 1), str(TICKS * TICK_MS + 8000)],
            env=display.env, stdout=subprocess.PIPE, text=True)
        if watcher.stdout.readline().strip() != "ready":
            raise RuntimeError("the tick watcher did not start")
        start = (twips(2880 + 1935 // 2), top + twips(5040 + 855 // 2))
        display.run("xdotool", "mousemove", "--window", program.window, str(start[0]),
                    str(start[1]), "click", "1")
        clicked = time.monotonic()
        time.sleep(1.0)
        before = program.cpu_seconds()
        time.sleep(max(0.0, clicked + 11.0 - time.monotonic()))
        cpu = (program.cpu_seconds() - before) / 10.0 * 100
        changes = [int(line) / 1e6 for line in watcher.stdout]
        watcher.wait()
        if len(changes) != TICKS + 1:
            raise RuntimeError(f"saw {len(changes)} changes of the points, not {TICKS + 1}")
        shown = changes[0]  # the question's 10 points appear
        errors = [changes[k] - shown - k * TICK_MS for k in range(1, TICKS + 1)]
        return cpu, errors
    finally:
        program.stop()


def measure_countdown(display, programs, observe, runs):
    results = {name: {"cpu": [], "ticks": []} for name in programs}
    for order in alternate(runs, list(programs)):
        for name in order:
            cpu, errors = countdown_once(display, observe, programs[name], name == "hirei")
            results[name]["cpu"].append(cpu)
            results[name]["ticks"].append(errors)
    return results


def measure_ticks_in_process(probe, runs):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8")
    results = {"hirei": [], "floor": []}
    for order in alternate(runs, ["hirei", "floor"]):
        for name in order:
            out = subprocess.run([probe, name], env=env, capture_output=True, text=True,
                                 check=True).stdout.split()
            times = [float(t) for t in out]
            if len(times) != TICKS:
                raise RuntimeError(f"the tick probe reported {len(times)} ticks")
            results[name].append([t - k * TICK_MS for k, t in enumerate(times, start=1)])
    return results


def measure_handlers(handlers, repetitions):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8")
    out = subprocess.run(
        [handlers, f"--benchmark_repetitions={repetitions}", "--benchmark_format=json",
         "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.05"],
        env=env, capture_output=True, text=True, check=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append(b["real_time"] * scale)
    return runs


def machine():
    model, cores, guest = "?", os.cpu_count(), ""
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
            elif line.startswith("Hypervisor vendor:"):
                guest = f" ({line.split(':', 1)[1].strip()} guest)"
    except OSError:
        pass
    with open("/proc/meminfo") as meminfo:
        memory = int(meminfo.readline().split()[1]) / 1024 / 1024
    debian = "?"
    if os.path.exists("/etc/debian_version"):
        with open("/etc/debian_version") as version:
            debian = version.read().strip()
    return f"{model}{guest}, {cores} cores, {memory:.0f} GiB memory, Debian {debian}"


def cell(s, digits=1, sign=False):
    f = f"{{:{'+' if sign else ''}.{digits}f}}"
    return f"{f.format(s['median'])} ({f.format(s['min'])} … {f.format(s['max'])})"


def verdict(met):
    return "met" if met else "**missed**"


def table(start, installed, counts, countdown, inprocess, handlers, runs):
    rows = []

    def row(metric, hirei, floor, ratio, goal):
        rows.append(f"| {metric} | {hirei} | {floor} | {ratio} | {goal} |")

    def paired(series, metric, digits=2):
        """Median of the ratios of each start of hirei to the floor's start beside it in time."""
        pairs = zip(series["hirei"][metric], series["floor"][metric])
        return statistics.median(h / f for h, f in pairs), f"{{:.{digits}f}}"

    def start_rows(series, which, goal):
        hp, fp = summary(series["hirei"]["paint"]), summary(series["floor"]["paint"])
        ratio, shown = paired(series, "paint", 3)
        row(f"start-up{which}: process start → first paint (ms)", cell(hp), cell(fp),
            shown.format(ratio), f"≤ {goal} × floor: {verdict(ratio <= goal)}")
        ratio, shown = paired(series, "map", 3)
        row(f"start-up{which}: process start → window mapped (ms)",
            cell(summary(series["hirei"]["map"])), cell(summary(series["floor"]["map"])),
            shown.format(ratio), "–")

    start_rows(start, "", 1.1)
    ratio, shown = paired(start, "cpu")
    row("CPU time used until the first paint (ms)", cell(summary(start["hirei"]["cpu"])),
        cell(summary(start["floor"]["cpu"])), shown.format(ratio), "–")
    if installed:
        start_rows(installed, " of an installed copy (its icon in the theme)", 1.2)
    for stop, name in (("map", "window mapped"), ("paint", "first paint")):
        if counts:
            h, f = summary(counts["hirei"][stop]), summary(counts["floor"][stop])
            row(f"instructions until the {name}, callgrind (millions)", cell(h), cell(f),
                f"{h['median'] / f['median']:.2f}", "–")
    hh, fh = summary(start["hirei"]["hwm"]), summary(start["floor"]["hwm"])
    extra = hh["median"] - fh["median"]
    ratio, shown = paired(start, "hwm")
    row("peak resident memory 1 s after the first paint (MiB)", cell(hh), cell(fh),
        shown.format(ratio), f"≤ floor + 5 MiB (+{extra:.1f}): {verdict(extra <= 5)}")

    hu, fu = summary(countdown["hirei"]["cpu"]), summary(countdown["floor"]["cpu"])
    row("CPU over 10 s while a question counts down (% of one core)", cell(hu, 2), cell(fu, 2),
        f"{hu['median'] / fu['median']:.2f}" if fu["median"] > 0 else "–",
        f"≤ 1 %: {verdict(hu['max'] <= 1.0)}")

    def tick_rows(errors_by_name, how):
        worst = {n: [max(abs(e) for e in run) for run in errors_by_name[n]] for n in errors_by_name}
        drift = {n: [run[-1] - run[0] for run in errors_by_name[n]] for n in errors_by_name}
        hw, fw = summary(worst["hirei"]), summary(worst["floor"])
        row(f"worst tick of 11 against its due time, {how} (ms)", cell(hw, 2), cell(fw, 2), "–",
            f"≤ 15 ms: {verdict(hw['max'] <= 15)}")
        hd, fd = summary(drift["hirei"]), summary(drift["floor"])
        steepest = max((abs(slope(run)) for run in errors_by_name["hirei"]))
        row(f"drift from tick 1 to tick 11, {how} (ms)", cell(hd, 2, True), cell(fd, 2, True),
            "–", f"no growth, slope ≤ ±0.5 ms per tick ({steepest:.2f}): "
            f"{verdict(steepest <= 0.5)}")

    for k in range(TICKS):
        hk = summary([run[k] for run in inprocess["hirei"]])
        fk = summary([run[k] for run in inprocess["floor"]])
        due = (k + 1) * TICK_MS // 1000
        row(f"tick {k + 1} − {due} s, in-process (ms)", cell(hk, 2, True), cell(fk, 2, True),
            "–", f"within ±15 ms: {verdict(max(abs(hk['min']), abs(hk['max'])) <= 15)}")
    tick_rows(inprocess, "in-process")
    tick_rows({n: countdown[n]["ticks"] for n in countdown}, "on screen")

    pairs = [
        ("handler `mondaisaku` (ms)", "BM_mondaisaku", "BM_floorCaption", 1.0),
        ("handler answer pick, right relation (ms)", "BM_answerPick/0", "BM_floorCaption", 1.0),
        ("handler answer pick, wrong relation (ms)", "BM_answerPick/1", "BM_floorCaption", 1.0),
        ("handler formula entry (ms)", "BM_formulaEntry", "BM_floorCaption", 1.0),
        ("ranking window load, 900-byte file (ms)", "BM_rankingLoad/manual_time",
         "BM_floorDialog/manual_time", 5.0),
        ("ranking save, back button (ms)", "BM_rankingSave/manual_time",
         "BM_floorSave/manual_time", 1.0),
    ]
    for metric, mine, floor, goal in pairs:
        h, f = summary(handlers[mine]), summary(handlers[floor])
        row(metric, cell(h, 3), cell(f, 3), f"{h['median'] / f['median']:.1f}",
            f"< {goal:g} ms: {verdict(h['max'] < goal)}")

    head = ["| metric | `hirei` | floor | ratio | goal |", "| --- | --- | --- | --- | --- |"]
    notes = [
        "",
        "Cells: median (min … max). Ratios: hirei / floor; for the start-up rows the median of "
        "the ratios of each start of hirei to the floor's start beside it in time; for the "
        "instruction rows the ratio of the medians. Installed copy: installed with `cmake "
        "--install` into a temporary prefix on XDG_DATA_DIRS. Tick errors: "
        "the time of each tick after the countdown started, less 2 s per tick; on screen the "
        "countdown starts when its 10 points appear and the 11th tick (the time-out) repaints the "
        "next question. Growth: the steepest least-squares slope of one question's errors. "
        + runs,
        "Floors: start-up, memory, CPU and on-screen ticks: a bare Qt Widgets window of the same "
        "size with one label in the program's fonts (`bench/floor.cpp`), counting down on a "
        "click; in-process ticks: a bare label counted down by a bare `QTimer`; the three "
        "question handlers: one caption change; the ranking load: a modal dialog with one label; "
        "the save: 900 bytes written over the file and flushed to the disk.",
    ]
    return "\n".join(head + rows + notes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the Release build directory")
    parser.add_argument("--start-runs", type=int, default=21)
    parser.add_argument("--countdown-runs", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--instruction-runs", type=int, default=3,
                        help="callgrind runs of each program and moment (0: none)")
    parser.add_argument("--no-installed", action="store_true",
                        help="leave out the starts of an installed copy")
    parser.add_argument("--output", help="also write the table to this file")
    args = parser.parse_args()

    bench = os.path.join(args.build, "bench")
    observe = os.path.join(bench, "hirei_observe")
    work = tempfile.mkdtemp(prefix="hirei-bench-")
    game = os.path.join(work, "game")
    os.makedirs(game)
    shutil.copy2(os.path.join(args.build, "hirei"), game)  # its ranking file goes beside it
    display = Display(work)
    try:
        programs = {"hirei": [os.path.join(game, "hirei")]}
        # A first start of each fills the caches and tells the question window's outer size.
        first = Program(display, observe, programs["hirei"], settle_ms=0)
        first.stop()
        programs["floor"] = [os.path.join(bench, "hirei_floor"), f"{first.width}x{first.height}"]
        Program(display, observe, programs["floor"], settle_ms=0).stop()

        print(f"start-up: {args.start_runs} starts of each ...", file=sys.stderr)
        start = measure_start_up(display, programs, observe, args.start_runs)
        print(f"countdown on screen: {args.countdown_runs} questions of each ...", file=sys.stderr)
        countdown = measure_countdown(display, programs, observe, args.countdown_runs)
        counts = None
        if args.instruction_runs > 0:
            print(f"instructions: {args.instruction_runs} callgrind runs of each ...",
                  file=sys.stderr)
            counts = measure_instructions(display, programs, observe, args.instruction_runs, work)
        installed = None
        if not args.no_installed:
            # Last, since the installed icon's folder stays on the display's XDG_DATA_DIRS.
            print(f"start-up installed: {args.start_runs} starts of each ...", file=sys.stderr)
            copy = {"hirei": [install_copy(args.build, work, display.env)],
                    "floor": programs["floor"]}
            installed = measure_start_up(display, copy, observe, args.start_runs)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"countdown in-process: {args.countdown_runs} questions of each ...", file=sys.stderr)
    inprocess = measure_ticks_in_process(os.path.join(bench, "hirei_tickprobe"),
                                         args.countdown_runs)
    print(f"handlers: {args.repetitions} repetitions ...", file=sys.stderr)
    handlers = measure_handlers(os.path.join(bench, "hirei_handlers"), args.repetitions)

    runs = (f"Starts of each program: {args.start_runs} (and as many of an installed copy); "
            f"callgrind runs of each: {args.instruction_runs}; questions of each, on screen and "
            f"in-process: {args.countdown_runs}; repetitions of each handler benchmark: "
            f"{args.repetitions}; the programs take turns. Machine: {machine()}.")
    text = table(start, installed, counts, countdown, inprocess, handlers, runs)
    print(text)
    if args.output:
        with open(args.output, "w") as out:
            out.write(text + "\n")


if __name__ == "__main__":
    main()
