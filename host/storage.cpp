// The host's file services (first stand-in: every service fails until the storage lands).
#include "host/storage.h"

namespace host {

Status FileDefine(const FileDef&) { return kStatusNotOpen; }
Status FileDefinition(std::string_view, FileDef&) { return kStatusNotOpen; }
Status FileList(std::vector<std::string>& names) { names.clear(); return kStatusNotOpen; }
void KeyedOpen(Status& st, PStrArg, int16_t, int16_t, Handle& h) { st = kStatusNotOpen; h = -1; }
void KeyedAdd(Status& st, Handle, const void*) { st = kStatusNotOpen; }
void KeyedRead(Status& st, Handle, void*, int16_t) { st = kStatusNotOpen; }
void KeyedModify(Status& st, Handle, const void*) { st = kStatusNotOpen; }
void KeyedDelete(Status& st, Handle) { st = kStatusNotOpen; }
void KeyedClose(Status& st, Handle) { st = kStatusNotOpen; }
Status KeyedKeyOf(Handle, const void*, std::string& key) { key.clear(); return kStatusNotOpen; }
void RecCreate(Status& st, PStrArg, int16_t) { st = kStatusNotOpen; }
void RecOpen(Status& st, PStrArg, Handle& h) { st = kStatusNotOpen; h = -1; }
void RecAdd(Status& st, Handle, const void*, int32_t& n) { st = kStatusNotOpen; n = -1; }
void RecRead(Status& st, Handle, int32_t, void*) { st = kStatusNotOpen; }
void RecWrite(Status& st, Handle, int32_t, const void*) { st = kStatusNotOpen; }
void RecClose(Status& st, Handle) { st = kStatusNotOpen; }
bool FileExists(PStrArg) { return false; }
void FileDelete(Status& st, PStrArg) { st = kStatusNotOpen; }
void TransBegin(Status& st) { st = kStatusNotOpen; }
void TransCommit(Status& st) { st = kStatusNotOpen; }
void TransAbort(Status& st) { st = kStatusNotOpen; }
bool TransActive() { return false; }

}  // namespace host
