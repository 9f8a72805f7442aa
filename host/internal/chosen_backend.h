// The backend the file services use by default: SQLite for a data set directory, the server's
// for a server data set name (host/internal/pg_backend.h), chosen afresh by every Create and
// Open from the name it is given; every other call goes to the backend chosen last.
#pragma once

#include <memory>

#include "host/internal/storage_backend.h"

namespace host {

std::unique_ptr<StorageBackend> MakeChosenBackend();

}  // namespace host
