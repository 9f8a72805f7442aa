// Private to the record, item ID, list and purchase-order modules: the services of the
// inventory file layer and the chain manager that they call, held here until those modules
// are on main. The file-layer stand-ins work (a handle table over the host's files for the
// catalogue numbers these modules use); the chain-manager stand-ins fail with status 103.
#pragma once

#include <cstdint>

#include "host/fields.h"
#include "host/status.h"
#include "host/text.h"

namespace icstandin {

int16_t ICHandle(int16_t fileNo, int16_t keyNo);
void OpenICFile(host::Status& status, int16_t fileNo, int16_t keyNo);
void CloseAllICFiles();
// Does nothing for status 0; otherwise ends the program (ReturnToHost, file failure) after
// noting status and where for LastFailure.
void CheckICStatus(host::Status status, host::PStrArg where);
void LastFailure(host::Status& status, host::PStr<80>& where);  // tests only
void ICFilePath(int16_t fileNo, host::PStr<81>& path);
int16_t ItemIDLength();
void SetItemIDLength(int16_t length);  // tests only

void InitBatching(host::Status& status, int16_t header1, int16_t detail1, int16_t header2,
                  int16_t detail2);
void BeginDetails(host::Status& status, void* header, int16_t slot);
void ReadBatchHeader(host::Status& status, int16_t slot, void* header, int16_t mode);
void AddBatchHeader(host::Status& status, int16_t slot);
void ModBatchHeader(host::Status& status, int16_t slot);
void DelBatchHeader(host::Status& status, int16_t slot);
void AppendDetail(host::Status& status, int16_t slot, void* line);
void GetDetail(host::Status& status, int16_t slot, void* line, int16_t mode, int16_t position,
               int32_t& recNo);
void UpdateDetail(host::Status& status, int16_t slot, void* line, int16_t position);
void DeleteDetail(host::Status& status, int16_t slot, int16_t position);
void FreeAllDetails(host::Status& status, int16_t slot);
void EndBatching(host::Status& status);

}  // namespace icstandin
