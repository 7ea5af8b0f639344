"""Network backup items on one instance: add, restart, rescan, and an unreadable folder."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET

import pytest

from conftest import BIN, Node

FOLDERS = 500
FILES_PER_FOLDER = 20


def make_tree(root):
    total = 0
    for d in range(FOLDERS):
        folder = root / f"d{d:03}"
        folder.mkdir(parents=True)
        for f in range(FILES_PER_FOLDER):
            size = (d * FILES_PER_FOLDER + f) % 97 + 1
            (folder / f"f{f:02}.dat").write_bytes(b"x" * size)
            total += size
    return total


def backup_list(node):
    code, reply, err = node.ctl("backup", "list")
    assert code == 0, err
    return reply


def wait_item(node, path, files, size, timeout=40):
    """Waits until no scan runs and the item shows "Normal" with these figures; returns it."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = backup_list(node)
        items = [i for i in last["items"] if i["path"] == path]
        if (not last["scanning"] and not last["back_up_now"]["busy"] and items
                and items[0]["status"] == "Normal" and items[0]["files"] == files and items[0]["size"] == size):
            return items[0]
        time.sleep(0.2)
    raise AssertionError(f"item never reached {files} files of {size} bytes; last list {last}")


def stored_file_count(data_dir):
    root = ET.parse(data_dir / "HoardwellInfo.dat").getroot()
    return sum(len(files.findall("cn")) for files in root.find("mbi/bph").iter("bfl"))


class UnprivilegedNode(Node):
    """Runs as "nobody": the superuser reads any folder, so an unreadable one needs an ordinary user."""

    def start(self, *extra):
        self.proc = subprocess.Popen(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                      BIN, "--headless", "--data-dir", str(self.data_dir), *extra],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return self


@pytest.fixture
def backup_node(make_node, tmp_path):
    """A started node and a folder for its tree, both reachable by the user the node runs as."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        yield make_node().start(), tmp_path
        return
    base = tempfile.mkdtemp(prefix="hw_e2e_backup_")
    os.chmod(base, 0o755)
    node = UnprivilegedNode(pathlib.Path(base) / "node").configure("node")
    os.chown(base, 65534, 65534)
    for path in [node.data_dir, *node.data_dir.iterdir()]:
        os.chown(path, 65534, 65534)
    try:
        yield node.start(), pathlib.Path(base)
    finally:
        node.stop()
        shutil.rmtree(base, ignore_errors=True)


def test_backup_item_survives_restart_and_follows_the_disk(backup_node):
    node, folder = backup_node
    tree = folder / "tree"
    total = make_tree(tree)
    item = str(tree)
    node.wait_state("Running")

    code, reply, err = node.ctl("backup", "add", item, "--copies", "2")
    assert code == 0, err
    assert reply["type"] == "Folder"
    shown = wait_item(node, item, FOLDERS * FILES_PER_FOLDER, total)
    assert shown["copies"] == 2
    assert shown["row"]["files"] == FOLDERS * FILES_PER_FOLDER and shown["row"]["size"] == total

    # Overlapping items are refused with a clear message.
    code, _, err = node.ctl("backup", "add", str(tree / "d001"))
    assert code == 1 and "lies inside the backup item" in err

    # Exit and restart: the item comes back from the state file unchanged.
    node.ctl("exit")
    assert node.wait_exit(timeout=15) == 0
    assert stored_file_count(node.data_dir) == FOLDERS * FILES_PER_FOLDER
    node.start()
    node.wait_state("Running")
    again = wait_item(node, item, FOLDERS * FILES_PER_FOLDER, total)
    assert {k: again[k] for k in ("type", "copies", "files", "size")} == \
        {k: shown[k] for k in ("type", "copies", "files", "size")}

    # Delete, add and touch files, then back up now.
    for f in range(5):
        path = tree / "d010" / f"f{f:02}.dat"
        total -= path.stat().st_size
        path.unlink()
    for f in range(3):
        (tree / "d020" / f"new{f}.dat").write_bytes(b"y" * 1000)
        total += 1000
    touched = tree / "d030" / "f00.dat"
    total += 500 - touched.stat().st_size
    touched.write_bytes(b"z" * 500)
    os.utime(tree / "d030" / "f01.dat", (time.time() + 60, time.time() + 60))
    code, _, err = node.ctl("backup", "now")
    assert code == 0, err
    files = FOLDERS * FILES_PER_FOLDER - 5 + 3
    wait_item(node, item, files, total)
    code, folder, err = node.ctl("backup", "show", str(tree / "d020"))
    assert code == 0, err
    names = {os.path.basename(r["path"]) for r in folder["rows"]}
    assert {"new0.dat", "new1.dat", "new2.dat"} <= names and len(names) == FILES_PER_FOLDER + 3
    code, detail, err = node.ctl("backup", "show", str(touched))
    assert code == 0, err
    assert detail["size"] == 500

    # A folder that cannot be read is not an empty one: nothing leaves the item.
    locked = tree / "d040"
    os.chmod(locked, 0)
    try:
        code, _, err = node.ctl("backup", "now")
        assert code == 0, err
        wait_item(node, item, files, total)
        code, folder, err = node.ctl("backup", "show", str(locked))
        assert code == 0, err
        assert len(folder["rows"]) == FILES_PER_FOLDER
    finally:
        os.chmod(locked, 0o755)
    node.ctl("exit")
    assert node.wait_exit(timeout=15) == 0
