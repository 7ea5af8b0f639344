// Posting to the queues network backup talks to: its model, its state-file
// front, its face front, its board and the main window's face. A queue that
// does not exist (before start-up or in a test that leaves it out) drops the
// command. Thread-safe.
#pragma once

#include "core/change_queue/change_info.h"

namespace hw::BackupPost {

void Model(ChangePtr command);
void ModelFront(ChangePtr command);  // ahead of the commands already waiting
void Xml(ChangePtr command);
void Face(ChangePtr command);
void Board(ChangePtr command);
void MainForm(ChangePtr command);

}  // namespace hw::BackupPost
