#!/usr/bin/env python3
"""The wrong-kind attack over the sample drawings: for every sample DXF
(samples/*.dxf, and DXF copies of samples/*.krvdwg that cadhost makes) it
walks every record of a custom class (a class of the CLASSES section whose
C++ name is not one of the host's) and, for each group of each record,
writes a copy of the drawing where that group holds an item of another kind:

    a text          -> a real
    a real          -> a text, a 16-bit integer
    an integer      -> a text
    a handle or id  -> a real, a handle of no object, a handle of an object
                       of another class

Each copy is opened by cadhost with every module of the loader's list loaded
(`--list --audit --svg X.svg --save X.krvdwg`), the binary copy is opened
again and saved as DXF, and that DXF is opened again. A run fails on a
signal, a sanitizer report, a step over the time limit, or a save that
cannot be opened again; a drawing refused with a message is fine (one
refused with no message of cadhost's, or with more than one, is counted
apart).

    attack-samples.py [--build build/sanitize] [--jobs 8] [--per-sample N]
                      [--seed 1] [--timeout 30] [--out /tmp/attack-samples]
                      [SAMPLE ...]

--per-sample N draws N of a sample's copies at random (seeded) when it has
more. Failing copies are kept under OUT/failures with the output of the step
that failed; OUT/results.jsonl holds one line per run. A tool to run by hand,
not a check of the build: the status is 1 when any run failed."""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER = re.compile(r"Sanitizer|runtime error:")


def loader_modules(folder):
    """The modules of the object-enabler loader's list that FOLDER holds, in
    the loader's order (as scripts/loader-modules.sh finds them)."""
    text = open(os.path.join(ROOT, "oe_loader", "KRV_OE_Loader.cpp")).read()
    start = text.index("const Row kCoreRows")
    end = text.index("std::wstring fileNameOf", start)
    present = {name.lower(): name for name in os.listdir(folder)}
    names = re.findall(r'L"([^"]*\.dbx)"', text[start:end])
    return [present[n.lower()] for n in names if n.lower() in present]


def kind(code):
    """The kind of item a DXF group code holds."""
    if code == 1005 or code in (5, 105) or 320 <= code <= 369 or 390 <= code <= 399 or 480 <= code <= 481:
        return "handle"
    if 0 <= code <= 9 or code in (100, 102, 999) or 300 <= code <= 319 or 410 <= code <= 419 \
            or 430 <= code <= 439 or 470 <= code <= 479 or 1000 <= code <= 1009:
        return "text"
    if 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 460 <= code <= 469 \
            or 1010 <= code <= 1059:
        return "real"
    return "integer"


def read_pairs(path):
    lines = open(path, newline="").read().splitlines()
    pairs = []
    for i in range(0, len(lines) - 1, 2):  # the code line is kept as written
        try:
            pairs.append([int(lines[i].strip()), lines[i + 1], lines[i]])
        except ValueError:
            return None
    return pairs


def write_pairs(pairs, path):
    with open(path, "w", newline="") as f:
        for code, value, raw in pairs:
            f.write("%s\n%s\n" % (raw, value))


def records(pairs):
    """(start, end, type, handle) of every record: start is the index of its
    group 0, end the index of the next group 0."""
    starts = [i for i, (code, _, _) in enumerate(pairs) if code == 0] + [len(pairs)]
    out = []
    for start, end in zip(starts, starts[1:]):
        handle = next((v for c, v, _ in pairs[start + 1:end] if c in (5, 105)), None)
        out.append((start, end, pairs[start][1], handle))
    return out


def custom_names(pairs):
    names = set()
    for start, end, rtype, _ in records(pairs):
        if rtype != "CLASS":
            continue
        groups = dict((c, v) for c, v, _ in pairs[start + 1:end])
        if 1 in groups and not groups.get(2, "").startswith("AcDb"):
            names.add(groups[1])
    return names


def mutations(pairs):
    """Every wrong-kind copy of a drawing, as (record index of pairs, record
    type, record handle, group position, group code, new code, new value)."""
    recs = records(pairs)
    by_handle = {h.upper(): t for _, _, t, h in recs if h}
    names = custom_names(pairs)
    out = []
    for start, end, rtype, handle in recs:
        if rtype not in names:
            continue
        others = [h for _, _, t, h in recs if h and t not in (rtype, "CLASS") and t in names] + \
                 [h for _, _, t, h in recs if h and t == "LAYER"]
        for i in range(start + 1, end):
            code, value, _ = pairs[i]
            k = kind(code)
            if k == "text":
                news = [(40, "123456.789")]
            elif k == "real":
                news = [(1, "ABC"), (70, "32767")]
            elif k == "integer":
                news = [(1, "ABC")]
            else:
                target = by_handle.get(value.strip().upper())
                other = next((h for h in others if by_handle[h.upper()] != target), None)
                news = [(40, "2.5"), (code, "FFFFFF")] + ([(code, other)] if other else [])
            for newcode, newvalue in news:
                out.append((start, rtype, handle, i, code, newcode, newvalue))
    return out


def run(cmd, timeout):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired as e:
        return "timeout", (e.stderr or b"").decode(errors="replace")


def attack(job):
    """Writes the copy, runs the three steps; returns the result record."""
    cadhost, loads, timeout, out, sample, pairs, m = job
    start, rtype, handle, pos, code, newcode, newvalue = m
    changed = [list(p) for p in pairs]
    changed[pos] = [newcode, newvalue, "%3d" % newcode]
    result = {"sample": sample, "record": rtype, "handle": handle, "group": pos - start,
              "code": code, "value": pairs[pos][1], "new": [newcode, newvalue]}
    work = tempfile.mkdtemp(prefix="attack-", dir=out)
    drawing = os.path.join(work, "drawing.dxf")
    write_pairs(changed, drawing)
    binary, again = os.path.join(work, "saved.krvdwg"), os.path.join(work, "saved.dxf")
    steps = [
        ("open", [cadhost] + loads + ["--list", "--audit", "--svg", os.path.join(work, "d.svg"),
                                      "--save", binary, drawing]),
        ("reopen binary", [cadhost] + loads + ["--list", "--save", again, binary]),
        ("reopen DXF", [cadhost] + loads + ["--list", again]),
    ]
    outcome = "opened"
    for name, cmd in steps:
        rc, err = run(cmd, timeout)
        failure = None
        if rc == "timeout":
            failure = "over %d s" % timeout
        elif rc < 0:
            failure = "signal %d" % -rc
        elif SANITIZER.search(err):
            failure = "sanitizer report"
        elif name == "open" and rc == 1 and not os.path.exists(binary):
            # The loader's notice of modules of its list that a build lacks
            # is no part of the refusal.
            lines = [l for l in err.splitlines() if l.startswith("cadhost:")]
            outcome = "refused" if len(lines) == 1 else "refused, %d lines" % len(lines)
            result["message"] = "\n".join(lines)[:600]
            break
        elif name == "open" and rc not in (0, 1):
            failure = "status %d" % rc
        elif name == "open" and not os.path.exists(binary):
            failure = "opened, but saved nothing"
        elif name != "open" and rc != 0:
            failure = "save cannot be reopened (status %d)" % rc
        if failure:
            outcome = "FAIL"
            result.update(step=name, failure=failure, stderr=err[-4000:])
            keep = os.path.join(out, "failures", "%s-%s-%d-%d-%d-%s" % (
                os.path.basename(sample), rtype, start, pos, newcode, re.sub(r"\W", "_", newvalue)))
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(work, keep)
            open(os.path.join(keep, "stderr.txt"), "w").write(err)
            result["kept"] = keep
            break
    result["outcome"] = outcome
    shutil.rmtree(work, ignore_errors=True)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "sanitize"))
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--per-sample", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--timeout", type=int, default=30)
    ap.add_argument("--out", default="/tmp/attack-samples")
    ap.add_argument("samples", nargs="*")
    args = ap.parse_args()
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    binfolder = os.path.join(args.build, "bin")
    cadhost = os.path.join(binfolder, "cadhost")
    loads = [a for m in loader_modules(binfolder) for a in ("--load", m)]
    os.makedirs(os.path.join(args.out, "copies"), exist_ok=True)
    samples = args.samples or sorted(
        os.path.join(ROOT, "samples", f) for f in os.listdir(os.path.join(ROOT, "samples"))
        if f.endswith(".dxf") or f.endswith(".krvdwg"))

    jobs = []
    for sample in samples:
        name = os.path.basename(sample)
        if sample.endswith(".krvdwg"):
            copy = os.path.join(args.out, "copies", name + ".dxf")
            rc, err = run([cadhost] + loads + ["--save", copy, sample], args.timeout)
            if rc != 0:
                print("%s: no DXF copy: %s" % (name, err.strip()), file=sys.stderr)
                continue
            sample = copy
        pairs = read_pairs(sample)
        if pairs is None:
            print("%s: not a text DXF" % name, file=sys.stderr)
            continue
        found = mutations(pairs)
        chosen = found
        if args.per_sample and len(found) > args.per_sample:
            chosen = random.Random("%d-%s" % (args.seed, name)).sample(found, args.per_sample)
        print("%s: %d copies, %d run" % (name, len(found), len(chosen)), flush=True)
        jobs += [(cadhost, loads, args.timeout, args.out, name, pairs, m) for m in chosen]

    counts = collections.defaultdict(collections.Counter)
    failed = 0
    with open(os.path.join(args.out, "results.jsonl"), "w") as log, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for result in pool.map(attack, jobs):
            log.write(json.dumps(result) + "\n")
            log.flush()
            counts[result["sample"]][result["outcome"]] += 1
            if result["outcome"] == "FAIL":
                failed += 1
                print("FAIL %s %s %s group %d (%d %r -> %d %r): %s at %s" % (
                    result["sample"], result["record"], result["handle"], result["group"],
                    result["code"], result["value"], result["new"][0], result["new"][1],
                    result["failure"], result["step"]), flush=True)
    for sample, c in counts.items():
        print("%s: %d runs, %s" % (sample, sum(c.values()), ", ".join(
            "%s %d" % kv for kv in sorted(c.items()))))
    print("%d runs, %d failed" % (sum(sum(c.values()) for c in counts.values()), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
