"""One instance's life: start, status, single instance, exit with the final save."""
import os
import re
import signal
import subprocess
import time
import xml.etree.ElementTree as ET

from conftest import BIN

AREA_NODES = {
    "mbi": ["bph"], "mbrni": ["rbnh"], "mcpi": ["cph"], "mcrni": ["rcnh"], "mnpi": ["nph"],
    "msdi": ["sdfh"], "mrfi": ["rih"], "mlbsi": ["lbsl"], "mdti": ["dtl"],
    "mfri": ["frl", "frcl"], "mfsi": ["fsl", "fscl"], "mspi": ["spl", "sdl", "shl", "sfl"],
}


def read_state(data_dir):
    return ET.parse(data_dir / "HoardwellInfo.dat").getroot()


def test_start_status_second_start_and_exit_with_final_save(make_node):
    node = make_node().start()
    status = node.wait_state("Running")
    assert re.fullmatch(r"[0-9A-F]{12}", status["computer_id"])
    assert status["data_folder"] == str(node.data_dir)
    assert status["network_mode"] == "Local"
    assert status["version"]

    # A second start with the same data folder hands over and ends at once.
    second = subprocess.run([BIN, "--headless", "--data-dir", str(node.data_dir)],
                            capture_output=True, text=True, timeout=10)
    assert second.returncode == 0
    assert node.proc.poll() is None

    started = time.monotonic()
    code, reply, _ = node.ctl("exit")
    assert code == 0
    assert node.wait_exit(timeout=10) == 0
    assert time.monotonic() - started < 3.0

    root = read_state(node.data_dir)
    assert root.tag == "bc"
    for area, lists in AREA_NODES.items():
        area_node = root.find(area)
        assert area_node is not None, area
        for name in lists:
            assert area_node.find(name) is not None, f"{area}/{name}"
    destination = str(node.data_dir / "Hoardwell.LocalBackup")
    keys = [cn.get("k") for cn in root.find("mdti/dtl").findall("cn")]
    assert keys == [destination]
    assert root.find("mdti/iad").text == "0"
    assert os.path.isdir(destination)
    assert (node.data_dir / "HoardwellConfig.dat").is_file()


def test_sigterm_runs_exit_with_the_final_save(make_node):
    node = make_node().start()
    node.wait_state("Running")
    started = time.monotonic()
    node.proc.send_signal(signal.SIGTERM)
    assert node.wait_exit(timeout=10) == 0
    assert time.monotonic() - started < 3.0
    assert read_state(node.data_dir).tag == "bc"


def test_instances_with_other_data_folders_run_side_by_side_with_their_own_ids(make_node):
    a = make_node("a").start()
    b = make_node("b").start()
    id_a = a.wait_state("Running")["computer_id"]
    id_b = b.wait_state("Running")["computer_id"]
    assert id_a != id_b
    # The ID is kept: a restart reports the same one.
    a.ctl("exit")
    a.wait_exit(timeout=10)
    a.start()
    assert a.wait_state("Running")["computer_id"] == id_a


def test_ctl_without_instance_fails_clearly(tmp_path):
    proc = subprocess.run([BIN, "ctl", "--data-dir", str(tmp_path), "status"],
                          capture_output=True, text=True, timeout=10)
    assert proc.returncode == 2
    assert "No Hoardwell instance" in proc.stderr


def test_unknown_first_parameter_is_refused(tmp_path):
    proc = subprocess.run([BIN, "x", "--headless", "--data-dir", str(tmp_path)],
                          capture_output=True, text=True, timeout=10)
    assert proc.returncode != 0
