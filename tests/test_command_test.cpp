// scripts/test itself, run in a copy of the repository whose setup, build tools, test runner and
// fuzzer are stand-ins: its last line sums up both test builds and the fuzz run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  test::writeFile(path.string(), "#!/usr/bin/env bash\n" + body);
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// A copy of scripts/test beside stand-ins: cmake makes a preset's build folder (or fails for the
// preset STUB_BUILD_FAIL), ctest reports 134 tests, 3 of them failed in the build folder
// STUB_FAIL_IN, and the fuzzer prints libFuzzer's lines and crashes when asked.
struct TestCommand {
  TestCommand() {
    const fs::path root = dir.path();
    fs::create_directories(root / "scripts");
    fs::copy_file(fs::path(VK_SOURCE_DIR) / "scripts" / "test", root / "scripts" / "test");
    fs::permissions(root / "scripts" / "test", fs::perms::owner_all, fs::perm_options::add);
    writeScript(root / "scripts" / "setup", "exit 0\n");
    writeScript(root / "scripts" / "fuzz",
                "echo 'INFO: Seed: 1'\necho '#2048 NEW cov: 600 ft: 2000 corp: 200/9000b'\n"
                "if [ \"${STUB_FUZZ_CRASH:-0}\" = 1 ]; then\n"
                "  echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow'\n"
                "  echo 'SUMMARY: AddressSanitizer: heap-buffer-overflow ini_store.cpp:42'\n"
                "  exit 1\nfi\necho 'Done 123728 runs in 31 second(s)'\n");
    for (const char* folder : {"src", "app", "tests", "bench", "tools", "web/compat"})
      fs::create_directories(root / folder);
    writeScript(root / "bin" / "clang-format", "exit 0\n");
    writeScript(root / "bin" / "cmake",
                "while [ $# -gt 0 ]; do\n"
                "  [ \"$1\" = --preset ] && [ \"${STUB_BUILD_FAIL:-}\" = \"$2\" ] && exit 1\n"
                "  [ \"$1\" = --preset ] && mkdir -p \"build-$2\"; shift\n"
                "done\n");
    writeScript(root / "bin" / "ctest",
                "total=134 failing=0\n"
                "[ \"$(basename \"$PWD\")\" = \"${STUB_FAIL_IN:-}\" ] && failing=3\n"
                "echo \"$(( (total - failing) * 100 / total ))% tests passed, $failing tests "
                "failed out of $total\"\n"
                "[ $failing -eq 0 ]\n");
  }
  // Runs it with the extra environment; the exit status, and stdout and stderr together.
  test::Outcome run(const std::string& env) {
    const std::string out = dir.file("out.txt");
    const std::string cmd = "cd '" + dir.path().string() + "' && PATH='" + dir.file("bin") +
                            "':\"$PATH\" VK_SKIP_SANITIZE=0 VK_SKIP_FUZZ=0 " + env +
                            " ./scripts/test >'" + out + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out)};
  }
  test::TempDir dir;
};

std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(TestCommand, EndsWithOneLineOverBothBuildsAndTheFuzzRun) {
  struct Case {
    const char* env;
    bool ok;
    const char* last;
  } cases[] = {
      {"", true, "Velmora Keno: 269 passed, 0 failed"},
      {"STUB_FAIL_IN=build-release", false,
       "Velmora Keno: 131 passed, 3 failed (tests failed in build-release)"},
      {"STUB_BUILD_FAIL=sanitize", false,
       "Velmora Keno: 134 passed, 0 failed (the build in build-sanitize failed)"},
      {"STUB_FAIL_IN=build-sanitize", false,
       "Velmora Keno: 265 passed, 3 failed (tests failed in build-sanitize)"},
      {"STUB_FUZZ_CRASH=1", false, "Velmora Keno: 268 passed, 1 failed (the fuzz run failed)"},
      {"VK_SKIP_SANITIZE=1 VK_SKIP_FUZZ=1", true, "Velmora Keno: 134 passed, 0 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    TestCommand command;
    const test::Outcome r = command.run(c.env);
    EXPECT_EQ(r.status == 0, c.ok) << r.err;
    EXPECT_EQ(lastLine(r.err), c.last) << r.err;
  }
}

TEST(TestCommand, TheFuzzerSpeaksThroughALogAndOneLine) {
  TestCommand command;
  test::Outcome r = command.run("");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = test::readFile(command.dir.file("build-fuzz/fuzz.log"));
  EXPECT_NE(log.find("#2048 NEW cov"), std::string::npos) << log;
  EXPECT_EQ(r.err.find("NEW cov"), std::string::npos) << r.err;
  EXPECT_NE(
      r.err.find("Fuzz: 123728 runs in 31 s without a crash (full output: build-fuzz/fuzz.log)"),
      std::string::npos)
      << r.err;

  r = command.run("STUB_FUZZ_CRASH=1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("SUMMARY: AddressSanitizer: heap-buffer-overflow"), std::string::npos)
      << "a crash shows the end of the log";
}

}  // namespace
}  // namespace vk
