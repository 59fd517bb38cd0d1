#pragma once
// Root passes every file permission check. A test that must meet a folder
// or file the player cannot write has the process that meets it give up
// what lets root pass (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER),
// for itself and for any program it starts. It keeps its user: it still
// reaches the build tree however the folders above that are set, and a
// folder or file of the test's own without its owner's write bit refuses
// root as it refuses an ordinary user, who has nothing to give up.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Raw system calls only, so that it may run between fork and exec. False
// where one of them stays for the process or for a program it starts.
inline bool GiveUpPermissionOverrides() {
  constexpr int overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, sets) != 0) return false;
  // A program root starts gets its bounding set back as capabilities: they
  // leave that set too. An ordinary user's programs never get them.
  const bool root = getuid() == 0 || geteuid() == 0;
  for (const int cap : overrides) {
    if (root && prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
    const __u32 bit = 1u << (cap % 32);
    sets[cap / 32].effective &= ~bit;
    sets[cap / 32].permitted &= ~bit;
    sets[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, sets) == 0;
}
