"""The desktop shell of a running instance under a virtual X display: a peer,
a backup item, and a picture of every page kept as a test artefact."""
import os
import shutil
import socket
import subprocess
import time

import pytest

from conftest import BIN, Node


def _free_display():
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    return None


@pytest.fixture
def xvfb():
    if shutil.which("Xvfb") is None:
        pytest.skip("Xvfb is not installed (scripts/setup installs it); the desktop shell test needs a display")
    number = _free_display()
    if number is None:
        pytest.skip("no free X display number")
    # -nolisten tcp: the display is reachable through its local socket only.
    proc = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
        if proc.poll() is not None or time.monotonic() > deadline:
            proc.kill()
            pytest.skip("Xvfb did not start")
        time.sleep(0.05)
    yield f":{number}"
    proc.terminate()
    proc.wait(timeout=10)


class ShellNode(Node):
    def start_shell(self, display):
        env = dict(os.environ, DISPLAY=display)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        with open(self.data_dir / "output.log", "ab") as output:
            self.proc = subprocess.Popen([BIN, "--data-dir", str(self.data_dir)], env=env,
                                         stdout=output, stderr=subprocess.STDOUT)
        return self


def test_every_page_of_a_running_window_renders(tmp_path, xvfb):
    peer = Node(tmp_path / "peer").configure("peer")
    peer.start()
    shell = ShellNode(tmp_path / "shell").configure("shell", advance_to=(peer.ip, peer.port))
    shell.start_shell(xvfb)
    nodes = [peer, shell]
    try:
        peer.wait_state("Running")
        shell.wait_state("Running", timeout=30)
        shell.wait_status(lambda r: r.get("joined") is True, "joining the peer", timeout=60)
        source = tmp_path / "Photos"
        source.mkdir()
        (source / "a.txt").write_text("hello\n")
        code, reply, err = shell.ctl("backup", "add", str(source))
        assert code == 0, err
        # Both computers show in the peer list before the pictures are taken.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            _, peers, _ = shell.ctl("peers")
            if peers and sum(1 for p in peers["peers"] if p["online"]) >= 2:
                break
            time.sleep(0.2)

        pictures = []
        for page in range(7):
            code, reply, err = _capture(shell, page)
            assert code == 0, err
            assert os.path.getsize(reply["path"]) > 1000
            pictures.append(reply["path"])
        for path in pictures:
            print("page picture:", path)

        # A second start without --headless only asks the running window to show.
        env = dict(os.environ, DISPLAY=xvfb)
        second = subprocess.run([BIN, "--data-dir", str(shell.data_dir)], env=env, capture_output=True,
                                text=True, timeout=30)
        assert second.returncode == 0

        code, _, err = shell.ctl("exit")
        assert code == 0, err
        assert shell.wait_exit(timeout=30) == 0
        settings = (shell.data_dir / "HoardwellConfig.dat").read_text()
        assert "[frmMainForm]" in settings
    finally:
        for node in nodes:
            node.stop()


def _capture(node, page):
    """Asks the window for a picture of a page through the control socket."""
    import json
    request = {"command": "shell_capture", "args": {"page": page, "file": f"page{page}.png"}}
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(60)
        s.connect(str(node.data_dir / "control.sock"))
        s.sendall((json.dumps(request) + "\n").encode())
        data = b""
        while not data.endswith(b"\n"):
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    reply = json.loads(data) if data.strip() else None
    if not reply or reply.get("ok") is not True:
        return 1, None, str(reply)
    return 0, reply, ""
