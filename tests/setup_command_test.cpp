// scripts/setup itself, with stand-ins for id, dpkg-query, sudo and apt-get: on a machine missing
// packages it installs them as root, through sudo for anyone else, and with neither root nor
// sudo (a minimal Debian) it says in one line what to do and stops, running nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

struct SetupCommand {
  // A PATH of stand-ins: `id -u` prints uid, dpkg-query finds nothing installed, apt-get (and sudo,
  // when withSudo) writes its arguments to calls.txt; the few real tools the script uses.
  SetupCommand(int uid, bool withSudo) {
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    const auto script = [&](const char* name, const std::string& body) {
      test::writeFile((bin / name).string(), "#!/bin/sh\n" + body);
      fs::permissions(bin / name, fs::perms::owner_all, fs::perm_options::add);
    };
    script("id", "echo " + std::to_string(uid) + "\n");
    script("dpkg-query", "exit 1\n");
    script("apt-get", "echo \"${SUDO_USED:-} apt-get $*\" >>'" + dir.file("calls.txt") + "'\n");
    if (withSudo) script("sudo", "SUDO_USED=sudo exec \"$@\"\n");
    for (const char* tool : {"dirname", "basename", "grep", "sh"})
      fs::create_symlink(fs::path("/bin") / tool, bin / tool);
  }
  test::Outcome run() {
    const std::string out = dir.file("out.txt");
    const std::string cmd = "env -i PATH='" + dir.file("bin") +
                            "' /bin/bash '" VK_SOURCE_DIR "/scripts/setup' >'" + out + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out)};
  }
  std::string calls() const {
    return fs::exists(dir.file("calls.txt")) ? test::readFile(dir.file("calls.txt")) : "";
  }
  test::TempDir dir;
};

TEST(SetupCommand, InstallsAsRootOrThroughSudoAndOtherwiseSaysWhatToDo) {
  struct Case {
    int uid;
    bool sudo;
    int status;
    const char* installedBy;  // how apt-get install was run, or nullptr for not at all
  } cases[] = {{0, false, 0, " apt-get -o DPkg::Lock::Timeout=600 install"},
               {1000, true, 0, "sudo apt-get -o DPkg::Lock::Timeout=600 install"},
               {1000, false, 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("uid " + std::to_string(c.uid) + (c.sudo ? " with sudo" : " without sudo"));
    SetupCommand setup(c.uid, c.sudo);
    const test::Outcome r = setup.run();
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.installedBy) {
      EXPECT_NE(("\n" + setup.calls()).find(std::string("\n") + c.installedBy), std::string::npos)
          << setup.calls();
      continue;
    }
    EXPECT_EQ(setup.calls(), "") << "nothing is run without root or sudo";
    EXPECT_EQ(r.err.find("command not found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scripts/setup needs to install cmake "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": run it as root, or install sudo (as root: apt-get install sudo) and "
                         "run it again.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

}  // namespace
}  // namespace vk
