// The settings of a hand-written SQLite connection in the benchmarks' raw sides: those the
// host's SQLite backend gives its own connection, so that both sides store and read alike.
#pragma once

namespace rawsqlite {

// Run in this order on a new connection.
inline constexpr const char* kSettings[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = NORMAL",
    "PRAGMA cache_size = -32768",
    "PRAGMA journal_size_limit = 67108864",
    "PRAGMA temp_store = MEMORY",
};

}  // namespace rawsqlite
