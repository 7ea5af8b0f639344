"""A member that dies shows offline on the others and online again when it comes back;
the registry survives a restart through the state file."""
import signal
import time

from test_election import joined_to, start_group

# The master notices a closed connection at once; a silent one only when the
# receive time-out runs out.
OFFLINE_WAIT = 90


def peers(node):
    code, reply, err = node.ctl("peers")
    assert code == 0, err
    return {peer["id"]: peer for peer in reply["peers"]}


def wait_peer(node, pc_id, check, what, timeout):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = peers(node).get(pc_id)
        if last is not None and check(last):
            return last
        time.sleep(0.3)
    raise AssertionError(f"{what} never happened; last entry {last}")


def test_killed_member_goes_offline_comes_back_online_and_is_remembered(make_node):
    a, b, c, master = start_group(make_node)
    a.wait_status(lambda s: len(s.get("clients", [])) == 3, "all three joined on the master")
    b_id = b.ctl("status")[1]["computer_id"]
    c_id = c.ctl("status")[1]["computer_id"]
    for node in (a, b):
        wait_peer(node, c_id, lambda p: p["online"], "c online", timeout=30)

    c.proc.send_signal(signal.SIGKILL)
    c.proc.wait(timeout=10)
    for node in (a, b):
        entry = wait_peer(node, c_id, lambda p: not p["online"], "c offline", timeout=OFFLINE_WAIT)
        # Offline keeps what is known of it.
        assert entry["name"] == "c"
    assert peers(a)[b_id]["online"], "the others stay online"

    c.start()
    c.wait_status(joined_to(master), "c rejoining", timeout=60)
    for node in (a, b):
        wait_peer(node, c_id, lambda p: p["online"], "c online again", timeout=30)

    # b leaves cleanly; alone after a restart, it still knows the other two from its state file.
    code, _, err = b.ctl("exit")
    assert code == 0, err
    assert b.wait_exit(timeout=15) == 0
    for node in (a, c):
        node.ctl("exit")
        node.wait_exit(timeout=15)
    b.start()
    b.wait_state("Running", timeout=30)
    known = peers(b)
    assert known[master]["name"] == "a"
    assert known[c_id]["name"] == "c"
    assert not known[master]["online"] and not known[c_id]["online"]
