"""A member that speaks the raw transfer protocol and lies about paths, owners and sizes:
nothing is read or written outside what the rules allow."""
import json
import os
import socket
import time

from test_election import is_master, joined_to
from test_hostile_client import RawClient, jstr, envelope, online_line, to_all, peer_named

HOSTILE_ID = "00000000CD34"
HOSTILE_IP = "127.0.0.98"


def transfer_conn(node, conn_type):
    """Opens a file-data connection to `node` from the hostile address; returns (socket, reader)
    after the pool has taken it, or None when it was refused."""
    sock = socket.create_connection((node.ip, node.port), timeout=10, source_address=(HOSTILE_IP, 0))
    reader = sock.makefile("rb")

    def readline():
        return reader.readline().decode(errors="replace").rstrip("\r\n")

    assert readline() == "OK"
    sock.sendall(jstr({"ConnEdiiton": 13, "ConnType": conn_type}).encode() + b"\r\n")
    assert readline() == "OK"
    assert readline() == "OK", "no free transfer thread took the connection"
    return sock, readline


def request(msg_type, **fields):
    base = {"PcID": HOSTILE_ID, "Position": 0, "FileSize": 10, "FileTime": "46000"}
    base.update(fields)
    return envelope(msg_type, jstr(base))


def upload_answer(node, line):
    """Sends a "Backup" request; returns the receiver's preparation line ("" when it closed)."""
    sock, readline = transfer_conn(node, "UploadFile")
    try:
        sock.sendall(line.encode() + b"\r\n")
        return readline()
    except OSError:
        return ""
    finally:
        sock.close()


def download_answer(node, line):
    """Sends a download request, says "OK" and "0" (no MD5) as the receiver; returns what the
    sender answers for the first chunk ("" when it closed)."""
    sock, readline = transfer_conn(node, "DownloadFile")
    try:
        sock.sendall(line.encode() + b"\r\n")
        sock.sendall(b"OK\r\n0\r\n")
        return readline()
    except OSError:
        return ""
    finally:
        sock.close()


def test_hostile_transfer_requests_touch_nothing_outside(make_node, tmp_path):
    a = make_node("a")
    a.start()
    a_id = a.wait_status(is_master, "a becoming its own master")["computer_id"]
    b = make_node("b")
    b.configure("b", advance_to=(a.ip, a.port),
                settings=["chkIsShare=1", f"edtSharePath={b.data_dir / 'cloud'}", "edtMaxSpace=1000",
                          "edtMinSpace=0"]).start()
    b.wait_status(joined_to(a_id), "b joining a")

    # The hostile member joins with its true address, so its requests pass the sender check
    # and reach the path rules.
    hostile = RawClient(a.ip, a.port, HOSTILE_ID, source=HOSTILE_IP)
    time.sleep(0.5)
    hostile.send(to_all(online_line(HOSTILE_ID, "hostile").replace("127.0.0.99", HOSTILE_IP)))
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not (peer_named(b, HOSTILE_ID) or {}).get("online"):
        time.sleep(0.2)
    assert (peer_named(b, HOSTILE_ID) or {}).get("online"), "the hostile member never came online on b"

    outside = tmp_path / "outside.txt"
    secret = tmp_path / "secret.txt"
    secret.write_text("not for peers")
    escape = "/" + "/".join([".."] * 12) + str(outside)
    refused_uploads = {
        "dot-dot": request("Backup", UpFilePath=escape),
        "relative": request("Backup", UpFilePath="../../outside.txt"),
        "windows dot-dot": request("Backup", UpFilePath="C:\\..\\..\\..\\outside.txt"),
        "another owner": request("Backup", PcID=a_id, UpFilePath=str(tmp_path / "x.txt")),
        "negative size": request("Backup", FileSize=-5, UpFilePath=str(tmp_path / "y.txt")),
        "position past size": request("Backup", Position=20, FileSize=10, UpFilePath=str(tmp_path / "z.txt")),
    }
    for case, line in refused_uploads.items():
        answer = upload_answer(b, line)
        assert answer in ("Cancel", ""), f"{case}: {answer!r}"

    refused_downloads = {
        "another owner's copies": request("Restore", FilePath=str(secret), DownFilePath="/tmp/x",
                                          BackupFilePcID=a_id, FileSize=secret.stat().st_size),
        "dot-dot in the cloud": request("BackupSearch", FilePath="/../../../../" + str(secret).lstrip("/"),
                                        DownFilePath="/tmp/x", BackupFilePcID=HOSTILE_ID,
                                        FileSize=secret.stat().st_size),
        "a file that is no backup item": request("SourceSearch", FilePath=str(secret), DownFilePath="/tmp/x",
                                                 FileSize=secret.stat().st_size),
    }
    for case, line in refused_downloads.items():
        answer = download_answer(b, line)
        assert answer in ("Cancel", ""), f"{case}: {answer!r}"

    assert not outside.exists()
    cloud = b.data_dir / "cloud"
    written = [p for p in cloud.rglob("*") if p.is_file()] if cloud.exists() else []
    assert not written, written
    # b still serves the group.
    assert b.ctl("status")[0] == 0
    hostile.close()
