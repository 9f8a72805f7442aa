// Server data set names taken apart: what reaches libpq, the data set, and what is refused.
#include "host/internal/pg_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(PgDataSetName, TakenApartOrRefusedWithoutRepeatingAPassword) {
  const struct {
    const char* name;
    const char* conninfo;  // null: refused
    const char* dataSet;
    const char* says;  // a part of the refusal
  } cases[] = {
      {"postgresql://clerk@db.example:5433/store?dataset=Main",
       "postgresql://clerk@db.example:5433/store", "main", ""},
      {"postgres://db.example/store?sslmode=require&dataset=north_2&connect_timeout=5",
       "postgres://db.example/store?sslmode=require&connect_timeout=5", "north_2", ""},
      {"postgresql://ics@%2Ftmp%2Fsock/postgres?dataset=t1",
       "postgresql://ics@%2Ftmp%2Fsock/postgres", "t1", ""},
      {"postgresql://clerk:s3cret@db.example/store?dataset=main", nullptr, "", "password"},
      {"postgresql://clerk@db.example/store?password=s3cret&dataset=main", nullptr, "", "password"},
      {"postgresql://clerk@db.example/store", nullptr, "", "dataset=NAME"},
      {"postgresql://clerk@db.example/store?dataset=", nullptr, "", "dataset=NAME"},
      {"postgresql://db.example/store?dataset=x%22y", nullptr, "", "letters, digits and _"},
      {"postgresql://db.example/store?dataset=9lives", nullptr, "", "starting with a letter"},
      {"/srv/data", nullptr, "", "postgresql://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PgDataSetName out;
    std::string error;
    bool ok = PgDataSetNameParse(c.name, out, error);
    EXPECT_EQ(ok, c.conninfo != nullptr) << error;
    if (ok) {
      EXPECT_EQ(out.Conninfo, c.conninfo);
      EXPECT_EQ(out.DataSet, c.dataSet);
    } else {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace host
