"""Drives real hoardwell processes: each node has its own data folder."""
import json
import os
import signal
import subprocess
import time

import pytest

BIN = os.environ.get("HOARDWELL_BIN", os.path.join(os.path.dirname(__file__), "../../build/src/app/hoardwell"))


def ctl(data_dir, *args, timeout=30):
    """Runs `hoardwell ctl --data-dir D ARGS`; returns (exit status, parsed reply or None, stderr)."""
    proc = subprocess.run([BIN, "ctl", "--data-dir", str(data_dir), *args],
                          capture_output=True, text=True, timeout=timeout)
    reply = json.loads(proc.stdout) if proc.returncode == 0 and proc.stdout.strip() else None
    return proc.returncode, reply, proc.stderr


# Each test process starts at its own block of addresses, so files run side by side
# rarely share an address (ports are free ones anyway).
_next_host = [10 + (os.getpid() % 11) * 20]


def free_loopback_endpoint():
    """A 127.0.0.x address of its own and a port free on it."""
    import socket
    _next_host[0] += 1
    ip = f"127.0.0.{_next_host[0]}"
    with socket.socket() as s:
        s.bind((ip, 0))
        return ip, s.getsockname()[1]


class Node:
    def __init__(self, data_dir):
        self.data_dir = data_dir
        self.proc = None
        self.ip, self.port = free_loopback_endpoint()
        self.udp_port = self.port  # a datagram port of its own, so no other node hears it

    def configure(self, name, advance_to=None, settings=()):
        """Writes the settings file before the first start: this node's own loopback address
        and port, and Advance mode to `advance_to` (ip, port) or, without it, the LAN mode
        (broadcasting on the loopback network only, to a datagram port of its own).
        `settings` are further "key=value" lines of the form's section."""
        self.data_dir.mkdir(parents=True, exist_ok=True)
        # Nothing leaves loopback: broadcasts go to the loopback network, no router is asked.
        lines = ["[frmSetting]", f"edtPcName={name}", f"edtLanIp={self.ip}", f"edtListenIp={self.ip}",
                 f"edtPort={self.port}", "chkIsShare=0", f"edtUdpPort={self.udp_port}",
                 "edtBroadcastIp=127.255.255.255", "chkUpnp=0"]
        overridden = {line.split("=", 1)[0] for line in settings}
        lines = [line for line in lines if line.split("=", 1)[0] not in overridden] + list(settings)
        if advance_to:
            lines += ["lvAdvance=1", "[lvAdvance0]", f"Domain={advance_to[0]}", f"Port={advance_to[1]}",
                      "[NetworkMode]", "SelectedMode=Advance", f"SelectStr={advance_to[0]} : {advance_to[1]}"]
        else:
            lines += ["[NetworkMode]", "SelectedMode=Local", "SelectStr="]
        (self.data_dir / "HoardwellConfig.dat").write_text("\n".join(lines) + "\n")
        return self

    def start(self, *extra):
        # Output goes to a file: a pipe nobody reads could fill and stall the instance.
        self.data_dir.mkdir(parents=True, exist_ok=True)
        with open(self.data_dir / "output.log", "ab") as output:
            self.proc = subprocess.Popen([BIN, "--headless", "--data-dir", str(self.data_dir), *extra],
                                         stdout=output, stderr=subprocess.STDOUT)
        return self

    def output(self):
        path = self.data_dir / "output.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def wait_status(self, check, what, timeout=60):
        """Polls `ctl status` until `check(reply)` holds; returns that reply."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError(f"instance ended early: {self.proc.returncode} {self.output()}")
            code, reply, _ = ctl(self.data_dir, "status")
            if code == 0:
                last = reply
                if check(reply):
                    return reply
            time.sleep(0.2)
        raise AssertionError(f"{what} never happened; last status {last}")

    def wait_state(self, state, timeout=15):
        """Polls `ctl status` until the instance reports `state`; returns the status reply."""
        return self.wait_status(lambda reply: reply["state"] == state, f"state {state!r}", timeout)

    def ctl(self, *args):
        return ctl(self.data_dir, *args)

    def wait_exit(self, timeout):
        return self.proc.wait(timeout=timeout)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(timeout=10)


@pytest.fixture
def make_node(tmp_path):
    nodes = []

    def make(name="node"):
        node = Node(tmp_path / name).configure(name)
        nodes.append(node)
        return node

    yield make
    for node in nodes:
        node.stop()
