"""Runs a command where another CPU's programs run under qemu-user, as on that CPU: in user, mount and PID
namespaces of its own, with every user and group mapped to itself, and a binfmt_misc of that user namespace's
own (Linux 6.7 and later) that hands qemu the CPU's programs. Nothing is registered for the machine, and all
of it ends with the command.

Usage: emulated.py ARCH SCRIPT [ARG...]: sh -c SCRIPT ARG..., the handler for ARCH registered. Needs root
outside a chroot, where the kernel makes no user namespace."""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time

# qemu's CPU, and its ELF header's magic and mask, as qemu-user-static registers them.
HANDLERS = {
    "arm64": ("aarch64", r"\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00",
              r"\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff"),
}
BINFMT = "/proc/sys/fs/binfmt_misc"


def available(arch):
    """Why the CPU's programs cannot run so here, or None."""
    if os.geteuid() != 0:
        return "it needs root"
    tried = subprocess.run([sys.executable, os.path.abspath(__file__), arch, "true"], capture_output=True, text=True,
                           timeout=60)
    if tried.returncode != 0:
        return ("the kernel makes no user namespace with a binfmt_misc of its own here (none in a chroot, none "
                "before Linux 6.7): " + tried.stderr.strip())
    return None


def main():
    arch, script, *arguments = sys.argv[1:]
    cpu, magic, mask = HANDLERS[arch]
    emulator = shutil.which(f"qemu-{cpu}-static")
    # The handler's file opened at registration (F): the command may chroot where it is not.
    register = f":qemu-{cpu}:M::{magic}:{mask}:{emulator}:F"
    inside = (f'read go <&3 && mount -t binfmt_misc binfmt_misc {BINFMT} && '
              f'printf "%s" \'{register}\' >{BINFMT}/register && exec sh -c "$0" "$@"')
    readable, writable = os.pipe()

    def end_with_this_process():
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG

    command = subprocess.Popen(["unshare", "--user", "--mount", "--pid", "--fork", "--kill-child",
                                "sh", "-c", inside, script, *arguments], pass_fds=[readable],
                               preexec_fn=end_with_this_process)
    os.close(readable)
    signal.signal(signal.SIGTERM, lambda *_: command.terminate())
    ours = os.readlink("/proc/self/ns/user")
    deadline = time.monotonic() + 30
    while os.readlink(f"/proc/{command.pid}/ns/user") == ours:
        if time.monotonic() > deadline or command.poll() is not None:
            command.kill()
            sys.exit("the command's user namespace was not made")
        time.sleep(0.01)
    for name in ("uid_map", "gid_map"):
        with open(f"/proc/{command.pid}/{name}", "w") as file:
            file.write("0 0 4294967295\n")
    os.write(writable, b"go\n")
    os.close(writable)
    sys.exit(command.wait())


if __name__ == "__main__":
    main()
