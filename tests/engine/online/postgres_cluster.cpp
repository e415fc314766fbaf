#include "tests/engine/online/postgres_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace testing_support {
namespace {

// The newest server installed under /usr/lib/postgresql/<version>/bin.
std::filesystem::path FindBinDir() {
    std::error_code ignored;
    std::filesystem::path best;
    int bestVersion = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
        const std::filesystem::path bin = entry.path() / "bin";
        if (!std::filesystem::exists(bin / "initdb", ignored) ||
            !std::filesystem::exists(bin / "pg_ctl", ignored))
            continue;
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion) {
            bestVersion = version;
            best = bin;
        }
    }
    return best;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PostgresCluster::PostgresCluster() : binDir(FindBinDir()) {
    if (!Installed())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "could not make a temporary folder";
        return;
    }
    root = pattern;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            error = "running as root and there is no user 'nobody' to run the server as";
            return;
        }
        if (chown(root.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error = "could not hand the temporary folder to 'nobody'";
            return;
        }
        asUser = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                 " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups ";
    }
    const std::string data = (root / "data").string();
    const std::string log = (root / "server.log").string();
    if (!Run(binDir.string() + "/initdb -D '" + data +
                 "' -A trust -U quorvane -E UTF8 --locale=C "
                 "--no-sync >'" +
                 (root / "initdb.log").string() + "' 2>&1",
             "initdb"))
        return;
    started =
        Run(binDir.string() + "/pg_ctl -D '" + data + "' -l '" + log + "' -w -t 60 -o \"-k '" +
                root.string() + "' -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1",
            "pg_ctl start");
}

PostgresCluster::~PostgresCluster() {
    Stop();
    if (!root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
}

void PostgresCluster::Stop() {
    if (!started)
        return;
    started = false;
    Run(binDir.string() + "/pg_ctl -D '" + (root / "data").string() +
            "' -m immediate -w stop >/dev/null 2>&1",
        "pg_ctl stop");
}

std::string PostgresCluster::ConnectionString() const {
    return "host=" + root.string() + " port=5432 dbname=postgres user=quorvane";
}

bool PostgresCluster::Run(const std::string& command, const char* what) {
    // From a folder the server's user may enter, whatever the test's own folder is.
    const std::string full = "cd / && " + asUser + command;
    if (std::system(full.c_str()) == 0)
        return true;
    error = std::string(what) + " failed:\n" + ReadFile(root / "initdb.log") +
            ReadFile(root / "server.log");
    return false;
}

}  // namespace testing_support
