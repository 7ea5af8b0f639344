"""A client that speaks the raw protocol to the master and lies: the group keeps working
and nothing forged is delivered."""
import json
import socket
import time

from test_election import is_master, joined_to

HOSTILE_ID = "00000000AB12"


def jstr(obj):
    """The peers' JSON form: compact, every value a string."""
    return json.dumps({k: str(v) for k, v in obj.items()}, separators=(",", ":"))


def envelope(msg_type, content):
    return jstr({"MsgType": msg_type, "MsgStr": content})


def online_line(pc_id, name):
    base = jstr({"PcID": pc_id, "PcName": name, "LanIp": "127.0.0.99", "LanPort": "9", "InternetIp": "",
                 "InternetPort": ""})
    return envelope("PcStatus_Online", jstr({"PcID": pc_id, "PcCloudOnlineMsgStr": "", "PcCloudBaseMsgStr": base,
                                             "PcCloudSpaceMsgStr": "", "PcCloudConfigMsgStr": "",
                                             "PcCloudBackupPathMsgStr": ""}))


def to_all(line):
    return envelope("SendClientMsg_SendAll", jstr({"SendMsgStr": line}))


class RawClient:
    """One "Server" connection made by hand, optionally from a chosen source address."""

    def __init__(self, ip, port, pc_id, source="127.0.0.98"):
        self.sock = socket.create_connection((ip, port), timeout=10, source_address=(source, 0))
        self.reader = self.sock.makefile("rb")
        assert self.readline() == "OK"
        self.send(jstr({"ConnEdiiton": 13, "ConnType": "Server"}))
        assert self.readline() == "OK"
        self.send(pc_id)

    def readline(self):
        return self.reader.readline().decode().rstrip("\r\n")

    def send(self, text):
        self.sock.sendall(text.encode() + b"\r\n")

    def close(self):
        self.sock.close()


def peer_named(node, pc_id):
    code, reply, _ = node.ctl("peers")
    assert code == 0
    return next((p for p in reply["peers"] if p["id"] == pc_id), None)


def test_forged_and_malformed_input_is_not_delivered_and_the_group_keeps_working(make_node):
    a = make_node("a")
    a.start()
    master = a.wait_status(is_master, "a becoming its own master")["computer_id"]
    b = make_node("b").configure("b", advance_to=(a.ip, a.port)).start()
    b_id = b.wait_status(joined_to(master), "b joining a")["computer_id"]

    hostile = RawClient(a.ip, a.port, HOSTILE_ID)
    time.sleep(0.5)
    hostile.send("{not json")
    hostile.send(envelope("NoSuchFamily_Type", jstr({"PcID": HOSTILE_ID})))
    # A report about b, sent by somebody else, and an offline notice only the master may send.
    hostile.send(to_all(online_line(b_id, "forged")))
    hostile.send(to_all(envelope("PcStatus_Offline", jstr({"PcID": b_id}))))
    # The hostile client's true report about itself goes through: it shows the path works.
    hostile.send(to_all(online_line(HOSTILE_ID, "hostile-h")))

    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and (peer_named(b, HOSTILE_ID) or {}).get("name") != "hostile-h":
        time.sleep(0.2)
    assert peer_named(b, HOSTILE_ID)["name"] == "hostile-h"
    assert peer_named(b, b_id)["name"] == "b"
    assert peer_named(a, b_id)["online"]

    # A second computer claiming b's ID from another address is refused; b stays.
    impostor = RawClient(a.ip, a.port, b_id, source="127.0.0.97")
    impostor.send(to_all(online_line(b_id, "impostor")))
    # A line far over the limit ends that connection only.
    big = RawClient(a.ip, a.port, "00000000AB13", source="127.0.0.96")
    try:
        big.sock.sendall(b"x" * (65 * 1024 * 1024))
    except OSError:
        pass  # the master may close the connection while we still write
    time.sleep(1.0)
    assert peer_named(b, b_id)["name"] == "b"
    status_a = a.ctl("status")[1]
    assert b_id in status_a["clients"]
    assert b.ctl("status")[1]["joined"]
    for client in (hostile, impostor, big):
        client.close()
