"""A group of three instances on loopback: one master, the others joined; a new master
after the old one dies."""
import signal


def is_master(status):
    return status.get("master_id") == status["computer_id"] and status.get("joined")


def joined_to(master_id):
    return lambda status: status.get("master_id") == master_id and status.get("joined")


def start_group(make_node):
    a = make_node("a")
    a.start()
    a_status = a.wait_status(is_master, "a becoming its own master")
    b = make_node("b").configure("b", advance_to=(a.ip, a.port)).start()
    b.wait_status(joined_to(a_status["computer_id"]), "b joining a")
    # c knows only b; b passes the join on to the group.
    c = make_node("c").configure("c", advance_to=(b.ip, b.port)).start()
    c.wait_status(joined_to(a_status["computer_id"]), "c joining a")
    return a, b, c, a_status["computer_id"]


def test_three_instances_elect_one_master_and_elect_again_when_it_dies(make_node):
    a, b, c, master = start_group(make_node)
    a_status = a.wait_status(lambda s: len(s.get("clients", [])) == 3, "all three joined on the master")
    ids = {b.ctl("status")[1]["computer_id"], c.ctl("status")[1]["computer_id"], master}
    assert set(a_status["clients"]) == ids
    assert not b.ctl("status")[1].get("clients")
    assert not c.ctl("status")[1].get("clients")
    assert c.wait_status(lambda s: s.get("status_bar") == "Connected", "the status bar saying Connected")

    a.proc.send_signal(signal.SIGKILL)
    a.proc.wait(timeout=10)
    new_master = b.wait_status(lambda s: s.get("joined") and s.get("master_id") not in ("", master),
                               "a new master", timeout=60)["master_id"]
    c.wait_status(joined_to(new_master), "c rejoining", timeout=60)
    b.wait_status(joined_to(new_master), "b rejoining", timeout=60)
