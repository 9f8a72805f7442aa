// Terminal benchmarks, headless: one field edit round trip (per key), a full repaint of a
// form with its snapshot text, and the first page of a pick list over 1,000,000 records
// against one over 10.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/decimal.h"
#include "host/forms.h"
#include "host/lists.h"
#include "host/screen.h"
#include "host/storage.h"
#include "host/terminal.h"

using namespace host;

namespace {

// A terminal that gives the same keys over and over.
class CycleTerminal : public Terminal {
 public:
  explicit CycleTerminal(std::vector<Key> keys) : keys_(std::move(keys)) {}
  Key ReadKey(VirtualScreen&) override {
    // Counts each key handed out, so a benchmark can divide its time by keys rather than by edits.
    ++count_;
    // The index wraps at the end of the list, so the keys must not be empty: the remainder by a
    // size of zero is undefined.
    return keys_[next_++ % keys_.size()];
  }
  long Count() const { return count_; }

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
  long count_ = 0;
};

// A form of 40 labels and 40 amount and text fields over rows 2 to 24.
struct BigForm {
  std::vector<std::string> texts;
  LabelEntry labels[40];
  FieldEntry fields[40];
  ValueEntry values[40];
  Decimal10 amounts[20];
  PStr<30> names[20];
  ScreenBlock block{};

  BigForm() {
    // The labels keep bare c_str() pointers, so every text is added before the first pointer is
    // taken; a later push_back could reallocate the vector and leave them dangling.
    for (int i = 0; i < 40; ++i) texts.push_back("Label number " + std::to_string(i) + "......");
    for (int i = 0; i < 40; ++i) {
      // Twenty rows in two halves: i = 25 gives row 7, column 41, with its field at column 63.
      uint8_t row = static_cast<uint8_t>(2 + i % 20);
      uint8_t col = static_cast<uint8_t>(i < 20 ? 1 : 41);
      labels[i] = LabelEntry{col, row, 1, 1, 20, 58, texts[i].c_str()};
      // Even entries are amounts and odd ones text, each kind with its own array of 20: i = 6 uses
      // amounts[3], i = 7 uses names[3].
      bool amount = i % 2 == 0;
      fields[i] = FieldEntry{static_cast<uint8_t>(col + 22), row, 1, static_cast<uint8_t>(amount ? 12 : 16),
                             static_cast<uint16_t>(370 + i), 0, amount ? kFmtAmount : kFmtText, 0, {}};
      if (amount) {
        fields[i].Param.Places = 2;
        amounts[i / 2] = DecimalOf(i * 1000 + 17);
        values[i] = ValueEntry{&amounts[i / 2], &amounts[i / 2]};
      } else {
        names[i / 2].assign("Name " + std::to_string(i));
        values[i] = ValueEntry{&names[i / 2], &names[i / 2]};
      }
    }
    // The counts are stored less one, so 39 stands for 40 entries. The block points into this same
    // object, so a copied or moved BigForm would still refer to the original's arrays.
    block.LabelCountLess1 = 39;
    block.LabelTable = labels;
    block.FieldCountLess1 = 39;
    block.FieldTable = fields;
    block.ValueTable = values;
  }
};

void BM_FieldEditRoundTrip(benchmark::State& state) {
  auto term = std::make_unique<CycleTerminal>(std::vector<Key>{
      CharKey('1'), CharKey('2'), CharKey('.'), CharKey('5'), NamedKey(KeyId::Enter)});
  // Ownership goes to TerminalInstall on the next line; this plain pointer is kept to read the
  // count, which must happen before the terminal is replaced at the end.
  CycleTerminal* t = term.get();
  TerminalInstall(std::move(term));
  BigForm form;
  uint16_t status;
  ScreenBegin(status, form.block);
  int16_t key;
  for (auto _ : state) {
    // Field 0 is an amount, which suits the keys 1 2 . 5, and the closing Enter ends the edit, so
    // each pass begins again at the first key.
    FieldEdit(form.block, 0, key);
    benchmark::DoNotOptimize(form.amounts[0]);
  }
  // Time per key: the edit's time divided over the keys it read.
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(t->Count()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  TerminalInstall(nullptr);
}
BENCHMARK(BM_FieldEditRoundTrip);

void BM_FullRepaint(benchmark::State& state) {
  BigForm form;
  uint16_t status;
  for (auto _ : state) {
    ScreenBegin(status, form.block);
    std::string snap = Screen().Text();
    benchmark::DoNotOptimize(snap.data());
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// offset 0: PStr of 10 code (key 1); 11: Decimal10 price; 21: 32-bit number; 25..63 filler.
struct ListRecord {
  PStr<10> Code;
  Decimal10 Price;
  I32 Number;
  uint8_t Filler[39];
};
// The key segment and the list columns use the literal offsets 0, 11 and 21, so padding must not
// creep in: 11 + 10 + 4 + 39 = 64.
static_assert(sizeof(ListRecord) == 64);

std::string g_root;

void MakeFile(const char* name, int count) {
  FileDef def;
  def.Name = name;
  def.RecordLength = sizeof(ListRecord);
  // The 11 bytes cover the whole Code field, its length byte and 10 characters.
  def.Keys = {KeyDef{{KeySegment{0, 11, kSegPText, true}}, true}};
  FileDefine(def);
  Status st;
  Handle h;
  KeyedOpen(st, name, 1, kOpenNormal, h);
  TransBegin(st);
  for (int i = 0; i < count; ++i) {
    ListRecord r{};
    char code[12];
    // Zero padding makes text order agree with numeric order; 999999 becomes C00999999, nine
    // characters, within the ten Code holds.
    std::snprintf(code, sizeof code, "C%08d", i);
    r.Code.assign(code);
    r.Price = DecimalOf(i);
    r.Number = i;
    KeyedAdd(st, h, &r);
  }
  TransCommit(st);
  KeyedClose(st, h);
}

void ListSetUp() {
  // The library may call a benchmark function several times, so a filled g_root marks the files as
  // already built.
  if (!g_root.empty()) return;
  char tmpl[] = "/tmp/bench_terminal.XXXXXX";
  g_root = mkdtemp(tmpl);
  DataSetCreate(g_root + "/ds");
  MakeFile("SMALL", 10);
  MakeFile("LARGE", 1000000);
}

void FirstPage(benchmark::State& state, const char* file) {
  ListSetUp();
  TerminalInstall(std::make_unique<CycleTerminal>(std::vector<Key>{NamedKey(KeyId::Esc)}));
  ListColumn columns[3] = {{{}, 1, 10, {}}, {{}, 13, 12, {}}, {{}, 27, 9, {}}};
  columns[0].Offset = 0;
  columns[0].Type = kListText;
  columns[1].Offset = 11;
  columns[1].Type = kListAmount;
  columns[2].Offset = 21;
  columns[2].Type = kListInt32;
  ListRecord low{}, high{};
  // '~' sorts after the digits, so the bounds take in C00000000 to C00009999: all ten records of
  // SMALL and the first 10,000 of LARGE.
  low.Code.assign("C0000");
  high.Code.assign("C0000~");
  for (auto _ : state) {
    uint8_t result = 0;
    ListPick(file, 1, 3, "Code        Price        Number", columns, 2, 4, 78, 21, &low, &high, result);
    // Esc is the only key supplied, so another result means the list ended some other way and its
    // time would mean nothing.
    if (result != kListEscape) state.SkipWithError("the list did not show");
  }
  TerminalInstall(nullptr);
}

void BM_ListFirstPage10(benchmark::State& state) { FirstPage(state, "SMALL"); }
void BM_ListFirstPage1M(benchmark::State& state) { FirstPage(state, "LARGE"); }
BENCHMARK(BM_ListFirstPage10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFirstPage1M)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // g_root stays empty when a filter leaves out the list benchmarks; otherwise the data set is
  // closed before its directory is removed.
  if (!g_root.empty()) {
    DataSetClose();
    std::filesystem::remove_all(g_root);
  }
  return 0;
}
