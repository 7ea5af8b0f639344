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


class Node:
    def __init__(self, data_dir):
        self.data_dir = data_dir
        self.proc = None

    def start(self, *extra):
        self.proc = subprocess.Popen([BIN, "--headless", "--data-dir", str(self.data_dir), *extra],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return self

    def wait_state(self, state, timeout=15):
        """Polls `ctl status` until the instance reports `state`; returns the status reply."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError(f"instance ended early: {self.proc.returncode} {self.proc.stderr.read()}")
            code, reply, _ = ctl(self.data_dir, "status")
            if code == 0:
                last = reply
                if reply["state"] == state:
                    return reply
            time.sleep(0.1)
        raise AssertionError(f"instance never reached {state!r}; last status {last}")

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
        node = Node(tmp_path / name)
        nodes.append(node)
        return node

    yield make
    for node in nodes:
        node.stop()
