#pragma once

// This device's side of a cloud save: the settings, best scores and saved game as their
// controllers hold them, and the merged records written back through the same controllers.

#include "persistence/CloudSave.h"

namespace zt {

// The records as their files hold them (a missing one as a new record), the saved game none
// when no game waits to be resumed; the save was played when the last game ended.
CloudRecords DeviceCloudRecords();

// A device on which no game was ever played and no best score kept.
bool IsUnplayed(const CloudRecords& records);

// Writes the records through their controllers (which hold them from now on); a saved game the
// records lack is deleted. False, logged by the controllers, when a file could not be written.
bool StoreDeviceCloudRecords(const CloudRecords& records);

} // namespace zt
