// What only a data set on a server shows: programs on connections of their own working on
// one batch, a connection ended by the server in the middle of a posting, and the server
// going away while a program waits for a key. Run only when the tests use a server
// (ICS_TEST_BACKEND=postgresql, host/testing/dataset_testing.h).
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/internal/pg_backend.h"
#include "host/testing/dataset_testing.h"

namespace {

using host::TestDataSetName;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ExitOf(int rc) { return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1; }

// A program running on a pseudo-terminal of its own, as a workstation at its keyboard.
class LiveProgram {
 public:
  LiveProgram(const std::vector<std::string>& args, const std::string& errPath) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm", 1);
      std::FILE* err = std::freopen(errPath.c_str(), "w", stderr);
      (void)err;
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~LiveProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  // Reads what the terminal shows until it shows text (true) or stays silent for a while.
  bool Shows(const std::string& text) {
    char buf[4096];
    while (shown_.find(text) == std::string::npos) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return false;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      shown_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Type(const std::string& keys) { (void)!::write(master_, keys.data(), keys.size()); }
  // Reads what the terminal shows until it has been silent for a moment. False when the
  // program has closed its terminal.
  bool Settle() {
    char buf[4096];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 300) <= 0) return true;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      shown_.append(buf, static_cast<size_t>(n));
    }
  }
  // The exit status once the program ends, Enter typed to each message it shows meanwhile;
  // -1 when it does not end.
  int Wait() {
    for (int i = 0; i < 50; ++i) {
      int status = 0;
      pid_t ended = ::waitpid(pid_, &status, WNOHANG);
      if (ended != pid_) {
        Type("\r");
        if (Settle()) continue;
        ended = ::waitpid(pid_, &status, 0);  // its terminal closed: it is ending
      }
      ended_ = true;
      return ExitOf(status);
    }
    return -1;
  }
  const std::string& shown() const { return shown_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::string shown_;
};

// One answer of the server as text ("" when the query fails).
std::string Ask(PGconn* conn, const std::string& sql) {
  PGresult* r = PQexec(conn, sql.c_str());
  std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0
                        ? PQgetvalue(r, 0, 0)
                        : "";
  PQclear(r);
  return out;
}

class ServerRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!host::TestOnServer()) GTEST_SKIP() << "shows what only a data set on a server shows";
    ASSERT_FALSE(root_.path().empty());
    name_ = TestDataSetName(root_ / "data");
    schema_ = name_.substr(name_.find("dataset=") + 8);
    host::PgDataSetName parsed;
    std::string error;
    ASSERT_TRUE(host::PgDataSetNameParse(name_, parsed, error)) << error;
    admin_ = host::PgConnect(parsed, error);
    ASSERT_NE(admin_, nullptr) << error;
    std::string cmd = Bin("icdata") + " init " + name_ + " --seed " + ICS_SOURCE_DIR +
                      "/tools/icdata/seed-example.json >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  void TearDown() override {
    if (admin_ != nullptr) PQfinish(admin_);
  }

  static std::string Bin(const std::string& program) { return host::ProgramDir() + "/" + program; }

  // Runs tavro headless as station with the key script; the exit status, screens in screens_.
  int Tavro(int station, const std::string& keys, const std::string& mode = "") {
    std::ofstream(root_ / "keys") << keys;
    std::string cmd = Bin("tavro") + " --data " + name_ + " --date 2026-12-21 --station " +
                      std::to_string(station) + " --keys " + (root_ / "keys") + " --screens " +
                      (root_ / "screens") + (mode.empty() ? "" : " --mode " + mode) + " 2>" +
                      (root_ / "stderr");
    int rc = ExitOf(std::system(cmd.c_str()));
    screens_ = Slurp(root_ / "screens");
    return rc;
  }
  std::vector<std::string> LiveTavro(int station) {
    return {Bin("tavro"),           "--data", name_, "--date", "2026-12-21", "--station",
            std::to_string(station)};
  }
  std::string Dump(const std::string& file) {
    std::string cmd = Bin("icdata") + " dump " + name_ + " " + file + " >" + (root_ / "dump");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return Slurp(root_ / "dump");
  }
  // Advisory locks of this data set that some session holds.
  int AdvisoryLocks() {
    return std::atoi(Ask(admin_,
                         "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                         "classid = " +
                             std::to_string(host::PgLockSpace(schema_)))
                         .c_str());
  }

  host::TestDir root_{"icserver-test-"};
  std::string name_, schema_, screens_;
  PGconn* admin_ = nullptr;
};

// Enter on the first screen takes the run's date; then location A, and Yes opens the batch.
constexpr const char* kOpenTodayA = "Enter \"A\" Enter \"Y\" Enter\n";

TEST_F(ServerRun, TwoWorkstationsOnTheirOwnConnectionsClaimOneBatch) {
  LiveProgram first(LiveTavro(1), root_ / "first.err");
  ASSERT_TRUE(first.Shows("TAVRO"));
  first.Type("\r");
  first.Type("A\r");
  first.Type("Y\r");
  // Workstation 2, on a connection of its own, is kept out of the batch once workstation 1
  // holds it, and says who has it.
  bool refused = false;
  for (int i = 0; i < 100 && !refused; ++i) {
    EXPECT_EQ(Tavro(2, std::string(kOpenTodayA) + "snap Enter Esc\n"), 0) << screens_;
    refused = screens_.find("Counter Ticket Batch is being changed at workstation 1") !=
              std::string::npos;
    if (!refused) ::usleep(50000);
  }
  EXPECT_TRUE(refused) << screens_;
  EXPECT_EQ(Ask(admin_,
                "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                "classid = " +
                    std::to_string(host::PgLockSpace(schema_)) +
                    " AND objid = " + std::to_string(host::kPgStationLockBase + 1)),
            "1");
}

// The posting's commit is held up by a lock on one of the files it writes; meanwhile the
// server ends the program's connection.
TEST_F(ServerRun, AConnectionEndedInTheMiddleOfAPostingLeavesNothingHalfPosted) {
  // Workstation 1 opens today's batch and saves a void ticket in it.
  LiveProgram poster(LiveTavro(1), root_ / "poster.err");
  ASSERT_TRUE(poster.Shows("TAVRO"));
  for (const char* keys : {"\r", "A\r", "Y\r", "\r", "V\r", "void\r", "Y\r"}) {
    poster.Type(keys);
    poster.Settle();
  }
  std::string id = Ask(admin_, "SELECT id FROM \"" + schema_ +
                                   "\".host_files WHERE folded = convert_to('icstatus', 'UTF8')");
  ASSERT_FALSE(id.empty());
  ASSERT_EQ(PQresultStatus(PQexec(admin_, "BEGIN")), PGRES_COMMAND_OK);
  PGresult* locked =
      PQexec(admin_, ("LOCK TABLE \"" + schema_ + "\".f" + id + " IN EXCLUSIVE MODE").c_str());
  ASSERT_EQ(PQresultStatus(locked), PGRES_COMMAND_OK) << PQerrorMessage(admin_);
  PQclear(locked);
  const std::string headers = Dump("ICCTHDR"), batches = Dump("ICBTCHDR"),
                    status = Dump("ICSTATUS");
  poster.Type("\x1b[18~");  // F7: store the batch
  poster.Settle();
  poster.Type("\r");
  poster.Settle();
  poster.Type("Y\r");
  // Its connection waits for the lock, inside the posting's transaction.
  std::string pid;
  for (int i = 0; i < 400 && pid.empty(); ++i) {
    pid = Ask(admin_, "SELECT l.pid FROM pg_locks l WHERE NOT l.granted AND l.relation = '\"" +
                          schema_ + "\".f" + id + "'::regclass");
    if (pid.empty()) ::usleep(10000);
  }
  ASSERT_FALSE(pid.empty()) << "the posting never reached the locked file";
  EXPECT_EQ(Ask(admin_, "SELECT pg_terminate_backend(" + pid + ")"), "t");
  PQclear(PQexec(admin_, "ROLLBACK"));

  EXPECT_EQ(poster.Wait(), 1) << poster.shown();
  std::string said = Slurp(root_ / "poster.err");
  EXPECT_NE(said.find("server"), std::string::npos) << said;
  EXPECT_EQ(AdvisoryLocks(), 0);
  EXPECT_EQ(Dump("ICCTHDR"), headers);
  EXPECT_EQ(Dump("ICBTCHDR"), batches);
  EXPECT_EQ(Dump("ICSTATUS"), status);
  // The only findings are the unposted batch the ended workstation left in its temporary
  // files, which its next start discards.
  std::string cmd = Bin("icdata") + " check " + name_ + " >" + (root_ / "check");
  EXPECT_EQ(ExitOf(std::system(cmd.c_str())), 1);
  std::istringstream findings(Slurp(root_ / "check"));
  for (std::string line; std::getline(findings, line);)
    EXPECT_NE(line.find("of workstation 1, which is not running"), std::string::npos) << line;
}

// A server of its own, stopped while the program waits at its first screen.
TEST_F(ServerRun, TheServerStoppedWhileAProgramWaitsForAKey) {
  std::string script = root_ / "cluster.sh";
  std::ofstream(script) << "source " << ICS_SOURCE_DIR << "/scripts/pgcluster.sh\n"
                        << "pg_cluster_start >&2 || exit 1\n"
                        << "echo \"$PG_CLUSTER_DIR $ICS_TEST_PG\"\n";
  std::string out = root_ / "cluster.out";
  ASSERT_EQ(std::system(("bash " + script + " >" + out).c_str()), 0);
  std::istringstream words(Slurp(out));
  std::string dir, base;
  words >> dir >> base;
  ASSERT_FALSE(base.empty());
  std::string stop = "bash -c 'source " + std::string(ICS_SOURCE_DIR) +
                     "/scripts/pgcluster.sh; PG_CLUSTER_DIR=" + dir + " pg_cluster_stop'";
  struct Stop {
    std::string cmd;
    ~Stop() { (void)!std::system(cmd.c_str()); }
  } stopAtEnd{stop};
  std::string name = base + "?dataset=waits";
  std::string init = Bin("icdata") + " init " + name + " --seed " + ICS_SOURCE_DIR +
                     "/tools/icdata/seed-example.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(init.c_str()), 0);

  LiveProgram waiting({Bin("tavro"), "--data", name, "--date", "2026-12-21"},
                      root_ / "waiting.err");
  ASSERT_TRUE(waiting.Shows("TAVRO"));
  std::string bin = std::string(dir) + "/data";
  ASSERT_EQ(std::system(stop.c_str()), 0);
  waiting.Type("\r");
  waiting.Type("A\r");
  waiting.Type("Y\r");
  EXPECT_EQ(waiting.Wait(), 1) << waiting.shown();
  std::string said = Slurp(root_ / "waiting.err");
  EXPECT_NE(said.find("server"), std::string::npos) << said;
}

}  // namespace
