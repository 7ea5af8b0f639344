"""The state file is never lost or left malformed."""
import random
import signal
import time
import xml.etree.ElementTree as ET


def test_corrupt_state_file_is_moved_aside_and_a_fresh_one_saved(make_node):
    node = make_node()
    node.data_dir.mkdir(exist_ok=True)
    (node.data_dir / "HoardwellInfo.dat").write_text("<bc><mbi>broken")
    node.start()
    node.wait_state("Running")
    node.ctl("exit")
    assert node.wait_exit(timeout=10) == 0
    aside = list(node.data_dir.glob("HoardwellInfo.dat.unreadable-*"))
    assert len(aside) == 1
    assert aside[0].read_text() == "<bc><mbi>broken"
    assert ET.parse(node.data_dir / "HoardwellInfo.dat").getroot().tag == "bc"


def test_kill_during_start_and_save_never_leaves_a_malformed_state_file(make_node):
    rng = random.Random(7)
    node = make_node()
    for _ in range(6):
        node.start()
        time.sleep(rng.uniform(0.3, 2.0))
        # Ask for the final save, then kill somewhere inside it.
        node.proc.send_signal(signal.SIGTERM)
        time.sleep(rng.uniform(0.0, 0.05))
        node.proc.send_signal(signal.SIGKILL)
        node.proc.wait(timeout=10)
        state = node.data_dir / "HoardwellInfo.dat"
        if state.exists():
            assert ET.parse(state).getroot().tag == "bc"
        assert not list(node.data_dir.glob("HoardwellInfo.dat.unreadable-*"))
