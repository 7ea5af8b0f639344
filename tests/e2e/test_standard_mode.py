"""Standard mode: instances find each other through a group account kept by
hoardwell-groupd on loopback; a refused account or a missing service address
leaves an instance working alone, with a clear message."""
import json
import os
import re
import subprocess

import pytest

_BUILD = os.path.join(os.path.dirname(__file__), "../../build")
GROUPD = os.environ.get("HOARDWELL_GROUPD", os.path.join(_BUILD, "src/groupd/hoardwell-groupd"))
ENCIPHER = os.environ.get("HOARDWELL_ENCIPHER", os.path.join(_BUILD, "tests/e2e/tools/hw_e2e_encipher"))

ACCOUNT = "Smith & Sons"
PASSWORD = "right horse"
WRONG_PASSWORD_TEXT = "Password is incorrect.Please input password again."
NO_SERVICE_TEXT = "The group web service address is not set; Standard mode is unavailable."


def is_master(status):
    return status.get("master_id") == status["computer_id"] and status.get("joined")


def joined_to(master_id):
    return lambda status: status.get("master_id") == master_id and status.get("joined")


def require(tool):
    if not os.access(tool, os.X_OK):
        pytest.skip(f"{tool} is not built")


@pytest.fixture
def groupd(tmp_path):
    """A group web service on 127.0.0.1 with one account; yields its base address."""
    require(GROUPD)
    accounts = tmp_path / "groupd-accounts"
    added = subprocess.run([GROUPD, "add-account", "--accounts", str(accounts), ACCOUNT],
                           input=PASSWORD + "\n", capture_output=True, text=True, timeout=60)
    assert added.returncode == 0, added.stderr
    proc = subprocess.Popen([GROUPD, "--accounts", str(accounts), "--listen", "127.0.0.1:0"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        line = proc.stdout.readline()
        found = re.search(r"listening on (127\.0\.0\.1:\d+)", line)
        assert found, f"hoardwell-groupd did not start: {line!r} {proc.stderr.read() if proc.poll() is not None else ''}"
        yield "http://" + found.group(1)
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def standard_node(make_node, name, service_url, password=PASSWORD):
    """A node in Standard mode with the group account; its password is enciphered with a
    cipher key of the test's own, as the program keeps it."""
    require(ENCIPHER)
    node = make_node(name)
    settings = node.data_dir / "HoardwellConfig.dat"
    text = settings.read_text()
    text = text[:text.index("[NetworkMode]")]
    key = node.data_dir / "cipher.key"
    key.write_text(f"e2e-{name}-key\n")
    key.chmod(0o600)
    cipher = subprocess.run([ENCIPHER, str(node.data_dir), password], capture_output=True, text=True,
                            timeout=30, check=True).stdout.strip()
    lines = [f"edtWebServiceUrl={service_url}", "lvStandard=1",
             "[lvStandard0]", f"AccountName={ACCOUNT}", f"AccountPassword={cipher}",
             "[NetworkMode]", "SelectedMode=Standard", f"SelectStr={ACCOUNT}"]
    settings.write_text(text + "\n".join(lines) + "\n")
    return node


def day_log(node):
    folder = node.data_dir / "Log"
    return "".join(p.read_text(errors="replace") for p in folder.glob("*.txt")) if folder.is_dir() else ""


def shows(node, text):
    """The message is in the status reply or in the day log."""
    code, status, _ = node.ctl("status")
    return (code == 0 and text in json.dumps(status, ensure_ascii=False)) or text in day_log(node)


def test_three_instances_join_one_group_through_the_group_service(make_node, groupd):
    a = standard_node(make_node, "a", groupd).start()
    master = a.wait_status(is_master, "a becoming its own master")["computer_id"]
    b = standard_node(make_node, "b", groupd).start()
    b.wait_status(joined_to(master), "b joining a")
    c = standard_node(make_node, "c", groupd).start()
    c.wait_status(joined_to(master), "c joining a")

    a_status = a.wait_status(lambda s: len(s.get("clients", [])) == 3, "all three joined on the master")
    ids = {master, b.ctl("status")[1]["computer_id"], c.ctl("status")[1]["computer_id"]}
    assert set(a_status["clients"]) == ids
    for node in (a, b, c):
        assert PASSWORD not in day_log(node)


def test_a_wrong_password_leaves_the_instance_alone_with_a_clear_message(make_node, groupd):
    a = standard_node(make_node, "a", groupd).start()
    master = a.wait_status(is_master, "a becoming its own master")["computer_id"]
    w = standard_node(make_node, "w", groupd, password="wrong horse").start()
    alone = w.wait_status(is_master, "w working alone as its own master")
    assert alone["computer_id"] != master
    assert shows(w, WRONG_PASSWORD_TEXT)
    assert "wrong horse" not in day_log(w)
    assert alone["computer_id"] not in a.ctl("status")[1].get("clients", [])


def test_without_a_service_address_standard_mode_works_alone(make_node):
    lone = standard_node(make_node, "lone", "").start()
    lone.wait_status(is_master, "lone working alone as its own master")
    assert shows(lone, NO_SERVICE_TEXT)
