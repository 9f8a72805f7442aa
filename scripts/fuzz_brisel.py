#!/usr/bin/env python3
"""Random-key sweep of the receipt program.

Runs brisel headless on fresh copies of a data set with random key scripts (typed digits,
letters and the codes a clerk types, Enter, Esc, arrows, PgUp/PgDn, Home/End, F2, F4 to F7,
Y/N), in both modes, some runs with several workstations at once on one data set. After every
run: the exit status is 0 or 4; a workstation whose script ran out (4, a power loss) is started
again and left; then `icdata check` must be clean and every stored receipt's payment split
must add up. A failing run leaves its data set and key scripts in the output directory.

Usage: scripts/fuzz_brisel.py [--runs N] [--seed S] [--jobs J] [--out DIR] [--bin DIR]
                              [--data DIR] [--length TOKENS] [--multi SHARE] [--edit SHARE]
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

DATE = "2026-12-24"

WORDS = ["4001", "4002", "4003", "4004", "4005", "4009", "*", "4*", "@ONE TIME", "@",
         "100", "200", "300", "400", "999", "A", "W", "Z", "*",
         "HAMMER-16", "DRILL-18V", "SAW-CIRC", "NAILS-2IN", "PAINT-WHITE", "SCREWDRIVER",
         "NOSUCH", "EA", "CS", "BOX", "1", "2", "3", "5", "7", "12", "35", "-1", "-2", "0",
         "10.00", "-5.00", "99999999", "5200", "5010", "6500", "1-2-3", "12/20/26",
         "122026", "01/15/27", "2.5", "150", "INV-9", "REF1", "x" * 45, "999999999999",
         "99999999999999", "-100.00", "1000000", "0.01", "30", "DR-1", "unknown"]
KEYS = ["Enter"] * 14 + ["Esc"] * 3 + ["Up", "Down", "Down", "Left", "Right", "Tab", "BackTab",
        "PgUp", "PgDn", "PgDn", "Home", "End", "End", "F2", "F4", "F5", "F6", "F7",
        "Backspace", "Delete", "Insert"]


def token(rng):
    r = rng.random()
    if r < 0.45:
        return rng.choice(KEYS)
    if r < 0.55:
        return '"%s"' % rng.choice("YNyn")
    if r < 0.85:
        return '"%s"' % rng.choice(WORDS)
    chars = "0123456789ABCXYZ*@-./ "
    return '"%s"' % "".join(rng.choice(chars) for _ in range(rng.randint(1, 6)))


ITEMS = ["HAMMER-16", "DRILL-18V", "SAW-CIRC", "NAILS-2IN", "PAINT-WHITE", "SCREWDRIVER", "*"]


def q(text):
    return '"%s"' % text


def clerk(rng, mode):
    """A receipt as a clerk keys it, in key tokens: screen 1, some lines, screen 3."""
    t = []
    if mode == "E":
        t += ["Down"] * rng.randint(0, 3) + ["Enter"]
        t += ["Down"] * rng.randint(0, 4) + [q(rng.choice(["INV-E", "X"])), "Enter", "PgDn"]
    else:
        t += ["Enter", q("INV-%d" % rng.randint(1, 99)), "Enter",
              q("12/%02d/26" % rng.randint(1, 24)), "Enter"]
        if rng.random() < 0.5:
            t += [q(rng.choice(["4001", "4002", "4003", "4004", "4005", "4*"])), "Enter",
                  '"Y"', "Enter", "Enter", "Enter"]
        else:
            t += ["Enter", q(rng.choice(["100", "200", "0", "@WALK IN"])), "Enter", "Enter",
                  "Enter"]
    for _ in range(rng.randint(0, 5)):
        if rng.random() < 0.5:
            t += ["Enter", q(rng.choice(ITEMS)), "Enter", "Enter", "Enter",
                  q(rng.choice(["1", "2", "3", "-1", "-2", "5", "35", "0"])), "Enter"]
        else:
            t += [q(rng.choice(["1", "2", "4", "0", "-1"])), "Enter"]
        if rng.random() < 0.4:
            t += [rng.choice(['"Y"', '"N"']), "Enter"] + [q("S%d" % i) + " Enter"
                                                         for i in range(rng.randint(0, 4))]
        t += ["Enter", q(rng.choice(["10.00", "0", "7.50", "-5.00", "99999999999"])), "Enter"]
        if rng.random() < 0.2:
            t += [rng.choice(["F5", "F6"]), '"Y"', "Enter"]
    if rng.random() < 0.5:
        t += ["PgDn", "Enter", q(rng.choice(["25.00", "-3.00", "0"])), "Enter"]
        t += ["Down"] * rng.randint(0, 6) + [q(rng.choice(["5.00", "1000", "0"])), "Enter",
                                            q("R1"), "Enter"]
    return t


def script(rng, length, mode):
    n = rng.randint(5, length)
    if rng.random() < 0.5:
        toks = [token(rng) for _ in range(n)]
    else:
        # A clerk's receipts with a slip of the fingers now and then.
        toks = []
        while len(toks) < n:
            # Twice: a message on the way takes a key.
            toks += clerk(rng, mode) + ["End", '"Y"', "Enter"] * 2
        slip = lambda: next(t for t in iter(lambda: token(rng), None) if t != "Esc")
        toks = [slip() if rng.random() < 0.02 else x for x in toks]
    # Now and then end the session properly, so that some receipts get stored.
    if rng.random() < 0.3:
        toks += ["End", '"Y"', "Enter", "Esc", '"Y"', "Esc", '"Y"', "Esc"]
    return " ".join(toks) + "\n"


def run(bindir, data, mode, station, keys_text, keyfile):
    with open(keyfile, "w") as f:
        f.write(keys_text)
    return subprocess.Popen([os.path.join(bindir, "brisel"), "--data", data, "--mode", mode,
                             "--station", str(station), "--date", DATE, "--keys", keyfile,
                             "--screens", keyfile + ".snaps"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def payments_add_up(bindir, data):
    out = subprocess.run([os.path.join(bindir, "icdata"), "dump", data, "ICRCPTHD"],
                         capture_output=True, text=True).stdout
    problems = []
    for line in out.splitlines():
        h = json.loads(line)
        d = lambda k: Decimal(h[k])
        net = d("ReceiptsAmount") + d("ReturnsAmount") + sum(Decimal(a) for a in h["DistAmount"])
        paid = d("CODCheckAmount") + d("CODCashAmount") + d("PrepaidAmount")
        voucher = d("APVoucherAmount")
        no = h["ReceiptNo"]
        if net - paid != voucher:
            problems.append("receipt %s: AP voucher %s, invoice net %s less payments %s"
                            % (no, voucher, net, paid))
        if voucher * d("DiscountAmount") > 0:
            problems.append("receipt %s: discount %s of the voucher's sign" % (no, h["DiscountAmount"]))
        if voucher == 0 and (h["DueDate"] != 0 or h["DiscountDate"] != 0 or
                             d("DiscountPercent") != 0 or d("DiscountAmount") != 0):
            problems.append("receipt %s: voucher terms without a voucher" % no)
        for amount, ref in (("CODCheckAmount", "CODCheckRef"), ("CODCashAmount", "CODCashRef"),
                            ("PrepaidAmount", "PrepaidRef")):
            if d(amount) == 0 and h[ref] != "":
                problems.append("receipt %s: %s without an amount" % (no, ref))
    return problems


def one(args, base, i):
    rng = random.Random(args.seed * 1000003 + i)
    work = tempfile.mkdtemp(prefix="brfz", dir=args.tmp)
    data = os.path.join(work, "data")
    shutil.copytree(base, data)
    stations = [1] if rng.random() >= args.multi else rng.sample([1, 2, 3], rng.randint(2, 3))
    procs = []
    for s in stations:
        mode = "E" if rng.random() < args.edit else "N"
        with open(os.path.join(work, "modes"), "a") as f:
            f.write("station %d mode %s\n" % (s, mode))
        procs.append((s, mode, run(args.bin, data, mode, s, script(rng, args.length, mode),
                                   os.path.join(work, "keys%d" % s))))
    problems = []
    for s, mode, p in procs:
        _, err = p.communicate()
        if p.returncode == 4:
            again = run(args.bin, data, mode, s, "Esc \"Y\" Enter Esc \"Y\" Enter Esc Esc\n",
                        os.path.join(work, "restart%d" % s))
            _, err2 = again.communicate()
            if again.returncode not in (0, 4):
                problems.append("station %d restart exit %d %s" % (s, again.returncode, err2.decode()))
        elif p.returncode != 0:
            problems.append("station %d mode %s exit %d %s" % (s, mode, p.returncode, err.decode()))
    chk = subprocess.run([os.path.join(args.bin, "icdata"), "check", data],
                         capture_output=True, text=True)
    if chk.returncode != 0:
        problems.append("check: " + chk.stdout + chk.stderr)
    problems += payments_add_up(args.bin, data)
    if problems:
        dest = os.path.join(args.out, "fail%05d" % i)
        shutil.rmtree(dest, ignore_errors=True)
        shutil.move(work, dest)
        return i, dest, problems
    shutil.rmtree(work)
    return i, None, []


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", default="fuzz-out")
    ap.add_argument("--bin", default="build/bin")
    ap.add_argument("--tmp", default=None)
    ap.add_argument("--length", type=int, default=400, help="most tokens in a key script")
    ap.add_argument("--multi", type=float, default=0.3, help="share of runs with several workstations")
    ap.add_argument("--edit", type=float, default=0.33, help="share of workstations in mode E")
    ap.add_argument("--data", default=None, help="data set to copy (default: the demo)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    # The programs are copied, so that a build during the sweep leaves it alone.
    bindir = os.path.join(args.out, "bin")
    os.makedirs(bindir, exist_ok=True)
    for program in ("brisel", "icdata"):
        shutil.copy2(os.path.join(args.bin, program), bindir)
    args.bin = bindir
    base = args.data
    if base is None:
        base = os.path.join(args.out, "base")
        shutil.rmtree(base, ignore_errors=True)
        subprocess.run([os.path.join(args.bin, "icdata"), "demo", base, "--date", DATE],
                       check=True, stdout=subprocess.DEVNULL)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        for i, dest, problems in ex.map(lambda i: one(args, base, i), range(args.runs)):
            if problems:
                failed += 1
                print("run %d: %s" % (i, dest))
                for p in problems:
                    print("   " + p.strip().replace("\n", "\n   "))
                sys.stdout.flush()
    print("%d runs, %d failed" % (args.runs, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
