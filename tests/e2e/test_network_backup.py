"""Network backup between three instances on loopback: A backs up a folder with two copies;
B and C keep byte-identical copies under A's cloud folder; a holder killed in the middle of a
large file resumes it; an encrypted item's copies differ from the source but keep its size."""
import hashlib
import os
import signal
import time

from test_election import is_master, joined_to

CHUNK = 524288
BIG = 300 * 1024 * 1024


def share_settings(node, up_speed=2):
    return ["chkIsShare=1", f"edtSharePath={node.data_dir / 'cloud'}", "edtMaxSpace=200000", "edtMinSpace=0",
            f"trbUpSpeed={up_speed}", "chkMD5=1"]


def start_backup_group(make_node):
    """a is the master and the source; b and c offer space. a sends slowly, so that a
    transfer can be caught in the middle."""
    a = make_node("a")
    a.configure("a", settings=share_settings(a, up_speed=0)).start()
    a_id = a.wait_status(is_master, "a becoming its own master")["computer_id"]
    holders = []
    for name in ("b", "c"):
        node = make_node(name)
        node.configure(name, advance_to=(a.ip, a.port), settings=share_settings(node)).start()
        node.wait_status(joined_to(a_id), f"{name} joining a")
        holders.append(node)
    return a, a_id, holders


def wait_peers_with_space(node, own_id, count, timeout=60):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        code, reply, _ = node.ctl("peers")
        if code == 0:
            last = reply["peers"]
            ready = [p for p in last if p["id"] != own_id and p.get("online") and p.get("offered_space", 0) > 0]
            if len(ready) >= count:
                return
        time.sleep(0.3)
    raise AssertionError(f"{count} computers offering space never seen; last {last}")


def make_source(root):
    """A 0-byte file, a file one byte over a chunk, 200 small files in nested folders and a
    large file."""
    root.mkdir(parents=True)
    (root / "empty.dat").write_bytes(b"")
    (root / "odd.dat").write_bytes(os.urandom(CHUNK + 1))
    for i in range(200):
        folder = root / "nested" / f"d{i % 7}" / f"e{i % 3}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"s{i:03}.txt").write_bytes(os.urandom(i * 37 % 4000 + 1))
    with open(root / "big.bin", "wb") as big:
        block = os.urandom(4 * 1024 * 1024)
        for i in range(BIG // len(block)):
            big.write(block[:8] + i.to_bytes(8, "little") + block[16:])
    return sorted(p for p in root.rglob("*") if p.is_file())


def copy_path(holder, owner_id, source):
    """Where a holder keeps its copy of `source` (an absolute POSIX path)."""
    return holder.data_dir / "cloud" / owner_id / "PosixRoot" / str(source).lstrip("/")


def md5(path):
    digest = hashlib.md5()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def item_of(node, path):
    code, reply, err = node.ctl("backup", "list")
    assert code == 0, err
    return next((i for i in reply["items"] if i["path"] == path), None)


def wait_completed(node, path, timeout):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        if node.proc.poll() is not None:
            raise AssertionError(f"instance ended early: {node.output()}")
        last = item_of(node, path)
        if last and last.get("tree_status") == "Completed":
            return last
        time.sleep(0.5)
    code, transfers, _ = node.ctl("transfers")
    raise AssertionError(f"item never completed; last {last}; transfers {transfers}")


def partial_of(copy):
    """The size of the copy still arriving (the final name or a partial file beside it)."""
    candidates = list(copy.parent.glob(copy.name + "*")) if copy.parent.exists() else []
    return max((p.stat().st_size for p in candidates), default=0)


def test_backup_to_two_holders_resumes_after_a_holder_is_killed(make_node, tmp_path):
    a, a_id, (b, c) = start_backup_group(make_node)
    wait_peers_with_space(a, a_id, 2)
    source = tmp_path / "source"
    files = make_source(source)

    code, _, err = a.ctl("backup", "add", str(source), "--copies", "2")
    assert code == 0, err

    # Kill b while the large file is half-way there, then start it again.
    big_copy = copy_path(b, a_id, source / "big.bin")
    deadline = time.monotonic() + 240
    while partial_of(big_copy) < 64 * 1024 * 1024:
        assert time.monotonic() < deadline, "the large file never started arriving on b"
        time.sleep(0.1)
    killed_at = partial_of(big_copy)
    assert killed_at < BIG, "the large file arrived before it could be interrupted"
    b.proc.send_signal(signal.SIGKILL)
    b.proc.wait(timeout=10)
    b.start()
    b.wait_status(joined_to(a_id), "b joining a again", timeout=60)
    # The copy resumes from the whole chunks it had, never from 0.
    resumed_floor = killed_at // CHUNK * CHUNK
    deadline = time.monotonic() + 120
    while big_copy.exists() is False or big_copy.stat().st_size != BIG:
        size = partial_of(big_copy)
        assert size >= resumed_floor, f"the copy started again from {size} after {killed_at}"
        assert time.monotonic() < deadline, "the large file never completed on b"
        time.sleep(0.05)

    wait_completed(a, str(source), timeout=300)
    for holder in (b, c):
        for f in files:
            copy = copy_path(holder, a_id, f)
            assert copy.is_file(), f"{copy} missing on {holder.data_dir.name}"
            assert copy.stat().st_size == f.stat().st_size
            assert abs(copy.stat().st_mtime - f.stat().st_mtime) < 1, copy
            assert md5(copy) == md5(f), copy
        leftovers = [p for p in (holder.data_dir / "cloud").rglob("*") if p.is_file()
                     and p.name.endswith(".hwpart")]
        assert not leftovers, leftovers


def test_encrypted_item_copies_keep_the_size_but_not_the_bytes(make_node, tmp_path):
    a, a_id, (b, c) = start_backup_group(make_node)
    wait_peers_with_space(a, a_id, 2)
    source = tmp_path / "secret"
    source.mkdir()
    plain = {"ten.txt": b"0123456789", "chunk_and_a_bit.bin": os.urandom(CHUNK + 3)}
    for name, data in plain.items():
        (source / name).write_bytes(data)

    code, _, err = a.ctl("backup", "add", str(source), "--copies", "2", "--encrypt", "--password", "s3cret-Pw")
    assert code == 0, err
    wait_completed(a, str(source), timeout=120)
    for holder in (b, c):
        for name, data in plain.items():
            stored = copy_path(holder, a_id, source / name).read_bytes()
            assert len(stored) == len(data)
            assert stored != data
