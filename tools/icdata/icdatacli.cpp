// The data-set tool's verbs.
#include "tools/icdata/icdatacli.h"

#include <ostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/version.h"
#include "ics/icfiledefs.h"
#include "tools/icdata/iccheck.h"
#include "tools/icdata/iccsv.h"
#include "tools/icdata/icdemo.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icexport.h"
#include "tools/icdata/icinput.h"
#include "tools/icdata/icseed.h"

using Json = nlohmann::ordered_json;

namespace {

// Turns a command line into one verb run on a data set and gives back the exit status. IcdataMain
// parses the arguments into local strings, checks the data set names and dates, and hands over to
// one function for the verb given. Most of those functions work on the data set the process has
// open, so they open it, do the work, close it and then report. Load converts its whole input
// before it opens the data set. Errors go to err with status 2, while problems that a check finds
// in the data go to out with status 1.
constexpr int kExitDone = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUnusable = 2;

// Reads a CSV load file into the JSON form of its records (a single-record file takes its
// one data row as the object).
bool ReadCsv(const std::string& path, const FileSchema& schema, Json& value, std::string& error) {
  std::string text;
  if (!ReadInputFile(path, text, error)) return false;
  std::vector<std::vector<std::string>> rows;
  if (!CsvParse(text, rows, error)) {
    error = path + ": " + error;
    return false;
  }
  // An empty file may come back as no rows and an empty first line as one row of one empty field.
  // Both are refused here, so rows[0] is a real header when CsvToRecords gets it.
  if (rows.empty() || (rows[0].size() == 1 && rows[0][0].empty())) {
    error = path + ": no header row of field names (the first line is empty)";
    return false;
  }
  if (!CsvToRecords(schema, rows, value, error)) return false;
  // CsvToRecords gives a list, but a one-record file is built from an object: one data row
  // [{"SetupLevel": 1}] becomes {"SetupLevel": 1}. With no data row or several the list stays as
  // it is.
  if (schema.shape == FileShape::Single && value.size() == 1) value = Json(value[0]);
  return true;
}

// Without --seed the feed stays as default-constructed and is passed on like that.
int Init(const std::string& dir, const std::string& seedPath, std::ostream& err) {
  std::string error;
  SeedFeed feed;
  if (!seedPath.empty()) {
    // Holds seedPath by reference, so the feed must not be kept beyond this call.
    feed = [&seedPath](const SeedSink& sink, std::string& why) {
      return ReadSeed(seedPath, sink, why);
    };
  }
  if (!CreateSeededDataSet(dir, feed, error)) {
    err << "icdata init: " << error << '\n';
    return kExitUnusable;
  }
  host::DataSetClose();
  return kExitDone;
}

// After true the data set is open and the caller must close it; after false the message has been
// written and there is nothing to close.
bool OpenDataSet(const std::string& verb, const std::string& dir, std::ostream& err) {
  host::Status st = host::DataSetOpen(dir);
  if (st != host::kStatusOk) {
    err << "icdata " << verb << ": " << dir << ": not a data set (status " << st << ")";
    // The storage's own error text follows the status for a name on a server; for a directory the
    // line ends with the status.
    if (host::DataSetOnServer(dir)) err << ": " << host::DataSetLastError();
    err << '\n';
    return false;
  }
  return true;
}

int Dump(const std::string& dir, const std::string& name, bool raw, std::ostream& out,
         std::ostream& err) {
  if (!OpenDataSet("dump", dir, err)) return kExitUnusable;
  std::string error;
  bool ok = DumpFile(name, raw, out, error);
  // Closed before ok is looked at, so that success and failure both leave no data set open. The
  // message is kept in error, a local string.
  host::DataSetClose();
  if (!ok) {
    err << "icdata dump: " << error << '\n';
    return kExitUnusable;
  }
  return kExitDone;
}

int Load(const std::string& dir, const std::string& name, const std::string& path,
         std::ostream& err) {
  std::string error;
  // The settings file has its own path through BuildSettings and WriteSettings, so it is picked
  // out before ICDataSchema is asked for the name.
  if (ICFileNameIs(name, kSettingsFile)) {
    Json value;
    std::optional<std::string> account;
    if (!ReadJsonFile(path, value, error) || !BuildSettings(value, account, error)) {
      err << "icdata load: " << error << '\n';
      return kExitUnusable;
    }
    if (!OpenDataSet("load", dir, err)) return kExitUnusable;
    // An input that gives no account leaves the optional empty: nothing is written and the load
    // succeeds. The data set was opened all the same, so an unusable DIR is still refused.
    bool ok = !account || WriteSettings(*account, error);
    host::DataSetClose();
    if (!ok) err << "icdata load: " << error << '\n';
    return ok ? kExitDone : kExitUnusable;
  }
  const FileSchema* schema = ICDataSchema(name);
  if (schema == nullptr) {
    err << "icdata load: " << name << ": no such file in a data set\n";
    return kExitUnusable;
  }
  Json value;
  FileRecords records;
  // Just the endings ".csv" and ".CSV" select CSV; "x.Csv" is read as JSON. The size test comes
  // first because size() - 4 would wrap around for a shorter path.
  bool csv = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".csv") == 0 ||
                                  path.compare(path.size() - 4, 4, ".CSV") == 0);
  bool read = csv ? ReadCsv(path, *schema, value, error) : ReadJsonFile(path, value, error);
  // Reading and conversion end before the data set is opened, so an input error returns without
  // touching it. BuildFileRecords runs only when the read succeeded, and error then holds the text
  // of whichever step failed.
  if (!read || !BuildFileRecords(*schema, value, records, error)) {
    err << "icdata load: " << error << '\n';
    return kExitUnusable;
  }
  if (!OpenDataSet("load", dir, err)) return kExitUnusable;
  bool ok = AddFileRecords(records, error);
  host::DataSetClose();
  if (!ok) {
    err << "icdata load: " << error << '\n';
    return kExitUnusable;
  }
  return kExitDone;
}

int Check(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!OpenDataSet("check", dir, err)) return kExitUnusable;
  std::vector<std::string> problems;
  std::string error;
  bool ok = CheckDataSet(problems, error);
  host::DataSetClose();
  // A check that could not be carried out is status 2; one that ran and found, say, two problems
  // writes two lines to out and gives 1.
  if (!ok) {
    err << "icdata check: " << error << '\n';
    return kExitUnusable;
  }
  for (const std::string& p : problems) out << p << '\n';
  return problems.empty() ? kExitDone : kExitProblems;
}

// A backup is a SQLite file: a data set on a server goes through a directory.
constexpr const char* kServerBackup =
    "a data set on a server is backed up and restored through a directory: icdata copy it "
    "into one (or from one)";

int Backup(const std::string& dir, const std::string& file, std::ostream& err) {
  // Refused before the data set is opened, since StorageBackup is to write a file from the open
  // one.
  if (host::DataSetOnServer(dir)) {
    err << "icdata backup: " << kServerBackup << '\n';
    return kExitUnusable;
  }
  if (!OpenDataSet("backup", dir, err)) return kExitUnusable;
  host::Status st = host::StorageBackup(file);
  host::DataSetClose();
  if (st == host::kStatusOk) return kExitDone;
  // Two statuses have words of their own, others show as a number. The data set is closed by now,
  // so the message rests on st alone.
  err << "icdata backup: " << file << ": "
      << (st == host::kStatusFileExists ? std::string("already exists")
          : st == host::kStatusNoFile   ? std::string("cannot be created")
                                        : "status " + std::to_string(st))
      << '\n';
  return kExitUnusable;
}

// Checks the open data set dir that verb has just made (done tells how) as "check" does, and
// closes it.
int CheckMade(const char* verb, const std::string& dir, const char* done, std::ostream& out,
              std::ostream& err) {
  // The data set must still be open from the step that made it. It is kept whatever the outcome:
  // status 2 here means it exists but could not be checked, as in "icdata copy: DST: copied, but
  // cannot be checked: ...".
  std::vector<std::string> problems;
  std::string error;
  bool ok = CheckDataSet(problems, error);
  host::DataSetClose();
  if (!ok) {
    err << "icdata " << verb << ": " << dir << ": " << done << ", but cannot be checked: " << error
        << '\n';
    return kExitUnusable;
  }
  for (const std::string& p : problems) out << p << '\n';
  return problems.empty() ? kExitDone : kExitProblems;
}

// Restores, then checks what was restored as "check" does.
int Restore(const std::string& file, const std::string& dir, std::ostream& out,
            std::ostream& err) {
  if (host::DataSetOnServer(dir)) {
    err << "icdata restore: " << kServerBackup << '\n';
    return kExitUnusable;
  }
  std::string error;
  // Success leaves the restored data set open, which CheckMade needs; a failure returns before it.
  if (!RestoreDataSet(file, dir, error)) {
    err << "icdata restore: " << error << '\n';
    return kExitUnusable;
  }
  return CheckMade("restore", dir, "restored", out, err);
}

// Copies, then checks the copy as "check" does.
int Copy(const std::string& from, const std::string& to, std::ostream& out, std::ostream& err) {
  std::string error;
  if (!CopyDataSet(from, to, error)) {
    err << "icdata copy: " << error << '\n';
    return kExitUnusable;
  }
  // What is checked and closed is the copy, not the source.
  return CheckMade("copy", to, "copied", out, err);
}

}  // namespace

int IcdataMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("icdata - create, load, dump, check and export data sets", "icdata");
  // Exactly one verb a run. That is why several verbs can bind their options to the same variables
  // below.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("icdata ") + host::ProgramVersion(),
                       "print the tool's name and version and end");
  // The parser stores into these by reference, so they must live until the verb has run. path is
  // the input of load and restore but the new file of backup.
  std::string dir, seedPath, name, path;
  bool raw = false;

  CLI::App* init = app.add_subcommand("init", "create a data set (all files, empty or from a seed)");
  init->add_option("DIR", dir, "data set directory")->required();
  init->add_option("--seed", seedPath, "seed file (JSON)");

  CLI::App* dump = app.add_subcommand("dump", "the records of one file as JSON, one object a line");
  dump->add_option("DIR", dir, "data set directory")->required();
  dump->add_option("NAME", name, "file name")->required();
  dump->add_flag("--raw", raw, "add the record bytes in hex (\"_raw\")");

  CLI::App* load = app.add_subcommand(
      "load",
      "add records to one file; a one-record file (ICSTATUS, GLSTATUS, GLFINCAL, APStatus, "
      "SYSINFO) takes the fields given into its record and keeps the others");
  load->add_option("DIR", dir, "data set directory")->required();
  load->add_option("NAME", name, "file name")->required();
  load->add_option("FILE", path,
                   "records: a JSON list of objects (one object for a one-record file), or "
                   "CSV (.csv) with a header row of field names")
      ->required();

  CLI::App* check = app.add_subcommand(
      "check", "integrity check: exit 0 when clean, 1 with one line per problem");
  check->add_option("DIR", dir, "data set directory")->required();

  // An empty from or to means no bound, and format keeps "json" unless --format is given.
  std::string what, from, to, format = "json";
  CLI::App* exp = app.add_subcommand("export", "posted counter tickets or stored receipts of a date range");
  exp->add_option("DIR", dir, "data set directory")->required();
  // IsMember refuses other words during the parse, so the code that fills ExportRequest has two
  // values to tell apart.
  exp->add_option("WHAT", what, "tickets or receipts")->required()->check(CLI::IsMember({"tickets", "receipts"}));
  exp->add_option("--from", from, "first date YYYY-MM-DD (default: no bound)");
  exp->add_option("--to", to, "last date YYYY-MM-DD (default: no bound)");
  exp->add_option("--format", format, "json (one document a line) or csv")->check(CLI::IsMember({"json", "csv"}));

  std::string date;
  CLI::App* demo = app.add_subcommand("demo", "create the demo data set");
  demo->add_option("DIR", dir, "data set directory")->required();
  demo->add_option("--date", date, "processing date YYYY-MM-DD (default: today)");

  CLI::App* backup = app.add_subcommand(
      "backup", "a copy of a data set as one file, taken while programs go on using it");
  backup->add_option("DIR", dir, "data set directory")->required();
  backup->add_option("FILE", path, "the copy (a new file)")->required();

  CLI::App* restore = app.add_subcommand(
      "restore", "a data set made from a copy that backup wrote, then checked as check does");
  // Positional arguments are filled in the order they are added, so FILE has to come before DIR
  // here, the reverse of backup.
  restore->add_option("FILE", path, "the copy")->required();
  restore->add_option("DIR", dir, "the data set directory (new or empty)")->required();

  std::string target;
  CLI::App* copy = app.add_subcommand(
      "copy", "a data set copied into a new one, a directory or on a server either way round, "
              "then checked as check does");
  copy->add_option("SRC", dir, "the data set copied")->required();
  copy->add_option("DST", target, "the new data set (a new or empty directory, or a new data "
                                  "set on a server)")
      ->required();

  // An unknown verb is caught ahead of the parser to name the verbs there are. Words starting with
  // '-', such as --help, and a run without arguments go on to the parser. With a filter,
  // get_subcommands looks through the declared verbs, not the parsed ones.
  if (argc >= 2 && argv[1][0] != '-' &&
      app.get_subcommands([&](CLI::App* v) { return v->get_name() == argv[1]; }).empty()) {
    err << "icdata: no verb \"" << argv[1]
        << "\"; the verbs are init, demo, dump, load, check, export, backup, restore and copy "
           "(icdata --help)\n";
    return kExitUnusable;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as exceptions too, with exit code 0 and their text on the
    // first stream. Its other codes are all turned into 2, the status this tool promises for
    // unusable arguments.
    std::ostringstream o, x;
    int code = app.exit(e, o, x);
    out << o.str();
    err << x.str();
    return code == 0 ? kExitDone : kExitUnusable;
  }
  // target is empty for verbs other than copy, so an empty name has to pass this test. The loop's
  // name hides the file name declared above.
  for (const std::string* name : {&dir, &target}) {
    std::string why;
    if (!host::DataSetNameUsable(*name, why)) {
      err << "icdata: " << why << '\n';
      return kExitUnusable;
    }
  }
  if (init->parsed()) return Init(dir, seedPath, err);
  if (dump->parsed()) return Dump(dir, name, raw, out, err);
  if (load->parsed()) return Load(dir, name, path, err);
  if (check->parsed()) return Check(dir, out, err);
  if (backup->parsed()) return Backup(dir, path, err);
  if (restore->parsed()) return Restore(path, dir, out, err);
  if (copy->parsed()) return Copy(dir, target, out, err);
  if (exp->parsed() || demo->parsed()) {
    // Day number 0 stands for "not given" throughout: d[0] is --from, d[1] --to and d[2] --date.
    // That is why a text that converts to 0 is refused like one that is no date.
    int32_t d[3] = {0, 0, 0};
    const std::string* text[3] = {&from, &to, &date};
    for (int i = 0; i < 3; ++i) {
      if (!text[i]->empty() && (!host::DateFromIso(*text[i], d[i]) || d[i] == 0)) {
        err << "icdata: not a date YYYY-MM-DD: " << *text[i] << '\n';
        return kExitUnusable;
      }
    }
    if (demo->parsed()) return DemoDataSet(dir, d[2], err);
    // Compared only when both bounds are given. Equal dates pass and ask for a single day.
    if (d[0] != 0 && d[1] != 0 && d[0] > d[1]) {
      err << "icdata export: --from " << from << " comes after --to " << to << '\n';
      return kExitUnusable;
    }
    ExportRequest r;
    r.kind = what == "tickets" ? ExportKind::Tickets : ExportKind::Receipts;
    r.from = d[0];
    r.to = d[1];
    r.format = format == "csv" ? ExportFormat::Csv : ExportFormat::Json;
    return ExportDataSet(dir, r, out, err);
  }
  return kExitUnusable;
}
