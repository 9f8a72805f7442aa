// Tests of the record-module family: every add, modify and delete failure ends the program
// through the status check with the member's own where-text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/hostcontext.h"
#include "ics/icassm.h"
#include "ics/icaux.h"
#include "ics/icloc.h"
#include "ics/icmaster.h"
#include "ics/icsalesp.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

class ICRecFamTest : public ICDataTest {};

struct FailCase {
  const char* what;
  int16_t fileNo;
  std::function<void()> twice;   // adds the same record twice
  std::function<void()> modify;  // modifies with no current record
  std::function<void()> remove;  // deletes with no current record
  const char* addWhere;
  const char* modWhere;
  const char* delWhere;
};

void ExpectStop(const std::function<void()>& op, Status status, const char* where,
                const char* what) {
  ExpectFileFailure(op, status, where, what);
}

TEST_F(ICRecFamTest, FailuresEndTheProgramWithTheMembersText) {
  ICMasterRecord item{};
  item.ItemID = "X";
  ICAuxRecord aux{};
  aux.ItemID = "X";
  ICAssmRecord assm{};
  assm.AssemblyID = "K";
  assm.ComponentID = "X";
  ICLocRecord loc{};
  loc.LocationNo = 1;
  loc.LocationID = "A";
  ICSalespRecord sp{};
  sp.SalespersonID = "JD";
  const FailCase cases[] = {
      {"ICMASTER", 2, [&] { AddICMaster(item, 1); AddICMaster(item, 1); },
       [&] { ModICMaster(item, 1); }, [&] { DelICMaster(item, 1); }, "ICMaster", "ICMaster",
       "ICMaster"},
      {"ICAUX", 3, [&] { AddICAux(aux, 1); AddICAux(aux, 1); }, [&] { ModICAux(aux, 1); },
       [&] { DelICAux(aux, 1); }, "ICAux", "ICAux", "ICAux"},
      {"ICASM", 72, [&] { AddICAssm(assm, 1); AddICAssm(assm, 1); },
       [&] { ModICAssm(assm, 1); }, [&] { DelICAssm(assm, 1); }, "AddICAssm", "ModICAssm",
       "DelICAssm"},
      {"ICLOC", 6, [&] { AddICLoc(loc); AddICLoc(loc); }, [&] { ModICLoc(loc); },
       [&] { DelICLoc(loc); }, "icloc", "icloc", "icloc"},
      {"ICSALESP", 4, [&] { AddICSalesp(sp); AddICSalesp(sp); }, [&] { ModICSalesp(sp); },
       [&] { DelICSalesp(sp); }, "icsalesp", "icsalesp", "icsalesp"},
  };
  for (const FailCase& c : cases) {
    Open(c.fileNo, 1);
    ExpectStop(c.twice, kStatusDuplicateKey, c.addWhere, c.what);
    CloseAllICFiles();  // a fresh handle has no current record
    Open(c.fileNo, 1);
    ExpectStop(c.modify, kStatusNoCurrent, c.modWhere, c.what);
    ExpectStop(c.remove, kStatusNoCurrent, c.delWhere, c.what);
  }
}

TEST_F(ICRecFamTest, AFileNotOpenIsAFailureForWritesAndAStatusForReads) {
  ICMasterRecord item{};
  item.ItemID = "X";
  Status st = 0;
  ReadICMaster(item, 0, 1, st);
  EXPECT_EQ(st, kStatusNotOpen);
  ExpectStop([&] { AddICMaster(item, 1); }, kStatusNotOpen, "ICMaster", "unopened");
  // Key numbers outside 1 to 4 name no handle, even with the file and its neighbours in the
  // table open (key 5 of file 2 must not reach key 1 of file 3).
  Open(2, 1);
  Open(3, 1);
  for (int16_t key : {0, 5, -1}) {
    st = 0;
    ReadICMaster(item, 0, key, st);
    EXPECT_EQ(st, kStatusNotOpen) << key;
    ExpectStop([&] { AddICMaster(item, key); }, kStatusNotOpen, "ICMaster", "key out of range");
  }
}

}  // namespace
