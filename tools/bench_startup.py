#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Whole-process start-up of programs that end at their first frame: round robin, one run of
# each in turn, so a change of load on a shared machine hits every program alike. Prints one
# JSON object: per program the wall times (ms) and peak RSS (KiB) of every run. The peak comes
# from /usr/bin/time in a run of its own: a child spawned from this process would be charged
# with the interpreter's resident size, which is about that of the programs.
# Usage: bench_startup.py RUNS WARMUP NAME=PROGRAM...   (run in the folder the programs need;
# PROGRAM may carry arguments after it, separated by spaces, and VAR=VALUE words before it, which
# it runs with, as a shell would)
import json
import os
import shlex
import sys
import tempfile
import time


def spawn(argv, env):
    pid = os.posix_spawn(argv[0], argv, env)
    _, status = os.waitpid(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")


def run(command, peak_file):
    env, argv = command
    t0 = time.perf_counter_ns()
    spawn(argv, env)
    t1 = time.perf_counter_ns()
    spawn(["/usr/bin/time", "-f", "%M", "-o", peak_file] + argv, env)
    with open(peak_file) as f:
        kb = int(f.read().split()[-1])
    return (t1 - t0) / 1e6, kb


def command_of(text):
    words = shlex.split(text)
    env = dict(os.environ)
    while words and "=" in words[0] and not words[0].startswith("/"):
        name, value = words.pop(0).split("=", 1)
        env[name] = value
    return env, words


def main():
    runs, warmup = int(sys.argv[1]), int(sys.argv[2])
    programs = [(name, command_of(text)) for name, text in (a.split("=", 1) for a in sys.argv[3:])]
    out = {name: {"ms": [], "kb": []} for name, _ in programs}
    peak_file = tempfile.mkstemp()[1]
    for i in range(warmup + runs):
        for name, path in programs:
            ms, kb = run(path, peak_file)
            if i >= warmup:
                out[name]["ms"].append(ms)
                out[name]["kb"].append(kb)
    os.unlink(peak_file)
    json.dump(out, sys.stdout)


main()
