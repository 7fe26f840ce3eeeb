#!/usr/bin/env python3
"""Runs every test program of a build once whole and once shuffled
(--gtest_shuffle --gtest_random_seed=7), each in one process, with the
working folder and environment ctest gives its tests (read from
`ctest --show-only=json-v1`), as ctest, which runs one test per process,
does not: a test that depends on what another test of its program left
behind, or on their order, fails here.

    run-test-programs.py BUILD_DIR [JOBS]

Prints one line per run and the output of each run that fails; the status
is 1 when any run fails."""
import concurrent.futures
import json
import os
import subprocess
import sys


def programs(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        # gtest_discover_tests gives each test its program and a filter.
        if not any(arg.startswith("--gtest_filter=") for arg in command):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        found.setdefault(command[0], (properties.get("WORKING_DIRECTORY"), properties.get("ENVIRONMENT", [])))
    return found


def run(program, folder, environment, shuffled):
    env = dict(os.environ)
    for setting in environment:
        name, _, value = setting.partition("=")
        env[name] = value
    args = [program] + (["--gtest_shuffle", "--gtest_random_seed=7"] if shuffled else [])
    done = subprocess.run(args, cwd=folder, env=env, capture_output=True, text=True, errors="replace")
    return args, done.returncode, done.stdout + done.stderr


def main():
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    runs = [(p, f, e, s) for p, (f, e) in sorted(programs(build).items()) for s in (False, True)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for args, status, output in pool.map(lambda r: run(*r), runs):
            name = " ".join([os.path.basename(args[0])] + args[1:])
            if status == 0:
                print(f"passed: {name}")
                continue
            failed += 1
            print(f"FAILED ({status}): {name}")
            lines = output.splitlines()
            print("\n".join(line for line in lines if "[  FAILED  ]" in line or "Failure" in line) or
                  "\n".join(lines[-40:]))
    print(f"{len(runs) - failed} of {len(runs)} whole and shuffled runs passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
