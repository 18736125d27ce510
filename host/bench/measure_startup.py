"""Start-up time and peak memory of the host. Run by startup.sh inside a session with a display.

    measure_startup.py HOST ROUNDS

After one start of each to warm the session, each round starts the host twice: once until
the kulfi page is drawn, once until an empty document is drawn (the floor). Prints the
medians, their ratio and the peak resident memory of the host and of each of its WebKit
processes.
"""
import os
import select
import statistics
import subprocess
import sys
import time

# The probe starts once the document has loaded; it then hears the business name arrive
# instead of polling for it, and waits for the frame that shows it to be drawn.
DRAWN = """
const root = document.getElementById("root");
if (!root) return "";
const shown = () => root.textContent.includes("Matka Kulfi House");
if (!shown()) {
  await new Promise((resume) => {
    const watch = new MutationObserver(() => shown() && (watch.disconnect(), resume()));
    watch.observe(root, { childList: true, subtree: true, characterData: true });
  });
}
await new Promise((resume) => requestAnimationFrame(() => requestAnimationFrame(resume)));
return "drawn";
"""
BLANK = """
await new Promise((resume) => requestAnimationFrame(() => requestAnimationFrame(resume)));
return "drawn";
"""


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return fields["Name"].strip(), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def run(host, arguments):
    """Seconds from exec to the probe's answer, and the peak memory per process name."""
    peaks = {}
    start = time.monotonic()
    process = subprocess.Popen([host, *arguments], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    answered = None
    # Wakes as soon as the answer arrives; meanwhile samples the memory every 10 ms.
    # The answer is read to the end, so one printed just before the host quits is kept.
    while True:
        ready, _, _ = select.select([process.stdout], [], [], 0.01)
        if ready:
            if not os.read(process.stdout.fileno(), 4096):
                break
            if answered is None:
                answered = time.monotonic() - start
        for pid in descendants(process.pid):
            sample = peak_kib(pid)
            if sample:
                name, kib = sample
                peaks[(name, pid)] = max(kib, peaks.get((name, pid), 0))
    process.wait()
    if answered is None:
        raise SystemExit(f"the host gave no answer for {arguments}")
    return answered, peaks


def main():
    host, rounds = sys.argv[1], int(sys.argv[2])
    page_run = ["--probe", DRAWN]
    floor_run = ["--probe-blank", "--probe", BLANK]
    # The session's first start pays for services that later ones find running.
    run(host, page_run)
    run(host, floor_run)
    page, floor, peaks = [], [], {}
    for round_number in range(rounds):
        # Each round starts both, in turns of order, so a drift of the machine's load
        # weighs on both sides alike.
        order = [page_run, floor_run] if round_number % 2 == 0 else [floor_run, page_run]
        for arguments in order:
            seconds, run_peaks = run(host, arguments)
            if arguments is page_run:
                page.append(seconds)
                for (name, _pid), kib in run_peaks.items():
                    peaks[name] = max(kib, peaks.get(name, 0))
            else:
                floor.append(seconds)
    page_median, floor_median = statistics.median(page), statistics.median(floor)
    round_ratios = [p / f for p, f in zip(page, floor)]
    print(f"start -> kulfi page drawn: median {page_median * 1000:.0f} ms over {rounds} runs "
          f"(min {min(page) * 1000:.0f}, max {max(page) * 1000:.0f})")
    print(f"start -> empty page drawn: median {floor_median * 1000:.0f} ms "
          f"(min {min(floor) * 1000:.0f}, max {max(floor) * 1000:.0f})")
    print(f"ratio: {page_median / floor_median:.2f} (median of the rounds' own ratios "
          f"{statistics.median(round_ratios):.2f})")
    print("peak resident memory (VmHWM) while showing the kulfi page:")
    for name, kib in sorted(peaks.items(), key=lambda item: -item[1]):
        print(f"  {name:<16} {kib / 1024:7.1f} MiB")

main()
