// Receipt benchmarks: storing a receipt of 999 details (SaveReceipt from the temporary lines
// into the permanent files), loading it back for change (LoadReceiptLines with the program's
// refresh of each line), and one key of a field edit on screen 2, handled by the program's own
// loop over the real form and drawn on a headless terminal.
//
// Each benchmark starts the program as workstation 1 on a fresh data set made from the
// example seed and ends it as the program ends; the data-set check must then find the data
// set clean, or the benchmark reports an error.
//
//   build/bench_brisel [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "brisel/brisel.h"
#include "brisel/rcfill.h"
#include "brisel/rclines.h"
#include "brisel/rcsave.h"
#include "brisel/rcvendor.h"
#include "frame/icmath.h"
#include "gls/glfincal.h"
#include "gls/glgenldg.h"
#include "gls/glstatus.h"
#include "host/dataset.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/locks.h"
#include "host/screen.h"
#include "host/station.h"
#include "host/sysinfo.h"
#include "host/terminal.h"
#include "host/windows.h"
#include "ics/icfile.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/ictrans.h"
#include "tools/icdata/iccheck.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icinput.h"
#include "tools/icdata/icseed.h"

using namespace host;

namespace {

// The receipt stored and loaded: one serialized line of kSerialPieces drills, each piece a
// detail of its own, and single-detail lines of hammers up to the 999 details a receipt may
// have; every line against order 4001 of the seed.
constexpr int kSerialPieces = 500;
constexpr int kReceiptDetails = 999;
constexpr int kHammerLines = kReceiptDetails - kSerialPieces;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_brisel: %s\n", what.c_str());
  std::exit(1);
}

Decimal10 Amount(const char* text) {
  Decimal10 d{};
  if (!DecimalFromText(text, d)) Fail(std::string("not an amount: ") + text);
  return d;
}

const SeedData& ExampleSeed() {
  static const SeedData seed = [] {
    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path();
    nlohmann::ordered_json json;
    SeedData built;
    std::string error;
    if (!ReadJsonFile(source / "tools/icdata/seed-example.json", json, error) ||
        !BuildSeed(json, built, error))
      Fail("seed: " + error);
    return built;
  }();
  return seed;
}

// A fresh data set from the example seed, left open.
std::string FreshDataSet(const char* name) {
  const std::string dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::string error;
  if (!CreateDataSet(dir, &ExampleSeed(), error)) Fail("data set: " + error);
  return dir;
}

// The program started on the open data set dir as the launcher starts it, in run mode
// runMode ("N" new receipts, "" change stored ones), on the seed's processing date.
void StartProgram(const std::string& dir, const char* runMode) {
  const uint16_t account[3] = {0, 0, 0};
  LocksOpen(dir);
  StationSet(1);
  SysInfoSet(runMode, DateOf(2026, 12, 21), account);
  InitReceiptEntry();
}

// The program ended as its clean-up ends it, and every file it had open closed, so that it
// can be started again in this process.
void StopProgram() {
  BriselCleanUp();
  CloseAllICFiles();
  Status ignored = kStatusOk;
  CloseGLFiles(ignored);
  CloseChartImage(ignored);
  CloseGLStatus(ignored);
  ClearRecord(GLFiscalCalendar);
  LocksClose();
}

// The data-set check on the open data set, then the data set closed and removed. An error
// for the benchmark when the check is not clean.
void CheckAndRemove(benchmark::State& state, const std::string& dir) {
  std::vector<std::string> problems;
  std::string error;
  if (!CheckDataSet(problems, error)) problems.push_back(error);
  DataSetClose();
  std::filesystem::remove_all(dir);
  if (problems.empty()) return;
  for (const std::string& p : problems) std::fprintf(stderr, "check: %s\n", p.c_str());
  state.SkipWithError("the data-set check is not clean");
}

// A line in use against order 4001 for item, in eaches.
ReceiptLine OrderLine(const char* item, const char* partNo, const char* description) {
  ReceiptLine line{};
  line.Detail.PONumber = PStr<8>::of("4001");
  line.Detail.ItemID = PStr<21>::of(item);
  line.Detail.PartNo = PStr<20>::of(partNo);
  line.ItemDescription = PStr<40>::of(description);
  line.Detail.UnitOfMeasure = PStr<4>::of("EA");
  line.Detail.UnitFactor = 1;
  line.InUse = 1;
  return line;
}

// The receipt of kReceiptDetails details keyed into CurHeader and its temporary lines, as
// screen 2 leaves it: the drills with their serial numbers in the serial-number file, the
// header's vendor and totals.
void KeyReceipt() {
  CheckICStatus(ICTransBegin(), "begin");
  CurHeader.Receipt.VendorNo = 100;
  CurHeader.Receipt.VendorName = PStr<40>::of("ACME TOOL SUPPLY");
  Decimal10 total = DecimalOf(0);

  ReceiptLine drills = OrderLine("DRILL-18V", "VD-18", "Cordless drill 18 V");
  drills.Serialized = 1;
  drills.Detail.QtyReceived = kSerialPieces;
  drills.UnitCost = Amount("70.00");
  drills.Detail.Extension = Amount("34999.99");  // shares of a cent more and a cent less
  int32_t lastBlock = 0;
  for (int first = 0; first < kSerialPieces; first += kSerialSlotsPerBlock) {
    SerialBlock block{};
    for (int s = 0; s < kSerialSlotsPerBlock && first + s < kSerialPieces; ++s)
      block.Serial[s].SerialNo.assign("SN" + std::to_string(100000 + first + s));
    AddSerialBlock(drills, block, lastBlock, lastBlock);
  }
  AddTRCDtl(drills);
  total = AddDec(total, drills.Detail.Extension);

  ReceiptLine hammers = OrderLine("HAMMER-16", "VH-16", "Claw hammer 16 oz");
  hammers.Detail.QtyReceived = 2;
  hammers.UnitCost = Amount("14.50");
  hammers.Detail.Extension = Amount("29.00");
  for (int i = 0; i < kHammerLines; ++i) {
    AddTRCDtl(hammers);
    total = AddDec(total, hammers.Detail.Extension);
  }
  CurHeader.Receipt.ReceiptsAmount = total;
  PrevHeader = CurHeader;
  CheckICStatus(ICTransCommit(), "commit");
}

// The details the stored receipt receiptNo holds (PermHeader bound to it afterwards).
int32_t StoredDetails(int32_t receiptNo) {
  ClearRecord(PermHeader);
  PermHeader.Receipt.ReceiptNo = receiptNo;
  Status status = kStatusOk;
  ReadRCHdr(PermHeader, kReadEqual, status);
  return status == kStatusOk ? PermHeader.DetailCount : -1;
}

void BM_SaveReceipt(benchmark::State& state) {
  const std::string dir = FreshDataSet("bench-brisel-save");
  StartProgram(dir, "N");
  for (auto _ : state) {
    state.PauseTiming();
    KeyReceipt();
    const int32_t receiptNo = CurHeader.Receipt.ReceiptNo;
    state.ResumeTiming();
    SaveReceipt(false, CurHeader, PermHeader);
    state.PauseTiming();
    if (StoredDetails(receiptNo) != kReceiptDetails) {
      state.SkipWithError("the receipt was not stored with every detail");
      break;
    }
    // Slot 1 bound afresh with no lines, as the store left it before the check read.
    ClearRecord(PermHeader);
    BeginRCHdr(PermHeader);
    ClearReceipt();
    NewReceiptDefaults();
    state.ResumeTiming();
  }
  StopProgram();
  CheckAndRemove(state, dir);
}
BENCHMARK(BM_SaveReceipt)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadReceiptLines(benchmark::State& state) {
  const std::string dir = FreshDataSet("bench-brisel-load");
  StartProgram(dir, "N");
  KeyReceipt();
  const int32_t receiptNo = CurHeader.Receipt.ReceiptNo;
  SaveReceipt(false, CurHeader, PermHeader);
  StopProgram();

  StartProgram(dir, "");
  for (auto _ : state) {
    state.PauseTiming();
    ClearReceipt();
    if (StoredDetails(receiptNo) != kReceiptDetails) {
      state.SkipWithError("no stored receipt");
      break;
    }
    LoadReceiptHeader();
    bool lost = false;
    int32_t details = 0;
    state.ResumeTiming();
    LoadReceiptLines(LinePage[1], PrevLinePage[1], RefreshLoadedLine, lost, details);
    state.PauseTiming();
    if (CurHeader.DetailCount != kReceiptDetails || details != kReceiptDetails || lost) {
      state.SkipWithError("the receipt did not load line for detail");
      break;
    }
    Status status = kStatusOk;
    FreeTRCDtls(status);
    CheckICStatus(status, "delalltrc");
    state.ResumeTiming();
  }
  StopProgram();
  CheckAndRemove(state, dir);
}
BENCHMARK(BM_LoadReceiptLines)->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- One key on screen 2 ------------------------------------------------------------------

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(CharKey(static_cast<uint8_t>(c)));
  return keys;
}

std::vector<Key> Named(std::initializer_list<KeyId> ids) {
  std::vector<Key> keys;
  for (KeyId id : ids) keys.push_back(NamedKey(id));
  return keys;
}

void Append(std::vector<Key>& keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

// A headless terminal that types a receipt of vendor 100 without an order up to the unit
// cost of its first line (received 7 hammers), then, one benchmark iteration a key, edits
// that unit cost over and over: a new cost typed, Down to the extension (the line extended
// again), Up back to the unit cost (the cost recomputed from the extension). Once the
// benchmark has run, it leaves the receipt (Escape, "Are You Sure? (Y/N)" Y).
class LineEditTerminal : public Terminal {
 public:
  explicit LineEditTerminal(benchmark::State& state) : state_(state) {
    using enum KeyId;
    for (const std::vector<Key>& part :
         {Named({Enter, Enter}), Typed("12/20/26"), Named({Enter, Enter}), Typed("100"),
          Named({Enter, Enter, Enter}), Typed("HAMMER-16"), Named({Enter, Enter, Enter}),
          Typed(std::to_string(kReceived)), Named({Enter})})
      Append(prefix_, part);
    for (int i = 0; i < 2; ++i) {
      Append(cycle_, Typed(kCosts[i]));
      cycle_.push_back(NamedKey(KeyId::Down));
      cycle_.push_back(NamedKey(KeyId::Up));
      cost_[i] = Amount(kCosts[i]);
      extension_[i] = MulDec(cost_[i], LongToDec(kReceived));
    }
    leave_ = {NamedKey(KeyId::Esc), CharKey('Y'), NamedKey(KeyId::Enter)};
  }

  Key ReadKey(VirtualScreen&) override {
    if (next_ < prefix_.size()) return prefix_[next_++];
    if (!leaving_) {
      const size_t at = (next_ - prefix_.size()) % cycle_.size();
      if (at % kKeysPerEdit == 0 && !OnUnitCost(at / kKeysPerEdit)) {
        state_.SkipWithError("the keys did not edit the unit cost of line 1");
        leaving_ = true;
      } else if (state_.KeepRunning()) {
        ++next_;
        return cycle_[at];
      } else {
        leaving_ = true;
      }
    }
    if (left_ < leave_.size()) return leave_[left_++];
    Fail("the receipt was not left");
  }

 private:
  static constexpr const char* kCosts[] = {"14.50", "15.25"};
  static constexpr size_t kKeysPerEdit = 7;  // five characters, Down, Up
  static constexpr int32_t kReceived = 7;

  // Before edit number edit (0 or 1) of the cycle: the cursor is on page line 1's unit cost,
  // which carries the cost the other edit typed, and the line's extension follows from it.
  bool OnUnitCost(size_t edit) const {
    if (CurField != kFLineUnitCost || CurLine != 1) return false;
    if (next_ == prefix_.size()) return true;  // no cost typed yet
    const size_t last = 1 - edit;
    return LinePage[1].UnitCost == cost_[last] && LinePage[1].Detail.Extension == extension_[last];
  }

  benchmark::State& state_;
  Decimal10 cost_[2], extension_[2];
  std::vector<Key> prefix_, cycle_, leave_;
  size_t next_ = 0, left_ = 0;
  bool leaving_ = false;
};

void BM_LineEditKey(benchmark::State& state) {
  const std::string dir = FreshDataSet("bench-brisel-key");
  Screen().Clear();
  WinReset();
  FormReset();
  KeyLineBegin();
  TerminalInstall(std::make_unique<LineEditTerminal>(state));
  StartProgram(dir, "N");
  EditReceipt();
  if (!LeaveReceipt) state.SkipWithError("the receipt was not left");
  StopProgram();
  TerminalInstall(nullptr);
  CheckAndRemove(state, dir);
}
// One run of the program: the iterations are the keys of its field edits.
BENCHMARK(BM_LineEditKey)->Unit(benchmark::kMicrosecond)->Iterations(7000);

}  // namespace

BENCHMARK_MAIN();
