// Damage to a data set, made past the file services.
#include "host/testing/damage.h"

#include <sqlite3.h>

#include "host/filedef.h"

namespace host {

// Opens data.db on a connection of its own, finds the file's id and definition in host_files, then
// shortens rec in table "f" plus that id with one UPDATE chosen by the file's kind.
Status CutStoredRecord(const std::string& dir, std::string_view name, int64_t place,
                       int length) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir + "/data.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, so it must be closed here
    // too.
    sqlite3_close_v2(db);
    return kStatusIoError;
  }
  sqlite3_busy_timeout(db, 5000);
  Status st = kStatusNotFound;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, def FROM host_files WHERE name = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  std::string sql;
  if (sqlite3_step(s) == SQLITE_ROW) {
    std::string table = "f" + std::to_string(sqlite3_column_int64(s, 0));
    FileDef def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    if (FileDefParse(name, text == nullptr ? "" : text, def) != kStatusOk) {
      st = kStatusIoError;
    } else if (def.Kind == kFileRecord) {
      sql = "UPDATE " + table + " SET rec = substr(rec, 1, ?2) WHERE n = ?1";
    } else {
      // OFFSET skips place rows, so place 2 cuts the third; id settles the order among equal k1
      // values.
      sql = "UPDATE " + table + " SET rec = substr(rec, 1, ?2) WHERE id = (SELECT id FROM " +
            table + " ORDER BY k1, id LIMIT 1 OFFSET ?1)";
    }
  }
  sqlite3_finalize(s);
  // An empty sql means the lookup already settled st.
  if (!sql.empty()) {
    s = nullptr;
    st = kStatusIoError;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_int64(s, 1, place);
      sqlite3_bind_int(s, 2, length);
      // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count tells a
      // missing record apart.
      if (sqlite3_step(s) == SQLITE_DONE)
        st = sqlite3_changes(db) == 1 ? Status{kStatusOk} : Status{kStatusNotFound};
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return st;
}

}  // namespace host
