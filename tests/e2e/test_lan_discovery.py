"""LAN discovery by broadcast: three instances, each in a network namespace of its own, joined
by veth pairs to a bridge in a namespace the test makes, find each other and elect one master;
instances with different security IDs stay apart. Every datagram stays inside these namespaces:
they hold no links but their own veth ends (and the bridge), and nothing routes out of them."""
import os
import shutil
import signal
import subprocess
import time

import pytest

from conftest import BIN, ctl

_BUILD = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(BIN))))
ENCIPHER = os.environ.get("HOARDWELL_ENCIPHER", os.path.join(_BUILD, "tests/e2e/tools/hw_e2e_encipher"))

LAN_PORT = 9595
SUBNET = "10.231.0"
# Names of this run only, short enough for interface names (15 characters).
TAG = f"hwl{os.getpid() % 100000}"


def ip(*args, check=True):
    return subprocess.run(["ip", *args], capture_output=True, text=True, timeout=30, check=check)


def link_names(netns):
    """The links of a namespace, without the "@peer" part of veth names."""
    lines = ip("-n", netns, "-o", "link", "show").stdout.splitlines()
    return {line.split(":")[1].strip().split("@")[0] for line in lines}


class LanNetwork:
    """A bridge in a hub namespace and one namespace per instance, each with one veth to the hub."""

    def __init__(self, count):
        self.hub = f"{TAG}hub"
        self.spaces = [f"{TAG}n{i}" for i in range(count)]
        self.made = []

    def address(self, index):
        return f"{SUBNET}.{index + 2}"

    def build(self):
        for netns in [self.hub, *self.spaces]:
            ip("netns", "add", netns)
            self.made.append(netns)
        # Every link is made inside a namespace of ours, never in the one the test runs in.
        ip("-n", self.hub, "link", "add", "br0", "type", "bridge")
        ip("-n", self.hub, "link", "set", "br0", "up")
        for index, netns in enumerate(self.spaces):
            port = f"v{index}"
            ip("-n", self.hub, "link", "add", port, "type", "veth", "peer", "name", "eth0", "netns", netns)
            ip("-n", self.hub, "link", "set", port, "master", "br0", "up")
            ip("-n", netns, "addr", "add", f"{self.address(index)}/24", "dev", "eth0")
            ip("-n", netns, "link", "set", "eth0", "up")
            ip("-n", netns, "link", "set", "lo", "up")

    def wait_ready(self, timeout=10):
        """Until every bridge port forwards: a broadcast sent before then would be lost."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ports = subprocess.run(["bridge", "-n", self.hub, "link", "show"], capture_output=True, text=True,
                                   timeout=30).stdout
            if ports.count("state forwarding") == len(self.spaces):
                return
            time.sleep(0.1)
        raise AssertionError(f"the bridge never forwarded on all ports: {ports}")

    def check_closed(self):
        assert link_names(self.hub) == {"lo", "br0", *(f"v{i}" for i in range(len(self.spaces)))}
        for netns in self.spaces:
            assert link_names(netns) == {"lo", "eth0"}, netns
            routes = ip("-n", netns, "-4", "route", "show").stdout
            assert "default" not in routes, routes

    def remove(self):
        # Removing a namespace takes its veth ends and the bridge with it.
        for netns in reversed(self.made):
            ip("netns", "del", netns, check=False)
        self.made.clear()


class LanNode:
    """One instance in its own namespace, in LAN mode on the default datagram port."""

    def __init__(self, data_dir, netns, address, name):
        self.data_dir = data_dir
        self.netns = netns
        self.ip = address
        self.name = name
        self.proc = None

    def configure(self, security_id=None):
        self.data_dir.mkdir(parents=True, exist_ok=True)
        lines = ["[frmSetting]", f"edtPcName={self.name}", f"edtLanIp={self.ip}", "edtListenIp=0.0.0.0",
                 f"edtPort={LAN_PORT}", "chkIsShare=0", "edtUdpPort=6542", "edtBroadcastIp=255.255.255.255",
                 "chkUpnp=0"]
        if security_id:
            # Stored as the program stores it: enciphered with this instance's own key.
            key = self.data_dir / "cipher.key"
            key.write_text(f"lan-{self.name}-key")
            key.chmod(0o600)
            cipher = subprocess.run([ENCIPHER, str(self.data_dir), security_id], capture_output=True, text=True,
                                    timeout=30, check=True).stdout.strip()
            lines += ["chkIsCloudID=1", f"edtCloudIDNum={cipher}"]
        lines += ["[NetworkMode]", "SelectedMode=Local", "SelectStr="]
        (self.data_dir / "HoardwellConfig.dat").write_text("\n".join(lines) + "\n")
        return self

    def start(self):
        self.proc = subprocess.Popen(["ip", "netns", "exec", self.netns, BIN, "--headless",
                                      "--data-dir", str(self.data_dir)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def query(self, what):
        code, reply, _ = ctl(self.data_dir, what)
        return reply if code == 0 else None

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(timeout=10)


@pytest.fixture
def lan(tmp_path):
    if os.geteuid() != 0:
        pytest.skip("network namespaces need root")
    if shutil.which("ip") is None:
        pytest.skip("the ip tool is not installed")
    if not os.access(ENCIPHER, os.X_OK):
        pytest.skip(f"helper not built: {ENCIPHER}")
    network = LanNetwork(3)
    nodes = []
    try:
        try:
            network.build()
        except subprocess.CalledProcessError as error:
            pytest.skip(f"cannot make network namespaces here: {error.stderr.strip()}")
        network.check_closed()
        network.wait_ready()

        def make(index, name, security_id=None):
            node = LanNode(tmp_path / name, network.spaces[index], network.address(index), name)
            nodes.append(node.configure(security_id))
            return node

        yield make
    finally:
        for node in nodes:
            node.stop()
        network.remove()


def settled(nodes, check, what, timeout=45):
    """Polls every node's status until `check(statuses)` holds; returns the statuses."""
    deadline = time.monotonic() + timeout
    statuses = None
    while time.monotonic() < deadline:
        for node in nodes:
            assert node.proc.poll() is None, f"{node.name} ended early: {node.proc.returncode}"
        statuses = [node.query("status") for node in nodes]
        if all(statuses) and check(statuses):
            return statuses
        time.sleep(0.3)
    raise AssertionError(f"{what} never happened; last statuses {statuses}")


def one_group(statuses):
    """Everyone follows the same master, that master among them, and all have joined it."""
    masters = {s.get("master_id") for s in statuses}
    ids = {s["computer_id"] for s in statuses}
    return len(masters) == 1 and masters <= ids and all(s.get("joined") for s in statuses)


def peer_ids(node):
    reply = node.query("peers") or {}
    return {peer["id"]: peer for peer in reply.get("peers", [])}


def test_three_instances_on_a_lan_find_each_other_and_elect_one_master(lan):
    nodes = [lan(i, name).start() for i, name in enumerate(["a", "b", "c"])]
    statuses = settled(nodes, one_group, "one group of three")
    master = statuses[0]["master_id"]
    masters = [s for s in statuses if s["computer_id"] == master]
    assert len(masters) == 1
    statuses = settled(nodes, lambda s: one_group(s) and len(next(x for x in s if x["computer_id"] == master)
                                                                .get("clients", [])) == 3,
                       "all three joined on the master")
    ids = {s["computer_id"] for s in statuses}
    for status in statuses:
        if status["computer_id"] == master:
            assert set(status["clients"]) == ids
        else:
            assert not status.get("clients")
    # Each knows the others by name at the address they announced from.
    for index, node in enumerate(nodes):
        peers = peer_ids(node)
        for other_index, other in enumerate(nodes):
            if other is node:
                continue
            other_id = statuses[other_index]["computer_id"]
            assert other_id in peers, (node.name, other.name)
            assert peers[other_id]["name"] == other.name
            assert peers[other_id]["ip"] == other.ip


def test_instances_with_different_security_ids_do_not_find_each_other(lan):
    a = lan(0, "a", security_id="4711")
    b = lan(1, "b", security_id="4711")
    c = lan(2, "c", security_id="0815")
    for node in (a, b, c):
        node.start()
    a_status, b_status = settled([a, b], one_group, "a and b in one group")
    c_status, = settled([c], one_group, "c its own master")
    assert c_status["master_id"] == c_status["computer_id"]
    assert c_status.get("clients") == [c_status["computer_id"]]
    group_master = a_status["master_id"]
    assert group_master in (a_status["computer_id"], b_status["computer_id"])

    # Each heard the other's broadcast long before settling; a and b did not take c's, nor c theirs.
    assert c_status["computer_id"] not in peer_ids(a) and c_status["computer_id"] not in peer_ids(b)
    assert not set(peer_ids(c)) & {a_status["computer_id"], b_status["computer_id"]}
    assert b_status["computer_id"] in peer_ids(a) and a_status["computer_id"] in peer_ids(b)
