#pragma once
// Starts the real program as a player would, without a display, and watches
// what it writes to standard error. A quiet program (no --verbose) writes
// nothing there when all is well, so it is known to run by its one-copy
// lock instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PermissionChecks.h"

extern char** environ;

struct RunningProgram {
  pid_t Pid = -1;
  std::string ErrPath;
  std::string GameDir;  // empty: the program's own folder
};

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How a child is set up before it runs its program: its standard streams
// (-1: /dev/null), a descriptor it keeps as 3 (every other one above 2 is
// closed), whether it leads a process group of its own, and whether it
// gives up root's way past file permissions (PermissionChecks.h).
struct ChildSetup {
  int In = -1, Out = -1, Err = -1;
  int Keep = -1;
  bool OwnGroup = false;
  bool PermissionsHold = false;
};

// A child started, or why it could not be: "" once its program runs.
struct StartedChild {
  pid_t Pid = -1;
  std::string Failure;
};

// Starts `args[0]` with `args` and the environment `env`. A child that
// cannot set itself up or start its program says why through a pipe that
// its program's start closes, so the caller knows at once, never by a bound
// running out.
inline StartedChild StartChild(const std::vector<std::string>& args, const std::vector<std::string>& env,
                               const ChildSetup& setup) {
  StartedChild started;
  if (args.empty()) {
    started.Failure = "no program to start";
    return started;
  }
  std::vector<std::string> argCopy = args, envCopy = env;
  std::vector<char*> argv, envp;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& v : envCopy) envp.push_back(v.data());
  envp.push_back(nullptr);
  enum Step : int { Streams, Permissions, Exec };
  struct Report {
    Step At;
    int Error;
  };
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    started.Failure = "cannot start " + args[0] + ": " + std::strerror(errno);
    return started;
  }
  // Only async-signal-safe calls between fork and exec.
  started.Pid = fork();
  if (started.Pid == 0) {
    int reportFd = report[1];
    const auto fail = [&](Step at) {
      const Report r{at, errno};
      if (write(reportFd, &r, sizeof r) < 0) _exit(127);
      _exit(127);
    };
    // Out of the way of descriptor 3 before anything lands there.
    if (reportFd == 3 && (reportFd = fcntl(reportFd, F_DUPFD_CLOEXEC, 4)) < 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(setup.In >= 0 ? setup.In : null, 0) < 0 || dup2(setup.Out >= 0 ? setup.Out : null, 1) < 0 ||
        dup2(setup.Err >= 0 ? setup.Err : null, 2) < 0 || (setup.Keep >= 0 && dup2(setup.Keep, 3) < 0))
      fail(Streams);
    for (int fd = setup.Keep >= 0 ? 4 : 3; fd < 1024; ++fd)
      if (fd != reportFd) close(fd);
    // Not in the test's group: a terminal's ^C reaches the test, which ends it.
    if (setup.OwnGroup) setpgid(0, 0);
    if (setup.PermissionsHold && !GiveUpPermissionOverrides()) fail(Permissions);
    execve(argv[0], argv.data(), envp.data());
    fail(Exec);
  }
  close(report[1]);
  if (started.Pid < 0) {
    started.Failure = "cannot start " + args[0] + ": " + std::strerror(errno);
    close(report[0]);
    return started;
  }
  Report r{};
  ssize_t n;
  while ((n = read(report[0], &r, sizeof r)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n == 0) return started;  // the program runs
  int status = 0;
  while (waitpid(started.Pid, &status, 0) < 0 && errno == EINTR) {
  }
  started.Pid = -1;
  const std::string why = n == static_cast<ssize_t>(sizeof r) ? std::strerror(r.Error) : "it ended before it said why";
  switch (n == static_cast<ssize_t>(sizeof r) ? r.At : Exec) {
    case Streams: started.Failure = "cannot give " + args[0] + " its standard streams: " + why; break;
    case Permissions: started.Failure = "cannot give up root's permission overrides for " + args[0] + ": " + why; break;
    case Exec: started.Failure = "cannot start " + args[0] + ": " + why; break;
  }
  return started;
}

// How to start the program: its arguments, the video driver (no sound card
// and no display either way; empty names none, as a player's terminal
// without a display does), where its output goes, and whether a root test
// gives up its way past file permissions, so that they hold for the game
// as they do for a player.
struct ProgramLaunch {
  std::vector<std::string> Args;
  std::string VideoDriver = "dummy";
  std::string ErrPath;  // should lie outside the game folder
  std::string OutPath = "/dev/null";
  bool PermissionsHold = false;
  std::vector<std::string> Env{};  // NAME=VALUE, in place of the test's own
};

// The program started; where it cannot be, the test fails at once and
// says why, and Pid stays -1.
inline RunningProgram Launch(const ProgramLaunch& launch) {
  RunningProgram program;
  program.ErrPath = launch.ErrPath;
  for (std::size_t i = 0; i + 1 < launch.Args.size(); ++i)
    if (launch.Args[i] == "--game-dir") program.GameDir = launch.Args[i + 1];
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    // None of SDL's settings: the test's, or ones its SDL wrote into this
    // process's environment (sdl2-compat writes SDL3's driver names there);
    // nor googletest's, which would mislead a child that is a test binary.
    if (var.rfind("SDL_", 0) == 0 || var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        var.rfind("GTEST_", 0) == 0)
      continue;
    bool replaced = false;
    for (const std::string& set : launch.Env) replaced |= set.compare(0, set.find('=') + 1, var, 0, set.find('=') + 1) == 0;
    if (!replaced) env.push_back(var);
  }
  env.insert(env.end(), launch.Env.begin(), launch.Env.end());
  if (!launch.VideoDriver.empty()) env.push_back("SDL_VIDEODRIVER=" + launch.VideoDriver);
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> args{VORLUMEN_EXE};
  args.insert(args.end(), launch.Args.begin(), launch.Args.end());

  // Emptied here, before the child exists: a watcher reading the file
  // before a child got to empty it would take an earlier run's lines for
  // this one's.
  const int out = open(launch.OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = open(launch.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || err < 0) {
    ADD_FAILURE() << "cannot open " << (out < 0 ? launch.OutPath : launch.ErrPath) << " for " << VORLUMEN_EXE
                  << "'s output: " << std::strerror(errno);
  } else {
    const StartedChild child = StartChild(args, env, {.Out = out, .Err = err, .PermissionsHold = launch.PermissionsHold});
    // Root without its way past permissions must be let through every
    // folder above the program like anybody else.
    if (!child.Failure.empty())
      ADD_FAILURE() << child.Failure
                    << (launch.PermissionsHold && geteuid() == 0
                            ? " (root, giving up its way past file permissions, must be let into every folder above it)"
                            : "");
    program.Pid = child.Pid;
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  return program;
}

// Runs the program on `gameDir` with the given video driver; stderr goes
// to `errPath`, which should lie outside the game folder.
inline RunningProgram StartProgram(const std::string& gameDir, const std::string& videoDriver,
                                   const std::string& errPath) {
  return Launch({{"--game-dir", gameDir}, videoDriver, errPath});
}

// Exit status, or -1 when the program did not end within the time.
inline int WaitForExit(RunningProgram& program, int timeoutMs) {
  for (int waited = 0; program.Pid > 0 && waited <= timeoutMs; waited += 10) {
    int status = 0;
    if (waitpid(program.Pid, &status, WNOHANG) == program.Pid) {
      program.Pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

inline bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    if (ReadTextFile(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The program holds its one-copy lock on `gameDir`: an abstract socket named
// "Vorlumen" and the folder's absolute path, listed in /proc/net/unix. It is
// bound after the program has taken over SIGINT and SIGTERM, so from then
// on either ends it through its normal exit. Lines written by an earlier run
// cannot be mistaken for it.
inline bool WaitUntilLocked(const std::string& gameDir, int timeoutMs) {
  char resolved[PATH_MAX];
  const std::string name = " @Vorlumen" + std::string(realpath(gameDir.c_str(), resolved) ? resolved : gameDir.c_str());
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    std::ifstream sockets("/proc/net/unix");
    for (std::string line; std::getline(sockets, line);)
      if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// `pid` runs, and is not a zombie waiting for whoever took it over to reap it.
inline bool Running(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Ends a program that is still running, whatever it is doing.
inline void KillProgram(RunningProgram& program) {
  if (program.Pid > 0) {
    kill(program.Pid, SIGKILL);
    WaitForExit(program, 5000);
  }
}

// Polls `reached` until it holds. A program that ends by itself first, or
// is still short of it when `timeoutMs` pass, fails the test at once with
// its status and what it wrote.
template <typename Reached>
bool WaitWhileItRuns(RunningProgram& program, Reached reached, int timeoutMs, const std::string& what) {
  if (program.Pid <= 0) return false;  // never started, which its start said
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (reached()) return true;
    if (const int status = WaitForExit(program, 0); status != -1) {
      ADD_FAILURE() << "the game ended with status " << status << " before it had " << what << "; it wrote:\n"
                    << ReadTextFile(program.ErrPath);
      return false;
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs)) {
      ADD_FAILURE() << "the game runs but has not " << what << " in " << timeoutMs / 1000 << " s; it wrote:\n"
                    << ReadTextFile(program.ErrPath);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Lets a started program run, stops it as the window manager would, and
// returns its exit status (-1: it never started, ended early, hung or never
// took its lock, each said as a failure of its own).
// A program started with --verbose is stopped once it plays, so that its
// end is a close's; a quiet one some time after its lock, at whatever step
// of its start it is.
inline int StopOnceRunning(RunningProgram& program, bool verbose = false) {
  if (program.Pid <= 0) return -1;
  const auto locked = [&] { return WaitUntilLocked(program.GameDir, 0); };
  const auto playing = [&] { return ReadTextFile(program.ErrPath).find("Vorlumen: first frame run") != std::string::npos; };
  if (!WaitWhileItRuns(program, locked, 20000, "taken its lock on " + program.GameDir) ||
      (verbose && !WaitWhileItRuns(program, playing, 60000, "run its first frame"))) {
    KillProgram(program);
    return -1;
  }
  if (!verbose) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(program.Pid, SIGTERM);
  const int status = WaitForExit(program, 20000);
  KillProgram(program);
  return status;
}

// Starts the program on `gameDir` with --verbose and closes it once it plays.
inline int RunProgramOnce(const std::string& gameDir, const std::string& errPath) {
  RunningProgram program = Launch({{"--game-dir", gameDir, "--verbose"}, "dummy", errPath});
  return StopOnceRunning(program, true);
}
