#!/usr/bin/env python3
"""Time to back up 1 GB of large files and 20,000 small files from one instance to another
on loopback, with chunk MD5 checks off and on, beside `rsync -a` of the same data from one
local folder to another in the same run.

Usage: bench/bench_network_backup.py [BUILD_DIR]   (default: build)
Needs rsync. Runs only on 127.0.0.x; each instance has its own data folder in a scratch dir."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

LARGE_FILES = 4
LARGE_SIZE = 256 * 1024 * 1024
SMALL_FILES = 20000
SMALL_FOLDERS = 200


def make_large(root):
    root.mkdir(parents=True)
    block = os.urandom(8 * 1024 * 1024)
    for n in range(LARGE_FILES):
        with open(root / f"large{n}.bin", "wb") as f:
            for i in range(LARGE_SIZE // len(block)):
                f.write(n.to_bytes(4, "little") + i.to_bytes(4, "little") + block[8:])


def make_small(root):
    for i in range(SMALL_FILES):
        folder = root / f"d{i % SMALL_FOLDERS:03}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"f{i:05}.txt").write_bytes(os.urandom(1024 + i * 7 % 7000))


def timed(fn):
    start = time.monotonic()
    fn()
    return time.monotonic() - start


def rsync_time(source, scratch):
    target = scratch / f"rsync-{source.name}"
    subprocess.run(["sync"], check=True)
    seconds = timed(lambda: subprocess.run(["rsync", "-a", f"{source}/", f"{target}/"], check=True))
    shutil.rmtree(target)
    return seconds


def backup_time(conftest, scratch, source, md5, label):
    from test_election import is_master, joined_to
    from test_network_backup import wait_completed, wait_peers_with_space

    def settings(node):
        return ["chkIsShare=1", f"edtSharePath={node.data_dir / 'cloud'}", "edtMaxSpace=500000", "edtMinSpace=0",
                "trbUpSpeed=2", "trbDownSpeed=2", f"chkMD5={1 if md5 else 0}"]

    base = scratch / label
    a = conftest.Node(base / "a")
    a.configure("a", settings=settings(a)).start()
    b = None
    try:
        a_id = a.wait_status(is_master, "a becoming its own master")["computer_id"]
        b = conftest.Node(base / "b")
        b.configure("b", advance_to=(a.ip, a.port), settings=settings(b)).start()
        b.wait_status(joined_to(a_id), "b joining a")
        wait_peers_with_space(a, a_id, 1)
        subprocess.run(["sync"], check=True)
        start = time.monotonic()
        code, _, err = a.ctl("backup", "add", str(source), "--copies", "1")
        assert code == 0, err
        wait_completed(a, str(source), timeout=3600)
        return time.monotonic() - start
    finally:
        for node in (a, b):
            if node is not None:
                node.ctl("exit")
                try:
                    node.wait_exit(timeout=30)
                except subprocess.TimeoutExpired:
                    node.stop()
        shutil.rmtree(base, ignore_errors=True)


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
    os.environ["HOARDWELL_BIN"] = str(build / "src" / "app" / "hoardwell")
    import conftest
    if shutil.which("rsync") is None:
        sys.exit("rsync is missing: scripts/setup installs it")
    with tempfile.TemporaryDirectory(prefix="hw_bench_net_") as tmp:
        scratch = pathlib.Path(tmp)
        sets = {"1 GB in 4 large files": scratch / "large", "20,000 small files": scratch / "small"}
        make_large(sets["1 GB in 4 large files"])
        make_small(sets["20,000 small files"])
        print(f"{'data':<24}{'rsync -a':>10}{'MD5 off':>10}{'ratio':>7}{'MD5 on':>10}{'ratio':>7}")
        for label, source in sets.items():
            rsync = rsync_time(source, scratch)
            off = backup_time(conftest, scratch, source, False, f"{source.name}-off")
            on = backup_time(conftest, scratch, source, True, f"{source.name}-on")
            print(f"{label:<24}{rsync:>9.1f}s{off:>9.1f}s{off / rsync:>6.1f}x{on:>9.1f}s{on / rsync:>6.1f}x",
                  flush=True)


if __name__ == "__main__":
    main()
