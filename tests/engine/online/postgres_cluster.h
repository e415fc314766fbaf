// PostgresCluster: a throw-away PostgreSQL server for one test — a new cluster in a
// temporary folder, listening only on a socket in that folder, stopped and removed when
// the cluster object goes. The server refuses to run as root, so under root (CI) it runs
// as the unprivileged user "nobody". Installed() is false where the server's programs are
// missing (scripts/setup installs them); tests skip then, and only then.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Installed() const { return !binDir.empty(); }
    bool Started() const { return started; }
    // Why it did not start (with the server's log).
    const std::string& Error() const { return error; }
    // A libpq connection string for the cluster's database "postgres".
    std::string ConnectionString() const;
    // Stops the server now (a database that went down); the folder stays until destruction.
    void Stop();

    static constexpr const char* notInstalled =
        "PostgreSQL is not installed (scripts/setup installs the package postgresql)";

private:
    bool Run(const std::string& command, const char* what);

    std::filesystem::path binDir;
    std::filesystem::path root;
    std::string asUser;  // the prefix that runs a program as the server's user
    bool started = false;
    std::string error;
};

}  // namespace testing_support
