#!/usr/bin/env python3
"""Random-key sweep of the counter-ticket program.

Makes random key scripts (typed digits and letters, the program's words, Enter, Esc, arrows,
PgUp/PgDn, Home/End, F2 and the function keys, Y/N), most of them whole tickets as a clerk
keys them with keys changed, dropped or added here and there, and runs tavro headless on a
fresh copy of a data set (the demo store, or the example seed with a ticket in error), as
one workstation or as several at once. After each run:
  - every exit status is 0 or 4 (a script that ran out); anything else is a fault;
  - every snap written is 25 rows of 80 characters;
  - a workstation whose script ran out (a power loss) may go on with another script, and is
    at last started again and left with Esc;
  - `icdata check` is clean;
  - the stored tickets agree with their batches: each batch's TotalSales is the sum of its
    invoice totals, its TotalDeposit the cash of its tickets (paid out on an expense counting
    negatively), its ErrorCount the tickets carrying InError; each ticket's lines add up to
    its amount (an invoice's extensions to its total less tax) and each ticket but a void has
    a payment record whose amounts add up to the ticket amount.
A failing run is kept under --out with its scripts, screens and data set. The same --seed
makes the same runs.

    scripts/tavrofuzz.py [--runs N] [--seed S] [--first I] [--jobs J] [--stations K]
                         [--multi SHARE] [--bin DIR] [--out DIR]
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal

# The data sets a run starts from: the demo store, and the example seed with its one ticket
# marked as refused by the update run (InError). Each with the system date of the runs and
# the dates of a batch to change (EditMode) and of a new one.
BASES = {
    "demo": {"date": "2026-12-24", "edit": ["12/22/26"], "entry": "12/24/26"},
    "seed": {"date": "2026-12-21", "edit": ["12/18/26"], "entry": "12/21/26"},
    # the demo with a second stored batch of an expense, a deposit, an adjustment, a void
    # and an invoice of an assembly, keyed by tavro itself
    "worked": {"date": "2026-12-24", "edit": ["12/22/26", "12/23/26"], "entry": "12/24/26"},
}
WORKED_KEYS = """
"12/23/26" Enter "A" Enter "Y" Enter
"201" Enter "E" Enter Enter "Y" Enter Enter Enter Enter "30.00" Enter "6100" Enter Enter "20.00"
  Enter "6500" Enter Enter "10.00" Enter Enter Enter Enter "30.00" Enter End "Y" Enter
"202" Enter "D" Enter Enter "Y" Enter "1001" Enter Enter Enter "40.00" Enter "5001" Enter "40.00"
  Enter Enter Enter "20.00" Enter Enter "20.00" Enter End "Y" Enter
"203" Enter "A" Enter Enter "Y" Enter "1001" Enter Enter "adj" Enter End "Y" Enter
"204" Enter "V" Enter "void" Enter "Y" Enter
"205" Enter "I" Enter Enter "Y" Enter "1002" Enter Enter "RK" Enter "MS" Enter Enter Enter Enter
  "39.00" Enter Enter "TOOLKIT" Enter Enter Enter "39.00" Enter End "Y" Enter
F7 Enter "Y" Enter Esc
"""

KEYS = ["Enter"] * 14 + ["Esc"] * 2 + ["Up"] * 3 + ["Down"] * 3 + [
    "Left", "Right", "Tab", "BackTab", "Home", "End", "PgUp", "PgDn", "Backspace", "Delete",
    "Insert", "F2", "F4", "F5", "F6", "F7", "F1", "F3", "F8", "F9", "F10"]
WORDS = ["Y", "N", "y", "n", "I", "R", "D", "A", "E", "V", "*", "@", "@BOB", "", "0", "1", "-1",
         "2", "3", "10", "1001", "1002", "1003", "9999", "JD", "RK", "MS", "OLD", "ZZ", "5001",
         "5002", "6100", "6500", "4000", "1000", "12.50", "10.00", "-5.00", "150.00", "0.01",
         "99999999999", "HAMMER-16", "NAILS-2IN", "DRILL-18V", "TOOLKIT", "GIFTCARD", "NOPE",
         "101", "102", "103", "104", "A", "W", "X", "12/22/26", "12/24/26", "12/25/26",
         "11/30/26", "ab*", "SMITH", "CASH", "INV1", "7001"]
# Short runs of keys a clerk types, so that random scripts get past the first screens.
MACROS = [
    'F7 Enter "Y" Enter',                # batch totals, stored
    'F7 Enter "N" Enter',                # batch totals, not complete
    'End "Y" Enter',                     # to the answer, yes
    '"Y" Enter', '"N" Enter',
    'Enter Enter Enter "Y" Enter',
    '"I" Enter Enter "Y" Enter',
    '"E" Enter Enter "Y" Enter Enter Enter Enter "10.00" Enter "6100" Enter Enter "10.00" Enter Enter',
    '"R" Enter Enter "Y" Enter "1002" Enter Enter Enter "5.00" Enter "INV1" Enter "5.00" Enter Enter',
    '"A" Enter Enter "Y" Enter "1001" Enter Enter "adj" Enter',
    '"V" Enter Enter "Y" Enter',
    'Enter "10.00" Enter End "Y" Enter',  # cash on the payment screen
]


def typed(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def random_text(rng):
    kind = rng.random()
    if kind < 0.4:
        return "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 8)))
    if kind < 0.6:
        return "".join(rng.choice("0123456789.-") for _ in range(rng.randint(1, 10)))
    if kind < 0.8:
        return "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ*@ -/") for _ in range(rng.randint(1, 12)))
    return "".join(chr(rng.randint(32, 126)) for _ in range(rng.randint(1, 45)))


# Whole tickets as a clerk keys them ({n}: the ticket number), mutated at random below.
TICKETS = [
    # invoice for SMITH: 107.00 with tax 7.00, two lines, 50.00 charged and 57.00 cash
    '"{n}" Enter "I" Enter "sale" Enter "Y" Enter "1001" Enter Enter "JD" Enter Enter Enter '
    'Enter Enter "107.00" Enter "7.00" Enter "HAMMER-16" Enter Enter Enter "4" Enter Enter '
    '"20.00" Enter Enter "NAILS-2IN" Enter Enter Enter "8" Enter Enter "2.50" Enter Enter Enter '
    '"50.00" Enter Enter "57.00" Enter End "Y" Enter',
    # cash invoice of one line, no tax
    '"{n}" Enter "I" Enter Enter "Y" Enter Enter Enter Enter Enter Enter Enter Enter "20.00" '
    'Enter "0" Enter "HAMMER-16" Enter Enter Enter "1" Enter Enter "20.00" Enter Enter Enter '
    '"20.00" Enter End "Y" Enter',
    # invoice of a serialized item and a gift card
    '"{n}" Enter "I" Enter Enter "Y" Enter "1003" Enter Enter "RK" Enter "MS" Enter Enter '
    'Enter Enter "200.00" Enter Enter "GIFTCARD" Enter Enter Enter "1" Enter Enter "50.00" Enter '
    'Enter "DRILL-18V" Enter Enter Enter "1" Enter "SN1" Enter "150.00" Enter Enter Enter '
    '"200.00" Enter End "Y" Enter',
    # invoice of an assembly
    '"{n}" Enter "I" Enter Enter "Y" Enter Enter Enter Enter Enter Enter Enter Enter "30.00" '
    'Enter Enter "TOOLKIT" Enter Enter Enter Enter Enter Enter Enter Enter "30.00" Enter End '
    '"Y" Enter',
    # expense of 30.00 over two accounts, paid out in cash
    '"{n}" Enter "E" Enter Enter "Y" Enter Enter Enter Enter "30.00" Enter "6100" Enter Enter '
    '"20.00" Enter "6500" Enter Enter "10.00" Enter Enter Enter Enter "30.00" Enter End "Y" Enter',
    # received on account
    '"{n}" Enter "R" Enter Enter "Y" Enter "1002" Enter Enter Enter "150.00" Enter "INV1" '
    'Enter "150.00" Enter Enter Enter "150.00" Enter End "Y" Enter',
    # deposit for a sales order, half cash half charged
    '"{n}" Enter "D" Enter Enter "Y" Enter "1001" Enter Enter Enter "40.00" Enter "5001" Enter '
    '"40.00" Enter Enter Enter "20.00" Enter Enter "20.00" Enter End "Y" Enter',
    # adjustment
    '"{n}" Enter "A" Enter Enter "Y" Enter "1001" Enter Enter "adj" Enter End "Y" Enter',
    # void
    '"{n}" Enter "V" Enter "void" Enter "Y" Enter',
    # a stored ticket opened and accepted as it stands (EditMode)
    '"{n}" Enter Enter Enter "Y" Enter End End "Y" Enter',
    # a ticket deleted
    '"{n}" Enter Enter F4 "Y" Enter',
    # a ticket deleted, then typed again
    '"{n}" Enter Enter F4 "Y" Enter "{n}" Enter Enter Enter "Y" Enter',
    # an invoice whose second salesperson is the first, then another
    '"{n}" Enter "I" Enter Enter "Y" Enter "1001" Enter Enter "JD" Enter "JD" Enter "MS" Enter',
    # an adjustment whose description is emptied
    '"{n}" Enter "A" Enter Enter "Y" Enter Enter Enter Backspace Backspace Backspace Enter',
    # an invoice of an assembly with a price, and a return line
    '"{n}" Enter "I" Enter Enter "Y" Enter Enter Enter Enter Enter Enter Enter Enter "19.00" '
    'Enter Enter "TOOLKIT" Enter Enter Enter "2" Enter Enter "20.00" Enter Enter PgUp '
    '"NAILS-2IN" Enter Enter Enter "-1" Enter Enter "1.00" Enter "1.00" Enter Enter Enter End '
    '"19.00" Enter End "Y" Enter',
    # to a line with F6, lines deleted with F5
    '"{n}" Enter Enter Enter "Y" Enter F6 "1" Enter F5 F5 End End "Y" Enter',
]
NUMBERS = ["100", "101", "102", "103", "104", "105", "106", "201", "202", "203", "204", "205",
           "AB0099", "7", "X12"]


def tokens_of(text):
    """The tokens of a key script text (quoted texts kept whole)."""
    out, i = [], 0
    while i < len(text):
        if text[i].isspace():
            i += 1
        elif text[i] == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            j = i
            while j < len(text) and not text[j].isspace():
                j += 1
            out.append(text[i:j])
            i = j
    return out


def random_token(rng):
    r = rng.random()
    if r < 0.55:
        return rng.choice(KEYS)
    if r < 0.80:
        return typed(rng.choice(WORDS))
    if r < 0.95:
        return typed(random_text(rng))
    return rng.choice(MACROS)


def random_script(rng, mode, base):
    tokens = []
    if rng.random() < 0.8:
        date = rng.choice(base["edit"]) if mode == "E" else base["entry"]
        tokens.append(typed(date) + ' Enter "A" Enter "Y" Enter')
    if rng.random() < 0.3:  # keys alone
        for _ in range(rng.randint(5, 200)):
            tokens.append(random_token(rng))
    else:  # tickets, each changed here and there
        mutation = rng.choice([0.0, 0.02, 0.05, 0.1, 0.2])
        for _ in range(rng.randint(1, 6)):
            ticket = rng.choice(TICKETS).replace("{n}", rng.choice(NUMBERS))
            for t in tokens_of(ticket):
                r = rng.random()
                if r < mutation / 3:
                    continue
                if r < mutation * 2 / 3:
                    tokens.append(random_token(rng))
                    continue
                if r < mutation:
                    tokens.append(random_token(rng))
                tokens.append(t)
            r = rng.random()
            if r < 0.15:
                tokens.append('F7 Enter "Y" Enter')
            elif r < 0.25:
                tokens.append('F7 Enter "N" Enter')
            elif r < 0.35:
                tokens.append(random_token(rng))
        if rng.random() < 0.5:
            tokens.append('F7 Enter "Y" Enter')
    if rng.random() < 0.05:
        tokens.insert(rng.randrange(len(tokens) + 1), "snap")
    if rng.random() < 0.5:
        tokens.append('Esc "Y" Enter Esc')  # leave
    return " ".join(tokens) + "\n"


def run_tavro(binary, data, keys_path, screens_path, mode, station, date):
    cmd = [binary, "--data", data, "--date", date, "--station", str(station),
           "--keys", keys_path, "--screens", screens_path]
    if mode:
        cmd += ["--mode", mode]
    try:
        p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        return p.returncode, p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return "timeout", ""


def dump(icdata, data, name):
    p = subprocess.run([icdata, "dump", data, name], capture_output=True, text=True)
    if p.returncode != 0:
        raise RuntimeError(f"dump {name}: {p.stderr}")
    return [json.loads(line) for line in p.stdout.splitlines() if line.strip()]


def snap_problem(path):
    """What is wrong with the snaps of a screens file (each 25 rows of 80 characters), or ''."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        if not lines[i].startswith("--- snap"):
            if lines[i]:
                return f"line {i + 1} is not in a snap: {lines[i][:60]!r}"
            i += 1
            continue
        rows = lines[i + 1:i + 26]
        if len(rows) != 25 or any(len(r) != 80 for r in rows):
            return f"{lines[i]} is not 25 rows of 80 characters"
        i += 26
    return ""


PAYMENT_AMOUNTS = ["CashAmount", "ChargeAmount", "DepositAppliedAmount", "PayableAmount"]


def totals_problems(icdata, data):
    problems = []
    headers = dump(icdata, data, "ICCTHDR")
    payments = {(p["TicketDate"], p["Location"], p["TicketNo"], p["TicketType"]): p
                for p in dump(icdata, data, "ICCTMP")}
    sums = {}
    for h in headers:
        batch = (h["TicketDate"], h["Location"])
        s = sums.setdefault(batch, [Decimal(0), Decimal(0), 0])
        t = h["TicketType"]
        name = f"ticket {h['TicketNo']} {t} of {batch}"
        amount = Decimal(h["TicketAmount"])
        if t == "I":
            s[0] += amount
            ext = sum((Decimal(l["Extension"]) for l in h["Lines"]), Decimal(0))
            tax = Decimal(h["TaxAmount"])
            want = amount - tax if tax != 0 else amount
            if ext != want:
                problems.append(f"{name}: extensions {ext}, invoice total less tax {want}")
        elif t in "ERD":
            lines = sum((Decimal(l["LineAmount"]) for l in h["Lines"]), Decimal(0))
            if lines != amount:
                problems.append(f"{name}: lines {lines}, ticket amount {amount}")
        if h["InError"]:
            s[2] += 1
        if t == "V":
            continue
        p = payments.get((h["TicketDate"], h["Location"], h["TicketNo"], t))
        if p is None:
            problems.append(f"{name}: no payment record")
            continue
        paid = sum((Decimal(p[k]) for k in PAYMENT_AMOUNTS), Decimal(0)) + \
            sum((Decimal(a) for a in p["ThirdPartyAmount"]), Decimal(0))
        if paid != amount:
            problems.append(f"{name}: payment {paid}, ticket amount {amount}")
        cash = Decimal(p["CashAmount"])
        s[1] += -cash if t == "E" else cash
    for b in dump(icdata, data, "ICBTCHDR"):
        batch = (b["BatchDate"], b["BatchLocation"])
        s = sums.get(batch, [Decimal(0), Decimal(0), 0])
        if Decimal(b["TotalSales"]) != s[0] or Decimal(b["TotalDeposit"]) != s[1] or \
                b["ErrorCount"] != s[2]:
            problems.append(f"batch {batch}: stored {b['TotalSales']}/{b['TotalDeposit']}/"
                            f"{b['ErrorCount']}, tickets {s[0]}/{s[1]}/{s[2]}")
    return problems


def one_run(args, index):
    rng = random.Random(f"{args.seed}-{index}")
    name = rng.choice(sorted(args.bases))
    base, dates = args.bases[name], BASES[name]
    stations = 1 if rng.random() >= args.multi else rng.randint(2, args.stations)
    work = tempfile.mkdtemp(prefix="tavrofuzz-")
    data = os.path.join(work, "data")
    shutil.copytree(base, data)
    tavro = os.path.join(args.bin, "tavro")
    icdata = os.path.join(args.bin, "icdata")
    failures = []

    def start(s, mode, tag, script):
        keys = os.path.join(work, f"keys{s}{tag}")
        with open(keys, "w") as f:
            f.write(script)
        screens = os.path.join(work, f"screens{s}{tag}")
        rc, err = run_tavro(tavro, data, keys, screens, mode, s, dates["date"])
        if rc not in (0, 4):
            failures.append(f"station {s}{tag} mode '{mode}': exit {rc} {err.strip()}")
        bad = snap_problem(screens)
        if bad:
            failures.append(f"station {s}{tag} screens: {bad}")
        return rc

    def station(s):
        mode = "E" if rng.random() < 0.4 else ""
        scripts = [random_script(rng, mode, dates)]
        if rng.random() < 0.3:  # after a power loss the clerk starts again and goes on
            scripts.append(random_script(rng, mode, dates))
        return s, mode, scripts

    plan = [station(s) for s in range(1, stations + 1)]

    def work_at(p):
        s, mode, scripts = p
        rc = 0
        for tag, script in enumerate(scripts):
            rc = start(s, mode, f".{tag}", script)
            if rc != 4:
                break
        if rc == 4:  # the workstation starts again and leaves at once
            if start(s, mode, ".again", "Esc\n") != 0:
                failures.append(f"station {s}: not left with Esc after a restart")

    with ThreadPoolExecutor(max_workers=stations) as pool:
        list(pool.map(work_at, plan))
    check = subprocess.run([icdata, "check", data], capture_output=True, text=True)
    if check.returncode != 0:
        failures.append("check: " + (check.stdout + check.stderr).strip())
    stored = False
    try:
        failures += totals_problems(icdata, data)
        stored = dump(icdata, data, "ICCTHDR") != args.base_tickets[name]
    except (RuntimeError, ValueError, KeyError) as e:
        failures.append(f"totals: {e}")
    if failures:
        keep = os.path.join(args.out, f"run{index}")
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(work, keep)
        with open(os.path.join(keep, "failures"), "w") as f:
            f.write(f"base {name}\n" + "\n".join(failures) + "\n")
    shutil.rmtree(work, ignore_errors=True)
    return index, failures, stored


def make_bases(icdata, source, into):
    """The data sets of BASES, made once in directory `into`."""
    bases = {}
    demo = os.path.join(into, "demo")
    subprocess.run([icdata, "demo", demo, "--date", BASES["demo"]["date"]], check=True,
                   stdout=subprocess.DEVNULL)
    bases["demo"] = demo
    with open(os.path.join(source, "tools", "icdata", "seed-example.json")) as f:
        seed = json.load(f)
    seed["files"]["ICCTHDR"][0]["InError"] = 1
    seed["files"]["ICBTCHDR"][0]["ErrorCount"] = 1
    seed_file = os.path.join(into, "seed.json")
    with open(seed_file, "w") as f:
        json.dump(seed, f)
    seeded = os.path.join(into, "seed")
    subprocess.run([icdata, "init", seeded, "--seed", seed_file], check=True,
                   stdout=subprocess.DEVNULL)
    bases["seed"] = seeded
    worked = os.path.join(into, "worked")
    shutil.copytree(demo, worked)
    keys = os.path.join(into, "worked.keys")
    with open(keys, "w") as f:
        f.write(WORKED_KEYS)
    rc, err = run_tavro(os.path.join(os.path.dirname(icdata), "tavro"), worked, keys,
                        os.devnull, "", 1, BASES["worked"]["date"])
    if rc != 0:
        raise RuntimeError(f"the worked data set could not be made: exit {rc} {err}")
    bases["worked"] = worked
    return bases


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--first", type=int, default=0, help="index of the first run")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--stations", type=int, default=3)
    ap.add_argument("--multi", type=float, default=0.25, help="share of runs with several workstations")
    ap.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
    ap.add_argument("--out", default="tavrofuzz-failures")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    icdata = os.path.join(args.bin, "icdata")
    into = tempfile.mkdtemp(prefix="tavrofuzz-base-")
    args.bases = make_bases(icdata, os.path.join(here, ".."), into)
    # Dumped before any run copies them (a dump leaves the database's log files beside it).
    args.base_tickets = {n: dump(icdata, d, "ICCTHDR") for n, d in args.bases.items()}
    for d in args.bases.values():
        for extra in ("data.db-wal", "data.db-shm"):
            if os.path.exists(os.path.join(d, extra)) and os.path.getsize(os.path.join(d, extra)) == 0:
                os.remove(os.path.join(d, extra))
    bad = 0
    stored = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for index, failures, changed in pool.map(lambda i: one_run(args, i),
                                                 range(args.first, args.first + args.runs)):
            stored += changed
            if failures:
                bad += 1
                print(f"run {index}: " + " | ".join(failures)[:400], flush=True)
    shutil.rmtree(into, ignore_errors=True)
    print(f"{args.runs} runs, {stored} changed the stored tickets, {bad} failed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
